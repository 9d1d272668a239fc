#pragma once
// The response model's texts: why it gives no curves, and the charts' frequency axis.

#include "texts/calc_texts.h"

#include <string_view>

namespace torvanel::texts {

// The charts' frequency axis, in the response tab and torvanel-cut's chart.
inline constexpr std::string_view kAxisFrequency = "Частота, Гц";

// Why the model gives no curves.
inline constexpr std::string_view kResponseInputsOutside =
    "Нет характеристики: параметры динамика, усилителя или заполнения вне допустимых пределов.";
inline constexpr std::string_view kResponseNotFinite =
    "Нет характеристики: при этих данных модель не даёт конечных значений.";

} // namespace torvanel::texts
