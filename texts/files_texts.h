#pragma once
// The files layer's texts: why a file was not written, and why a file from outside
// (the driver list, driver files, measured curves, projects) was not read.

#include "texts/text_fill.h"

#include <string_view>

namespace torvanel::texts::files {

// ---- writing files: what went wrong, in the program's language ----------------------

// A file not written: the file, then the reason.
inline constexpr std::string_view kCannotSave = "Не удалось сохранить «%1»: %2";
// The system's reasons.
inline constexpr std::string_view kNoSpace = "на диске нет места";
inline constexpr std::string_view kQuota = "превышена дисковая квота";
inline constexpr std::string_view kTooBig = "файл больше, чем разрешено";
inline constexpr std::string_view kNoPermission = "нет прав на запись";
inline constexpr std::string_view kReadOnly = "диск доступен только для чтения";
inline constexpr std::string_view kNoFolder = "нет такой папки";
inline constexpr std::string_view kNotAFolder = "часть пути не является папкой";
inline constexpr std::string_view kIsFolder = "это папка, а не файл";
inline constexpr std::string_view kNameTooLong = "слишком длинное имя";
inline constexpr std::string_view kLinkLoop = "ссылки в пути замыкаются в круг";
inline constexpr std::string_view kNoReader =
    "никто не принимает данные (канал без читателя или устройство недоступно)";
inline constexpr std::string_view kReaderGone = "читатель канала закрыл его";
inline constexpr std::string_view kTimedOut = "канал не принял данные вовремя";
inline constexpr std::string_view kInputOutput = "ошибка ввода-вывода";
inline constexpr std::string_view kTooManyFiles = "открыто слишком много файлов";
inline constexpr std::string_view kBusy = "файл занят";
// Any other: its number and the system's own text.
inline constexpr std::string_view kSystemError = "системная ошибка %1 (%2)";

} // namespace torvanel::texts::files

namespace torvanel::texts::reading {

// ---- reading files from outside ------------------------------------------------------------

// Reading files from outside the program: the driver list, the user's drivers, measured
// curves and projects. The file's name is put before a reason as kInFile says.
inline constexpr std::string_view kCannotRead = "не удалось прочитать «%1»: %2";
inline constexpr std::string_view kNoSuchFile = "нет такого файла";
// Only regular files are read: a named pipe or a device would keep the reader waiting.
inline constexpr std::string_view kNotRegular =
    "«%1»: это не обычный файл (именованный канал или устройство), он не прочитан";
inline constexpr std::string_view kTooBig = "«%1»: файл больше %2, он не прочитан";
inline constexpr std::string_view kBytes = "%1 байт";
inline constexpr std::string_view kKilobytes = "%1 КБ";
inline constexpr std::string_view kMegabytes = "%1 МБ";
inline constexpr std::string_view kEmpty = "файл пуст";
inline constexpr std::string_view kNotUtf8 = "текст не в кодировке UTF-8 (строка %1)";
inline constexpr std::string_view kNulByte = "в тексте нулевой байт (строка %1, знак %2)";
inline constexpr std::string_view kSyntax = "не читается как JSON: строка %1, знак %2";
inline constexpr std::string_view kSyntaxNoPlace = "не читается как JSON";
inline constexpr std::string_view kTruncated = "файл обрывается на строке %1: данные JSON не закончены";
inline constexpr std::string_view kNumberRange = "число вне допустимого диапазона: строка %1, знак %2";
inline constexpr std::string_view kNumberRangeAt = "«%1»: число вне допустимого диапазона";
inline constexpr std::string_view kTooDeep = "вложенность глубже %1 уровней";
inline constexpr std::string_view kDuplicateKey = "ключ «%1» встречается дважды";
inline constexpr std::string_view kWholeFile = "весь файл";
// JSON types, for "ожидается …".
inline constexpr std::string_view kTypeObject = "объект";
inline constexpr std::string_view kTypeArray = "список";
inline constexpr std::string_view kTypeString = "строка";
inline constexpr std::string_view kTypeNumber = "число";
inline constexpr std::string_view kTypeBoolean = "true или false";
inline constexpr std::string_view kTypeNull = "null";

} // namespace torvanel::texts::reading
