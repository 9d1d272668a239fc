#pragma once
// Project files' texts: why a project was not opened, and what in it was wrong.

#include "texts/design_texts.h"
#include "texts/drivers_texts.h"

#include <string_view>

namespace torvanel::texts::reading {

// The JSON type a project's value must have, for "ожидается …".
inline constexpr std::string_view kTypeWhole = "целое число";

} // namespace torvanel::texts::reading

namespace torvanel::texts::project {

// Project files.
inline constexpr std::string_view kNotOpened = "Проект «%1» не открыт:";
inline constexpr std::string_view kErrorLine = "\n• %1";
inline constexpr std::string_view kTooBig = "файл больше %1: это не файл проекта";
inline constexpr std::string_view kNotProject =
    "это не файл проекта Torvanel (нет «format»: «torvanel-project»)";
inline constexpr std::string_view kBadVersion = "«version»: ожидается целое число от 1";
inline constexpr std::string_view kNewerVersion =
    "файл сохранён более новой версией программы (формат %1); эта версия открывает проекты формата до %2";
inline constexpr std::string_view kMissing = "нет ключа «%1»";
inline constexpr std::string_view kType = "«%1»: ожидается %2, а не %3";
inline constexpr std::string_view kChoice = "«%1»: «%2» не допустимо; допустимо: %3";
inline constexpr std::string_view kRange = "«%1»: %2 вне допустимого (от %3 до %4)";
inline constexpr std::string_view kNameLong = "«%1»: имя длиннее %2 байт";
inline constexpr std::string_view kNameControl = "«%1»: в имени управляющие символы";
inline constexpr std::string_view kSeparator =
    "«%1»: ожидается десятичный разделитель (от 1 до %2 байт, без цифр, знаков, пробелов и букв e, E)";
inline constexpr std::string_view kUnknownKeys = "Пропущены неизвестные ключи: %1";
inline constexpr std::string_view kQuotedKey = "«%1»";
// What a long list leaves out: how many more (keys, problems, a message's lines).
inline constexpr std::string_view kAndMore = "… и ещё %1";

} // namespace torvanel::texts::project
