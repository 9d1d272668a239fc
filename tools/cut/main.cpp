// torvanel-cut: the box, its cut list and the panels on plywood sheets, from the
// command line, computed by the same calculation as the Torvanel window. This file
// holds only the run's order: options, calculation, outputs, exit status.

#include "cut.h"

#include <clocale>
#include <iostream>

namespace {

using namespace torvanel::cut;
namespace tx = torvanel::texts::cut;

void say(std::string_view line) {
    std::cerr << tx::kProgram << line << '\n';
}

int run(std::span<const std::string_view> args) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        say(e.what());
        std::cerr << tx::kTryHelp << '\n';
        return 2;
    }
    std::vector<std::string> removed;
    if (options.help) {
        OutputSet help;
        help.setStdout(usageText(englishLocale()));
        if (auto error = help.commit(removed)) {
            say(*error);
            return 1;
        }
        return 0;
    }

    const Result r = compute(options);
    for (const std::string& n : r.notes)
        say(std::string(tx::kNote) + n);
    if (!r.ok) {
        for (const std::string& m : r.messages)
            std::cerr << m << '\n';
        return 1;
    }
    const std::vector<Panel> panels = panelsOf(r.cutList);
    if (const auto bad = uncuttablePanels(panels); !bad.empty()) {
        for (const std::string& b : bad)
            std::cerr << b << '\n';
        return 1;
    }
    Packing packing;
    try {
        packing = pack(panels, options.sheet);
    } catch (const CutError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }

    OutputSet out;
    std::string report;
    switch (options.format) {
    case Format::Table:
        report = table(r, packing);
        break;
    case Format::Csv:
        report = csv(r, packing, options.csvLocale);
        break;
    case Format::Json:
        report = json(r, packing);
        break;
    }
    if (!options.svgPath.empty()) {
        if (options.svgPath == kStdout)
            report = sectionSvg(r);
        else
            out.addFile(options.svgPath, sectionSvg(r));
    }
    if (!options.placementsPath.empty()) {
        if (options.placementsPath == kStdout)
            report = placementsCsv(r, packing, options.csvLocale);
        else
            out.addFile(options.placementsPath, placementsCsv(r, packing, options.csvLocale));
    }
    if (!options.sheetsSvgPrefix.empty()) {
        for (int s = 0; s < packing.sheets; ++s)
            out.addFile(options.sheetsSvgPrefix + "-" + std::to_string(s + 1) + ".svg",
                        sheetSvg(r, packing, s));
        out.removeStaleSheets(options.sheetsSvgPrefix, packing.sheets + 1);
    }
    out.setStdout(std::move(report));
    if (auto error = out.commit(removed)) {
        say(*error);
        return 1;
    }
    for (const std::string& name : removed)
        say(std::string(tx::kNote) + torvanel::texts::fill(tx::kStaleSheetRemoved, {printable(name)}));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_MESSAGES, ""); // the system's reasons for a failed write in the user's language
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return run(args);
}
