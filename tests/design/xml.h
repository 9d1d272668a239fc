/*
 * Turns SVG text into a flat list of elements that tests can search and compare. parseXml walks
 * the text once with a single index and keeps a stack of the elements still open. Each start tag
 * adds its element at the end of the list, taking its parent and depth from the stack as it
 * stands; character data goes to the element on top. Text and attribute values pass through
 * xmlDecoded on the way in. Malformed input that the reader recognises ends in std::runtime_error,
 * so the caller gets no partial list.
 */
#pragma once
// A small reader of the SVG the writers make, for the tests: every element with its
// attributes (entities decoded), its text and its depth, in document order. It knows
// elements, attributes, text, the XML declaration and comments; nothing else is written.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace torvanel::testing {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // the character data directly inside it
    int depth = 0;    // 0 for the root
    // An index and not a pointer, so it stays right when the vector grows; -1 for the root. A
    // parent comes before its children in the list.
    int parent = -1;  // index of the enclosing element

    // Throws std::out_of_range when the attribute is absent; ask has() first where it is optional.
    const std::string& at(const std::string& attribute) const { return attributes.at(attribute); }
    double number(const std::string& attribute) const { return std::stod(attributes.at(attribute)); }
    bool has(const std::string& attribute) const { return attributes.contains(attribute); }
};

// A single pass from left to right, so what has been decoded is not decoded again: an escaped
// ampersand followed by "lt;" gives those four characters and not an angle bracket.
inline std::string xmlDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::size_t end = s.find(';', i);
        if (end == std::string::npos) throw std::runtime_error("an unterminated entity");
        const std::string e = s.substr(i + 1, end - i - 1);
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else
            throw std::runtime_error("an unknown entity &" + e + ";");
        i = end;
    }
    return out;
}

// Throws std::runtime_error on text that is not well-formed in these terms.
inline std::vector<XmlElement> parseXml(const std::string& s) {
    std::vector<XmlElement> out;
    std::vector<int> open;
    std::size_t i = 0;
    auto fail = [&](const std::string& why) { throw std::runtime_error(why + " at " + std::to_string(i)); };
    while (i < s.size()) {
        if (s[i] != '<') {
            // With no further '<' the end is npos; substr then takes all that remains, and the
            // index moves to the end of the input.
            const std::size_t end = s.find('<', i);
            const std::string text = s.substr(i, end - i);
            if (!open.empty())
                out[static_cast<std::size_t>(open.back())].text += xmlDecoded(text);
            else if (text.find_first_not_of(" \n\r\t") != std::string::npos)
                fail("text outside the root");
            i = end == std::string::npos ? s.size() : end;
            continue;
        }
        if (s.compare(i, 2, "<?") == 0) {
            i = s.find("?>", i);
            if (i == std::string::npos) fail("an unterminated declaration");
            i += 2;
            continue;
        }
        if (s.compare(i, 4, "<!--") == 0) {
            i = s.find("-->", i);
            if (i == std::string::npos) fail("an unterminated comment");
            i += 3;
            continue;
        }
        if (s.compare(i, 2, "</") == 0) {
            const std::size_t end = s.find('>', i);
            const std::string name = s.substr(i + 2, end - i - 2);
            if (open.empty() || out[static_cast<std::size_t>(open.back())].name != name)
                fail("a stray </" + name);
            open.pop_back();
            i = end + 1;
            continue;
        }
        XmlElement e;
        ++i;
        while (i < s.size() && s[i] != ' ' && s[i] != '>' && s[i] != '/' && s[i] != '\n')
            e.name += s[i++];
        for (;;) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\n'))
                ++i;
            if (i >= s.size()) fail("an unterminated tag");
            if (s[i] == '>' || s.compare(i, 2, "/>") == 0) break;
            const std::size_t eq = s.find('=', i);
            const std::string name = s.substr(i, eq - i);
            if (eq == std::string::npos || s[eq + 1] != '"') fail("an attribute without quotes");
            const std::size_t end = s.find('"', eq + 2);
            if (e.attributes.contains(name)) fail("a repeated attribute " + name);
            e.attributes[name] = xmlDecoded(s.substr(eq + 2, end - eq - 2));
            i = end + 1;
        }
        // A self-closing element is never put on the stack, so it takes no text or children and
        // expects no end tag.
        const bool selfClosing = s[i] == '/';
        i += selfClosing ? 2 : 1;
        e.depth = static_cast<int>(open.size());
        e.parent = open.empty() ? -1 : open.back();
        // An empty stack with elements already listed means that the first root has been closed.
        if (open.empty() && !out.empty()) fail("a second root");
        out.push_back(e);
        if (!selfClosing) open.push_back(static_cast<int>(out.size()) - 1);
    }
    if (!open.empty())
        throw std::runtime_error("unclosed <" + out[static_cast<std::size_t>(open.back())].name);
    return out;
}

} // namespace torvanel::testing
