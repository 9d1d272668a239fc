/*
 * Builds CSV text row by row in a chosen style and can turn plain CSV into another style. Every
 * cell passes through one quoting function, and the restyling parser feeds its rows to an ordinary
 * writer, so both routes give the same form.
 */
#include "design/csv_writer.h"

#include <algorithm>

namespace torvanel::design {

// Walks the text once with a shared index and accepts it only if the index reaches the end. A
// leading zero must stand alone: "0.5" passes, while "012" stops after the 0 and fails.
bool isJsonNumber(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (i < s.size() && s[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

std::string csvCell(std::string_view s, CsvStyle style) {
    const char separator = style == CsvStyle::Russian ? ';' : ',';
    std::string v(s);
    // Comes before the quoting test; the new comma needs no quotes because this style separates
    // with semicolons.
    if (style == CsvStyle::Russian && isJsonNumber(v)) std::ranges::replace(v, '.', ',');
    if (v.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string restyledCsv(std::string_view plain, CsvStyle style) {
    CsvWriter out(style);
    std::vector<std::string> row(1);
    bool quoted = false;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (quoted) {
            if (c != '"')
                row.back() += c;
            else if (i + 1 < plain.size() && plain[i + 1] == '"')
                row.back() += plain[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.emplace_back();
        } else if (c == '\n') {
            out.row(row);
            row.assign(1, std::string());
        } else {
            row.back() += c;
        }
    }
    // Writes a last row that lacks its line feed; after a final line feed only one empty cell
    // remains, and no extra row appears.
    if (row.size() > 1 || !row.back().empty()) out.row(row);
    return out.take();
}

CsvWriter::CsvWriter(CsvStyle style) : m_style(style) {
    // The mark is set only here, so rows written after take() start without one.
    if (m_style == CsvStyle::Russian) m_out = "\xEF\xBB\xBF";
}

template <typename Cells> void CsvWriter::write(const Cells& cells) {
    bool first = true;
    for (const auto& c : cells) {
        if (!first) m_out += m_style == CsvStyle::Russian ? ';' : ',';
        first = false;
        m_out += csvCell(c, m_style);
    }
    m_out += '\n';
}

void CsvWriter::row(std::initializer_list<std::string_view> cells) {
    write(cells);
}

void CsvWriter::row(const std::vector<std::string>& cells) {
    write(cells);
}

std::string CsvWriter::take() {
    std::string out = std::move(m_out);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    m_out.clear();
    return out;
}

} // namespace torvanel::design
