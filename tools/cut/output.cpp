// Writing the outputs as one: temporary files beside their targets, standard output,
// then the renames; a failure leaves every target as it was.

#include "cut.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;

std::string failure(std::string_view what, int error) {
    return texts::fill(tx::kCannotWrite, {printable(what), std::strerror(error)});
}

// Writes all of text to fd; false with errno set when the system refuses.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

OutputSet::~OutputSet() {
    discard();
}

void OutputSet::addFile(std::string path, std::string content) {
    m_files.push_back({std::move(path), std::move(content), {}});
}

void OutputSet::discard() {
    for (File& f : m_files) {
        if (!f.temp.empty()) ::unlink(f.temp.c_str());
        f.temp.clear();
    }
}

std::optional<std::string> OutputSet::commit(std::vector<std::string>& removed) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (File& f : m_files) {
        struct stat st {};
        if (::stat(f.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            discard();
            return failure(f.path, EISDIR);
        }
        const std::filesystem::path target(f.path);
        const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
        std::string hidden = ".";
        hidden += target.filename().string();
        hidden += ".XXXXXX";
        std::string name = (dir / hidden).string();
        const int fd = ::mkstemp(name.data()); // O_CREAT | O_EXCL: never an existing file or link
        if (fd < 0) {
            const int error = errno;
            discard();
            return failure(f.path, error);
        }
        f.temp = name;
        bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, f.content);
        int error = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            discard();
            return failure(f.path, error);
        }
    }
    if (!m_stdout.empty() && !writeAll(STDOUT_FILENO, m_stdout)) {
        const int error = errno;
        discard();
        return failure(tx::kStandardOutput, error);
    }
    for (File& f : m_files) {
        // A rename replaces whatever has the target's name, a symbolic link included.
        if (::rename(f.temp.c_str(), f.path.c_str()) != 0) {
            const int error = errno;
            discard();
            return failure(f.path, error);
        }
        f.temp.clear();
    }
    if (!m_stalePrefix.empty()) {
        for (int n = m_staleFrom;; ++n) {
            const std::string name = m_stalePrefix + "-" + std::to_string(n) + ".svg";
            struct stat st {};
            if (::lstat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) break;
            if (::unlink(name.c_str()) != 0) break;
            removed.push_back(name);
        }
    }
    return std::nullopt;
}

} // namespace torvanel::cut
