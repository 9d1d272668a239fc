// Writes the sheets of the worked example's four layouts as DXF, one file per sheet and
// one with all sheets side by side, with the drivers' cut-outs, into the folder given;
// beside them a manifest (JSON) of what the drawing models hold, in the models' own
// coordinates (y down), for dxf_test.py to read the files back against.

#include "design/cut_list.h"
#include "design/cut_outs.h"
#include "design/dxf.h"
#include "design/sheets.h"
#include "tests/design/designs.h"

#include <clocale>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace torvanel;
using namespace torvanel::design;

namespace {

void write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dxf_sample FOLDER\n";
        return 2;
    }
    // The environment's locale, as the window runs: under ru_RU.UTF-8 printf would write a
    // decimal comma, which the files must not hold.
    std::setlocale(LC_ALL, "");
    const std::string folder = argv[1];
    std::ostringstream manifest;
    manifest << "{\"gap\": " << kSheetGap << ", \"layouts\": [\n";
    for (int layout = 0; layout < 4; ++layout) {
        const auto r = testing::resultOf(layout, testing::kDesigns[0]);
        if (!r) return 1;
        const CutList list = cutList(*r);
        LayoutOptions options;
        options.drivers = driverBoard(*r, {2, 300, 280, 150});
        const SheetLayout sl = sheetLayout(list, {1250, 625, 3}, EstimatedSansMeasure(), options);
        const std::string name = "T" + std::to_string(layout + 1);
        write(folder + "/" + name + "-all.dxf", sheetsDxf(sl.drawings, list));
        manifest << (layout ? ",\n" : "") << "{\"name\": \"" << name << "\", \"sheets\": [";
        for (std::size_t i = 0; i < sl.drawings.size(); ++i) {
            const SheetDrawing& d = sl.drawings[i];
            write(folder + "/" + name + "-" + std::to_string(i + 1) + ".dxf", sheetDxf(d, list));
            manifest << (i ? ",\n" : "\n") << "{\"width\": " << d.sheet.w << ", \"height\": " << d.sheet.h
                     << ", \"parts\": [";
            for (std::size_t p = 0; p < d.parts.size(); ++p) {
                const Rect& rc = d.parts[p].rect;
                manifest << (p ? ", " : "") << "{\"name\": \"" << list.pieces[d.parts[p].piece].name
                         << "\", \"x\": " << rc.x << ", \"y\": " << rc.y << ", \"w\": " << rc.w
                         << ", \"h\": " << rc.h << "}";
            }
            manifest << "], \"circles\": [";
            for (std::size_t c = 0; c < d.cutOuts.size(); ++c)
                manifest << (c ? ", " : "") << "{\"x\": " << d.cutOuts[c].centre.x
                         << ", \"y\": " << d.cutOuts[c].centre.y << ", \"d\": " << d.cutOuts[c].diameter
                         << "}";
            manifest << "], \"cuts\": [";
            for (std::size_t c = 0; c < d.cuts.size(); ++c)
                manifest << (c ? ", " : "") << "[" << d.cuts[c].from.x << ", " << d.cuts[c].from.y << ", "
                         << d.cuts[c].to.x << ", " << d.cuts[c].to.y << "]";
            manifest << "], \"labels\": [";
            bool first = true;
            for (const SheetLabel& l : d.labels) {
                if (l.kind != SheetLabelKind::Part) continue;
                for (const TextLine& t : l.lines) {
                    manifest << (first ? "" : ", ") << "\"" << t.text << "\"";
                    first = false;
                }
            }
            manifest << "]}";
        }
        manifest << "]}";
    }
    manifest << "\n]}\n";
    write(folder + "/manifest.json", manifest.str());
    return 0;
}
