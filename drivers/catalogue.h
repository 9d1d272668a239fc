#pragma once
// The driver list: the drivers installed with the program and the user's own, read on
// first use; the filter the list applies as the user types, and the lookup of one
// driver by its full name that `torvanel-cut --driver` makes.
//
// The installed list is one file, drivers.json, in the program's data folder:
// share/torvanel/ beside the folder of the running program (bin/../share/torvanel/), in
// the build tree and installed alike; the environment variable TORVANEL_DATA_DIR names
// another folder (for tests). The file is read only when the list is first asked for, so
// starting the program does not pay for it.

#include "drivers/driver.h"
#include "drivers/user_store.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::drivers {

// ---- where the installed list is --------------------------------------------------------

// The program's data folder: $TORVANEL_DATA_DIR when set and not empty, else
// share/torvanel beside the folder of the running program (found through
// /proc/self/exe). Empty when neither can be found.
std::filesystem::path dataDirectory();
// The installed driver list: dataDirectory()/drivers.json.
std::filesystem::path bundledListFile();

// ---- reading the installed list ---------------------------------------------------------

// Largest list read, in bytes, and most drivers taken from it.
inline constexpr std::size_t kMaxListBytes = 16u << 20;
inline constexpr std::size_t kMaxListDrivers = 100000;

// The list from its bytes: a JSON object with "format": "torvanel-drivers", "version" 1
// and "drivers", an array of driver objects (data/drivers/README.md).
Loaded parseList(std::string_view bytes);
// The list from its file; problems name the file.
Loaded loadList(const std::filesystem::path& file);

// ---- the list as the window and the command line see it --------------------------------

// The installed drivers followed by the user's own, read on first use. Not thread-safe:
// one owner (the window, the tool) calls it.
class Catalogue {
  public:
    // The installed list at listFile, the user's drivers in userFolder.
    Catalogue(std::filesystem::path listFile = bundledListFile(),
              std::filesystem::path userFolder = userDriversFolder());

    // The installed drivers in the order of the file, then the user's own in the order
    // of their names. Reads the files the first time.
    const std::vector<Driver>& drivers();
    // What could not be read, from the last reading (the list once, the user's folder
    // at each reading).
    std::vector<std::string> problems();

    // Saves the user's driver d (see UserStore::save) and reads the user's folder again.
    SaveResult saveOwn(const Driver& d, const SaveOptions& options = {});
    // Removes the user's driver d (a driver of this list with Source::User) and reads
    // the user's folder again. The error message, or nullopt when removed.
    std::optional<std::string> removeOwn(const Driver& d);
    // Reads the user's folder again (it may have changed from outside).
    void reloadOwn();

    const UserStore& store() const { return m_store; }

  private:
    void load();
    void rebuild();

    std::filesystem::path m_listFile;
    UserStore m_store;
    bool m_loaded = false;
    Loaded m_bundled;
    Loaded m_own;
    std::vector<Driver> m_all;
};

// ---- finding drivers ----------------------------------------------------------------------

// The positions in drivers of those that match query, in their order: every word of the
// query (separated by blanks) occurs in the driver's full name, letter case aside (Latin
// and Cyrillic). An empty query matches all.
std::vector<std::size_t> filter(std::span<const Driver> drivers, std::string_view query);

// The driver named "MAKER MODEL", letter case, blanks and punctuation aside: only the
// letters and digits of the names are compared ("Dayton Audio RSS315HF-4" finds
// "DaytonAudio RSS315HF-4"). A name longer than the longest full name finds none.
struct Lookup {
    enum Outcome { Found, Ambiguous, Unknown } outcome = Unknown;
    std::size_t found = 0;            // Found: its position
    std::vector<std::size_t> nearest; // Ambiguous: every match; Unknown: the nearest names
};
// One of several matches is taken when the others are copies of it (the same figures)
// or when it alone is the user's own (a name the user took for a driver of the list).
// Unknown names get up to nearestCount nearest full names, closest first (edit distance
// of the letters and digits to the full name or to the model alone, ties by the list's
// order; of an over-long name only its first kMaxFullNameBytes bytes are compared).
Lookup lookup(std::span<const Driver> drivers, std::string_view name, std::size_t nearestCount = 5);

// The message of a lookup that found nothing or found several, for a usage error:
// "динамик «X» не найден; ближайшие: A, B, C".
std::string lookupMessage(const Lookup& result, std::span<const Driver> drivers, std::string_view name);

} // namespace torvanel::drivers
