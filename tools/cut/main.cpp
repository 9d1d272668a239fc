// torvanel-cut: the box, its cut list and the panels on plywood sheets, from the
// command line, computed by the same calculation as the Torvanel window. This file
// holds only the run's order: options, calculation, outputs, exit status.

#include "cut.h"

#include <clocale>
#include <iostream>

namespace {

using namespace torvanel::cut;
namespace tx = torvanel::texts::cut;
namespace design = torvanel::design;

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

    OutputSet out;
    std::string report;
    // The response outputs; standard output when one of them is "-". Throws CutError
    // when the line's fields do not read.
    auto addResponse = [&] {
        ResponseOutputs response = responseOutputs(r, options.driver);
        auto add = [&](const std::string& path, std::string content) {
            if (path == kStdout)
                report = std::move(content);
            else if (!path.empty())
                out.addFile(path, std::move(content));
        };
        add(options.responsePath, std::move(response.csv));
        add(options.responseSvgPath, std::move(response.svg));
    };
    // The response outputs when they are asked for, then every output written at once;
    // false, with the reason said, when the response's fields do not read or an output
    // cannot be written.
    auto writeAll = [&] {
        if (options.wantsResponse()) {
            try {
                addResponse();
            } catch (const CutError& e) {
                std::cerr << e.what() << '\n';
                return false;
            }
        }
        out.setStdout(std::move(report));
        if (auto error = out.commit(removed)) {
            say(*error);
            return false;
        }
        return true;
    };
    // No box that can be cut: the messages, then the response alone when it is asked
    // for and its fields read; the status is 1 either way.
    auto noBox = [&](const std::vector<std::string>& messages) {
        for (const std::string& m : messages)
            std::cerr << m << '\n';
        if (options.wantsResponse() && writeAll())
            say(std::string(tx::kNote) + std::string(tx::kResponseOnly));
        return 1;
    };

    if (!r.ok) return noBox(r.messages);
    if (const auto bad = uncuttablePieces(r.cutList); !bad.empty()) return noBox(bad);
    design::Plan plan;
    try {
        plan = packCutList(r.cutList, options.sheet);
    } catch (const CutError& e) {
        return noBox({e.what()});
    }
    for (const std::string& n : packingNotes(plan))
        say(std::string(tx::kNote) + n);

    switch (options.format) {
    case Format::Table:
        report = table(r, plan);
        break;
    case Format::Csv:
        report = csv(r, plan, options.csvLocale);
        break;
    case Format::Json:
        report = json(r, plan);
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
            report = placementsCsv(r, plan, options.csvLocale);
        else
            out.addFile(options.placementsPath, placementsCsv(r, plan, options.csvLocale));
    }
    if (!options.sheetsSvgPrefix.empty()) {
        for (int s = 0; s < plan.sheets; ++s)
            out.addFile(options.sheetsSvgPrefix + "-" + std::to_string(s + 1) + ".svg", sheetSvg(r, plan, s));
        out.removeStaleSheets(options.sheetsSvgPrefix, plan.sheets + 1);
    }
    if (!writeAll()) return 1;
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
