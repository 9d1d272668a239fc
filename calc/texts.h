#pragma once
// Every text the user sees, exactly as it is shown: the calculation's messages and
// cut list, the drawing's labels, and the command line of torvanel-cut. Texts in
// templates carry numbered places (%1, %2, ...) that texts::fill() puts values into.

#include "startup.h"
#include "version.h"

#include <initializer_list>
#include <string>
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

// A template with its places %1 ... %9 filled in order; a place with no value stays.
inline std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                out += *(values.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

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
inline constexpr std::string_view kScale = "Масштаб 1:%1";
inline constexpr std::string_view kSheetsTitle = "Раскрой листов";
// The layout's summary, for the tab and the exports.
inline constexpr std::string_view kSheetsUsed = "Листов: %1";
inline constexpr std::string_view kMaterialUsed = "Использовано материала: %1 %";
inline constexpr std::string_view kReusableOffcut = "Деловой остаток: %1 x %2 мм (лист %3)";
inline constexpr std::string_view kNoOffcut = "Делового остатка нет";
inline constexpr std::string_view kSheetPartTooLarge =
    "Деталь «%1» %2 x %3 мм не помещается на лист %4 x %5 мм";
inline constexpr std::string_view kSheetPartNotReal = "Деталь «%1» не может быть выпилена: %2 x %3 мм";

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

// The About window.
inline constexpr std::string_view kAboutCaption = " О программе";
inline constexpr std::string_view kAboutName = "Torvanel";
inline constexpr std::string_view kAboutVersion = "ver. 1.1";
inline constexpr std::string_view kAboutCopyright = "© 2026 Torvanel";
inline constexpr std::string_view kAboutOk = "OK";
inline constexpr std::string_view kAboutGoToSite = " Перейти на сайт "; // followed by the address

// The application: its name, the title of every message box, and the desktop entry's id.
inline constexpr std::string_view kAppName = "Torvanel";
inline constexpr std::string_view kDesktopFileName = "org.torvanel.Torvanel";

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
inline constexpr std::string_view kColumnPart = "Деталь";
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

// ---- writing files: what went wrong, in the program's language ----------------------

namespace files {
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
} // namespace files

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

// Why the model gives no curves.
inline constexpr std::string_view kResponseInputsOutside =
    "Нет характеристики: параметры динамика, усилителя или заполнения вне допустимых пределов.";
inline constexpr std::string_view kResponseNotFinite =
    "Нет характеристики: при этих данных модель не даёт конечных значений.";

// ---- drivers, measurements and project files ------------------------------------------

// Reading files from outside the program: the driver list, the user's drivers, measured
// curves and projects. The file's name is put before a reason as kInFile says.
namespace reading {
inline constexpr std::string_view kInFile = "«%1»: %2";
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
inline constexpr std::string_view kTypeWhole = "целое число";
inline constexpr std::string_view kTypeBoolean = "true или false";
inline constexpr std::string_view kTypeNull = "null";
} // namespace reading

// The driver list, the user's own drivers and driver files.
namespace drivers {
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
} // namespace drivers

// Measured curves (FRD, ZMA).
namespace curves {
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
} // namespace curves

// Project files.
namespace project {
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
} // namespace project

// ---- the program's start-up -----------------------------------------------------------

// The message of a copy started while another one runs; %1 is the program with its
// version (version::kProgram). The trailing blank belongs to it.
inline constexpr std::string_view kAlreadyRunning = "Программа \"%1\" уже загружена ! ";

} // namespace torvanel::texts

// ---- torvanel-cut -------------------------------------------------------------------

namespace torvanel::texts::cut {

inline constexpr std::string_view kProgram = "torvanel-cut: ";

// Each entry of the window as the command line names it: what it is, in Russian and
// in English, and what happens when it is left out.
struct EntryText {
    std::string_view what;     // "площадь диффузора, см²"
    std::string_view whatEn;   // "cone area of one driver, cm²"
    std::string_view absent;   // "490"
    std::string_view absentEn; // "490"
};

inline constexpr EntryText kCone{"площадь диффузора одного динамика, см²", "cone area of one driver, cm²",
                                 startup::kConeAreaText, startup::kConeAreaText};
inline constexpr EntryText kDrivers{"число динамиков", "number of drivers", startup::kDriversText,
                                    startup::kDriversText};
inline constexpr EntryText kBasket{"диаметр корзины, мм", "basket diameter, mm",
                                   "ошибка, параметр обязателен", "an error, it is required"};
inline constexpr EntryText kMountDia{"монтажный диаметр, мм", "mounting diameter, mm", "обязателен",
                                     "required"};
inline constexpr EntryText kMountDepth{"монтажная глубина, мм", "mounting depth, mm", "обязательна",
                                       "required"};
inline constexpr EntryText kFreq{"частота настройки, Гц", "tuning frequency, Hz", startup::kFrequencyText,
                                 startup::kFrequencyText};
inline constexpr EntryText kRatio{"отношение сечения порта к площади диффузоров",
                                  "ratio of port cross-section to cone area", startup::kRatioText,
                                  startup::kRatioText};
inline constexpr EntryText kPortArea{"сечение порта, см²", "port cross-section, cm²",
                                     "площадь диффузоров x отношение", "total cone area x ratio"};
inline constexpr EntryText kPortHeight{"высота порта, мм", "port height, mm",
                                       "большее из диаметра корзины и монтажного диаметра + 50",
                                       "the larger of basket and mounting diameter + 50"};
inline constexpr EntryText kPortWidth{"ширина порта, мм", "port width, mm", "из сечения и высоты порта",
                                      "from the cross-section and the height"};
inline constexpr EntryText kQuarterWave{"четверть длины волны, мм", "quarter wavelength, mm",
                                        "из частоты настройки", "from the tuning frequency"};
inline constexpr EntryText kWall{"толщина стенок, мм", "wall thickness, mm", startup::kWallText,
                                 startup::kWallText};
inline constexpr EntryText kMagnetGap{"зазор между магнитом и стенкой, мм", "gap between magnet and wall, mm",
                                      startup::kMagnetGapText, startup::kMagnetGapText};

// The driver's parameters of the response, with what happens when one is left out.
inline constexpr EntryText kFs{"резонансная частота динамика Fs, Гц", "driver resonance Fs, Hz",
                               "обязательна для характеристики", "required for the response"};
inline constexpr EntryText kQms{"механическая добротность Qms", "mechanical Q, Qms",
                                "обязательна для характеристики", "required for the response"};
inline constexpr EntryText kQes{"электрическая добротность Qes", "electrical Q, Qes",
                                "обязательна для характеристики", "required for the response"};
inline constexpr EntryText kVas{"эквивалентный объём Vas, л", "equivalent volume Vas, litres",
                                "обязателен для характеристики", "required for the response"};
inline constexpr EntryText kRe{"сопротивление катушки постоянному току Re, Ом",
                               "voice coil resistance Re, ohm", "обязательно для характеристики",
                               "required for the response"};
// Le, the voltage and the loss: when left out, their default (the help prints its number).
inline constexpr EntryText kLe{"индуктивность катушки Le, мГн", "voice coil inductance Le, mH", "", ""};
inline constexpr EntryText kXmax{"линейный ход диффузора Xmax (в одну сторону), мм",
                                 "linear excursion Xmax (one way), mm", "без предела по ходу",
                                 "no excursion limit"};
inline constexpr EntryText kPe{"номинальная мощность одного динамика Pe, Вт",
                               "rated power of one driver Pe, W", "без предела по мощности",
                               "no power limit"};
inline constexpr EntryText kVolts{"напряжение на динамиках, В (СКЗ)", "drive voltage, V RMS", "", ""};
inline constexpr EntryText kLoss{"затухание в линии, Нп/м", "loss of the line, Np/m", "", ""};

// What an option accepts, for usage errors and the help.
inline constexpr std::string_view kAcceptWhole = "целое число от %1 до %2";
inline constexpr std::string_view kAcceptPositive = "число больше 0 и не больше %1 (десятичная точка)";
inline constexpr std::string_view kAcceptRange = "число от %1 до %2 (десятичная точка)";
inline constexpr std::string_view kAcceptWholeEn = "a whole number from %1 to %2";
inline constexpr std::string_view kAcceptPositiveEn = "a number above 0 and at most %1 (decimal point)";
inline constexpr std::string_view kAcceptRangeEn = "a number from %1 to %2 (decimal point)";
inline constexpr std::string_view kAcceptLayout = "T1, T2, T3 или T4";
inline constexpr std::string_view kAcceptFormat = "table, csv или json";
inline constexpr std::string_view kAcceptCsvLocale = "ru или c";
inline constexpr std::string_view kAcceptSheet = "ШИРИНАxВЫСОТА в целых мм, каждая от 1 до %1, например %2";
inline constexpr std::string_view kAcceptKerf = "целое число мм от 0 до %1";
inline constexpr std::string_view kAcceptFileOrStdout = "непустое имя файла или «-» (стандартный вывод)";

// Usage errors (exit status 2).
inline constexpr std::string_view kBadValue = "%1: значение «%2» не принято; допустимо: %3";
inline constexpr std::string_view kUnknownOptionNearest = "неизвестный параметр %1; ближайший известный: %2";
inline constexpr std::string_view kUnexpectedArgument = "лишний аргумент «%1»";
inline constexpr std::string_view kNeedsValue = "параметру %1 нужно значение";
inline constexpr std::string_view kMissingEntry = "не задан параметр %1 (%2): он обязателен";
inline constexpr std::string_view kOneStdout =
    "в стандартный вывод («-») может идти только один файл: %1 и %2 заданы оба";
inline constexpr std::string_view kMissingDriver = "для %1 не заданы параметры динамика: %2";
inline constexpr std::string_view kTryHelp = "Справка: torvanel-cut --help";

// Notes on standard error: the calculation changed an entry.
inline constexpr std::string_view kNote = "примечание: ";
inline constexpr std::string_view kEntryChanged = "%1 (%2): задано %3, в расчёте %4";
inline constexpr std::string_view kPortHeightRaised =
    "Высота порта поднята до диаметра корзины: %1 мм; расчёт повторён";
inline constexpr std::string_view kPortHeightStillLow =
    "Высота порта %1 мм снова меньше диаметра корзины %2 мм; задайте высоту порта целым числом не меньше "
    "диаметра "
    "корзины";
inline constexpr std::string_view kNotCompleted = "Расчёт не завершён: размеры корпуса не получены";
inline constexpr std::string_view kStaleSheetRemoved = "удалён лист прошлого запуска: %1";

// Arithmetic faults, with the entry whose field was being left when it happened.
inline constexpr std::string_view kFaultAtEntry = "Ошибка вычисления (%1) в поле «%2», %3 %4";
inline constexpr std::string_view kFaultInCalculation = "Ошибка вычисления (%1) при расчёте корпуса";
inline constexpr std::string_view kFaultDivisionByZero = "деление на ноль";
inline constexpr std::string_view kFaultOverflow = "переполнение";
inline constexpr std::string_view kFaultInvalid = "недопустимая операция";
inline constexpr std::string_view kFaultIntegerOverflow = "размер вне 32-битного диапазона";
// A window message, then the field the window put the focus on.
inline constexpr std::string_view kMessageField = "поле: %1 (%2)";

// A sheet the packer does not take (the options keep it from happening; exit status 1).
inline constexpr std::string_view kBadSheet = "Лист %1 x %2 мм с пропилом %3 мм не может быть раскроен";

// The response: the line is taken from four fields as the calculation left them.
inline constexpr std::string_view kLineFieldUnread =
    "Характеристика не рассчитана: поле «%1» (%2) не читается как положительное число: «%3»";
inline constexpr std::string_view kPortLengthWhat = "длина порта, мм";
inline constexpr std::string_view kPortLengthName = "из --quarter-wave";
inline constexpr std::string_view kResponseOnly = "корпус не рассчитан; записана только характеристика";

// The report.
inline constexpr std::string_view kInputs = "Исходные данные:";
inline constexpr std::string_view kInputLine = "  %1 (%2): %3";
inline constexpr std::string_view kInputLayout = "  раскладка (--layout): T%1";
inline constexpr std::string_view kInputSheet = "  лист (--sheet, --kerf): %1 x %2 мм, пропил %3 мм";
inline constexpr std::string_view kInputNoGrain = "  волокна (--grain): не учитываются";
inline constexpr std::string_view kInputGrain =
    "  волокна (--grain): вдоль первой стороны листа у всех деталей";
inline constexpr std::string_view kInputGrainTurnable =
    "  волокна (--grain): вдоль первой стороны листа, кроме поворачиваемых (--turnable): %1";
inline constexpr std::string_view kBox = "Корпус: высота %1 мм, ширина %2 мм, глубина %3 мм";
inline constexpr std::string_view kPort =
    "Порт: четверть волны %1 мм, сечение %2 см², высота %3 мм, ширина %4 мм, длина %5 мм";
inline constexpr std::string_view kKnee = "Длина колена: %1 мм";
inline constexpr std::string_view kColumnSizes = "  Размер 1  Размер 2  Кол-во (мм)";
inline constexpr std::string_view kSheets =
    "Лист %1 x %2 мм, пропил %3 мм: листов %4, использовано материала %5 %";
// A piece the sheets refuse, in the report.
inline constexpr std::string_view kSheetsLine = "Раскрой: %1";

// The response chart.
inline constexpr std::string_view kChartTitle = "Расчётная характеристика лабиринта";
inline constexpr std::string_view kChartSpl = "Звуковое давление, дБ (1 м)";
inline constexpr std::string_view kChartImpedance = "Модуль импеданса, Ом";
inline constexpr std::string_view kChartLegendSpl = "Звуковое давление, %1 В";
inline constexpr std::string_view kChartLegendImpedance = "Модуль импеданса";
inline constexpr std::string_view kNoteLine = "Примечание: %1";

// ---- torvanel-cut: outputs, exit status ----------------------------------------------

// Standard output as a write error names it.
inline constexpr std::string_view kStandardOutput = "стандартный вывод";
// Two outputs naming one file (exit status 2): the two options, then the file.
inline constexpr std::string_view kSameFile = "%1 и %2 указывают на один и тот же файл «%3»";
// The grain: the parts that may turn, named as in the cut list.
inline constexpr std::string_view kAcceptTurnable =
    "имена деталей через запятую, как в списке деталей: «№ 3,№ 5»";
inline constexpr std::string_view kTurnableWithoutGrain =
    "--turnable задан без --grain: без волокон поворачиваются все детали";
inline constexpr std::string_view kUnknownParts = "--turnable: в списке деталей нет «%1»; детали: %2";
inline constexpr std::string_view kAcceptDxfPrefix =
    "начало имён файлов (ПРЕФИКС-1.dxf, ПРЕФИКС-2.dxf ...) или папка с «/» на конце (ПАПКА/sheet-1.dxf ...); "
    "«-» не годится: листов может быть несколько, а стандартный вывод один (все листы в одном файле: --dxf)";
inline constexpr std::string_view kAcceptSheetsPrefix =
    "начало имён файлов (ПРЕФИКС-1.svg, ПРЕФИКС-2.svg ...) или папка с «/» на конце (ПАПКА/sheet-1.svg ...); "
    "«-» не годится: листов может быть несколько, а стандартный вывод один";
// A response the model could not compute (exit status 1; the other outputs are written):
// the curve, then the frequency.
inline constexpr std::string_view kCurveNotFinite =
    "Характеристика не рассчитана: %1 на частоте %2 Гц не получается конечным числом при этих параметрах "
    "динамика и линии";
inline constexpr std::string_view kCurveSpl = "звуковое давление (spl_db)";
inline constexpr std::string_view kCurveSplCone = "звуковое давление диффузора (spl_cone_db)";
inline constexpr std::string_view kCurveSplMouth = "звуковое давление устья (spl_mouth_db)";
inline constexpr std::string_view kCurveImpedance = "модуль импеданса (z_ohm)";
inline constexpr std::string_view kCurvePhase = "фаза импеданса (z_phase_deg)";
inline constexpr std::string_view kCurveExcursion = "смещение диффузора (excursion_mm)";
inline constexpr std::string_view kCurveVelocity = "скорость воздуха в устье (velocity_m_s)";
inline constexpr std::string_view kCurveSplMax = "наибольшее звуковое давление (spl_max_db)";
inline constexpr std::string_view kCurveGroupDelay = "групповая задержка (group_delay_ms)";
inline constexpr std::string_view kChartNotDrawn =
    "Характеристика не рассчитана: её значения не укладываются в масштаб графика";
inline constexpr std::string_view kResponseNotComputed =
    "Характеристика не рассчитана: модель не принимает эти параметры динамика и линии";

// ---- torvanel-cut: the response's line, fill and tuning --------------------------------

// The amplifier's and the fill's options, as the driver's: what each is, and what happens
// when it is left out (empty: its default number).
inline constexpr EntryText kAmp{"мощность усилителя на сопротивлении Re, Вт", "amplifier power into Re, W",
                                "без предела усилителя", "no amplifier limit"};
inline constexpr EntryText kFillDensity{"плотность заполнения, кг/м³ (0 - без заполнения)",
                                        "fill density, kg/m³ (0: no fill)", "", ""};
inline constexpr EntryText kFillLength{"длина заполнения от динамика, мм",
                                       "filled length from the driver, mm", "вся линия", "the whole line"};
inline constexpr EntryText kFibreDiameter{"диаметр волокна ваты, мкм", "fibre diameter of the wool, µm", "",
                                          ""};
inline constexpr EntryText kFlowResistivity{"сопротивление продуванию, Па·с/м² (для --fill resistivity)",
                                            "flow resistivity, Pa·s/m² (for --fill resistivity)",
                                            "обязательно при --fill resistivity",
                                            "required with --fill resistivity"};
inline constexpr std::string_view kAcceptLine = "drawn или straight";
inline constexpr std::string_view kAcceptFill = "polyester, wool или resistivity";
// A given flow resistivity without its value (exit status 2).
inline constexpr std::string_view kMissingFlowResistivity =
    "--fill resistivity с плотностью больше 0: не задан параметр --flow-resistivity";
// The report's figures of the line: its length, acoustic length, tuning and the tuning entered.
inline constexpr std::string_view kLineFigures =
    "Линия: длина %1 мм, акустическая длина %2 мм, настройка %3 Гц (задано %4 Гц)";
inline constexpr std::string_view kNoTuning = "нет";
// --match-tuning: the quarter-wave length found, its tuning and the target; or the best
// one when none is within the tolerance (exit status 1).
inline constexpr std::string_view kTuningMatched =
    "--match-tuning: четверть длины волны %1 мм, настройка %2 Гц (задано %3 Гц)";
inline constexpr std::string_view kTuningMissed =
    "--match-tuning: настройка %1 Гц с точностью 0,5 % не получена; взята ближайшая: четверть длины волны "
    "%2 мм, %3 Гц";
// No tuning to match: a fill or the line's loss damps its resonance away; without either
// the line as modelled has no resonance the search could move to the target.
inline constexpr std::string_view kNothingToMatchFill =
    "--match-tuning: у линии нет настройки (заполнение гасит её резонанс); корпус рассчитан для заданных "
    "данных";
inline constexpr std::string_view kNothingToMatchLoss =
    "--match-tuning: у линии нет настройки (потери линии, --loss, гасят её резонанс); корпус рассчитан для "
    "заданных данных";
inline constexpr std::string_view kNothingToMatch =
    "--match-tuning: у линии нет настройки, которую можно подогнать; корпус рассчитан для заданных данных";
inline constexpr std::string_view kHelpLine =
    "\n"
    "Линия и заполнение (для отчёта и характеристики):\n"
    "  --line drawn|straight  линия как на чертеже, со всеми изгибами, или прямая длины порта\n"
    "                      (без параметра: drawn)\n"
    "  --fill polyester|wool|resistivity  заполнение: полиэфирное волокно, минеральная вата или\n"
    "                      заданное сопротивление продуванию (без параметра: polyester)\n"
    "  --match-tuning      подобрать четверть длины волны так, чтобы линия была настроена на частоту\n"
    "                      настройки с точностью 0,5 %; всё выводится для этого корпуса\n";
inline constexpr std::string_view kHelpLineEn =
    "\n"
    "Line and fill (for the report and the response):\n"
    "  --line drawn|straight  the line as drawn, with all its turns, or a straight one of the port's\n"
    "                      length (left out: drawn)\n"
    "  --fill polyester|wool|resistivity  the fill: polyester fibre, mineral wool or a given flow\n"
    "                      resistivity (left out: polyester)\n"
    "  --match-tuning      find the quarter wavelength for which the line tunes at the tuning\n"
    "                      frequency within 0.5 %; everything is written for that box\n";

// ---- torvanel-cut: drivers and projects ------------------------------------------------

// A driver from the list or a file: what the options take, and what went wrong (exit status 2).
inline constexpr std::string_view kAcceptDriverName = "имя динамика из списка: «ПРОИЗВОДИТЕЛЬ МОДЕЛЬ»";
inline constexpr std::string_view kAcceptFile = "непустое имя файла";
inline constexpr std::string_view kTwoDrivers =
    "--driver и --driver-file заданы оба: динамик может быть один";
inline constexpr std::string_view kDriverFileUnread = "--driver-file: файл динамика «%1» не прочитан:";
inline constexpr std::string_view kProblemLine = "\n  %1";
// A value of a project that its option does not take: the file, then the option's message.
inline constexpr std::string_view kProjectEntry = "проект «%1»: %2";
// A figure of the driver its option does not take: the driver, then the option's message.
inline constexpr std::string_view kDriverFigure = "динамик «%1»: %2";

// --help: every option with its default; Russian, and English under an English locale.
inline constexpr std::string_view kHelpHead =
    "Использование: torvanel-cut [параметры]\n"
    "Рассчитывает корпус-лабиринт (четвертьволновой резонатор) и его детали так же, как окно Torvanel.\n"
    "\n"
    "Данные (поля окна; в скобках - что берётся, если параметр не задан):\n";
inline constexpr std::string_view kHelpHeadEn =
    "Usage: torvanel-cut [options]\n"
    "Computes a quarter-wave labyrinth box and its cut list as the Torvanel window does.\n"
    "\n"
    "Entries (fields of the window; in brackets what is taken when the option is left out):\n";
inline constexpr std::string_view kHelpEntry = "  --%1 %2\n      %3; %4 (без параметра: %5)\n";
// The rest of the options; %1 the largest sheet side, %2 the largest kerf, mm; %3 the
// default sheet (2440x1220), %4 the default kerf, mm.
inline constexpr std::string_view kHelpEntryEn = "  --%1 %2\n      %3; %4 (left out: %5)\n";
inline constexpr std::string_view kHelpRest =
    "  --layout T1|T2|T3|T4  раскладка лабиринта (без параметра: T1)\n"
    "\n"
    "Вывод:\n"
    "  --format table|csv|json  формат отчёта в стандартный вывод (без параметра: table)\n"
    "  --csv-locale ru|c   CSV для русской таблицы: UTF-8 с BOM, «;» и десятичная запятая;\n"
    "                      c - запятые и десятичная точка (без параметра: c)\n"
    "  --svg FILE|-        разрез лабиринта в масштабе; «-» - в стандартный вывод вместо отчёта\n"
    "  --sheet WxH         лист фанеры, мм, каждая сторона от 1 до %1 (без параметра: %3)\n"
    "  --kerf MM           пропил между деталями, мм, от 0 до %2 (без параметра: %4)\n"
    "  --sheets-svg PREFIX чертёж каждого листа: PREFIX-1.svg, PREFIX-2.svg ...; PREFIX с «/» на конце -\n"
    "                      папка: PREFIX/sheet-1.svg ...; «-» не годится (листов может быть несколько).\n"
    "                      Листы прошлых запусков сверх нового числа листов удаляются\n"
    "  --dxf FILE|-        все листы рядом, слева направо, в одном DXF (R12, мм) для станка с ЧПУ:\n"
    "                      слои SHEET, CUT (детали), CUT_INSIDE (вырезы), LABEL, CUTS (резы пилы)\n"
    "  --dxf-sheets PREFIX DXF каждого листа: PREFIX-1.dxf ...; PREFIX с «/» на конце - папка:\n"
    "                      PREFIX/sheet-1.dxf ...; «-» не годится; лишние листы прошлых запусков удаляются\n"
    "  --driver \"MAKER MODEL\"  динамик из списка программы (и своих динамиков пользователя): его\n"
    "                      параметры - fs, qms, qes, vas, re, le, xmax, pe и площадь диффузора (--cone);\n"
    "                      заданные рядом параметры важнее. Регистр букв не важен; неизвестное или\n"
    "                      неоднозначное имя - ошибка в параметрах с ближайшими именами\n"
    "  --driver-file FILE  то же из файла одного динамика (JSON, как в списке)\n"
    "  --project FILE      данные из файла проекта (.torvanel): поля окна, раскладка, динамик, линия,\n"
    "                      заполнение, лист, пропил, волокна; заданные рядом параметры важнее.\n"
    "                      Файл, который не читается, - ошибка в параметрах (код 2), все причины названы\n"
    "  --save-project FILE|-  записать проект с этими данными (его открывают окно и --project)\n"
    "  --grain             волокна шпона: каждая деталь ложится первой стороной вдоль ширины листа\n"
    "                      (без параметра: детали поворачиваются свободно); детали, которые так не\n"
    "                      помещаются, названы\n"
    "  --turnable LIST     с --grain: детали, которым можно поворачиваться, через запятую, как в списке\n"
    "                      деталей: \"№ 3,№ 5\"\n"
    "  --placements-csv FILE|-  положение каждой детали на её листе, CSV\n"
    "  --cuts-csv FILE|-   порядок резов пилы, CSV: sheet,step,axis,at_mm,from_mm,to_mm (лист, номер\n"
    "                      реза на листе, ось x или y, место реза и его начало и конец, мм)\n"
    "  --response FILE|-   расчётная характеристика, CSV: строка на каждую из 136 частот от 10 Гц\n"
    "  --response-svg FILE|-  график звукового давления и модуля импеданса, SVG\n"
    "  --help              эта справка\n";
inline constexpr std::string_view kHelpDriverHead =
    "\n"
    "Параметры динамика и усилителя для --response и --response-svg, заполнения - для отчёта и\n"
    "характеристики (в скобках - что берётся, если не задан):\n";
inline constexpr std::string_view kHelpFoot =
    "\n"
    "Линия берётся из полей окна после расчёта: площадь диффузора, число динамиков, сечение и длина\n"
    "порта; характеристика считается и тогда, когда корпус не получен (код выхода 1, записана\n"
    "только она), если эти поля читаются как положительные числа.\n"
    "\n"
    "Числа пишутся десятичными цифрами с десятичной точкой, как их читают поля окна (без 0x, inf,\n"
    "nan); слова (T1, json, ru) - в любом регистре; --имя=значение тоже годится. Всё, что взято в\n"
    "расчёт, печатается в отчёте; если расчёт сам изменил значение (поднял высоту порта, увеличил\n"
    "сечение), примечание в стандартном потоке ошибок называет параметр, заданное и взятое значения.\n"
    "Два вывода не могут указывать на один файл. Все файлы и стандартный вывод пишутся как одно\n"
    "целое: если что-то не записано, ни один файл не заменён.\n"
    "\n"
    "Код выхода: 0 - записано всё, что задано; 1 - что-то из заданного не получено, а всё остальное\n"
    "записано: корпус не рассчитан, деталь не выпиливается или не помещается на лист (раскрой\n"
    "неполон, деталь названа), характеристика не рассчитана, настройка --match-tuning не достигнута\n"
    "(всё записано для ближайшего корпуса); или вывод не записан (тогда не записано ничего); причина -\n"
    "в стандартном потоке ошибок; 2 - ошибка в параметрах.\n";
inline constexpr std::string_view kHelpRestEn =
    "  --layout T1|T2|T3|T4  labyrinth layout (left out: T1)\n"
    "\n"
    "Output:\n"
    "  --format table|csv|json  report on standard output (left out: table)\n"
    "  --csv-locale ru|c   CSV for a Russian spreadsheet: UTF-8 with BOM, ';' and the decimal comma;\n"
    "                      c: commas and the decimal point (left out: c)\n"
    "  --svg FILE|-        section of the labyrinth to scale; '-' for standard output instead of the report\n"
    "  --sheet WxH         plywood sheet in mm, each side 1 to %1 (left out: %3)\n"
    "  --kerf MM           saw cut between parts in mm, 0 to %2 (left out: %4)\n"
    "  --sheets-svg PREFIX one drawing per sheet: PREFIX-1.svg, PREFIX-2.svg ...; a PREFIX ending in '/'\n"
    "                      is a folder: PREFIX/sheet-1.svg ...; '-' is refused (there may be several\n"
    "                      sheets). Sheets of earlier runs beyond the new sheet count are removed\n"
    "  --dxf FILE|-        all sheets side by side, left to right, in one DXF (R12, mm) for a CNC router:\n"
    "                      layers SHEET, CUT (parts), CUT_INSIDE (cut-outs), LABEL, CUTS (saw cuts)\n"
    "  --dxf-sheets PREFIX one DXF per sheet: PREFIX-1.dxf ...; a PREFIX ending in '/' is a folder:\n"
    "                      PREFIX/sheet-1.dxf ...; '-' is refused; sheets of earlier runs beyond are "
    "removed\n"
    "  --driver \"MAKER MODEL\"  a driver of the program's list (and the user's own): its fs, qms, qes,\n"
    "                      vas, re, le, xmax, pe and cone area (--cone); options given beside it win.\n"
    "                      Letter case aside; an unknown or ambiguous name is a usage error naming the\n"
    "                      nearest names\n"
    "  --driver-file FILE  the same from a file of one driver (JSON, as in the list)\n"
    "  --project FILE      the design from a project file (.torvanel): the window's fields, layout,\n"
    "                      driver, line, fill, sheet, kerf, grain; options given beside it win. A file\n"
    "                      that does not read is a usage error (status 2), every problem named\n"
    "  --save-project FILE|-  write a project of these data (the window and --project open it)\n"
    "  --grain             the veneer's grain: every part keeps its first size along the sheet's width\n"
    "                      (left out: parts turn freely); parts that do not fit so are named\n"
    "  --turnable LIST     with --grain: the parts allowed to turn, comma-separated, named as in the cut\n"
    "                      list: \"№ 3,№ 5\"\n"
    "  --placements-csv FILE|-  where each part lies on its sheet, CSV\n"
    "  --cuts-csv FILE|-   the saw's cuts in order, CSV: sheet,step,axis,at_mm,from_mm,to_mm (the sheet,\n"
    "                      the cut's number on it, axis x or y, where it runs and its ends, mm)\n"
    "  --response FILE|-   predicted response, CSV: one row for each of 136 frequencies from 10 Hz\n"
    "  --response-svg FILE|-  chart of the sound pressure level and the impedance magnitude, SVG\n"
    "  --help              this text\n";
inline constexpr std::string_view kHelpDriverHeadEn =
    "\n"
    "Driver and amplifier parameters for --response and --response-svg, the fill's for the report and\n"
    "the response (in brackets what is taken when left out):\n";
inline constexpr std::string_view kHelpFootEn =
    "\n"
    "The line is taken from the window's fields after the calculation: cone area, number of drivers,\n"
    "port cross-section and port length; the response is computed even when no box results (exit\n"
    "status 1, only the response is written), as long as these fields read as positive numbers.\n"
    "\n"
    "Numbers are decimal digits with the decimal point, as the window's fields read them (no 0x, inf,\n"
    "nan); words (T1, json, ru) in any case; --name=value works too. Every value the calculation used\n"
    "is printed in the report; where the calculation itself changed an entry (raised the port height,\n"
    "the cross-section) a note on standard error names the option, the value given and the value used.\n"
    "No two outputs may name one file. All files and standard output are written as one: if anything\n"
    "cannot be written, no file is replaced.\n"
    "\n"
    "Exit status: 0 everything asked for was written; 1 something asked for could not be made and\n"
    "everything else was written: no box, a part that cannot be cut or does not fit the sheet (the\n"
    "sheets are incomplete, the part is named), a response that cannot be computed, a tuning\n"
    "--match-tuning could not reach (everything is written for the nearest box); or an output could\n"
    "not be written (then nothing is); the reason is on standard error; 2 usage error.\n";

} // namespace torvanel::texts::cut
