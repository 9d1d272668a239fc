#pragma once
// One home for what every parameter of the driver, the amplifier and the fill takes, and
// what it is when left out: the window's fields, torvanel-cut's options, the sessions,
// their help texts and invalidInputs() all read this table. Within these limits the
// model computes finite values for every line the calculation can size (the hostile
// test in tests/acoustics/limits_test.cpp walks their corners); docs/response.md lists
// them.

#include "acoustics/response.h"

#include <span>
#include <string_view>

namespace torvanel::acoustics {

struct Limits {
    // What happens when the parameter is left out.
    enum class Absent {
        Required, // the response needs it
        Default,  // it takes defaultValue
        Omitted,  // it is simply not there: no limit (Xmax, Pe, the amplifier), the whole line (fill length)
    };

    Input input;
    std::string_view name; // the option's and the session key's name, without "--": "fs"
    std::string_view unit; // SI symbol in ASCII: "Hz", "l", "Ohm", "mH", "mm", "W", "V", ...
    double least = 0;
    bool leastIncluded = true; // false: the value must lie above `least`
    double most = 0;
    bool mostIncluded = true;
    Absent absent = Absent::Required;
    double defaultValue = 0; // for Absent::Default
    bool whole = false;      // whole numbers only

    bool contains(double v) const;
};

// Every parameter of the driver, the amplifier and the fill, in the order of Input.
std::span<const Limits> parameterLimits();

// The limits of one of those parameters; nullptr for the line's four values, which come
// from the calculation (finite and above 0, the driver count at least 1).
const Limits* limitsOf(Input input);

} // namespace torvanel::acoustics
