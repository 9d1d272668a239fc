// torvanel-cut: the box, its cut list and the panels on plywood sheets, from the
// command line, computed by the same calculation as the Torvanel window. This file
// holds only the run's order: options, calculation, outputs, exit status.
//
// Exit status: 0 when everything asked for was written; 1 when something asked for could
// not be made (no box, pieces the sheets refuse, a response the model cannot compute, a
// tuning --match-tuning could not reach) and
// everything else was written, or when an output could not be written (then nothing is);
// 2 for a usage error. Every message on standard error starts with the program's name.

#include "design/saw_cuts.h"
#include "files/write_file.h"
#include "tools/cut/cut.h"

#include <clocale>
#include <iostream>
#include <unistd.h>

namespace {

using namespace torvanel::cut;
namespace tx = torvanel::texts::cut;
namespace design = torvanel::design;
namespace files = torvanel::files;
namespace project = torvanel::project;

// A message on standard error, every line of it after the program's name.
void say(std::string_view message) {
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t end = message.find('\n', from);
        out += tx::kProgram;
        out += message.substr(from, end == std::string_view::npos ? end : end - from);
        out += '\n';
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    std::cerr << out << std::flush;
}

void note(std::string_view text) {
    say(std::string(tx::kNote) + std::string(text));
}

// Writes the set and standard output as one; false, with the writer's words said, when
// anything could not be written (nothing is then).
bool commit(files::FileSet& set, std::string stdoutBytes) {
    if (!stdoutBytes.empty())
        set.addDescriptor(STDOUT_FILENO, std::string(tx::kStandardOutput), std::move(stdoutBytes));
    if (auto error = set.commit()) {
        say(printable(error->message()));
        return false;
    }
    return true;
}

int run(std::span<const std::string_view> args) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        say(e.what());
        say(tx::kTryHelp);
        return 2;
    }
    if (options.help) {
        files::FileSet help;
        return commit(help, usageText(englishLocale())) ? 0 : 1;
    }

    for (const std::string& n : options.projectNotes)
        note(n);
    const Result r = compute(options);
    for (const std::string& n : r.notes)
        note(n);

    files::FileSet out;
    std::string report; // standard output: the report, or the output given as "-"
    auto add = [&](const std::string& path, std::string bytes) {
        if (path == kStdout)
            report = std::move(bytes);
        else if (!path.empty())
            out.add(path, std::move(bytes));
    };

    // A tuning asked for and not reached: everything is written for the nearest box.
    bool incomplete = options.matchTuning && r.ok && !r.matched;
    if (!r.ok) {
        for (const std::string& m : r.messages)
            say(m);
        incomplete = true;
    }
    std::optional<design::SheetLayout> sheets;
    if (r.ok) {
        try {
            sheets = sheetsOf(r, options);
        } catch (const UsageError& e) {
            say(e.what());
            say(tx::kTryHelp);
            return 2;
        } catch (const CutError& e) {
            say(e.what());
            return 1;
        }
        // The sheets are incomplete: every piece they refuse is named; the rest comes out.
        for (const design::RefusedPiece& piece : sheets->refused)
            say(design::refusedText(piece, sheets->sheet));
        incomplete = incomplete || !sheets->refused.empty();
        for (const std::string& n : packingNotes(sheets->plan))
            note(n);

        switch (options.format) {
        case Format::Table:
            report = table(r, *sheets);
            break;
        case Format::Csv:
            report = csv(r, *sheets, options.csvLocale);
            break;
        case Format::Json:
            report = json(r, *sheets);
            break;
        }
        if (!options.svgPath.empty()) add(options.svgPath, sectionSvg(r));
        if (!options.placementsPath.empty())
            add(options.placementsPath, placementsCsv(r, *sheets, options.csvLocale));
        if (!options.cutsPath.empty())
            add(options.cutsPath, design::cutsCsv(sheets->plan, options.csvLocale));
        if (!options.sheetsSvgPrefix.empty())
            for (int s = 0; s < sheets->plan.sheets; ++s)
                out.add(sheetPath(options.sheetsSvgPrefix, s + 1), sheetSvg(r, *sheets, s));
        if (!options.dxfPath.empty()) add(options.dxfPath, sheetsDxf(r, *sheets));
        if (!options.dxfSheetsPrefix.empty())
            for (int s = 0; s < sheets->plan.sheets; ++s)
                out.add(sheetPath(options.dxfSheetsPrefix, s + 1, ".dxf"), sheetDxf(r, *sheets, s));
    }

    if (!options.saveProjectPath.empty())
        add(options.saveProjectPath, project::writeProject(projectOf(options)));

    bool responseWritten = false;
    if (options.wantsResponse()) {
        try {
            ResponseOutputs response = responseOutputs(r, options.driver);
            add(options.responsePath, std::move(response.csv));
            add(options.responseSvgPath, std::move(response.svg));
            responseWritten = true;
        } catch (const CutError& e) {
            say(e.what());
            incomplete = true;
        }
    }

    if (!commit(out, std::move(report))) return 1;
    if (!r.ok && responseWritten) note(tx::kResponseOnly);
    if (sheets && !options.sheetsSvgPrefix.empty())
        for (const std::string& name : removeStaleSheets(options.sheetsSvgPrefix, sheets->plan.sheets + 1))
            note(torvanel::texts::fill(tx::kStaleSheetRemoved, {printable(name)}));
    if (sheets && !options.dxfSheetsPrefix.empty())
        for (const std::string& name :
             removeStaleSheets(options.dxfSheetsPrefix, sheets->plan.sheets + 1, ".dxf"))
            note(torvanel::texts::fill(tx::kStaleSheetRemoved, {printable(name)}));
    return incomplete ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // A temporary file never outlives the program, whatever ends it; a closed standard
    // output (| head) is a write error that is reported, not a silent death.
    files::removeTemporariesOnSignals();
    std::setlocale(LC_MESSAGES, "");
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return run(args);
}
