#pragma once
// The response curves as CSV: one header row, then one row per point, columns separated
// by commas, lines ended by '\n'. Numbers are written in the shortest form that reads
// back to the same double, always with a full stop as the decimal separator, whatever
// the C locale or the stream's locale says. spl_max_db is empty where the point has no
// largest level (neither Xmax nor Pe given); the in-car columns are empty in free space.

#include "acoustics/response.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace torvanel::acoustics {

inline constexpr std::string_view kCsvHeader = "f_hz,spl_db,spl_cone_db,spl_mouth_db,z_ohm,z_phase_deg,"
                                               "excursion_mm,velocity_m_s,spl_max_db,group_delay_ms,"
                                               "spl_cabin_db,spl_max_cabin_db";

// The header and one row per point.
std::string responseCsv(std::span<const Point> points);

// The same text written to out.
void writeResponseCsv(std::ostream& out, std::span<const Point> points);

} // namespace torvanel::acoustics
