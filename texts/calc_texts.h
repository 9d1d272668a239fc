#pragma once
// The calculation's texts: its arithmetic faults, the messages of the speaker group's
// check and of the calculate command, and the sizes of the cut list's lines.

#include "texts/text_fill.h"

#include <string_view>

namespace torvanel::texts {

// Error reports of arithmetic faults.
inline constexpr std::string_view kDivisionByZero = "Floating point division by zero.";
inline constexpr std::string_view kOverflow = "Floating point overflow.";
inline constexpr std::string_view kInvalid = "Invalid floating point operation.";
inline constexpr std::string_view kIntegerOverflow = "Integer overflow.";

// Speaker group check.
inline constexpr std::string_view kSpeakerData = "Не все данные по динамику введены верно!";

// The calculate command.
inline constexpr std::string_view kBadConeArea = "Площадь диффузора задана неверно.";
inline constexpr std::string_view kBadBasket = "Диаметр корзины задан неверно.";
inline constexpr std::string_view kBasketTooSmallPrefix = "Диаметр корзины не может быть меньше ";
inline constexpr std::string_view kBasketTooSmallSuffix = " мм.";
inline constexpr std::string_view kNoPortHeight = "Не задана высота порта";
inline constexpr std::string_view kNoPortLength = "Не определена длина порта";
inline constexpr std::string_view kNoPortWidth = "Не определена ширина порта";
inline constexpr std::string_view kNoWallThickness = "Не задана толщина стенок";
inline constexpr std::string_view kKneeTooShort = "Неудачная реализация лабиринта: длина колен мала.\n"
                                                  "В блоке \"Порт\" увеличьте высоту и уменьшите ширину.";

// Cut list lines: "1108 x 284 мм".
inline constexpr std::string_view kTimes = " x ";
inline constexpr std::string_view kMillimetres = " мм";

} // namespace torvanel::texts
