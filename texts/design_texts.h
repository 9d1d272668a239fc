#pragma once
// The box on paper: the cut list's names, the section and sheet drawings' labels, the
// sheet layout's summary, the packing search's stops, the saw's cuts and the drivers'
// cut-outs.

#include "texts/calc_texts.h"

#include <string_view>

namespace torvanel::texts {

// ---- the cut list and the section drawing ----------------------------------------

inline constexpr std::string_view kLid = "Крышка";
inline constexpr std::string_view kBase = "Дно";
inline constexpr std::string_view kPanelNumber = "№ ";   // followed by the board's number
inline constexpr std::string_view kNameSeparator = ", "; // between names of identical panels

inline constexpr std::string_view kLayoutName = "Раскладка T%1"; // 1..4
inline constexpr std::string_view kDrawingTitle = "%1: разрез лабиринта и вид с правого торца, мм";
inline constexpr std::string_view kDrawingOpening = "выход";
inline constexpr std::string_view kDrawingClosedEnd = "динамик";
inline constexpr std::string_view kDrawingCaptionHeight = "; высота корпуса ";
inline constexpr std::string_view kDrawingCaptionWall = ", стенки ";
inline constexpr std::string_view kDrawingCaptionChannel = ", каналы ";

// Sheet drawings.
inline constexpr std::string_view kSheetOf = "Лист %1 из %2";
inline constexpr std::string_view kSheetSize = "%1 x %2 мм, пропил %3 мм";
inline constexpr std::string_view kPartSize = "%1 x %2";               // a part's size on its label
inline constexpr std::string_view kPartOneLine = "%1, %2";             // name and size on one line
inline constexpr std::string_view kLegendLine = "%1 — %2, %3 x %4 мм"; // key, name, sizes
inline constexpr std::string_view kLidKey = "К";                       // the lid's key in a legend
inline constexpr std::string_view kBaseKey = "Д";                      // the base's key in a legend
inline constexpr std::string_view kOffcutLabel = "Остаток";
inline constexpr std::string_view kOffcutLine = "Остаток %1 x %2 мм";
inline constexpr std::string_view kSheetsTitle = "Раскрой листов";
// The layout's summary, for the tab and the exports.
inline constexpr std::string_view kSheetsUsed = "Листов: %1";
inline constexpr std::string_view kMaterialUsed = "Использовано материала: %1 %";
inline constexpr std::string_view kReusableOffcut = "Деловой остаток: %1 x %2 мм (лист %3)";
inline constexpr std::string_view kNoOffcut = "Делового остатка нет";
inline constexpr std::string_view kSheetPartTooLarge =
    "Деталь «%1» %2 x %3 мм не помещается на лист %4 x %5 мм";
inline constexpr std::string_view kSheetPartNotReal = "Деталь «%1» не может быть выпилена: %2 x %3 мм";

// The cut list's first column, in the windows' table and torvanel-cut's report.
inline constexpr std::string_view kColumnPart = "Деталь";

// ---- the sheet layout: pieces refused, the search's stop, the saw's cuts, grain -------

// A piece that keeps its first size along the sheet's width and does not fit so.
inline constexpr std::string_view kSheetPartAgainstGrain =
    "Деталь «%1» %2 x %3 мм не помещается на лист %4 x %5 мм вдоль волокон";

// Why the packing search stopped before its end (a line of the summary and the reports):
// the limit, then what the plan is worth.
inline constexpr std::string_view kStopSteps = "Перебор остановлен по пределу шагов (%1)";
inline constexpr std::string_view kStopTime = "Перебор остановлен по пределу времени (%1 мс)";
inline constexpr std::string_view kStopTooMany = "Деталей слишком много для полного перебора";
inline constexpr std::string_view kStopFewestSheets =
    "%1: листов наименьшее число, деловой остаток, возможно, не наибольший";
inline constexpr std::string_view kStopGreedy =
    "%1: раскрой найден быстрым способом, листов, возможно, больше, чем нужно";

// The saw's cuts, in the order they are made: the cut's number on its sheet, the piece it
// divides, the distance to the cut (the fence) and the edge it is measured from: the
// sheet's own edge, or the edge an earlier cut left.
inline constexpr std::string_view kCutAcrossSheet = "Рез %1: поперёк листа, %2 мм %3";
inline constexpr std::string_view kCutAlongSheet = "Рез %1: вдоль листа, %2 мм %3";
inline constexpr std::string_view kCutAcrossStrip = "Рез %1: поперёк полосы %2, %3 мм %4";
inline constexpr std::string_view kCutAlongStrip = "Рез %1: вдоль полосы %2, %3 мм %4";
inline constexpr std::string_view kCutAcrossPiece = "Рез %1: поперёк куска %2, %3 мм %4";
inline constexpr std::string_view kCutAlongPiece = "Рез %1: вдоль куска %2, %3 мм %4";
inline constexpr std::string_view kCutFromSheetLeft = "от левого края листа";
inline constexpr std::string_view kCutFromSheetTop = "от верхнего края листа";
inline constexpr std::string_view kCutFromCut = "от реза %1";
inline constexpr std::string_view kPieceNumberSeparator = "."; // "2.3": the third piece of strip 2
// Totals of a sheet and of the job.
inline constexpr std::string_view kCutsOfSheet = "Лист %1: резов %2, общая длина %3 мм";
inline constexpr std::string_view kCutsOfJob = "Всего резов: %1, общая длина %2 мм";

// The drivers' cut-outs in the cut list, and drivers that do not fit on their board.
inline constexpr std::string_view kCutOutLine = "%1 — вырез ⌀%2 × %3";
inline constexpr std::string_view kDriversDoNotFit =
    "Динамики (%1 шт., корзина ⌀%2 мм) не помещаются на детали «%3»: нужно %4 x %5 мм, есть %6 x %7 мм";

} // namespace torvanel::texts
