#pragma once
// What the files of torvanel-cut's command line share: option_tables.cpp holds the
// options' tables and the help, options.cpp reads the options,
// output_checks.cpp sees where the outputs land, driver_options.cpp and
// project_options.cpp fill options from a driver and from a project. Not for the rest of
// the tool.

#include "tools/cut/cut.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::cut::detail {

using Kind = NumberRange::Kind;

// One output option: a file (or "-", standard output) or a prefix of one file per sheet.
struct OutputOption {
    enum class Writes { File, Sheets };
    std::string_view name;      // without the leading "--"
    std::string Options::*path; // where its value is kept; empty when not given
    Writes writes;
    std::string_view extension; // of a sheet's file (Sheets only)
    std::string_view accepted;  // what its value may be, as a message says it
};

// Every output: the seven files in the order in which two naming one file, or both going
// to standard output, are reported, then the two prefixes of sheet files.
std::span<const OutputOption* const> outputOptions();

// What an option of that range takes, as a message or the help says it.
std::string accepted(const NumberRange& e, bool english = false);

// A usage error: the option's value is not one it takes.
[[noreturn]] void badValue(std::string_view option, std::string_view value, std::string_view what);

// The sheet taken when --sheet is left out, as the option writes it: "2440x1220".
std::string defaultSheet();

// A figure as an option would be given it: 15 significant digits, a full stop.
std::string number(double v);

// The value of an option as its range takes it; a usage error naming the option otherwise.
double checkNumber(std::string_view name, const NumberRange& e, std::string_view v);

// True when v reads as a real (the decimal point) within the range's bounds.
bool readsAsRealInRange(const NumberRange& e, std::string_view v);

// At most one output goes to standard output, and no two outputs name one file, nor does
// a file output name the regular file standard output goes to: a usage error otherwise.
void checkOutputs(const Options& o);

// The driver of --driver or --driver-file; a usage error names what went wrong.
drivers::Driver chosenDriver(const Options& o);

// The options a project gives, where the command line (`given`: the options' names
// without "--") has not given them. A project that does not read, or an entry its option
// would not take, is a usage error.
void applyProject(Options& o, const std::vector<std::string>& given);

} // namespace torvanel::cut::detail
