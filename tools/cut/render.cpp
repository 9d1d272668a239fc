// Table, CSV and JSON of the result; the section and the sheets as SVG drawings in mm.

#include "cut.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace torvanel::cut {
namespace {

std::string layoutName(int layout) {
    return "T" + std::to_string(layout + 1);
}

std::string percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Characters on screen of a UTF-8 text: every byte but continuation bytes.
std::size_t columns(std::string_view s) {
    return static_cast<std::size_t>(std::ranges::count_if(s, [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padRight(std::string_view s, std::size_t width) {
    std::string out(s);
    for (std::size_t n = columns(s); n < width; ++n)
        out += ' ';
    return out;
}

std::string padLeft(const std::string& s, std::size_t width) {
    return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

std::string sizeText(const Panel& p) {
    return std::to_string(p.first) + " x " + std::to_string(p.second);
}

// JSON strings: the texts here are UTF-8 without control characters but for safety
// every character JSON reserves is escaped.
std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + '"';
}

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

// A field's text as a JSON value: the number it shows, or the text when it is none.
std::string jsonField(const std::string& s) {
    return isJsonNumber(s) ? s : jsonString(s);
}

std::string csvField(std::string_view s) {
    if (s.find_first_of(",\"\n") == std::string_view::npos) return std::string(s);
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string xml(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

struct PortFigure {
    std::string_view key, label, unit;
    const std::string Result::*field;
};

constexpr PortFigure kPort[] = {
    {"quarter_wavelength", "четверть волны", "мм", &Result::quarterWave},
    {"cross_section", "сечение", "см²", &Result::portArea},
    {"height", "высота", "мм", &Result::portHeight},
    {"width", "ширина", "мм", &Result::portWidth},
    {"length", "длина", "мм", &Result::portLength},
};

} // namespace

std::string table(const Result& r, const Packing& p) {
    std::ostringstream o;
    // Columns: name 8, sizes 10 each, count 8 characters on screen.
    const std::string head = padRight("Деталь", 8) + "  Размер 1  Размер 2  Кол-во";
    o << "Раскладка " << layoutName(r.layout) << '\n'
      << "Корпус: высота " << r.boxHeight << " мм, ширина " << r.boxWidth << " мм, глубина " << r.boxDepth
      << " мм\n"
      << "Порт:";
    for (const PortFigure& f : kPort)
        o << (f.key == kPort[0].key ? " " : ", ") << f.label << ' ' << r.*f.field << ' ' << f.unit;
    o << "\n\n" << head << " (мм)\n";
    for (const Panel& panel : r.panels)
        o << padRight(panel.name, 8) << padLeft(std::to_string(panel.first), 10)
          << padLeft(std::to_string(panel.second), 10) << padLeft(std::to_string(panel.count), 8) << '\n';
    o << "\nЛист " << p.sheet.width << " x " << p.sheet.height << " мм, пропил " << p.sheet.kerf
      << " мм: листов " << p.sheets << ", использовано материала " << percent(p.materialPercent) << " %\n";
    for (const std::string& n : r.notes)
        o << "Примечание: " << n << '\n';
    return o.str();
}

std::string csv(const Result& r, const Packing& p) {
    std::ostringstream o;
    o << "kind,name,value,first_mm,second_mm,count\n";
    o << "layout,layout," << layoutName(r.layout) << ",,,\n";
    o << "box,height," << r.boxHeight << ",,,\n";
    o << "box,width," << r.boxWidth << ",,,\n";
    o << "box,depth," << r.boxDepth << ",,,\n";
    for (const PortFigure& f : kPort)
        o << "port," << f.key << ',' << csvField(r.*f.field) << ",,,\n";
    for (const Panel& panel : r.panels)
        o << "panel," << csvField(panel.name) << ",," << panel.first << ',' << panel.second << ','
          << panel.count << '\n';
    o << "sheets,width," << p.sheet.width << ",,,\n";
    o << "sheets,height," << p.sheet.height << ",,,\n";
    o << "sheets,kerf," << p.sheet.kerf << ",,,\n";
    o << "sheets,used," << p.sheets << ",,,\n";
    o << "sheets,material_percent," << percent(p.materialPercent) << ",,,\n";
    for (const std::string& n : r.notes)
        o << "note,note," << csvField(n) << ",,,\n";
    return o.str();
}

std::string json(const Result& r, const Packing& p) {
    std::ostringstream o;
    o << "{\n  \"layout\": \"" << layoutName(r.layout) << "\",\n";
    o << "  \"box\": {\"height\": " << r.boxHeight << ", \"width\": " << r.boxWidth
      << ", \"depth\": " << r.boxDepth << "},\n";
    o << "  \"port\": {";
    for (const PortFigure& f : kPort)
        o << (f.key == kPort[0].key ? "" : ", ") << '"' << f.key << "\": " << jsonField(r.*f.field);
    o << "},\n  \"panels\": [\n";
    for (std::size_t i = 0; i < r.panels.size(); ++i) {
        const Panel& panel = r.panels[i];
        o << "    {\"name\": " << jsonString(panel.name) << ", \"first\": " << panel.first
          << ", \"second\": " << panel.second << ", \"count\": " << panel.count << '}'
          << (i + 1 < r.panels.size() ? ",\n" : "\n");
    }
    o << "  ],\n  \"sheets\": {\"width\": " << p.sheet.width << ", \"height\": " << p.sheet.height
      << ", \"kerf\": " << p.sheet.kerf << ", \"used\": " << p.sheets
      << ", \"material_percent\": " << percent(p.materialPercent) << ",\n    \"placements\": [\n";
    for (std::size_t i = 0; i < p.placements.size(); ++i) {
        const Placement& pl = p.placements[i];
        o << "      {\"panel\": " << jsonString(r.panels[pl.panel].name) << ", \"sheet\": " << pl.sheet + 1
          << ", \"x\": " << pl.rect.x << ", \"y\": " << pl.rect.y << ", \"width\": " << pl.rect.w
          << ", \"height\": " << pl.rect.h << ", \"rotated\": " << (pl.rotated ? "true" : "false") << '}'
          << (i + 1 < p.placements.size() ? ",\n" : "\n");
    }
    o << "    ]\n  },\n  \"notes\": [";
    for (std::size_t i = 0; i < r.notes.size(); ++i)
        o << (i ? ", " : "") << jsonString(r.notes[i]);
    o << "]\n}\n";
    return o.str();
}

Section section(const Result& r) {
    const std::int64_t t = r.wall, pw = r.pw, k = r.knee, bw = r.boxWidth, bd = r.boxDepth;
    Section s;
    auto horizontal = [&](std::size_t number, std::int64_t x, std::int64_t y, std::int64_t length) {
        s.boards.push_back({number + 1, Rect{x, y, length, t}, false});
    };
    auto vertical = [&](std::size_t number, std::int64_t x, std::int64_t y, std::int64_t length) {
        s.boards.push_back({number + 1, Rect{x, y, t, length}, true});
    };
    const bool threeChannels = r.layout >= 2;
    const bool opensBelow = r.layout == 1 || r.layout == 3;
    // Panel numbers: 1 lower long wall, 2 left end wall, 3 upper long wall,
    // 4 end board below the upper partition, 5 upper partition, 6 lower partition
    // (three channels), then the right end wall of the layouts that open below.
    const std::int64_t lowerLength = opensBelow ? k + pw + 2 * t : bw;
    const std::int64_t endBoard = threeChannels ? 2 * pw + 2 * t : pw + t;
    const std::int64_t endBoardX = t + pw + k;
    horizontal(1, 0, bd - t, lowerLength);
    vertical(2, 0, t, bd - 2 * t);
    horizontal(3, 0, 0, bw);
    vertical(4, endBoardX, t + pw, endBoard);
    horizontal(5, t + pw, t + pw, k);
    std::size_t next = 6;
    if (threeChannels) horizontal(next++, t, 2 * t + 2 * pw, k);
    if (opensBelow) {
        vertical(next, bw - t, t, bd - t);
        s.opening = Rect{endBoardX + t, bd - t, pw, t};
    } else {
        s.opening = Rect{bw - t, t, t, pw};
    }
    return s;
}

std::string sectionSvg(const Result& r) {
    const Section s = section(r);
    const std::int64_t bw = r.boxWidth, bd = r.boxDepth, m = 80;
    const std::int64_t font = std::clamp<std::int64_t>(std::max(bw, bd) / 40, 12, 60);
    const Rect& op = s.opening;
    const bool below = op.y > 0 && op.w > op.h;
    const Panel& lid = r.panels[0];
    const std::string note = "Высота корпуса " + std::to_string(r.boxHeight) + " мм; крышка и дно " +
                             sizeText(lid) + " мм; стенки " + std::to_string(r.wall) + " мм; каналы " +
                             std::to_string(r.pw) + " мм";
    // Room for the opening's label at the right and for the note under the box.
    const std::int64_t labelRoom = below ? 0 : font * 4;
    const auto noteWidth = static_cast<std::int64_t>(columns(note)) * font * 3 / 5;
    const std::int64_t vw = std::max(bw + labelRoom, noteWidth) + 2 * m, vh = bd + 2 * m + 2 * font;
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << vw << "mm\" height=\"" << vh
      << "mm\" viewBox=\"" << -m << ' ' << -m << ' ' << vw << ' ' << vh
      << "\" font-family=\"sans-serif\" font-size=\"" << font << "\">\n"
      << "<title>" << xml("Раскладка " + layoutName(r.layout) + ": разрез лабиринта, мм") << "</title>\n"
      << "<rect x=\"" << -m << "\" y=\"" << -m << "\" width=\"" << vw << "\" height=\"" << vh
      << "\" fill=\"white\"/>\n";
    // The lid (and the base under it) is the whole section; the channels are what the boards leave of it.
    o << "<rect class=\"lid\" data-panel=\"" << xml(lid.name) << "\" data-size=\"" << sizeText(lid)
      << "\" x=\"0\" y=\"0\" width=\"" << bw << "\" height=\"" << bd
      << "\" fill=\"#dcecf7\" stroke=\"#8aa\" stroke-dasharray=\"6 4\"/>\n";
    for (const Board& b : s.boards) {
        const Panel& p = r.panels[b.panel];
        const std::string number = p.name.substr(p.name.rfind(' ') + 1);
        o << "<rect class=\"board\" data-panel=\"" << xml(p.name) << "\" data-size=\"" << sizeText(p)
          << "\" data-vertical=\"" << (b.vertical ? 1 : 0) << "\" x=\"" << b.rect.x << "\" y=\"" << b.rect.y
          << "\" width=\"" << b.rect.w << "\" height=\"" << b.rect.h
          << "\" fill=\"#c89b5e\" stroke=\"#5a3d1a\" stroke-width=\"1\"/>\n";
        const std::int64_t cx = b.rect.x + b.rect.w / 2, cy = b.rect.y + b.rect.h / 2;
        o << "<text class=\"number\" x=\"" << cx << "\" y=\"" << cy
          << "\" text-anchor=\"middle\" dominant-baseline=\"central\" font-weight=\"bold\" fill=\"#202020\""
          << " stroke=\"white\" stroke-width=\"" << std::max<std::int64_t>(font / 6, 1)
          << "\" paint-order=\"stroke\">" << number << "</text>\n";
    }
    o << "<rect class=\"opening\" x=\"" << op.x << "\" y=\"" << op.y << "\" width=\"" << op.w
      << "\" height=\"" << op.h
      << "\" fill=\"none\" stroke=\"#d02020\" stroke-width=\"2\" stroke-dasharray=\"4 3\"/>\n";
    const std::int64_t tx = below ? op.x + op.w / 2 : op.x + op.w + font / 2;
    const std::int64_t ty = below ? op.y + op.h + font * 3 / 2 : op.y + op.h / 2;
    o << "<text class=\"opening-label\" x=\"" << tx << "\" y=\"" << ty << "\" text-anchor=\""
      << (below ? "middle" : "start") << "\" dominant-baseline=\"central\" fill=\"#d02020\">выход</text>\n";

    // Dimension lines: the width above the box, the depth to its left.
    const std::int64_t dy = -m / 2, dx = -m / 2, tick = font / 2;
    o << "<g class=\"dimension\" data-mm=\"" << bw << "\" stroke=\"black\" stroke-width=\"1\">"
      << "<line x1=\"0\" y1=\"" << dy << "\" x2=\"" << bw << "\" y2=\"" << dy << "\"/>"
      << "<line x1=\"0\" y1=\"" << dy - tick << "\" x2=\"0\" y2=\"" << dy + tick << "\"/>"
      << "<line x1=\"" << bw << "\" y1=\"" << dy - tick << "\" x2=\"" << bw << "\" y2=\"" << dy + tick
      << "\"/>"
      << "<text x=\"" << bw / 2 << "\" y=\"" << dy - tick << "\" text-anchor=\"middle\" stroke=\"none\">"
      << bw << " мм</text></g>\n";
    o << "<g class=\"dimension\" data-mm=\"" << bd << "\" stroke=\"black\" stroke-width=\"1\">"
      << "<line x1=\"" << dx << "\" y1=\"0\" x2=\"" << dx << "\" y2=\"" << bd << "\"/>"
      << "<line x1=\"" << dx - tick << "\" y1=\"0\" x2=\"" << dx + tick << "\" y2=\"0\"/>"
      << "<line x1=\"" << dx - tick << "\" y1=\"" << bd << "\" x2=\"" << dx + tick << "\" y2=\"" << bd
      << "\"/>"
      << "<text x=\"" << dx - tick << "\" y=\"" << bd / 2 << "\" text-anchor=\"middle\" stroke=\"none\""
      << " transform=\"rotate(-90 " << dx - tick << ' ' << bd / 2 << ")\">" << bd << " мм</text></g>\n";
    o << "<text class=\"height\" x=\"0\" y=\"" << bd + m / 2 + font << "\">" << xml(note) << "</text>\n";
    o << "</svg>\n";
    return o.str();
}

std::string sheetSvg(const Result& r, const Packing& p, int sheet) {
    const std::int64_t w = p.sheet.width, h = p.sheet.height, m = 40;
    const std::int64_t font = std::clamp<std::int64_t>(std::max(w, h) / 60, 10, 60);
    const std::int64_t vw = w + 2 * m, vh = h + 2 * m + font;
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << vw << "mm\" height=\"" << vh
      << "mm\" viewBox=\"" << -m << ' ' << -m << ' ' << vw << ' ' << vh
      << "\" font-family=\"sans-serif\" font-size=\"" << font << "\">\n"
      << "<title>" << xml("Лист " + std::to_string(sheet + 1) + " из " + std::to_string(p.sheets))
      << "</title>\n"
      << "<rect class=\"sheet\" data-sheet=\"" << sheet + 1 << "\" data-kerf=\"" << p.sheet.kerf
      << "\" x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h
      << "\" fill=\"#efe3c8\" stroke=\"black\" stroke-width=\"2\"/>\n";
    for (const Placement& pl : p.placements) {
        if (pl.sheet != sheet) continue;
        const Panel& panel = r.panels[pl.panel];
        o << "<rect class=\"part\" data-panel=\"" << xml(panel.name) << "\" data-size=\"" << sizeText(panel)
          << "\" data-rotated=\"" << (pl.rotated ? 1 : 0) << "\" x=\"" << pl.rect.x << "\" y=\"" << pl.rect.y
          << "\" width=\"" << pl.rect.w << "\" height=\"" << pl.rect.h
          << "\" fill=\"#c89b5e\" stroke=\"#5a3d1a\" stroke-width=\"1\"/>\n"
          << "<text x=\"" << pl.rect.x + pl.rect.w / 2 << "\" y=\"" << pl.rect.y + pl.rect.h / 2
          << "\" text-anchor=\"middle\" dominant-baseline=\"central\">" << xml(panel.name) << ": "
          << sizeText(panel) << "</text>\n";
    }
    o << "<text x=\"0\" y=\"" << h + m / 2 + font / 2 << "\">"
      << xml("Лист " + std::to_string(w) + " x " + std::to_string(h) + " мм, пропил " +
             std::to_string(p.sheet.kerf) + " мм")
      << "</text>\n</svg>\n";
    return o.str();
}

} // namespace torvanel::cut
