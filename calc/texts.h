#pragma once
// Every text the calculation shows, exactly as the user sees it.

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

// The design window: its menu items, tabs and the state without a calculation.
inline constexpr std::string_view kCmdDesign = "Чертёж и раскрой...";
inline constexpr std::string_view kCmdResponse = "Характеристика...";
inline constexpr std::string_view kDesignTitle = "Чертёж, раскрой и характеристика";
inline constexpr std::string_view kTabDrawing = "Чертёж";
inline constexpr std::string_view kTabSheets = "Раскрой";
inline constexpr std::string_view kTabResponse = "Характеристика";
inline constexpr std::string_view kNoCalculation = "Нет расчёта: нажмите «Рассчитать !»";
inline constexpr std::string_view kDrawingPending = "Расчёт выполнен. Чертёж сечения в масштабе будет здесь.";
inline constexpr std::string_view kSheetsPending = "Расчёт выполнен. Раскрой листов будет здесь.";
// "<library>: <reason>" follows.
inline constexpr std::string_view kChartsUnavailable = "Графики недоступны: не удалось загрузить библиотеку ";

// The response tab: the driver's fields (caption with unit), what is wrong with a field,
// why there are no curves, the charts and the exports.
inline constexpr std::string_view kDriverGroup = " Динамик (один) ";
inline constexpr std::string_view kFieldFs = "Fs, Гц";
inline constexpr std::string_view kFieldQms = "Qms";
inline constexpr std::string_view kFieldQes = "Qes";
inline constexpr std::string_view kFieldVas = "Vas, л";
inline constexpr std::string_view kFieldRe = "Re, Ом";
inline constexpr std::string_view kFieldLe = "Le, мГн";
inline constexpr std::string_view kFieldXmax = "Xmax, мм";
inline constexpr std::string_view kFieldPe = "Pe, Вт";
inline constexpr std::string_view kFieldEg = "Eg, В";
inline constexpr std::string_view kFieldLoss = "Потери α, Нп/м";
inline constexpr std::string_view kNotANumber = "не число";
inline constexpr std::string_view kMustBePositive = "нужно число больше нуля";
inline constexpr std::string_view kMustNotBeNegative = "нужно число не меньше нуля";
inline constexpr std::string_view kRequired = "не задано";
inline constexpr std::string_view kNoLine =
    "Нет характеристики: в главном окне нужны Sд, кол-во, Sпорта и длина порта больше нуля.";
inline constexpr std::string_view kNoDriver = "Нет характеристики: исправьте поля динамика.";
inline constexpr std::string_view kStaleCurves = "Поле с ошибкой: показаны прежние кривые.";
inline constexpr std::string_view kLineFromMain = "Линия из главного окна: ";
inline constexpr std::string_view kChartSpl = "Звуковое давление на 1 м";
inline constexpr std::string_view kChartImpedance = "Входной импеданс";
inline constexpr std::string_view kChartExcursion = "Смещение диффузора (пик)";
inline constexpr std::string_view kChartVelocity = "Скорость воздуха в устье (пик)";
inline constexpr std::string_view kChartGroupDelay = "Групповая задержка";
inline constexpr std::string_view kAxisFrequency = "Частота, Гц";
inline constexpr std::string_view kAxisSpl = "дБ";
inline constexpr std::string_view kAxisImpedance = "|Z|, Ом";
inline constexpr std::string_view kAxisPhase = "Фаза, °";
inline constexpr std::string_view kAxisExcursion = "мм";
inline constexpr std::string_view kAxisVelocity = "м/с";
inline constexpr std::string_view kAxisDelay = "мс";
inline constexpr std::string_view kSeriesTotal = "Сумма";
inline constexpr std::string_view kSeriesCone = "Диффузор";
inline constexpr std::string_view kSeriesMouth = "Устье";
inline constexpr std::string_view kSeriesMax = "Максимум (Xmax, Pe)";
inline constexpr std::string_view kSeriesPhase = "Фаза";
inline constexpr std::string_view kSeriesExcursion = "Смещение";
inline constexpr std::string_view kSeriesXmax = "Xmax";
inline constexpr std::string_view kSeriesVelocity = "Скорость";
inline constexpr std::string_view kSeriesDelay = "Задержка";
inline constexpr std::string_view kHertz = "Гц";
inline constexpr std::string_view kExportLabel = "Сохранить:";
inline constexpr std::string_view kExportCsv = "CSV...";
inline constexpr std::string_view kExportSvg = "SVG...";
inline constexpr std::string_view kExportPng = "PNG...";
inline constexpr std::string_view kExportTitle = "Сохранить характеристику";
inline constexpr std::string_view kNothingToExport = "Нет характеристики для сохранения.";

} // namespace torvanel::texts
