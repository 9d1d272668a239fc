// torvanel-cut: the box, its cut list and the panels on plywood sheets, from the
// command line, computed by the same calculation as the Torvanel window.

#include "cut.h"

#include <fstream>
#include <iostream>

namespace {

using namespace torvanel::cut;

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    f.close();
    if (!f) {
        std::cerr << "torvanel-cut: cannot write " << path << '\n';
        return false;
    }
    return true;
}

int run(std::span<const std::string_view> args) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        std::cerr << "torvanel-cut: " << e.what() << "\nTry 'torvanel-cut --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }

    const Result r = compute(options);
    for (const std::string& n : r.notes)
        std::cerr << n << '\n';
    if (!r.ok) {
        for (const std::string& m : r.messages)
            std::cerr << m << '\n';
        return 1;
    }
    if (const auto bad = uncuttablePanels(r.panels); !bad.empty()) {
        for (const std::string& b : bad)
            std::cerr << b << '\n';
        return 1;
    }

    Packing packing;
    try {
        packing = pack(r.panels, options.sheet);
    } catch (const CutError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    if (!options.svgPath.empty() && !writeFile(options.svgPath, sectionSvg(r))) return 1;
    if (!options.sheetsSvgPrefix.empty())
        for (int s = 0; s < packing.sheets; ++s)
            if (!writeFile(options.sheetsSvgPrefix + "-" + std::to_string(s + 1) + ".svg",
                           sheetSvg(r, packing, s)))
                return 1;

    switch (options.format) {
    case Format::Table:
        std::cout << table(r, packing);
        break;
    case Format::Csv:
        std::cout << csv(r, packing);
        break;
    case Format::Json:
        std::cout << json(r, packing);
        break;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return run(args);
}
