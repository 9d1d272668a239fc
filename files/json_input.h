#pragma once
// Reading JSON that comes from outside the program (the driver list, the user's driver
// files, project files) strictly and within bounds: whole files of a bounded size, UTF-8
// only, no repeated keys, no nesting beyond a bound, no number beyond the range of a
// double. Every refusal comes as a message in the program's language; nothing throws and
// no input can exhaust the stack (the parser is iterative and the depth is bounded).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace torvanel::files::json_input {

inline constexpr int kMaxDepth = 64;

// A whole file, or why it was not read.
struct FileBytes {
    std::string bytes;
    std::string error; // empty when read: "не удалось прочитать «PATH»: нет такого файла"
    bool ok() const { return error.empty(); }
};

// Reads the file at path whole when it holds at most maxBytes bytes. The one way the
// program reads a file of its own or the user's (the driver list, driver files, measured
// curves, projects): only a regular file is read; a named pipe, a device, a socket or a
// folder is refused at once, without waiting for a writer.
FileBytes readFile(const std::string& path, std::size_t maxBytes);

// "1 МБ", "64 КБ", "100 байт": a bound for messages.
std::string sizeText(std::size_t bytes);

// A JSON value, or why the text is not one.
struct Parsed {
    nlohmann::json value;
    std::string error; // empty when parsed
    bool ok() const { return error.empty(); }
};

// Parses bytes as one JSON value: well-formed UTF-8 (a byte-order mark at the start is
// allowed), no key twice in one object, at most maxDepth nested objects and arrays.
// Errors name the line and column, or the key's path ("driver.fs_hz").
Parsed parse(std::string_view bytes, int maxDepth = kMaxDepth);

// What a file of the program's own says it is: the "format" name it must carry and the
// "version" (a whole number from 1) it was written in.
enum class Envelope {
    Ours,       // the format named, a version this program reads
    NotOurs,    // not an object, or another format
    BadVersion, // no version, or not a whole number from 1
    Newer,      // a version above the newest this program reads
};
struct EnvelopeCheck {
    Envelope kind = Envelope::NotOurs;
    std::string version; // the version as written, for Newer
};
EnvelopeCheck checkEnvelope(const nlohmann::json& root, std::string_view format, int newest);

// The path of a member or an element for messages: child("driver", "fs_hz") is
// "driver.fs_hz", child("grain.turnable_parts", 2) is "grain.turnable_parts[2]".
std::string child(std::string_view parent, std::string_view key);
std::string child(std::string_view parent, std::size_t index);

// The JSON type of a value in words for messages ("строка", "число", ...).
std::string typeText(const nlohmann::json& v);

} // namespace torvanel::files::json_input
