/*
 * Turns a project into JSON text and back. Reading goes from bytes through the size limit, the
 * parser and the envelope check to one function per section; these share a Reader that gathers
 * problems instead of stopping at the first, and a Project is handed out only when no error was
 * gathered. Unknown keys become a note and do not prevent opening. Writing walks the same key
 * tables as reading, so a key and its member are paired in one place for both directions. Saving
 * passes the finished text to files::writeFile.
 */
#include "project/project.h"

#include "calc/startup.h"
#include "files/json_input.h"
#include "files/utf8.h"
#include "texts/project_texts.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

namespace torvanel::project {
namespace {

namespace tx = texts::project;
namespace rx = texts::reading;
using json = nlohmann::json;
using ordered = nlohmann::ordered_json;
using files::json_input::child;

// The position is the page number: reading stores the index in Project::page and writing looks the
// name up by it, so "T3" is page 2. Reordering the names would change what saved files mean.
constexpr std::array<std::string_view, 4> kLayouts{"T1", "T2", "T3", "T4"};
// The position is cast to LineKind and back, so this order must follow the values of that enum.
constexpr std::array<std::string_view, 2> kLineKinds{"drawn", "straight"};

// The fill's materials by their names, in the order of acoustics::kFillMaterials.
std::array<std::string_view, std::size(acoustics::kFillMaterials)> materialNames() {
    std::array<std::string_view, std::size(acoustics::kFillMaterials)> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = acoustics::fillMaterialName(acoustics::kFillMaterials[i]);
    return names;
}
// Counted in bytes of UTF-8, not in characters: a sign of three bytes uses three of the seven.
constexpr std::size_t kMaxSeparatorBytes = 7;

// The driver's figures: key and member.
struct DriverKey {
    std::string_view key;
    std::optional<double> DriverFields::*member;
};
// Each row serves both readDriver and writeProject. A new row also needs its index in the
// knownKeys list of readDriver; otherwise its value would be read and yet reported as an unknown
// key.
constexpr std::array<DriverKey, 11> kDriverKeys{{
    {"fs_hz", &DriverFields::fsHz},
    {"qms", &DriverFields::qms},
    {"qes", &DriverFields::qes},
    {"vas_litres", &DriverFields::vasLitres},
    {"re_ohm", &DriverFields::reOhm},
    {"le_mh", &DriverFields::leMh},
    {"xmax_mm", &DriverFields::xmaxMm},
    {"pe_w", &DriverFields::peW},
    {"drive_volts", &DriverFields::volts},
    {"loss_np_per_m", &DriverFields::lossNpPerM},
    {"amplifier_w", &DriverFields::amplifierW},
}};

struct FillKey {
    std::string_view key;
    std::optional<double> Fill::*member;
};
// As with the driver's table, the rows are listed again by index in readResponse and must be
// extended there too.
constexpr std::array<FillKey, 4> kFillKeys{{
    {"density_kg_m3", &Fill::densityKgM3},
    {"filled_length_mm", &Fill::filledLengthMm},
    {"fibre_diameter_um", &Fill::fibreDiameterUm},
    {"flow_resistivity_pa_s_m2", &Fill::flowResistivityPaSM2},
}};

// Keys come from the file being read, so a path passes through printable before it enters a
// message.
std::string quotedPath(std::string_view path) {
    return files::utf8::printable(path, 100);
}

template <std::size_t N> std::string choices(const std::array<std::string_view, N>& all) {
    std::string out;
    for (std::string_view c : all) {
        if (!out.empty()) out += ", ";
        out += c;
    }
    return out;
}

// Reads one project, collecting every problem and every key it does not know.
class Reader {
  public:
    // One entry per problem, in the order the sections are read. A single entry is enough for
    // readProject to withhold the project.
    std::vector<std::string> errors;
    // Paths already made printable by knownKeys; they end up in a note, not among the errors.
    std::vector<std::string> unknown;

    // The members of object that are not in keys go to the unknown list.
    void knownKeys(const json& object, std::string_view path, std::initializer_list<std::string_view> keys) {
        // Looks at one level only; a nested object needs its own call with its own path.
        for (const auto& [k, v] : object.items())
            if (std::ranges::find(keys, k) == keys.end()) unknown.push_back(quotedPath(child(path, k)));
    }

    // The member key of object; an error when required and absent.
    const json* member(const json& object, std::string_view path, std::string_view key, bool required) {
        // A key holding null counts as present, so the typed readers below report it as a wrong
        // type. The pointer returned points into the parsed document and is valid only while that
        // lives.
        const auto it = object.find(key);
        if (it != object.end()) return &*it;
        if (required) errors.push_back(texts::fill(tx::kMissing, {quotedPath(child(path, key))}));
        return nullptr;
    }

    void wrongType(const json& v, std::string_view path, std::string_view expected) {
        errors.push_back(
            texts::fill(tx::kType, {quotedPath(path), expected, files::json_input::typeText(v)}));
    }

    // A null result means absent or of another type. Whatever had to be reported is already in
    // errors by then, so callers simply return.
    const json* object(const json& parent, std::string_view path, std::string_view key, bool required) {
        const json* v = member(parent, path, key, required);
        if (!v) return nullptr;
        if (v->is_object()) return v;
        wrongType(*v, child(path, key), rx::kTypeObject);
        return nullptr;
    }

    std::optional<std::string> string(const json& parent, std::string_view path, std::string_view key,
                                      bool required) {
        const json* v = member(parent, path, key, required);
        if (!v) return std::nullopt;
        if (v->is_string()) return v->get<std::string>();
        wrongType(*v, child(path, key), rx::kTypeString);
        return std::nullopt;
    }

    // Whole numbers are accepted too, 4 becoming 4.0. No range is checked here, so zero and
    // negative figures pass.
    std::optional<double> number(const json& parent, std::string_view path, std::string_view key) {
        const json* v = member(parent, path, key, false);
        if (!v) return std::nullopt;
        if (v->is_number()) return v->get<double>();
        wrongType(*v, child(path, key), rx::kTypeNumber);
        return std::nullopt;
    }

    std::optional<std::int64_t> whole(const json& parent, std::string_view path, std::string_view key,
                                      std::int64_t least, std::int64_t most) {
        const json* v = member(parent, path, key, false);
        if (!v) return std::nullopt;
        // Decided by how the number is written: 900 is whole, while 900.0 is parsed as a
        // floating-point number and refused.
        if (!v->is_number_integer()) {
            wrongType(*v, child(path, key), rx::kTypeWhole);
            return std::nullopt;
        }
        // The parser keeps non-negative whole numbers as unsigned. They are compared with most
        // first, because a value such as 18446744073709551615 would turn into -1 when cast to a
        // signed type; once it is known not to exceed most, the cast keeps its value. This needs
        // most to be non-negative. A negative number takes the other branch: -1 with least 0 is
        // out of range.
        const bool inRange = v->is_number_unsigned()
                                 ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(most) &&
                                       static_cast<std::int64_t>(v->get<std::uint64_t>()) >= least
                                 : v->get<std::int64_t>() >= least && v->get<std::int64_t>() <= most;
        if (!inRange) {
            errors.push_back(texts::fill(tx::kRange, {quotedPath(child(path, key)), v->dump(),
                                                      std::to_string(least), std::to_string(most)}));
            return std::nullopt;
        }
        return v->get<std::int64_t>();
    }

    // Only true and false count; the numbers 0 and 1 are a wrong type.
    std::optional<bool> boolean(const json& parent, std::string_view path, std::string_view key) {
        const json* v = member(parent, path, key, false);
        if (!v) return std::nullopt;
        if (v->is_boolean()) return v->get<bool>();
        wrongType(*v, child(path, key), rx::kTypeBoolean);
        return std::nullopt;
    }

    // One of the given words; its position.
    template <std::size_t N>
    std::optional<std::size_t> choice(const json& parent, std::string_view path, std::string_view key,
                                      bool required, const std::array<std::string_view, N>& all) {
        const auto s = string(parent, path, key, required);
        if (!s) return std::nullopt;
        // The match is exact, so "t1" is refused where "T1" is meant, and the error lists the
        // words allowed.
        const auto it = std::ranges::find(all, *s);
        if (it != all.end()) return static_cast<std::size_t>(it - all.begin());
        errors.push_back(texts::fill(
            tx::kChoice, {quotedPath(child(path, key)), files::utf8::printable(*s, 40), choices(all)}));
        return std::nullopt;
    }
};

void readEntries(Reader& r, const json& root, Project& p) {
    const json* entries = r.object(root, "", "entries", true);
    if (!entries) return;
    // Written out by index because an initializer_list cannot be filled in a loop. An entry added
    // to kEntries must be added here as well, or the loop below would require a key that is also
    // reported as unknown.
    std::initializer_list<std::string_view> keys = {
        kEntries[0].key,  kEntries[1].key,  kEntries[2].key,  kEntries[3].key,     kEntries[4].key,
        kEntries[5].key,  kEntries[6].key,  kEntries[7].key,  kEntries[8].key,     kEntries[9].key,
        kEntries[10].key, kEntries[11].key, kEntries[12].key, kPortLengthEntry.key};
    r.knownKeys(*entries, "entries", keys);
    // Every entry is required, and each one missing gives its own error. The texts are stored as
    // they stand, without checking that they hold numbers.
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (auto s = r.string(*entries, "entries", kEntries[i].key, true)) p.entries[i] = std::move(*s);
    // Stays unset when the key is absent, which keeps it apart from an empty text; writeProject
    // then leaves the key out again.
    p.portLength = r.string(*entries, "entries", kPortLengthEntry.key, false);
}

void readDriver(Reader& r, const json& root, Project& p) {
    const json* d = r.object(root, "", "driver", false);
    if (!d) return;
    r.knownKeys(*d, "driver",
                {"name", kDriverKeys[0].key, kDriverKeys[1].key, kDriverKeys[2].key, kDriverKeys[3].key,
                 kDriverKeys[4].key, kDriverKeys[5].key, kDriverKeys[6].key, kDriverKeys[7].key,
                 kDriverKeys[8].key, kDriverKeys[9].key, kDriverKeys[10].key});
    p.driver.name = r.string(*d, "driver", "name", false);
    // The length is in bytes. A refused name is also cleared, though its error alone already keeps
    // the project from being returned.
    if (p.driver.name && p.driver.name->size() > kMaxDriverNameBytes) {
        r.errors.push_back(texts::fill(tx::kNameLong, {"driver.name", std::to_string(kMaxDriverNameBytes)}));
        p.driver.name.reset();
    } else if (p.driver.name && files::utf8::hasControl(*p.driver.name)) {
        r.errors.push_back(texts::fill(tx::kNameControl, {"driver.name"}));
        p.driver.name.reset();
    }
    for (const DriverKey& k : kDriverKeys)
        p.driver.*k.member = r.number(*d, "driver", k.key);
}

void readResponse(Reader& r, const json& root, Project& p) {
    const json* resp = r.object(root, "", "response", false);
    if (!resp) return;
    r.knownKeys(*resp, "response", {"line", "fill"});
    // Without this key the line keeps the value a new Project has.
    if (const auto line = r.choice(*resp, "response", "line", false, kLineKinds))
        p.line = static_cast<LineKind>(*line);
    // Fetched with member and not object, because null is a valid value here: it means no fill, as
    // writeProject writes it, and object would report it as a wrong type.
    const json* fillValue = r.member(*resp, "response", "fill", false);
    if (!fillValue || fillValue->is_null()) return;
    if (!fillValue->is_object()) {
        r.wrongType(*fillValue, "response.fill", rx::kTypeObject);
        return;
    }
    const json& f = *fillValue;
    r.knownKeys(f, "response.fill",
                {"material", kFillKeys[0].key, kFillKeys[1].key, kFillKeys[2].key, kFillKeys[3].key});
    Fill fill;
    // The names are built in the order of kFillMaterials, so the position found indexes that array
    // directly. An unknown material leaves the default in fill, but the error recorded keeps it
    // from reaching a caller.
    if (const auto m = r.choice(f, "response.fill", "material", true, materialNames()))
        fill.material = acoustics::kFillMaterials[*m];
    for (const FillKey& k : kFillKeys)
        fill.*k.member = r.number(f, "response.fill", k.key);
    p.fill = fill;
}

void readSheet(Reader& r, const json& root, Project& p) {
    const json* s = r.object(root, "", "sheet", false);
    if (!s) return;
    r.knownKeys(*s, "sheet", {"width_mm", "height_mm", "kerf_mm"});
    // A side that is absent or refused keeps the value a new Project has. Sides start at 1, while
    // the kerf below may be 0.
    if (const auto v = r.whole(*s, "sheet", "width_mm", 1, design::kMaxSheetSide)) p.sheet.width = *v;
    if (const auto v = r.whole(*s, "sheet", "height_mm", 1, design::kMaxSheetSide)) p.sheet.height = *v;
    if (const auto v = r.whole(*s, "sheet", "kerf_mm", 0, design::kMaxKerf)) p.sheet.kerf = *v;
}

void readGrain(Reader& r, const json& root, Project& p) {
    const json* g = r.object(root, "", "grain", false);
    if (!g) return;
    r.knownKeys(*g, "grain", {"enabled", "turnable_parts"});
    if (const auto e = r.boolean(*g, "grain", "enabled")) p.grain.enabled = *e;
    const json* parts = r.member(*g, "grain", "turnable_parts", false);
    if (!parts) return;
    if (!parts->is_array()) {
        r.wrongType(*parts, "grain.turnable_parts", rx::kTypeArray);
        return;
    }
    // A wrong element is reported with its index and the rest are still read. Names are neither
    // compared with actual parts nor checked for duplicates here.
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const json& name = (*parts)[i];
        if (name.is_string())
            p.grain.turnable.push_back(name.get<std::string>());
        else
            r.wrongType(name, child("grain.turnable_parts", i), rx::kTypeString);
    }
}

void readSeparator(Reader& r, const json& root, Project& p) {
    const auto s = r.string(root, "", "decimal_separator", false);
    if (!s) return;
    // Refuses whatever a written number may itself contain: digits, a space, signs and the
    // exponent's letter, anywhere in the text. So "," passes, while ", " fails for its space and
    // "" for being empty.
    const bool bad = s->empty() || s->size() > kMaxSeparatorBytes || files::utf8::hasControl(*s) ||
                     s->find_first_of("0123456789 +-eE") != std::string::npos;
    if (bad)
        r.errors.push_back(
            texts::fill(tx::kSeparator, {"decimal_separator", std::to_string(kMaxSeparatorBytes)}));
    else
        p.decimalSeparator = *s;
}

} // namespace

// Gives the position shared by kEntries and Project::entries, or nullopt for a field that is not
// in the table.
std::optional<std::size_t> entryIndex(Ctl field) {
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].field == field) return i;
    return std::nullopt;
}

std::string& Project::entry(Ctl field) {
    const auto i = entryIndex(field);
    // A field outside kEntries is a mistake of the caller, not of a file, hence an exception
    // instead of an error text.
    if (!i) throw std::out_of_range("not an entry of a project");
    return entries[*i];
}

const std::string& Project::entry(Ctl field) const {
    // The cast is sound because the other overload only looks up the entry and changes nothing.
    return const_cast<Project&>(*this).entry(field);
}

// Only the entries get their texts here; the other members keep their defaults.
Project startProject() {
    Project p;
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        p.entries[i] = std::string(startup::startText(kEntries[i].field));
    return p;
}

ReadResult readProject(std::string_view bytes) {
    ReadResult out;
    // Tested before parsing, so an oversized text costs no parsing; exactly kMaxProjectBytes is
    // still accepted.
    if (bytes.size() > kMaxProjectBytes) {
        out.errors.push_back(texts::fill(tx::kTooBig, {files::json_input::sizeText(kMaxProjectBytes)}));
        return out;
    }
    const files::json_input::Parsed parsed = files::json_input::parse(bytes);
    if (!parsed.ok()) {
        out.errors.push_back(parsed.error);
        return out;
    }
    // The Reader's pointers lead into this value, so parsed must outlive all the section
    // functions. The Project holds copies.
    const json& root = parsed.value;
    // What the file is, and for which version, before anything else.
    switch (const files::json_input::EnvelopeCheck envelope =
                files::json_input::checkEnvelope(root, kFormatName, kFormatVersion);
            envelope.kind) {
    case files::json_input::Envelope::NotOurs:
        out.errors.push_back(std::string(tx::kNotProject));
        return out;
    case files::json_input::Envelope::BadVersion:
        out.errors.push_back(std::string(tx::kBadVersion));
        return out;
    case files::json_input::Envelope::Newer:
        out.errors.push_back(
            texts::fill(tx::kNewerVersion, {envelope.version, std::to_string(kFormatVersion)}));
        return out;
    case files::json_input::Envelope::Ours:
        break;
    }

    Reader r;
    Project p;
    // "format" and "version" were judged by checkEnvelope, but must be listed here or every
    // project would report them as unknown.
    r.knownKeys(root, "",
                {"format", "version", "layout", "decimal_separator", "entries", "driver", "response", "sheet",
                 "grain"});
    if (const auto page = r.choice(root, "", "layout", true, kLayouts)) p.page = static_cast<int>(*page);
    // The order of these calls is the order of the errors, and so decides which ones remain when
    // listedAtMost shortens the list.
    readSeparator(r, root, p);
    readEntries(r, root, p);
    readDriver(r, root, p);
    readResponse(r, root, p);
    readSheet(r, root, p);
    readGrain(r, root, p);

    // Moved before the test further down, which therefore has to look at out.errors and not at
    // r.errors.
    out.errors = std::move(r.errors);
    if (!r.unknown.empty()) {
        // A file of many unknown keys names the first few and counts the rest.
        std::vector<std::string> quoted;
        for (const std::string& key : r.unknown)
            quoted.push_back(texts::fill(tx::kQuotedKey, {key}));
        std::string list;
        for (const std::string& item : listedAtMost(std::move(quoted))) {
            if (!list.empty()) list += ", ";
            list += item;
        }
        out.notes.push_back(texts::fill(tx::kUnknownKeys, {list}));
    }
    // Notes on unknown keys may accompany either outcome; the project itself is set only without
    // errors.
    if (out.errors.empty()) out.project = std::move(p);
    return out;
}

ReadResult readProjectFile(const std::string& path) {
    // The limit is passed on to the reading of the file; readProject tests it again because it can
    // also be called with bytes from elsewhere.
    const files::json_input::FileBytes file = files::json_input::readFile(path, kMaxProjectBytes);
    if (!file.ok()) {
        ReadResult out;
        out.errors.push_back(file.error);
        return out;
    }
    return readProject(file.bytes);
}

std::string errorMessage(const ReadResult& result, std::string_view fileName) {
    std::string out = texts::fill(tx::kNotOpened, {files::utf8::printable(fileName, 200)});
    // Shortened by the same rule as the unknown keys. Nothing is put between the lines here, so
    // any line break has to come from the texts themselves.
    for (const std::string& line : listedAtMost(result.errors))
        out += texts::fill(tx::kErrorLine, {line});
    return out;
}

std::vector<std::string> listedAtMost(std::vector<std::string> lines, std::size_t limit) {
    if (lines.size() <= limit) return lines;
    // Counted before the resize drops those lines. With a limit of 5, eight lines become the first
    // five and one saying that 3 more follow, so the result can be one longer than limit.
    const std::size_t rest = lines.size() - limit;
    lines.resize(limit);
    lines.push_back(texts::fill(tx::kAndMore, {std::to_string(rest)}));
    return lines;
}

std::string writeProject(const Project& p) {
    // ordered_json keeps the order of insertion, so the sections stand in the file in the order
    // they are assigned below.
    ordered root = ordered::object();
    root["format"] = kFormatName;
    root["version"] = kFormatVersion;
    // A page outside the table is written as the nearest one, 7 as "T4", so at() cannot throw
    // here.
    root["layout"] = kLayouts.at(static_cast<std::size_t>(std::clamp(p.page, 0, 3)));
    root["decimal_separator"] = p.decimalSeparator;
    ordered entries = ordered::object();
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        entries[std::string(kEntries[i].key)] = p.entries[i];
    if (p.portLength) entries[std::string(kPortLengthEntry.key)] = *p.portLength;
    root["entries"] = std::move(entries);

    ordered driver = ordered::object();
    if (p.driver.name) driver["name"] = *p.driver.name;
    // Tests whether the figure is set, not its value: a stored 0 is written, an unset figure
    // leaves its key out.
    for (const DriverKey& k : kDriverKeys)
        if (const auto& v = p.driver.*k.member) driver[std::string(k.key)] = *v;
    root["driver"] = std::move(driver);

    ordered response = ordered::object();
    // Not clamped as the page is: a value beyond the table makes at() throw std::out_of_range.
    response["line"] = kLineKinds.at(static_cast<std::size_t>(p.line));
    if (p.fill) {
        ordered fill = ordered::object();
        fill["material"] = acoustics::fillMaterialName(p.fill->material);
        for (const FillKey& k : kFillKeys)
            if (const auto& v = (*p.fill).*k.member) fill[std::string(k.key)] = *v;
        response["fill"] = std::move(fill);
    } else {
        response["fill"] = nullptr;
    }
    root["response"] = std::move(response);

    root["sheet"] =
        ordered{{"width_mm", p.sheet.width}, {"height_mm", p.sheet.height}, {"kerf_mm", p.sheet.kerf}};
    // Starts as an array so that an empty list is written as []. A default value would be null,
    // which readGrain reports as a wrong type.
    ordered turnable = ordered::array();
    for (const std::string& name : p.grain.turnable)
        turnable.push_back(name);
    root["grain"] = ordered{{"enabled", p.grain.enabled}, {"turnable_parts", std::move(turnable)}};
    // Indented by two spaces, with letters outside ASCII kept as they are. Bytes that are not
    // valid UTF-8 are replaced by U+FFFD; the default handler would throw and nothing could be
    // saved.
    return root.dump(2, ' ', false, ordered::error_handler_t::replace) + "\n";
}

std::optional<files::WriteError> saveProject(const std::string& path, const Project& p) {
    // The whole text exists before writeFile touches the target, so an exception while building it
    // leaves an earlier file alone. An empty result means the project was saved.
    return files::writeFile(path, writeProject(p));
}

} // namespace torvanel::project
