#pragma once
// The user's own drivers: one driver file each (the format of driver.h) in the user's
// data folder, $XDG_DATA_HOME/torvanel/drivers/ ($XDG_DATA_HOME defaults to
// ~/.local/share), written whole or not at all through files::writeFile.
//
// A driver's name is its full name (Driver::fullName()). Its file is named after it,
// made safe: "/", "\" and "%" are written as %2F, %5C and %25, a leading "." as %2E (so
// no name gives a path separator, "." or "..", or a hidden file), then ".json". Names
// with control characters are refused, and so are names whose file name would not fit
// (255 bytes). Names are compared without regard to letter case: "ABC" and "abc" are one
// driver.

#include "drivers/driver.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::drivers {

// $XDG_DATA_HOME/torvanel/drivers when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/torvanel/drivers (HOME from the password database when unset).
// Empty when no home folder can be found.
std::filesystem::path userDriversFolder();

// The file name of a driver named fullName, made safe as above; nullopt when the name
// cannot be a file name (empty, control characters, too long).
std::optional<std::string> ownFileName(std::string_view fullName);

// Most files read from the folder.
inline constexpr std::size_t kMaxOwnDrivers = 10000;

struct SaveOptions {
    bool replaceOwn = false;    // replace the user's own driver of the same name
    bool shadowBundled = false; // keep a driver under the name of an installed one
};

struct SaveResult {
    enum Outcome {
        Saved,
        OwnExists,     // the user has a driver of this name: ask, then save with replaceOwn
        BundledExists, // an installed driver has this name: ask, then save with shadowBundled
        BadName,       // empty, control characters, too long
        BadFigures,    // a figure outside its range (kFields)
        Failed,        // the folder or the file could not be written
    } outcome = Failed;
    std::string message; // in the program's language; empty when saved
    std::string file;    // the file written (Saved)
};

class UserStore {
  public:
    explicit UserStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return m_folder; }

    // Every *.json file of the folder, in the order of the file names (Source::User, file
    // set). A missing folder is an empty list; a file that cannot be read or is not a
    // driver is left out and named.
    Loaded load() const;

    // Writes d (its name from vendor and model) as the user's own. known: the drivers
    // listed now (the installed ones and the user's), to find names taken. When a
    // driver of the same name is replaced, its old file is removed if it had another name.
    SaveResult save(const Driver& d, std::span<const Driver> known, const SaveOptions& options = {}) const;

    // Removes the file of the user's driver d (Source::User); the error message, or
    // nullopt when done.
    std::optional<std::string> remove(const Driver& d) const;

  private:
    std::filesystem::path m_folder;
};

} // namespace torvanel::drivers
