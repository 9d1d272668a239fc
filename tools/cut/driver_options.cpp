// A driver's figures as options: from the driver list (--driver) or a driver file
// (--driver-file), filling the driver options and the cone area the command line leaves out.

#include "drivers/catalogue.h"
#include "tools/cut/options_detail.h"

#include <algorithm>

namespace torvanel::cut {

namespace tx = texts::cut;
using namespace detail;

// Picks one driver and copies its figures into options still unset. parseOptions calls
// chosenDriver and passes its result to applyDriver, after any project is applied and before
// checkTogether looks for missing entries. A driver file takes precedence here over a name, though
// parseOptions refuses both together. Failures leave as UsageError.
drivers::Driver detail::chosenDriver(const Options& o) {
    if (!o.driverFile.empty()) {
        drivers::DriverRead read = drivers::readDriverFile(o.driverFile);
        if (!read.driver) {
            std::string message = texts::fill(tx::kDriverFileUnread, {printable(o.driverFile)});
            for (const std::string& p : read.problems)
                message += texts::fill(tx::kProblemLine, {printable(p)});
            throw UsageError(message);
        }
        return *read.driver;
    }
    drivers::Catalogue catalogue;
    const std::vector<drivers::Driver>& list = catalogue.drivers();
    const drivers::Lookup found = drivers::lookup(list, o.driverName);
    // The catalogue's problems are reported only when the lookup fails; after a match they are
    // dropped.
    if (found.outcome != drivers::Lookup::Found) {
        std::string message = "--driver: " + printable(drivers::lookupMessage(found, list, o.driverName));
        for (const std::string& p : catalogue.problems())
            message += texts::fill(tx::kProblemLine, {printable(p)});
        throw UsageError(message);
    }
    // Returned by value, since the list may not outlive the local catalogue.
    return list[found.found];
}

void applyDriver(Options& o, const drivers::Driver& d) {
    using In = acoustics::Input;
    const std::pair<In, std::optional<double>> figures[] = {
        {In::Fs, d.fs}, {In::Qms, d.qms},   {In::Qes, d.qes},       {In::Vas, d.vasLitres()},
        {In::Re, d.re}, {In::Le, d.leMh()}, {In::Xmax, d.xmaxMm()}, {In::Pe, d.pe},
    };
    for (const auto& [input, value] : figures) {
        const DriverOption& option = driverOption(input);
        // Tests whether the option holds a value, not what it is, so a given zero is kept.
        if (!value || (o.driver.*option.member)) continue; // not published, or given beside it
        try {
            // The figure goes through text so that it meets the same limits as a typed option; the
            // catch adds the driver's name.
            o.driver.*option.member = checkNumber(option.name, option.range, number(*value));
        } catch (const UsageError& e) {
            throw UsageError(texts::fill(tx::kDriverFigure, {printable(d.fullName()), e.what()}));
        }
    }
    if (std::ranges::find(o.fields, Ctl::EdSd, &std::pair<Ctl, std::string>::first) == o.fields.end()) {
        const EntryOption& cone = entryOption(Ctl::EdSd);
        const std::string text = std::to_string(drivers::wholeConeAreaCm2(d));
        try {
            // Only the check matters here, as fields keep text: an area of 0 fails the cone's 1 to
            // 100000 range.
            checkNumber(cone.name, cone.range, text);
        } catch (const UsageError& e) {
            throw UsageError(texts::fill(tx::kDriverFigure, {printable(d.fullName()), e.what()}));
        }
        o.fields.emplace_back(Ctl::EdSd, text);
    }
}

} // namespace torvanel::cut
