#pragma once
// The drivers layer's texts: a driver's record, the installed list, the user's own
// drivers and measured curves (FRD, ZMA).

#include "texts/calc_texts.h"
#include "texts/files_texts.h"

#include <string_view>

namespace torvanel::texts::reading {

// A file's name, then why it was refused (the driver list, a driver file, measured curves).
inline constexpr std::string_view kInFile = "«%1»: %2";

} // namespace torvanel::texts::reading

namespace torvanel::texts::drivers {

// The driver list, the user's own drivers and driver files.
// A driver's record: %1 the JSON key.
inline constexpr std::string_view kFieldMissing = "нет поля «%1»";
inline constexpr std::string_view kFieldType = "поле «%1»: ожидается %2, а не %3";
inline constexpr std::string_view kFieldRange = "поле «%1»: %2 вне допустимого (от %3 до %4)";
inline constexpr std::string_view kFieldEmpty = "поле «%1» пусто";
inline constexpr std::string_view kFieldControl = "поле «%1»: в имени управляющие символы";
inline constexpr std::string_view kFieldLong = "поле «%1» длиннее %2 байт";
inline constexpr std::string_view kNotObject = "ожидается объект с полями динамика, а не %1";
// The installed list.
inline constexpr std::string_view kNoListFile = "не найдена папка данных программы со списком динамиков";
inline constexpr std::string_view kNotList = "это не список динамиков Torvanel";
inline constexpr std::string_view kNewerList =
    "список динамиков более новой версии (%1), чем знает программа";
inline constexpr std::string_view kNoDrivers = "нет списка «drivers»";
inline constexpr std::string_view kTooManyDrivers = "больше %1 динамиков: остальные не прочитаны";
inline constexpr std::string_view kEntry = "динамик № %1 (%2): %3";
inline constexpr std::string_view kNoName = "без имени";
inline constexpr std::string_view kJoin = "; ";
// Figures that disagree with the others: the published one, then the derived one.
inline constexpr std::string_view kDisagreeVas = "Vas %1 л, а по Cms и Sd %2 л";
inline constexpr std::string_view kDisagreeFs = "Fs %1 Гц, а по Cms и Mms %2 Гц";
inline constexpr std::string_view kDisagreeQts = "Qts %1, а по Qes и Qms %2";
// Finding one driver by its full name.
inline constexpr std::string_view kUnknownDriver = "динамик «%1» не найден";
inline constexpr std::string_view kUnknownDriverNearest = "динамик «%1» не найден; ближайшие: %2";
inline constexpr std::string_view kAmbiguousDriver = "имя «%1» носят несколько динамиков: %2";
// The user's own drivers.
inline constexpr std::string_view kBadOwnName =
    "«%1» не годится как имя динамика: оно пусто, слишком длинное или с управляющими символами";
inline constexpr std::string_view kBundledName =
    "Динамик «%1» есть в списке программы. Сохранить свой под тем же именем?";
inline constexpr std::string_view kOwnName = "Динамик «%1» уже сохранён. Заменить его?";
inline constexpr std::string_view kNoDataFolder =
    "не найдена папка данных пользователя: не заданы ни XDG_DATA_HOME, ни домашняя папка";
inline constexpr std::string_view kCannotMakeFolder = "не удалось создать папку «%1»: %2";
inline constexpr std::string_view kCannotRemove = "не удалось удалить «%1»: %2";
inline constexpr std::string_view kNotOwn = "«%1» — не сохранённый пользователем динамик";
inline constexpr std::string_view kTooManyOwn =
    "в папке «%1» больше %2 файлов динамиков: остальные не прочитаны";

} // namespace torvanel::texts::drivers

namespace torvanel::texts::curves {

// Measured curves (FRD, ZMA).
inline constexpr std::string_view kLine = "строка %1: %2";
inline constexpr std::string_view kWhatResponse = "уровень, дБ";
inline constexpr std::string_view kWhatImpedance = "модуль импеданса, Ом";
inline constexpr std::string_view kColumns =
    "ожидаются 2 или 3 числа (частота, Гц; %1; фаза, градусы), а их %2";
inline constexpr std::string_view kColumnsChanged = "чисел %1, а в первой строке данных (строка %2) их %3";
inline constexpr std::string_view kEmptyField = "пустое поле у запятой";
inline constexpr std::string_view kMixedSeparators =
    "числа разделены и запятыми, и пробелами (десятичный разделитель — точка)";
inline constexpr std::string_view kNotNumber = "«%1» не число (десятичный разделитель — точка)";
inline constexpr std::string_view kFrequencyNotPositive = "частота %1 Гц должна быть больше 0";
inline constexpr std::string_view kFrequencyOrder = "частота %1 Гц не больше частоты предыдущей строки";
inline constexpr std::string_view kNegativeImpedance = "модуль импеданса %1 Ом меньше 0";
inline constexpr std::string_view kTooManyPoints = "больше %1 точек";
inline constexpr std::string_view kTooBig = "файл больше %1";
inline constexpr std::string_view kNoData = "в файле нет ни одной строки с данными";
inline constexpr std::string_view kUnknownKind =
    "«%1»: ожидается файл .frd (характеристика) или .zma (импеданс)";

} // namespace torvanel::texts::curves
