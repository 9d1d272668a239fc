// Writes the data of the picture in docs/response.md (scripts/response-figure.py plots
// it): the first mode of the worked example's box as drawn in T4 from the 2-D reference,
// and the first three resonances of the reference and of the model for every design the
// tests check. Not a test.
//
//     acoustics_reference_figure FOLDER   writes FOLDER/mode.csv and FOLDER/resonances.csv

#include "acoustics/drawn_line.h"
#include "design/section.h"
#include "tests/acoustics/designs.h"
#include "tests/acoustics/section_modes.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace torvanel;
using namespace torvanel::acoustics;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: acoustics_reference_figure FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const design::EstimatedSansMeasure measure;

    const BoxResult example = *test::resultOf(3, test::kExample);
    const design::SectionDrawing drawing = design::sectionDrawing(example, measure);
    std::ofstream mode(folder + "/mode.csv");
    mode << "x_mm,y_mm,w_mm,h_mm,pressure\n";
    for (const auto& c : test::sectionModes(drawing, 4, 1, 0, true).firstMode)
        mode << c.x << ',' << c.y << ',' << c.w << ',' << c.h << ',' << c.pressure << '\n';
    std::ofstream boards(folder + "/boards.csv");
    boards << "x_mm,y_mm,w_mm,h_mm\n";
    for (const design::DrawnBoard& b : drawing.boards)
        boards << b.rect.x << ',' << b.rect.y << ',' << b.rect.w << ',' << b.rect.h << '\n';

    std::ofstream table(folder + "/resonances.csv");
    table << "layout,port_length_mm,port_width_mm,wall_mm,mode,reference_hz,model_hz\n";
    for (const test::Design& d : test::referenceDesigns())
        for (int layout = 0; layout < 4; ++layout) {
            const std::optional<BoxResult> box = test::resultOf(layout, d);
            if (!box) continue;
            const test::SectionModes reference =
                test::sectionModes(design::sectionDrawing(*box, measure), 3, 3);
            const std::vector<double> model = DrawnLine::of(*box)->resonancesHz(1.2 * reference.hz[2]);
            for (int n = 0; n < 3; ++n)
                table << "T" << layout + 1 << ',' << d.portLength << ',' << d.portWidth << ',' << d.wall
                      << ',' << n + 1 << ',' << reference.hz[n] << ',' << model[n] << '\n';
            std::fprintf(stderr, "T%d PL %d PW %d done\n", layout + 1, d.portLength, d.portWidth);
        }
    return 0;
}
