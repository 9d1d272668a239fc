#pragma once
// The texts of the texts library (UTF-8 string views) as Qt strings.

#include <QString>

#include <string_view>

namespace torvanel::ui {

inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace torvanel::ui
