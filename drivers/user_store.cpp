/*
 * Keeps the user's drivers as JSON files in a folder found from the environment. Loading lists the
 * folder, sorts the paths and hands them one by one to readDriverFile, gathering problems beside
 * the drivers that could be read. Saving checks the name, the figures and the names already taken
 * before it touches the disk. The store holds just the folder path, so name clashes are found only
 * in the list the caller passes to save, and that list must be current.
 */
#include "drivers/user_store.h"

#include "files/json_input.h"
#include "files/utf8.h"
#include "files/write_file.h"
#include "texts/drivers_texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace torvanel::drivers {
namespace {

namespace tx = texts::drivers;
namespace rx = texts::reading;
namespace fs = std::filesystem;

// Counted in bytes with the extension, so 250 are left for the escaped name: 125 Cyrillic letters
// of two bytes fit, 126 do not.
constexpr std::size_t kMaxFileName = 255;
constexpr std::string_view kExtension = ".json";

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // sysconf gives -1 when the system names no limit, and then 16384 bytes are used.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found null, so both are tested. pw_dir points into buf
    // and is copied into the returned string before buf goes.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string quoted(const fs::path& p) {
    return files::utf8::printable(p.string(), 200);
}

// The driver of ds whose name is fullName, letter case aside, from the given source.
const Driver* named(std::span<const Driver> ds, const std::string& folded, Source source) {
    // folded must have gone through foldCase already; here only the drivers' names are folded.
    for (const Driver& d : ds)
        if (d.source == source && files::utf8::foldCase(d.fullName()) == folded) return &d;
    return nullptr;
}

} // namespace

fs::path userDriversFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "torvanel" / "drivers";
    const std::string home = homeFolder();
    // An empty home joined with the rest would give a path relative to the current directory.
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "share" / "torvanel" / "drivers";
}

std::optional<std::string> ownFileName(std::string_view fullName) {
    // hasControl passes over malformed bytes, so UTF-8 is checked separately.
    if (fullName.find_first_not_of(' ') == std::string_view::npos || files::utf8::hasControl(fullName) ||
        files::utf8::firstInvalid(fullName))
        return std::nullopt;
    std::string out;
    // Escaping "%" too keeps two names from sharing a file: "A/B" gives "A%2FB.json" and "A%2FB"
    // gives "A%252FB.json".
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '/')
            out += "%2F";
        else if (c == '\\')
            out += "%5C";
        else if (c == '%')
            out += "%25";
        else if (c == '.' && i == 0)
            out += "%2E";
        else
            out += c;
    }
    out += kExtension;
    // Measured after escaping, which can make one byte three.
    if (out.size() > kMaxFileName) return std::nullopt;
    return out;
}

Loaded UserStore::load() const {
    Loaded out;
    if (m_folder.empty()) return out;
    std::error_code ec;
    if (!fs::exists(m_folder, ec)) return out;
    std::vector<fs::path> files;
    fs::directory_iterator it(m_folder, ec);
    if (ec) {
        out.problems.push_back(
            texts::fill(rx::kCannotRead, {quoted(m_folder), files::reasonText(ec.value())}));
        return out;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            out.problems.push_back(
                texts::fill(rx::kCannotRead, {quoted(m_folder), files::reasonText(ec.value())}));
            break;
        }
        const fs::directory_entry& e = *it;
        const std::string name = e.path().filename().string();
        if (name.starts_with('.') || !name.ends_with(kExtension)) continue;
        std::error_code kind;
        if (!e.is_regular_file(kind)) continue;
        // Tested before adding, so exactly kMaxOwnDrivers files bring no message.
        if (files.size() == kMaxOwnDrivers) {
            out.problems.push_back(
                texts::fill(tx::kTooManyOwn, {quoted(m_folder), std::to_string(kMaxOwnDrivers)}));
            break;
        }
        files.push_back(e.path());
    }
    // A directory is listed in no set order; sorting gives the same list each time.
    std::ranges::sort(files);
    for (const fs::path& f : files) {
        DriverRead r = readDriverFile(f.string());
        if (r.driver) {
            r.driver->source = Source::User;
            out.drivers.push_back(std::move(*r.driver));
        }
        out.problems.insert(out.problems.end(), r.problems.begin(), r.problems.end());
    }
    return out;
}

// outcome starts as Failed, so the folder and write errors below set only the message.
SaveResult UserStore::save(const Driver& d, std::span<const Driver> known, const SaveOptions& options) const {
    SaveResult out;
    const std::string name = d.fullName();
    const std::string shown = files::utf8::printable(name, 200);
    const auto fileName = ownFileName(name);
    if (!fileName || d.model.find_first_not_of(' ') == std::string::npos) {
        out.outcome = SaveResult::BadName;
        out.message = texts::fill(tx::kBadOwnName, {shown});
        return out;
    }
    // The record must read back: the same checks as any driver file.
    Driver record = d;
    record.source = Source::User;
    const DriverRead check = driverFromJson(driverToJson(record), Source::User);
    if (!check.driver) {
        out.outcome = SaveResult::BadFigures;
        out.message = texts::fill(rx::kInFile, {shown, check.problems.front()});
        for (std::size_t i = 1; i < check.problems.size(); ++i)
            out.message += std::string(tx::kJoin) + check.problems[i];
        return out;
    }
    const std::string folded = files::utf8::foldCase(name);
    // A name taken in both lists is reported as bundled first, so the retry must keep
    // shadowBundled set when it adds replaceOwn.
    if (!options.shadowBundled && named(known, folded, Source::Bundled)) {
        out.outcome = SaveResult::BundledExists;
        out.message = texts::fill(tx::kBundledName, {shown});
        return out;
    }
    const Driver* own = named(known, folded, Source::User);
    if (own && !options.replaceOwn) {
        out.outcome = SaveResult::OwnExists;
        out.message = texts::fill(tx::kOwnName, {shown});
        return out;
    }
    if (m_folder.empty()) {
        out.message = std::string(tx::kNoDataFolder);
        return out;
    }
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        out.message = texts::fill(tx::kCannotMakeFolder, {quoted(m_folder), files::reasonText(ec.value())});
        return out;
    }
    const fs::path target = m_folder / *fileName;
    // The new file is written before the old one goes, so a failed write leaves the old driver in
    // place.
    if (const auto error = files::writeFile(target.string(), driverFileBytes(record))) {
        out.message = error->message();
        return out;
    }
    // The replaced driver's file, when it had another name ("ABC.json" for "abc").
    if (own && !own->file.empty() && fs::path(own->file) != target) fs::remove(own->file, ec);
    out.outcome = SaveResult::Saved;
    out.file = target.string();
    return out;
}

std::optional<std::string> UserStore::remove(const Driver& d) const {
    // The parent folder must equal m_folder as written, with no links resolved, so a driver loaded
    // from elsewhere is not deleted.
    if (d.source != Source::User || d.file.empty() || fs::path(d.file).parent_path() != m_folder)
        return texts::fill(tx::kNotOwn, {files::utf8::printable(d.fullName(), 200)});
    // A file already gone counts as removed.
    if (::unlink(d.file.c_str()) != 0 && errno != ENOENT)
        return texts::fill(tx::kCannotRemove,
                           {files::utf8::printable(d.file, 200), files::reasonText(errno)});
    return std::nullopt;
}

} // namespace torvanel::drivers
