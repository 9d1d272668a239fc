/*
 * Reads a bounded file into memory and turns text into a JSON value or a single error message.
 * parse first looks over the whole text for malformed UTF-8, NUL bytes and blankness, then lets
 * nlohmann's event parser drive StrictBuilder, which grows the tree and stops at its first
 * refusal. An empty error string means success here, so callers must test ok() before using bytes
 * or value. checkEnvelope then sorts a parsed root by its format and version.
 */
#include "files/json_input.h"

#include "files/utf8.h"
#include "files/write_file.h"
#include "texts/files_texts.h"

#include <cerrno>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvanel::files::json_input {
namespace {

namespace tx = texts::reading;
using json = nlohmann::json;

// Line and column (in characters, both from 1) of a byte offset.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view bytes, std::size_t offset) {
    // An offset past the end is taken as the end, which parse_error relies on for truncated text.
    offset = std::min(offset, bytes.size());
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (bytes[i] == '\n') {
            ++line;
            start = i + 1;
        }
    return {line, utf8::length(bytes.substr(start, offset - start)) + 1};
}

// Builds the value as nlohmann's own parser would, refusing repeated keys and deep nesting.
class StrictBuilder {
  public:
    // bytes is kept as a view, so the text must outlive the builder; it serves only to place
    // errors.
    StrictBuilder(std::string_view bytes, int maxDepth) : m_bytes(bytes), m_maxDepth(maxDepth) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) {
        if (!std::isfinite(v)) return fail(texts::fill(tx::kNumberRangeAt, {pathHere()}));
        return put(v);
    }
    // The parser hands over its own buffer, which may be moved from.
    bool string(json::string_t& v) { return put(std::move(v)); }
    // Binary values occur only in formats such as CBOR, not in JSON text.
    bool binary(json::binary_t&) { return fail(std::string(tx::kSyntaxNoPlace)); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool key(json::string_t& k) {
        // Checked here because place() uses operator[], which would let a second value silently
        // replace the first.
        if (m_stack.back()->contains(k)) {
            return fail(texts::fill(tx::kDuplicateKey, {utf8::printable(child(pathOfTop(), k))}));
        }
        m_key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // position counts the bytes read up to the end of the number, so the token's length is
        // taken off: in "[1e400]" position 6 less 5 gives offset 1, column 2. The min keeps the
        // unsigned subtraction from wrapping.
        if (ex.id == 406) { // number overflow: where the number starts
            const auto [line, column] = lineAndColumn(m_bytes, position - std::min(position, token.size()));
            return fail(texts::fill(tx::kNumberRange, {std::to_string(line), std::to_string(column)}));
        }
        // Otherwise the character read last.
        const auto [line, column] = lineAndColumn(m_bytes, position == 0 ? 0 : position - 1);
        // Reading at the end of the text counts as one more byte, so a position above the size
        // means the text stopped too early: "[1," has 3 bytes and fails at position 4.
        if (position > m_bytes.size()) return fail(texts::fill(tx::kTruncated, {std::to_string(line)}));
        return fail(texts::fill(tx::kSyntax, {std::to_string(line), std::to_string(column)}));
    }

    // Leaves the builder without its value, so it is called once, after a parse that succeeded.
    json take() { return std::move(m_root); }
    const std::string& error() const { return m_error; }

  private:
    bool fail(std::string message) {
        // The first message is kept, and returning false makes the parser stop.
        if (m_error.empty()) m_error = std::move(message);
        return false;
    }

    // The path of the value that comes next, for messages.
    std::string nextPath() const {
        if (m_stack.empty()) return {};
        const json& top = *m_stack.back();
        // The array's size is the index of the coming element only while that element is not yet
        // added, so this must run before place().
        return top.is_array() ? child(m_path.back(), top.size()) : child(m_path.back(), m_key);
    }

    // Where the next value goes: the root, the end of an array, or the member of the key.
    json* place() {
        if (m_stack.empty()) return &m_root;
        json& top = *m_stack.back();
        if (top.is_array()) {
            // push_back may move the array's elements, but the pointers in m_stack stay good: only
            // the innermost open container grows, and nothing inside it is open at that moment.
            top.push_back(nullptr);
            return &top.back();
        }
        return &top[m_key];
    }

    bool put(json v) {
        *place() = std::move(v);
        return true;
    }

    bool open(json container) {
        // With a bound of 64 the 64th nested container still opens and the 65th is refused.
        if (static_cast<int>(m_stack.size()) >= m_maxDepth)
            return fail(texts::fill(tx::kTooDeep, {std::to_string(m_maxDepth)}));
        // Taken before place() adds the element; afterwards the first element of an array would be
        // named [1] instead of [0].
        std::string path = nextPath();
        json* at = place();
        *at = std::move(container);
        m_stack.push_back(at);
        m_path.push_back(std::move(path));
        return true;
    }

    // Both stacks shrink together, so m_path.back() stays the path of m_stack.back(). m_key may be
    // stale now, but the next member sets it before its value comes.
    bool close() {
        m_stack.pop_back();
        m_path.pop_back();
        return true;
    }

    std::string pathOfTop() const { return m_path.empty() ? std::string() : m_path.back(); }
    std::string pathHere() const {
        const std::string p = nextPath();
        // The path is empty only for a value at the root, which is named as the whole file.
        return p.empty() ? std::string(tx::kWholeFile) : utf8::printable(p);
    }

    std::string_view m_bytes;
    int m_maxDepth;
    json m_root;
    std::vector<json*> m_stack;      // the open objects and arrays, outermost first
    std::vector<std::string> m_path; // the path of each open container
    std::string m_key;               // the key of the member that comes next
    std::string m_error;
};

} // namespace

FileBytes readFile(const std::string& path, std::size_t maxBytes) {
    FileBytes out;
    const std::string shown = utf8::printable(path, 200);
    // Opened without waiting: a named pipe with no writer must not hold the caller (a window)
    // at the open; it is refused below with every other file that is not a regular one.
    int fd = -1;
    // A signal may break off the open, which is then tried again. O_NOCTTY keeps a terminal's path
    // from giving the process a controlling terminal.
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const std::string reason = errno == ENOENT ? std::string(tx::kNoSuchFile) : files::reasonText(errno);
        out.error = texts::fill(tx::kCannotRead, {shown, reason});
        return out;
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // path is changed meanwhile.
    if (::fstat(fd, &st) != 0) {
        out.error = texts::fill(tx::kCannotRead, {shown, files::reasonText(errno)});
        ::close(fd);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        out.error = S_ISDIR(st.st_mode) ? texts::fill(tx::kCannotRead, {shown, files::reasonText(EISDIR)})
                                        : texts::fill(tx::kNotRegular, {shown});
        return out;
    }
    // Refuses a large file before any of it is read.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        out.error = texts::fill(tx::kTooBig, {shown, sizeText(maxBytes)});
        return out;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = texts::fill(tx::kCannotRead, {shown, files::reasonText(errno)});
            break;
        }
        // read may return less than the buffer holds; only 0 marks the end.
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.error = texts::fill(tx::kTooBig, {shown, sizeText(maxBytes)});
            break;
        }
        out.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Part of a file is not handed out along with an error.
    if (!out.ok()) out.bytes.clear();
    return out;
}

std::string sizeText(std::size_t bytes) {
    // Only exact multiples take the larger unit, so no bound is rounded: 8388608 is shown as 8
    // megabytes, 1536 as 1536 bytes. The lower limit keeps 0 out, which divides evenly too.
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return texts::fill(tx::kMegabytes, {std::to_string(bytes >> 20)});
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0)
        return texts::fill(tx::kKilobytes, {std::to_string(bytes >> 10)});
    return texts::fill(tx::kBytes, {std::to_string(bytes)});
}

Parsed parse(std::string_view bytes, int maxDepth) {
    Parsed out;
    if (const auto bad = utf8::firstInvalid(bytes)) {
        out.error = texts::fill(tx::kNotUtf8, {std::to_string(lineAndColumn(bytes, *bad).first)});
        return out;
    }
    // JSON's reader would take a NUL for the end of the text and pass over what follows.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        const auto [line, column] = lineAndColumn(bytes, nul);
        out.error = texts::fill(tx::kNulByte, {std::to_string(line), std::to_string(column)});
        return out;
    }
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out.error = std::string(tx::kEmpty);
        return out;
    }
    StrictBuilder builder(bytes, maxDepth);
    // The last argument makes the parser demand the end of the text after the value, so "{} x" is
    // refused.
    const bool ok = json::sax_parse(bytes.begin(), bytes.end(), &builder, json::input_format_t::json, true);
    if (!ok || !builder.error().empty()) {
        out.error = builder.error().empty() ? std::string(tx::kSyntaxNoPlace) : builder.error();
        return out;
    }
    out.value = builder.take();
    return out;
}

EnvelopeCheck checkEnvelope(const nlohmann::json& root, std::string_view format, int newest) {
    const auto named = root.is_object() ? root.find("format") : root.end();
    // The format is judged before the version, so another program's file is reported as not ours
    // whatever version it carries.
    if (!root.is_object() || named == root.end() || *named != format) return {Envelope::NotOurs, {}};
    const auto version = root.find("version");
    // A version written as 1.0 is a floating-point number to the parser and is refused.
    if (version == root.end() || !version->is_number_integer() || *version < 1)
        return {Envelope::BadVersion, {}};
    // dump() gives the number as text, so a version too large for int, such as 5000000000, can
    // still be shown.
    if (*version > newest) return {Envelope::Newer, version->dump()};
    return {Envelope::Ours, {}};
}

std::string child(std::string_view parent, std::string_view key) {
    std::string out(parent);
    // No dot goes before a member of the root, whose path is empty.
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string child(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

std::string typeText(const nlohmann::json& v) {
    switch (v.type()) {
    case json::value_t::object:
        return std::string(tx::kTypeObject);
    case json::value_t::array:
        return std::string(tx::kTypeArray);
    case json::value_t::string:
        return std::string(tx::kTypeString);
    case json::value_t::boolean:
        return std::string(tx::kTypeBoolean);
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return std::string(tx::kTypeNumber);
    // Parsed text brings only null here.
    default:
        return std::string(tx::kTypeNull);
    }
}

} // namespace torvanel::files::json_input
