#pragma once
// The windows' texts: the main window, the design window with its drawing, sheets and
// response tabs, its project menu, exports and printing, and the response tab's drivers
// and measured curves. The texts of the layers below come with it.

#include "texts/acoustics_texts.h"
#include "texts/project_texts.h"
#include "texts/version.h"

#include <string_view>

namespace torvanel::texts {

// The sheets tab: the scale of its drawing.
inline constexpr std::string_view kScale = "Масштаб 1:%1";

// The main window: caption, group titles, field captions, the calculate button, the
// sizes groups of the pages, the menus and the messages of the menu commands.
inline constexpr std::string_view kMainCaption = version::kCaption;
inline constexpr std::string_view kGroupSpeaker = " Динамик ";
inline constexpr std::string_view kGroupPort = " Порт  ";
inline constexpr std::string_view kGroupBox = " Короб ";
inline constexpr std::string_view kLabelConeArea = "Sд, кв.см";
inline constexpr std::string_view kLabelCount = "Кол-во";
inline constexpr std::string_view kLabelBasket = "Dкорз.";
inline constexpr std::string_view kLabelMountDiameter = "Dмонт.";
inline constexpr std::string_view kLabelMountDepth = "Hмонт.";
inline constexpr std::string_view kLabelTuning = "Частота настр., Гц";
inline constexpr std::string_view kLabelRatio = "Sпорта/Sдиффуз.";
inline constexpr std::string_view kLabelPortArea = "Sпорта, кв.см";
inline constexpr std::string_view kLabelHeight = "Высота, мм";
inline constexpr std::string_view kLabelWidth = "Ширина, мм";
inline constexpr std::string_view kLabelQuarterWave = "1/4 длины волны, мм";
inline constexpr std::string_view kLabelPortLength = "Длина порта, мм";
inline constexpr std::string_view kLabelWall = "Толщина стенок, мм";
inline constexpr std::string_view kLabelMagnetGap = "Мин.зазор от магнита"; // two lines
inline constexpr std::string_view kLabelMagnetGapEnd = "до стенки, мм";
inline constexpr std::string_view kLabelDepth = "Глубина, мм";
inline constexpr std::string_view kButtonCalculate = "Рассчитать !";
inline constexpr std::string_view kGroupPanelSizes = " Размеры деталей ";
inline constexpr std::string_view kPageTabPrefix = "T"; // followed by the layout's number 1..4
inline constexpr std::string_view kMenuProject = "Проект   ";
inline constexpr std::string_view kMenuHelp = "Справка";
inline constexpr std::string_view kCmdNew = "Новый";
inline constexpr std::string_view kCmdOpen = "Открыть";
inline constexpr std::string_view kCmdSave = "Сохранить";
inline constexpr std::string_view kCmdSaveAs = "Сохранить как...";
inline constexpr std::string_view kCmdDelete = "Удалить";
inline constexpr std::string_view kCmdPrint = "Печать";
inline constexpr std::string_view kCmdExit = "Выход";
inline constexpr std::string_view kCmdSrcHelp = "Помощь";
inline constexpr std::string_view kCmdAbout = "О программе";
inline constexpr std::string_view kPrintFailed = "Ошибка вывода на печать.";
inline constexpr std::string_view kHelpMissing = "Недоступен файл помощи "; // followed by the path
inline constexpr std::string_view kHelpFile = "guide/index.html";           // in the program's data folder
inline constexpr std::string_view kStatusLinkPrefix = " ";                  // then the forum's address

// The application: its name, the title of every message box.
inline constexpr std::string_view kAppName = "Torvanel";

// The design window: its menu items, tabs and the state without a calculation.
inline constexpr std::string_view kCmdDesign = "Чертёж и раскрой...";
inline constexpr std::string_view kCmdResponse = "Характеристика...";
inline constexpr std::string_view kDesignTitle = "Чертёж, раскрой и характеристика";
inline constexpr std::string_view kTabDrawing = "Чертёж";
inline constexpr std::string_view kTabSheets = "Раскрой";
inline constexpr std::string_view kTabResponse = "Характеристика";
inline constexpr std::string_view kNoCalculation = "Нет расчёта: нажмите «Рассчитать !»";
// The drawing and sheets tabs: the fit button, the sheet's fields, what is wrong with one,
// the cut list's columns and the exports.
inline constexpr std::string_view kFitToWindow = "По размеру окна";
inline constexpr std::string_view kFieldSheetWidth = "Лист: ширина, мм";
inline constexpr std::string_view kFieldSheetHeight = "высота, мм";
inline constexpr std::string_view kFieldKerf = "Пропил, мм";
inline constexpr std::string_view kSheetSideRange = "нужно целое число мм от 1 до %1";
inline constexpr std::string_view kKerfRange = "нужно целое число мм от 0 до %1";
inline constexpr std::string_view kStaleSheets = "Поле листа с ошибкой: показан прежний раскрой.";
inline constexpr std::string_view kColumnFirst = "Длина, мм";
inline constexpr std::string_view kColumnSecond = "Ширина, мм";
inline constexpr std::string_view kColumnCount = "Кол-во";
inline constexpr std::string_view kExportPdf = "PDF...";
inline constexpr std::string_view kExportCutList = "Детали CSV...";
inline constexpr std::string_view kExportDrawingTitle = "Сохранить чертёж";
inline constexpr std::string_view kExportSheetsTitle = "Сохранить раскрой";
inline constexpr std::string_view kExportCutListTitle = "Сохранить список деталей";
inline constexpr std::string_view kExportDxf = "DXF...";
inline constexpr std::string_view kExportCuts = "Резы CSV...";
// The save dialog's second filter of a CSV export: the same rows for a Russian spreadsheet.
inline constexpr std::string_view kCsvSpreadsheetFilter =
    "CSV для русской таблицы: «;» и десятичная запятая (*.csv)";
inline constexpr std::string_view kExportCutsTitle = "Сохранить порядок резов";
inline constexpr std::string_view kNoDesignToExport = "Нет расчёта для сохранения: нажмите «Рассчитать !»";
// "<library>: <reason>" follows.
inline constexpr std::string_view kChartsUnavailable = "Графики недоступны: не удалось загрузить библиотеку ";

// The response tab's readouts: the unit after each chart's value; the line taken from the
// main window (its four texts, a dash for an empty one).
inline constexpr std::string_view kUnitDecibel = "дБ";
inline constexpr std::string_view kUnitOhm = "Ом";
inline constexpr std::string_view kUnitMillimetre = "мм";
inline constexpr std::string_view kUnitMetrePerSecond = "м/с";
inline constexpr std::string_view kUnitMillisecond = "мс";
inline constexpr std::string_view kLineTexts = "Sд %1 см², %2 шт., Sпорта %3 см², длина %4 мм";
inline constexpr std::string_view kEmptyText = "—";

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
inline constexpr std::string_view kImageNotMade = "Не удалось построить изображение.";
// The response tab: the fill's material, a field out of its range, the tuning and its match.
inline constexpr std::string_view kFieldFillMaterial = "Материал";
// "%1" and "%2": the least and the most value.
inline constexpr std::string_view kOutOfRange = "нужно число от %1 до %2";
// "%1": the target as typed.
inline constexpr std::string_view kTuningNone = "Настройка корпуса: нет резонанса (задано %1 Гц)";
inline constexpr std::string_view kDrawnLinePending = "Линия по чертежу строится: показана прямая.";
inline constexpr std::string_view kMatchNoCalculation = "Нет расчёта: нажмите «Рассчитать !»";
inline constexpr std::string_view kMatchNoCurves = "Нет настройки: исправьте поля.";
inline constexpr std::string_view kMatchHint = "Подобрать длину четверти волны в главном окне так, чтобы "
                                               "корпус по чертежу был настроен на заданную частоту";

// ---- the design window: state, exports, dialogs, keys ---------------------------------

// One line on every tab while the main window's entries differ from those of the
// calculation on show.
inline constexpr std::string_view kStaleDesign = "Данные изменены: нажмите «Рассчитать !»";
// A computation of a tab that failed: what it was, then why.
inline constexpr std::string_view kDrawingFailed = "Чертёж не построен: %1";
inline constexpr std::string_view kSheetsFailed = "Раскрой не построен: %1";
inline constexpr std::string_view kResponseFailed = "Характеристика не рассчитана: %1";
inline constexpr std::string_view kUnexpectedFailure = "непредвиденная ошибка";
// Why there are no sheets to export: no part can be cut from the sheet.
inline constexpr std::string_view kNoPartOnSheet =
    "Нет раскроя для сохранения: ни одна деталь не помещается на лист.";
// What the buttons do.
inline constexpr std::string_view kTipFitDrawing = "Показать весь чертёж (Ctrl+0, двойной щелчок)";
inline constexpr std::string_view kTipFitSheets = "Показать все листы (Ctrl+0, двойной щелчок)";
inline constexpr std::string_view kTipDrawingSvg = "Сохранить чертёж в SVG (единица рисунка — 1 мм)";
inline constexpr std::string_view kTipDrawingPdf = "Сохранить чертёж в PDF: лист A4 в масштабе";
inline constexpr std::string_view kTipSheetsSvg = "Сохранить все листы раскроя в один SVG";
inline constexpr std::string_view kTipSheetsPdf = "Сохранить раскрой в PDF: по странице A4 на лист";
inline constexpr std::string_view kTipCutListCsv = "Сохранить список деталей в CSV";
inline constexpr std::string_view kTipSheetsDxf =
    "Сохранить раскрой в DXF для фрезера: все листы рядом, миллиметры, вырезы окружностями";
inline constexpr std::string_view kTipCutsCsv =
    "Сохранить порядок резов пилы в CSV: лист, шаг, ось, место, от, до";
inline constexpr std::string_view kTipResponseCsv = "Сохранить все кривые в CSV";
inline constexpr std::string_view kTipResponseSvg = "Сохранить графики в SVG";
inline constexpr std::string_view kTipResponsePng = "Сохранить графики в PNG";
// The response tab's line, taken from the calculation on show.
inline constexpr std::string_view kLineFromCalculation = "Линия из расчёта: ";
// The settings file that is not used (standard error): the file, then why.
inline constexpr std::string_view kSettingsIgnored = "Torvanel: файл настроек «%1» не используется: %2";
inline constexpr std::string_view kSettingsNotAFile = "это не обычный файл";
inline constexpr std::string_view kSettingsTooLarge = "он больше %1 МБ";

// ---- the design window: its project menu and printing ------------------------------

// The menu bar of the design window.
inline constexpr std::string_view kMenuDesignProject = "Проект";
inline constexpr std::string_view kCmdOpenProject = "Открыть...";
inline constexpr std::string_view kCmdSaveProject = "Сохранить";
inline constexpr std::string_view kCmdSaveProjectAs = "Сохранить как...";
inline constexpr std::string_view kCmdPrintTab = "Печать...";
inline constexpr std::string_view kCmdCloseDesign = "Закрыть";
// A recent project: its number, then the file's name (the whole path in the tooltip).
inline constexpr std::string_view kRecentProject = "&%1 %2";
inline constexpr std::string_view kNoRecentProjects = "Недавних проектов нет";
// The caption: the project's name, the unsaved mark's place, the window's title.
inline constexpr std::string_view kUntitledProject = "Без имени";
inline constexpr std::string_view kProjectCaption = "%1[*] — %2";
// The file dialogs.
inline constexpr std::string_view kOpenProjectTitle = "Открыть проект";
inline constexpr std::string_view kSaveProjectTitle = "Сохранить проект";
inline constexpr std::string_view kProjectFilter = "Проекты Torvanel (*.torvanel)";
// Closing with changes not saved: the project's name.
inline constexpr std::string_view kAskSaveProject = "Проект «%1» изменён. Сохранить изменения?";
// A project opened with keys the program does not know: its name, then the note.
inline constexpr std::string_view kProjectOpenedWithNotes = "Проект «%1» открыт.\n%2";
// Printing the tab on show; the response tab without curves has nothing to print.
inline constexpr std::string_view kNothingToPrint =
    "Нечего печатать: на вкладке нет чертежа, раскроя или графиков.";

// ---- the sheet layout: pieces refused, the search's stop, the saw's cuts, grain -------

// The sheets tab: the saw's cuts listed under each sheet, and the grain rule with its
// per-part exception in the cut list.
inline constexpr std::string_view kSawCutsHeading = "Порядок резов";
inline constexpr std::string_view kGrainRule = "Учитывать направление волокон";
inline constexpr std::string_view kTipGrainRule =
    "Каждая деталь ложится длиной вдоль длины листа (вдоль волокон шпона), кроме отмеченных «Поворот»";
inline constexpr std::string_view kColumnTurn = "Поворот";
inline constexpr std::string_view kTipTurn = "Деталь можно положить поперёк волокон";
inline constexpr std::string_view kTipTurnNeedsGrain = "Без учёта волокон поворачиваются все детали";

// ---- the response: the line as drawn, the fill, the tuning, the amplifier -------------

// The line's kind: the check box that asks for the straight line.
inline constexpr std::string_view kStraightLine = "Прямая линия (без изгибов)";
// The tuning of the line as modelled and the target of the main window ("30,9", "35").
inline constexpr std::string_view kTuningReadout = "Настройка корпуса: %1 Гц (задано %2 Гц)";
// The button that searches the quarter-wave length for the target; why it is disabled.
inline constexpr std::string_view kMatchTuning = "Подогнать под %1 Гц";
inline constexpr std::string_view kTuningAlreadyMatched = "Настройка уже в пределах 0,5 % от заданной.";
inline constexpr std::string_view kTuningNotMatched =
    "Длина четверти волны для настройки %1 Гц с точностью 0,5 % не найдена; ближайшая: %2 мм, %3 Гц.";
// The amplifier's field: its power into the voice coil's resistance.
inline constexpr std::string_view kFieldAmp = "Усилитель, Вт";
// The fill: the group, its material choices and fields.
inline constexpr std::string_view kFillGroup = " Заполнение ";
inline constexpr std::string_view kFillPolyester = "полиэфирное волокно";
inline constexpr std::string_view kFillWool = "минеральная вата";
inline constexpr std::string_view kFillResistivity = "задано сопротивление";
inline constexpr std::string_view kFieldFillDensity = "Плотность, кг/м³";
inline constexpr std::string_view kFieldFillLength = "Длина от динамика, мм";
inline constexpr std::string_view kFieldFibreDiameter = "Диаметр волокна, мкм";
inline constexpr std::string_view kFieldFlowResistivity = "Сопротивление продуванию, Па·с/м²";
// The fill's relations outside the range of X = ρ₀f/σ they were fitted for.
inline constexpr std::string_view kFillBelowFitted =
    "Заполнение плотное: на низких частотах X = ρ₀f/σ меньше 0,01, где его формулы не проверены.";
inline constexpr std::string_view kFillAboveFitted =
    "Заполнение лёгкое: на высоких частотах X = ρ₀f/σ больше 1, где его формулы не проверены.";
// The note on the shaded part of the charts: %1 the plane-wave limit in Hz.
inline constexpr std::string_view kPlaneWaveLimit =
    "Выше %1 Гц в каналах возникают поперечные волны: расчёт приближённый.";

} // namespace torvanel::texts

namespace torvanel::texts::drivers {

// ---- the response tab's drivers and measured curves -------------------------------------

// The response tab's list of drivers and the user's own.
inline constexpr std::string_view kChooseDriver = "Выбрать динамик...";
inline constexpr std::string_view kSaveDriver = "Сохранить динамик";
inline constexpr std::string_view kChooseDriverHint =
    "Выбрать динамик из списка: его параметры заполнят поля, площадь диффузора — поле главного окна";
inline constexpr std::string_view kSaveDriverHint =
    "Сохранить параметры из полей и площадь диффузора главного окна как свой динамик списка";
inline constexpr std::string_view kRemoveDriverHint = "Удалить свой сохранённый динамик из списка";
inline constexpr std::string_view kPickerTitle = "Выбор динамика";
inline constexpr std::string_view kPickerFilter = "Найти:";
inline constexpr std::string_view kPickerFilterHint = "часть имени производителя или модели";
inline constexpr std::string_view kColumnVendor = "Производитель";
inline constexpr std::string_view kColumnModel = "Модель";
inline constexpr std::string_view kColumnFs = "Fs, Гц";
inline constexpr std::string_view kColumnQts = "Qts";
inline constexpr std::string_view kColumnVas = "Vas, л";
inline constexpr std::string_view kColumnSd = "Sd, см²";
inline constexpr std::string_view kColumnXmax = "Xmax, мм";
inline constexpr std::string_view kColumnPe = "Pe, Вт";
inline constexpr std::string_view kColumnDisagree = "Расхождения";
inline constexpr std::string_view kColumnSource = "Источник";
inline constexpr std::string_view kSourceBundled = "список";
inline constexpr std::string_view kSourceOwn = "свой";
// The mark of a datasheet whose figures disagree: the figures' names; the tooltip says how.
inline constexpr std::string_view kDisagreeMark = "⚠ %1";
inline constexpr std::string_view kDisagreeTip = "Данные не согласуются между собой: %1";
inline constexpr std::string_view kListProblems = "Прочитано не всё: %1";
inline constexpr std::string_view kRemoveDriver = "Удалить";
// %1 the driver's full name.
inline constexpr std::string_view kRemoveDriverQuestion =
    "Удалить свой динамик «%1»? Его файл в папке динамиков будет удалён.";
inline constexpr std::string_view kDriverChosen =
    "Динамик: %1. Размеров корзины, посадочного диаметра и монтажной глубины нет в данных: "
    "задайте их в главном окне.";
// The list's cone area with a fraction, entered in the main window in whole cm²: %1 the
// list's figure, %2 the whole number entered.
inline constexpr std::string_view kConeAreaRounded =
    "Sd %1 см² введено как %2 см²: главное окно берёт целые см².";
inline constexpr std::string_view kSaveDriverPrompt = "Имя динамика (производитель и модель):";
inline constexpr std::string_view kDriverNotSaved = "Динамик не сохранён: %1";
inline constexpr std::string_view kDriverNotRemoved = "Динамик не удалён: %1";
inline constexpr std::string_view kFieldDoesNotRead = "поле «%1» не читается";
inline constexpr std::string_view kNoConeArea = "площадь диффузора в главном окне не задана числом больше 0";

} // namespace torvanel::texts::drivers

namespace torvanel::texts::curves {

// Measured curves over the response tab's charts.
inline constexpr std::string_view kOverlay = "Наложить измерение...";
inline constexpr std::string_view kOverlayFilter =
    "Измерения (*.frd *.zma *.FRD *.ZMA);;Характеристика (*.frd *.FRD);;Импеданс (*.zma *.ZMA)";
inline constexpr std::string_view kOverlayNotRead = "Измерение не наложено: %1";
inline constexpr std::string_view kOverlayOnSpl = "%1 (на графике уровня)";
inline constexpr std::string_view kOverlayOnImpedance = "%1 (на графике импеданса)";
inline constexpr std::string_view kRemoveOverlay = "Убрать";
inline constexpr std::string_view kOverlayHint =
    "Наложить измеренную характеристику (.frd) или импеданс (.zma) на график";
inline constexpr std::string_view kRemoveOverlayHint = "Убрать измерение с графика";

} // namespace torvanel::texts::curves
