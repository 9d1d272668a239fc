#pragma once
// CSV as the program writes it: plain, for scripts (comma, decimal point, UTF-8), or for a
// Russian spreadsheet (a byte-order mark, semicolons, the decimal comma). A cell holding
// the separator, a quote or a line break is quoted, its quotes doubled; in the Russian
// form a cell that is a number in JSON's form ("-12.5", "3e2") gets the decimal comma.
// Rows end with a line feed.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::design {

enum class CsvStyle { Plain, Russian };

class CsvWriter {
  public:
    explicit CsvWriter(CsvStyle style = CsvStyle::Plain);

    void row(std::initializer_list<std::string_view> cells);
    void row(const std::vector<std::string>& cells);

    // The text written so far; the writer is empty after it.
    std::string take();

  private:
    template <typename Cells> void write(const Cells& cells);

    CsvStyle m_style;
    std::string m_out;
};

// One cell as written in a row of that style.
std::string csvCell(std::string_view text, CsvStyle style);

// A CSV of the plain form written again in the style: its rows read as a CSV reader reads
// them (quoted cells, doubled quotes, line feeds), every cell through csvCell. The response's
// curves, written plain by the acoustics, become the Russian spreadsheet's form this way.
std::string restyledCsv(std::string_view plain, CsvStyle style);

// Whether the text is a number as JSON writes one.
bool isJsonNumber(std::string_view text);

} // namespace torvanel::design
