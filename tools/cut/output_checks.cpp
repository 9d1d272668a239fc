// Where the outputs of torvanel-cut land: at most one goes to standard output, and no two
// name one file, also through another spelling of its path, a link, or the sheet files of
// a prefix; devices are exempt.

#include "tools/cut/options_detail.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace torvanel::cut::detail {
namespace {

namespace tx = texts::cut;

// Where an output lands: its path with every link and "." or ".." resolved, the same with
// only its folder resolved (the writer replaces a link at the name itself), and the file
// it names when one exists.
struct Landing {
    std::string path, named;
    bool exists = false;
    bool device = false;
    dev_t dev = 0;
    ino_t ino = 0;
};

std::filesystem::path resolved(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path r = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

Landing landing(const std::string& path) {
    namespace fs = std::filesystem;
    Landing l;
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    l.path = resolved(p).string();
    l.named = p.has_filename() ? (resolved(p.parent_path()) / p.filename()).string() : l.path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        l.exists = true;
        l.device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
        l.dev = st.st_dev;
        l.ino = st.st_ino;
    }
    return l;
}

bool sameFile(const Landing& a, const Landing& b) {
    if (a.device || b.device) return false; // /dev/null takes any number of outputs
    if (a.exists && b.exists && a.dev == b.dev && a.ino == b.ino) return true;
    return a.path == b.path || a.named == b.named;
}

// True when the output lands on a sheet drawing of the prefix: sheetPath(prefix, n,
// extension) for some n, in the folder of PREFIX-1.EXT.
bool isSheetOf(const Landing& l, std::string_view prefix, std::string_view extension) {
    namespace fs = std::filesystem;
    if (l.device) return false;
    const fs::path model = landing(sheetPath(prefix, 1, extension)).named;
    const std::string first = model.filename().string();
    const std::string stem = first.substr(0, first.size() - 1 - extension.size()); // "PREFIX-"
    for (const fs::path& p : {fs::path(l.path), fs::path(l.named)}) {
        const std::string name = p.filename().string();
        if (p.parent_path() != model.parent_path() || !name.starts_with(stem) || !name.ends_with(extension))
            continue;
        const std::string_view digits =
            std::string_view(name).substr(stem.size(), name.size() - stem.size() - extension.size());
        if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

} // namespace

void checkOutputs(const Options& o) {
    using Writes = OutputOption::Writes;
    auto option = [](const OutputOption& out) { return "--" + std::string(out.name); };
    // At most one output takes standard output in place of the report.
    std::vector<std::string> toStdout;
    for (const OutputOption* out : outputOptions())
        if (out->writes == Writes::File && o.*(out->path) == kStdout) toStdout.push_back(option(*out));
    if (toStdout.size() > 1) throw UsageError(texts::fill(tx::kOneStdout, {toStdout[0], toStdout[1]}));

    // No two outputs name one file, nor does a file output name the regular file standard
    // output goes to (the report, or the output given as "-"): a usage error naming both.
    struct Output {
        std::string option;
        const std::string* path;
        Landing where;
    };
    std::vector<Output> outputs;
    for (const OutputOption* out : outputOptions()) {
        const std::string& path = o.*(out->path);
        if (out->writes == Writes::File && !path.empty() && path != kStdout)
            outputs.push_back({option(*out), &path, landing(path)});
    }

    auto same = [](std::string_view a, std::string_view b, const std::string& path) {
        return UsageError(texts::fill(tx::kSameFile, {a, b, printable(path)}));
    };
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i].where, outputs[j].where))
                throw same(outputs[j].option, outputs[i].option, *outputs[i].path);
    for (const OutputOption* sheets : outputOptions()) {
        const std::string& prefix = o.*(sheets->path);
        if (sheets->writes != Writes::Sheets || prefix.empty()) continue;
        for (const Output& out : outputs)
            if (isSheetOf(out.where, prefix, sheets->extension))
                throw same(out.option, option(*sheets), *out.path);
    }

    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return;
    for (const Output& out : outputs)
        if (out.where.exists && out.where.dev == st.st_dev && out.where.ino == st.st_ino)
            throw same(out.option, tx::kStandardOutput, *out.path);
}

} // namespace torvanel::cut::detail
