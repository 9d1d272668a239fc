/*
 * Reads the bundled driver list, joins it with the user's own drivers and finds drivers in the
 * result. Catalogue reads nothing until its first use; its public calls go through load(), and the
 * joined vector is built again after the user's drivers are reread. Bad input ends up as problem
 * texts beside whatever could be read. The searches are free functions over a span and answer with
 * positions in it, which are valid just for that same span.
 */
#include "drivers/catalogue.h"

#include "files/json_input.h"
#include "files/utf8.h"
#include "texts/drivers_texts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace torvanel::drivers {
namespace {

namespace tx = texts::drivers;
namespace rx = texts::reading;
namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr std::string_view kListFormat = "torvanel-drivers";
constexpr int kListVersion = 1;

// The words of s, folded, blanks between them dropped.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    const std::string folded = files::utf8::foldCase(s);
    std::size_t i = 0;
    while (i < folded.size()) {
        // Skips the blanks before a word. If none but blanks are left, the search fails and the
        // loop ends, so trailing blanks add no empty word.
        const std::size_t start = folded.find_first_not_of(" \t", i);
        if (start == std::string::npos) break;
        // The last word has no blank after it and the search gives npos; the minimum turns that
        // into the end of the text, which also ends the loop.
        const std::size_t end = std::min(folded.find_first_of(" \t", start), folded.size());
        out.push_back(folded.substr(start, end - start));
        i = end;
    }
    return out;
}

// A name as lookups compare it: letters and digits only, folded ("Dayton Audio
// RSS315HF-4" and "DaytonAudio rss315hf 4" are one name). Blanks, punctuation and the
// marks of the general punctuation block (dashes, quotes, spaces, direction marks) drop out.
std::u32string lookupKey(std::string_view s) {
    std::u32string out;
    for (const char32_t c : files::utf8::codePoints(files::utf8::foldCase(s))) {
        // Upper-case letters need no test because the text was folded first. Code points from 0x80
        // up stay in the key unless the next condition lists them.
        const bool asciiOther = c < 0x80 && !((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'));
        const bool markOrSpace = c == 0x00A0 || c == 0x00B7 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000 ||
                                 c == 0xFEFF || (c >= 0x80 && c <= 0x9F);
        if (!asciiOther && !markOrSpace) out += c;
    }
    return out;
}

// The key of a name as typed, at most as long as the longest full name: a longer one names
// no driver, and comparing it whole with every driver would take seconds.
std::u32string wantedKey(std::string_view name) {
    if (name.size() > kMaxFullNameBytes) {
        std::size_t cut = kMaxFullNameBytes;
        // Moves the cut back to the start of a character, so that none is split. Were the limit
        // 100 and a two-byte letter at bytes 99 and 100, byte 100 would be a continuation byte and
        // the cut would fall at 99, dropping the whole letter.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name = name.substr(0, cut);
    }
    return lookupKey(name);
}

// Makes source and file equal in two copies and leaves the rest to Driver's own comparison, so two
// drivers that differ just in where they came from count as the same.
bool sameFigures(const Driver& a, const Driver& b) {
    Driver x = a, y = b;
    x.source = y.source;
    x.file = y.file;
    return x == y;
}

std::string joinNames(std::span<const Driver> drivers, const std::vector<std::size_t>& which) {
    std::string out;
    for (std::size_t i : which) {
        if (!out.empty()) out += ", ";
        out += files::utf8::printable(drivers[i].fullName(), 100);
    }
    return out;
}

} // namespace

// A non-empty environment variable wins. Otherwise the directory is found from the running
// program: /opt/x/bin/prog gives /opt/x/share/torvanel. The result is empty when the program's
// path can't be read.
fs::path dataDirectory() {
    if (const char* dir = std::getenv("TORVANEL_DATA_DIR"); dir && *dir) return fs::path(dir);
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink() writes no closing zero, so the string is built from the length it returned.
    const fs::path program(std::string(buf, static_cast<std::size_t>(n)));
    return (program.parent_path().parent_path() / "share" / "torvanel").lexically_normal();
}

fs::path bundledListFile() {
    const fs::path dir = dataDirectory();
    // An empty directory must stay an empty path: joined with the file name it would become a
    // relative path and point into the working directory. loadList() turns the empty path into a
    // message.
    return dir.empty() ? fs::path() : dir / "drivers.json";
}

// Fails at two levels. Unreadable JSON, a foreign or newer envelope or a missing drivers array
// ends the reading with one problem and no drivers. A bad entry is left out and reported, and the
// reading goes on.
Loaded parseList(std::string_view bytes) {
    Loaded out;
    const files::json_input::Parsed parsed = files::json_input::parse(bytes);
    if (!parsed.ok()) {
        out.problems.push_back(parsed.error);
        return out;
    }
    const json& root = parsed.value;
    const files::json_input::EnvelopeCheck envelope =
        files::json_input::checkEnvelope(root, kListFormat, kListVersion);
    if (envelope.kind != files::json_input::Envelope::Ours) {
        out.problems.push_back(envelope.kind == files::json_input::Envelope::Newer
                                   ? texts::fill(tx::kNewerList, {envelope.version})
                                   : std::string(tx::kNotList));
        return out;
    }
    const auto list = root.find("drivers");
    if (list == root.end() || !list->is_array()) {
        out.problems.push_back(std::string(tx::kNoDrivers));
        return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Counts entries read, including rejected ones. A list of exactly the limit loads without
        // this problem; the first entry beyond it stops the loop, and the drivers read so far are
        // kept.
        if (i == kMaxListDrivers) {
            out.problems.push_back(texts::fill(tx::kTooManyDrivers, {std::to_string(kMaxListDrivers)}));
            break;
        }
        const json& entry = (*list)[i];
        DriverRead r = driverFromJson(entry, Source::Bundled);
        if (r.driver) {
            out.drivers.push_back(std::move(*r.driver));
            continue;
        }
        // The best name the broken entry can give for the message: vendor and model, the model
        // alone, or the placeholder when the model is missing or not a string.
        std::string name(tx::kNoName);
        if (entry.is_object()) {
            const auto v = entry.find("vendor");
            const auto m = entry.find("model");
            if (m != entry.end() && m->is_string()) {
                name = m->get<std::string>();
                if (v != entry.end() && v->is_string() && !v->get_ref<const std::string&>().empty())
                    name = v->get<std::string>() + " " + name;
                name = files::utf8::printable(name, 100);
            }
        }
        for (const std::string& p : r.problems)
            out.problems.push_back(texts::fill(tx::kEntry, {std::to_string(i + 1), name, p}));
    }
    return out;
}

Loaded loadList(const fs::path& file) {
    if (file.empty()) return Loaded{{}, {std::string(tx::kNoListFile)}};
    const files::json_input::FileBytes bytes = files::json_input::readFile(file.string(), kMaxListBytes);
    if (!bytes.ok()) return Loaded{{}, {bytes.error}};
    Loaded out = parseList(bytes.bytes);
    // Puts the file's name into each problem, since parseList() sees only bytes and can't know it.
    for (std::string& p : out.problems)
        p = texts::fill(rx::kInFile, {files::utf8::printable(file.string(), 200), p});
    return out;
}

// ---- Catalogue ----------------------------------------------------------------------------

Catalogue::Catalogue(fs::path listFile, fs::path userFolder)
    : m_listFile(std::move(listFile)), m_store(std::move(userFolder)) {}

void Catalogue::load() {
    if (m_loaded) return;
    // Set before the reading, so a list that fails to load is not tried again at every call; its
    // problems stay in m_bundled.
    m_loaded = true;
    m_bundled = loadList(m_listFile);
    m_own = m_store.load();
    rebuild();
}

void Catalogue::rebuild() {
    // Bundled drivers come first, the user's after them. lookup() takes the first of several equal
    // matches, so this order makes it the bundled one.
    m_all = m_bundled.drivers;
    m_all.insert(m_all.end(), m_own.drivers.begin(), m_own.drivers.end());
}

// The reference is to the joined vector itself. Saving, removing or reloading a user's driver can
// refill it, so elements, spans and positions taken earlier must not be used afterwards.
const std::vector<Driver>& Catalogue::drivers() {
    load();
    return m_all;
}

std::vector<std::string> Catalogue::problems() {
    load();
    std::vector<std::string> out = m_bundled.problems;
    out.insert(out.end(), m_own.problems.begin(), m_own.problems.end());
    return out;
}

void Catalogue::reloadOwn() {
    // A first load reads the user's folder anyway, so it takes the place of the reload.
    if (!m_loaded) return load();
    m_own = m_store.load();
    rebuild();
}

SaveResult Catalogue::saveOwn(const Driver& d, const SaveOptions& options) {
    load();
    // The store is handed all known drivers, which is why load() has to come first. Any outcome
    // but Saved leaves the lists in memory as they were.
    SaveResult r = m_store.save(d, m_all, options);
    if (r.outcome == SaveResult::Saved) reloadOwn();
    return r;
}

std::optional<std::string> Catalogue::removeOwn(const Driver& d) {
    load();
    auto r = m_store.remove(d);
    // Reloads whether or not the removal worked, so memory follows the folder. It must come after
    // the removal, because d may refer to an element of the vector that the reload replaces.
    reloadOwn();
    return r;
}

// ---- finding ------------------------------------------------------------------------------

std::vector<std::size_t> filter(std::span<const Driver> drivers, std::string_view query) {
    // A driver matches when every word occurs somewhere in its folded full name, in any order: "b
    // a" finds "A 12B". An empty query has no words, so all drivers match. Unlike in lookup(),
    // punctuation counts.
    const std::vector<std::string> wanted = words(query);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        const std::string name = files::utf8::foldCase(drivers[i].fullName());
        if (std::ranges::all_of(wanted,
                                [&](const std::string& w) { return name.find(w) != std::string::npos; }))
            out.push_back(i);
    }
    return out;
}

Lookup lookup(std::span<const Driver> drivers, std::string_view name, std::size_t nearestCount) {
    Lookup out;
    const std::u32string wanted = wantedKey(name);
    // Tested apart from the key, because a long name is cut to the limit and what is left could
    // equal a real driver's key.
    const bool tooLong = name.size() > kMaxFullNameBytes;
    std::vector<std::u32string> keys;
    keys.reserve(drivers.size());
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        keys.push_back(lookupKey(drivers[i].fullName()));
        // A name of punctuation alone has an empty key; it is kept from matching and goes on to
        // the nearest names. The keys are stored at the drivers' positions for use again below.
        if (!tooLong && !wanted.empty() && keys.back() == wanted) matches.push_back(i);
    }

    if (!matches.empty()) {
        const bool copies = std::ranges::all_of(
            matches, [&](std::size_t i) { return sameFigures(drivers[i], drivers[matches.front()]); });
        std::vector<std::size_t> own;
        std::ranges::copy_if(matches, std::back_inserter(own),
                             [&](std::size_t i) { return drivers[i].source == Source::User; });
        // Several matches still give one answer if they differ just in origin, or if exactly one
        // is the user's own, which then outranks the bundled ones. Two differing drivers of the
        // user's under one name are ambiguous, and all matches are returned, whatever nearestCount
        // says.
        if (copies || own.size() == 1) {
            out.outcome = Lookup::Found;
            out.found = copies ? matches.front() : own.front();
            return out;
        }
        out.outcome = Lookup::Ambiguous;
        out.nearest = std::move(matches);
        return out;
    }

    std::vector<std::pair<std::size_t, std::size_t>> scored; // distance, position
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        // Takes the smaller distance, to the full name or to the model alone, so that someone who
        // types just the model isn't charged for the missing vendor.
        const std::size_t full = files::utf8::editDistance(wanted, keys[i]);
        const std::size_t model = files::utf8::editDistance(wanted, lookupKey(drivers[i].model));
        scored.emplace_back(std::min(full, model), i);
    }
    // The sort may not reach past the end, hence the minimum. Pairs compare by distance, then
    // position, so ties keep the drivers' order: distances 3, 1, 1 with two wanted give positions
    // 1 and 2.
    const std::size_t n = std::min(nearestCount, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(n), scored.end());
    for (std::size_t k = 0; k < n; ++k)
        out.nearest.push_back(scored[k].second);
    return out;
}

// The drivers must be the same span that lookup() searched, as the result holds positions in it.
// Found gives an empty message.
std::string lookupMessage(const Lookup& result, std::span<const Driver> drivers, std::string_view name) {
    const std::string shown = files::utf8::printable(name, 100);
    switch (result.outcome) {
    case Lookup::Found:
        return {};
    case Lookup::Ambiguous:
        return texts::fill(tx::kAmbiguousDriver, {shown, joinNames(drivers, result.nearest)});
    case Lookup::Unknown:
        break;
    }
    // No nearest names means that there were no drivers to compare or that none were asked for.
    if (result.nearest.empty()) return texts::fill(tx::kUnknownDriver, {shown});
    return texts::fill(tx::kUnknownDriverNearest, {shown, joinNames(drivers, result.nearest)});
}

} // namespace torvanel::drivers
