/*
 * Supplies the fixed wording of a command-line tool as compile-time constants, so nothing here
 * runs or changes at run time. An EntryText describes one option in two languages, and its parts
 * fit into the message and help templates, whose %1 to %5 marks stand for option names, figures or
 * other texts of this header. Fragments are built to be joined: prefixes end in a blank and help
 * sections carry their own line breaks. The numbers of the marks are a contract with the code that
 * fills them, so renumbering one needs the same change there. The Russian and English variants of
 * a help text use the same marks.
 */
#pragma once
// torvanel-cut's texts: its entries and options, usage errors, notes, the report, the
// response chart and --help, in Russian and English. The texts of the layers below come
// with it.

#include "texts/acoustics_texts.h"
#include "texts/project_texts.h"
#include "texts/startup_texts.h"

#include <string_view>

namespace torvanel::texts::cut {

// Ends in a blank so that a message can follow directly; without it the first word of the message
// would stick to the colon.
inline constexpr std::string_view kProgram = "torvanel-cut: ";

// Each entry of the window as the command line names it: what it is, in Russian and
// in English, and what happens when it is left out.
struct EntryText {
    // Holds the quantity and its unit without a final stop, because it is set inside a longer
    // sentence or brackets, as in kMissingEntry.
    std::string_view what;     // "площадь диффузора, см²"
    std::string_view whatEn;   // "cone area of one driver, cm²"
    // Completes the bracketed "left out" phrase of kHelpEntry, so it may be a number or a few
    // words. It is empty where the default is a figure that the help prints itself.
    std::string_view absent;   // "490"
    // Repeats the Russian field when that is a bare number, which needs no translation; a phrase
    // needs its own English wording.
    std::string_view absentEn; // "490"
};

// The default is the start-up constant itself, given for both languages, so a new start value
// reaches the help without an edit here. The area is that of one driver; the total used by
// kPortArea also needs the number of drivers.
inline constexpr EntryText kCone{"площадь диффузора одного динамика, см²", "cone area of one driver, cm²",
                                 startup::kConeAreaText, startup::kConeAreaText};
inline constexpr EntryText kDrivers{"число динамиков", "number of drivers", startup::kDriversText,
                                    startup::kDriversText};
// The Russian wording agrees in gender with the quantity: masculine here, feminine for the
// mounting depth, neuter for the coil resistance. A changed noun in the first field therefore
// needs its ending checked in the third.
inline constexpr EntryText kBasket{"диаметр корзины, мм", "basket diameter, mm",
                                   "ошибка, параметр обязателен", "an error, it is required"};
inline constexpr EntryText kMountDia{"монтажный диаметр, мм", "mounting diameter, mm", "обязателен",
                                     "required"};
inline constexpr EntryText kMountDepth{"монтажная глубина, мм", "mounting depth, mm", "обязательна",
                                       "required"};
inline constexpr EntryText kFreq{"частота настройки, Гц", "tuning frequency, Hz", startup::kFrequencyText,
                                 startup::kFrequencyText};
// A plain factor without a unit. It matters only through the cross-section's default, so it has no
// influence on that default once a cross-section is entered directly.
inline constexpr EntryText kRatio{"отношение сечения порта к площади диффузоров",
                                  "ratio of port cross-section to cone area", startup::kRatioText,
                                  startup::kRatioText};
// The default is a formula in words, since it depends on other entries. With 490 cm² per cone, two
// drivers and a ratio of 1.2 it comes to 490 x 2 x 1.2 = 1176 cm².
inline constexpr EntryText kPortArea{"сечение порта, см²", "port cross-section, cm²",
                                     "площадь диффузоров x отношение", "total cone area x ratio"};
// The allowance of 50 mm is written out as digits in both languages, so a change of that figure in
// the calculation has to be repeated in the two strings.
inline constexpr EntryText kPortHeight{"высота порта, мм", "port height, mm",
                                       "большее из диаметра корзины и монтажного диаметра + 50",
                                       "the larger of basket and mounting diameter + 50"};
// The cross-section is in cm² and the height in mm, so the division needs a factor of 100: 490 cm²
// is 49000 mm², and at a height of 350 mm that gives a width of 140 mm.
inline constexpr EntryText kPortWidth{"ширина порта, мм", "port width, mm", "из сечения и высоты порта",
                                      "from the cross-section and the height"};
// A quarter wavelength is the speed of sound divided by four times the frequency: with about 343
// m/s, 40 Hz gives roughly 2144 mm. A lower tuning frequency therefore means a longer line.
inline constexpr EntryText kQuarterWave{"четверть длины волны, мм", "quarter wavelength, mm",
                                        "из частоты настройки", "from the tuning frequency"};
inline constexpr EntryText kWall{"толщина стенок, мм", "wall thickness, mm", startup::kWallText,
                                 startup::kWallText};
inline constexpr EntryText kMagnetGap{"зазор между магнитом и стенкой, мм", "gap between magnet and wall, mm",
                                      startup::kMagnetGapText, startup::kMagnetGapText};

// The driver's parameters of the response, with what happens when one is left out.
inline constexpr EntryText kFs{"резонансная частота динамика Fs, Гц", "driver resonance Fs, Hz",
                               "обязательна для характеристики", "required for the response"};
// The response's driver figures marked as required have no default number, in contrast to the
// window's entries such as the cone area. The text names the response because only that output
// depends on them being given.
inline constexpr EntryText kQms{"механическая добротность Qms", "mechanical Q, Qms",
                                "обязательна для характеристики", "required for the response"};
inline constexpr EntryText kQes{"электрическая добротность Qes", "electrical Q, Qes",
                                "обязательна для характеристики", "required for the response"};
inline constexpr EntryText kVas{"эквивалентный объём Vas, л", "equivalent volume Vas, litres",
                                "обязателен для характеристики", "required for the response"};
// This is the direct-current resistance, which is lower than a driver's nominal impedance; the
// amplifier's power in kAmp is stated into this same resistance.
inline constexpr EntryText kRe{"сопротивление катушки постоянному току Re, Ом",
                               "voice coil resistance Re, ohm", "обязательно для характеристики",
                               "required for the response"};
// Le, the voltage and the loss: when left out, their default (the help prints its number).
inline constexpr EntryText kLe{"индуктивность катушки Le, мГн", "voice coil inductance Le, mH", "", ""};
// One way means from the rest position to one side. A peak-to-peak figure of 12 mm is therefore
// entered as 6. Leaving the option out removes the limit, which is not the same as a limit of
// zero.
inline constexpr EntryText kXmax{"линейный ход диффузора Xmax (в одну сторону), мм",
                                 "linear excursion Xmax (one way), mm", "без предела по ходу",
                                 "no excursion limit"};
// The rating is for one driver and not for the group. As with Xmax, leaving it out means no limit
// and not a default value.
inline constexpr EntryText kPe{"номинальная мощность одного динамика Pe, Вт",
                               "rated power of one driver Pe, W", "без предела по мощности",
                               "no power limit"};
// Both last fields are empty because the default is a number that the help supplies. The value is
// RMS: 2.83 V across 8 ohm is 2.83 x 2.83 / 8, about 1 W.
inline constexpr EntryText kVolts{"напряжение на динамиках, В (СКЗ)", "drive voltage, V RMS", "", ""};
// Nepers count amplitude on the natural logarithm. A loss of 0.1 Np/m over 2 m is 0.2 Np, which
// leaves e^-0.2, about 82 % of the amplitude, or about 1.7 dB less.
inline constexpr EntryText kLoss{"затухание в линии, Нп/м", "loss of the line, Np/m", "", ""};

// What an option accepts, for usage errors and the help.
inline constexpr std::string_view kAcceptWhole = "целое число от %1 до %2";
// Zero is excluded and the upper limit is included, so a single mark is enough. An option for
// which zero is meaningful needs kAcceptRange, which includes both ends.
inline constexpr std::string_view kAcceptPositive = "число больше 0 и не больше %1 (десятичная точка)";
inline constexpr std::string_view kAcceptRange = "число от %1 до %2 (десятичная точка)";
// The three English forms keep the marks of their Russian counterparts, so the same limits in the
// same order fill either language.
inline constexpr std::string_view kAcceptWholeEn = "a whole number from %1 to %2";
inline constexpr std::string_view kAcceptPositiveEn = "a number above 0 and at most %1 (decimal point)";
inline constexpr std::string_view kAcceptRangeEn = "a number from %1 to %2 (decimal point)";
// Names the set of values and not the spelling: by the help's own statement, words are taken in
// any letter case. The help lists the same four layouts, so a new one has to be added in both
// places.
inline constexpr std::string_view kAcceptLayout = "T1, T2, T3 или T4";
inline constexpr std::string_view kAcceptFormat = "table, csv или json";
inline constexpr std::string_view kAcceptCsvLocale = "ru или c";
// The second mark takes a sample of the expected form, such as 2440x1220, because the two sides
// have to be given as one value. Each side starts from 1, as a sheet with a zero side has no area.
inline constexpr std::string_view kAcceptSheet = "ШИРИНАxВЫСОТА в целых мм, каждая от 1 до %1, например %2";
// Zero is accepted here, unlike for a sheet's side: a saw cut of no width simply leaves the parts
// edge to edge.
inline constexpr std::string_view kAcceptKerf = "целое число мм от 0 до %1";
// Belongs to outputs, where a dash selects standard output. Inputs use kAcceptFile, which offers
// no dash.
inline constexpr std::string_view kAcceptFileOrStdout = "непустое имя файла или «-» (стандартный вывод)";

// Usage errors (exit status 2).
inline constexpr std::string_view kBadValue = "%1: значение «%2» не принято; допустимо: %3";
// Offers the closest known option so that a typing slip can be corrected without opening the help;
// both marks take option names.
inline constexpr std::string_view kUnknownOptionNearest = "неизвестный параметр %1; ближайший известный: %2";
inline constexpr std::string_view kUnexpectedArgument = "лишний аргумент «%1»";
inline constexpr std::string_view kNeedsValue = "параметру %1 нужно значение";
// The closing pronoun refers to the Russian word for option and not to the quantity in brackets,
// so the sentence stays grammatical whatever text fills the second mark.
inline constexpr std::string_view kMissingEntry = "не задан параметр %1 (%2): он обязателен";
// Two documents sent to one stream would run together into something neither reader could parse,
// so the message names both options and leaves the choice to the user.
inline constexpr std::string_view kOneStdout =
    "в стандартный вывод («-») может идти только один файл: %1 и %2 заданы оба";
// The first mark is what asked for the driver's figures, the second what is lacking. The plural
// wording lets one message list several options, so the user need not find them one run at a time.
inline constexpr std::string_view kMissingDriver = "для %1 не заданы параметры динамика: %2";
inline constexpr std::string_view kTryHelp = "Справка: torvanel-cut --help";

// Notes on standard error: the calculation changed an entry.
inline constexpr std::string_view kNote = "примечание: ";
// Shows the given value beside the one used, because the results belong to the second. For an
// entry of 300 raised to 320 the note ends with both figures, in that order.
inline constexpr std::string_view kEntryChanged = "%1 (%2): задано %3, в расчёте %4";
inline constexpr std::string_view kPortHeightRaised =
    "Высота порта поднята до диаметра корзины: %1 мм; расчёт повторён";
// Asks for a whole number because a fractional basket diameter can stay just above a whole height:
// 300 is still less than 300.5, while 301 is enough.
inline constexpr std::string_view kPortHeightStillLow =
    "Высота порта %1 мм снова меньше диаметра корзины %2 мм; задайте высоту порта целым числом не меньше "
    "диаметра "
    "корзины";
inline constexpr std::string_view kNotCompleted = "Расчёт не завершён: размеры корпуса не получены";
// Reports a file that was deleted, not written. A run that needs three sheets after one that
// needed five would otherwise leave sheets 4 and 5 lying beside the new set.
inline constexpr std::string_view kStaleSheetRemoved = "удалён лист прошлого запуска: %1";

// Arithmetic faults, with the entry whose field was being left when it happened.
inline constexpr std::string_view kFaultAtEntry = "Ошибка вычисления (%1) в поле «%2», %3 %4";
// The variant without a field, for a fault in the box calculation itself. Its only mark takes one
// of the four fault names below.
inline constexpr std::string_view kFaultInCalculation = "Ошибка вычисления (%1) при расчёте корпуса";
// The four names correspond, in order, to the English fault texts of calc_texts.h. They start in
// lower case and have no final stop because they stand inside the brackets of the two messages
// above.
inline constexpr std::string_view kFaultDivisionByZero = "деление на ноль";
inline constexpr std::string_view kFaultOverflow = "переполнение";
inline constexpr std::string_view kFaultInvalid = "недопустимая операция";
// Says what overflowed in terms a user can act on. A signed 32-bit number ends at 2147483647, so a
// size beyond that cannot be held.
inline constexpr std::string_view kFaultIntegerOverflow = "размер вне 32-битного диапазона";
// A window message, then the field the window put the focus on.
inline constexpr std::string_view kMessageField = "поле: %1 (%2)";

// A sheet the packer does not take (the options keep it from happening; exit status 1).
inline constexpr std::string_view kBadSheet = "Лист %1 x %2 мм с пропилом %3 мм не может быть раскроен";

// The response: the line is taken from four fields as the calculation left them.
inline constexpr std::string_view kLineFieldUnread =
    "Характеристика не рассчитана: поле «%1» (%2) не читается как положительное число: «%3»";
// Port length is not among the entries above, so it needs a description of its own for messages
// that name a field.
inline constexpr std::string_view kPortLengthWhat = "длина порта, мм";
// Stands where other fields show their option. There is no option for the port length, so the text
// points to the one it is derived from, which is what the user can change.
inline constexpr std::string_view kPortLengthName = "из --quarter-wave";
// Explains an output that would otherwise look complete: the response needs only the line's
// fields, so it can exist without a box. The help gives exit status 1 for this case.
inline constexpr std::string_view kResponseOnly = "корпус не рассчитан; записана только характеристика";

// The report.
inline constexpr std::string_view kInputs = "Исходные данные:";
inline constexpr std::string_view kInputLine = "  %1 (%2): %3";
// The letter T is part of the text, so the mark takes the bare number: 2 gives T2, while passing
// T2 would print TT2.
inline constexpr std::string_view kInputLayout = "  раскладка (--layout): T%1";
inline constexpr std::string_view kInputSheet = "  лист (--sheet, --kerf): %1 x %2 мм, пропил %3 мм";
// Three texts cover the grain: ignored, binding for the whole cut list, or binding except for the
// parts named. The third needs a list of parts, so it is the only one with a mark.
inline constexpr std::string_view kInputNoGrain = "  волокна (--grain): не учитываются";
inline constexpr std::string_view kInputGrain =
    "  волокна (--grain): вдоль первой стороны листа у всех деталей";
inline constexpr std::string_view kInputGrainTurnable =
    "  волокна (--grain): вдоль первой стороны листа, кроме поворачиваемых (--turnable): %1";
inline constexpr std::string_view kBox = "Корпус: высота %1 мм, ширина %2 мм, глубина %3 мм";
// The cross-section is in cm² and the other four figures are in mm. A height of 350 and a width of
// 140 belong to 350 x 140 = 49000 mm², which has to be passed as 490.
inline constexpr std::string_view kPort =
    "Порт: четверть волны %1 мм, сечение %2 см², высота %3 мм, ширина %4 мм, длина %5 мм";
inline constexpr std::string_view kKnee = "Длина колена: %1 мм";
// Each of the first two headings takes ten places including its two leading blanks, and the rows
// have to match that. In UTF-8 a Cyrillic letter takes two bytes, so the view's size is larger
// than its width on screen.
inline constexpr std::string_view kColumnSizes = "  Размер 1  Размер 2  Кол-во (мм)";
// The last percent sign is literal: no digit follows it, so it is not a mark. Text added directly
// after it must not begin with a digit, or the two would read as one.
inline constexpr std::string_view kSheets =
    "Лист %1 x %2 мм, пропил %3 мм: листов %4, использовано материала %5 %";
// A piece the sheets refuse, in the report.
inline constexpr std::string_view kSheetsLine = "Раскрой: %1";

// The response chart.
inline constexpr std::string_view kChartTitle = "Расчётная характеристика лабиринта";
// The distance belongs to the label because a sound pressure level means little without it. The
// frequency axis has its label in acoustics_texts.h, shared with the response tab.
inline constexpr std::string_view kChartSpl = "Звуковое давление, дБ (1 м)";
inline constexpr std::string_view kChartImpedance = "Модуль импеданса, Ом";
// The level depends on the drive voltage, so the curve's legend has to state it. Impedance is a
// ratio of voltage to current and its legend carries no such figure.
inline constexpr std::string_view kChartLegendSpl = "Звуковое давление, %1 В";
inline constexpr std::string_view kChartLegendImpedance = "Модуль импеданса";
// A complete line with a mark for the note, whereas kNote is a lower-case prefix for text that
// follows it.
inline constexpr std::string_view kNoteLine = "Примечание: %1";

// ---- torvanel-cut: outputs, exit status ----------------------------------------------

// Standard output as a write error names it.
inline constexpr std::string_view kStandardOutput = "стандартный вывод";
// Two outputs naming one file (exit status 2): the two options, then the file.
inline constexpr std::string_view kSameFile = "%1 и %2 указывают на один и тот же файл «%3»";
// The grain: the parts that may turn, named as in the cut list.
inline constexpr std::string_view kAcceptTurnable =
    "имена деталей через запятую, как в списке деталей: «№ 3,№ 5»";
// Without grain the parts already turn freely, so a list of exceptions would change nothing; the
// message says so instead of letting the list be ignored silently.
inline constexpr std::string_view kTurnableWithoutGrain =
    "--turnable задан без --grain: без волокон поворачиваются все детали";
// Lists the valid names after the unknown one, because they have to be typed exactly as the cut
// list prints them, number sign included.
inline constexpr std::string_view kUnknownParts = "--turnable: в списке деталей нет «%1»; детали: %2";
// A prefix produces one file per sheet, so a dash cannot stand for it. The text offers --dxf
// instead, which puts the sheets into a single file.
inline constexpr std::string_view kAcceptDxfPrefix =
    "начало имён файлов (ПРЕФИКС-1.dxf, ПРЕФИКС-2.dxf ...) или папка с «/» на конце (ПАПКА/sheet-1.dxf ...); "
    "«-» не годится: листов может быть несколько, а стандартный вывод один (все листы в одном файле: --dxf)";
// Differs from the DXF text in its ending: the SVG sheets have no single-file option to point to,
// since --svg draws the labyrinth's section.
inline constexpr std::string_view kAcceptSheetsPrefix =
    "начало имён файлов (ПРЕФИКС-1.svg, ПРЕФИКС-2.svg ...) или папка с «/» на конце (ПАПКА/sheet-1.svg ...); "
    "«-» не годится: листов может быть несколько, а стандартный вывод один";
// A response the model could not compute (exit status 1; the other outputs are written):
// the curve, then the frequency.
inline constexpr std::string_view kCurveNotFinite =
    "Характеристика не рассчитана: %1 на частоте %2 Гц не получается конечным числом при этих параметрах "
    "динамика и линии";
// The curve names fill the first mark of kCurveNotFinite. Each pairs a Russian name with a Latin
// identifier whose ending gives the unit. A level is a logarithm, so a pressure of exactly zero
// has no finite value.
inline constexpr std::string_view kCurveSpl = "звуковое давление (spl_db)";
// Cone and mouth levels cannot be added as decibels. Two equal contributions of 90 dB give about
// 96 dB in phase and cancel in opposite phase, so the total is a curve of its own.
inline constexpr std::string_view kCurveSplCone = "звуковое давление диффузора (spl_cone_db)";
inline constexpr std::string_view kCurveSplMouth = "звуковое давление устья (spl_mouth_db)";
inline constexpr std::string_view kCurveImpedance = "модуль импеданса (z_ohm)";
inline constexpr std::string_view kCurvePhase = "фаза импеданса (z_phase_deg)";
inline constexpr std::string_view kCurveExcursion = "смещение диффузора (excursion_mm)";
inline constexpr std::string_view kCurveVelocity = "скорость воздуха в устье (velocity_m_s)";
inline constexpr std::string_view kCurveSplMax = "наибольшее звуковое давление (spl_max_db)";
// Group delay is the slope of phase over frequency with its sign reversed: a phase that falls by
// 360 degrees over 100 Hz means a delay of 10 ms.
inline constexpr std::string_view kCurveGroupDelay = "групповая задержка (group_delay_ms)";
// Separate from kCurveNotFinite: here the trouble is the chart's scale, so no single curve or
// frequency is named.
inline constexpr std::string_view kChartNotDrawn =
    "Характеристика не рассчитана: её значения не укладываются в масштаб графика";
// Concerns the inputs and not the results: the model refuses the parameters before there is a
// curve to name, so the text has no marks.
inline constexpr std::string_view kResponseNotComputed =
    "Характеристика не рассчитана: модель не принимает эти параметры динамика и линии";

// ---- torvanel-cut: the response's line, fill and tuning --------------------------------

// The amplifier's and the fill's options, as the driver's: what each is, and what happens
// when it is left out (empty: its default number).
inline constexpr EntryText kAmp{"мощность усилителя на сопротивлении Re, Вт", "amplifier power into Re, W",
                                "без предела усилителя", "no amplifier limit"};
// Zero is a valid entry meaning no fill, and it differs from leaving the option out, which takes a
// default number. Code that reads it must keep the two cases apart.
inline constexpr EntryText kFillDensity{"плотность заполнения, кг/м³ (0 - без заполнения)",
                                        "fill density, kg/m³ (0: no fill)", "", ""};
// Measured from the driver's end of the line. Left out, the fill follows the line's length, so the
// default is a phrase and not a number.
inline constexpr EntryText kFillLength{"длина заполнения от динамика, мм",
                                       "filled length from the driver, mm", "вся линия", "the whole line"};
inline constexpr EntryText kFibreDiameter{"диаметр волокна ваты, мкм", "fibre diameter of the wool, µm", "",
                                          ""};
// Required only for one kind of fill, so the last fields state the condition. The unit gives
// pressure per speed and thickness: 5000 Pa·s/m² across 0.1 m at 0.1 m/s is a drop of 50 Pa.
inline constexpr EntryText kFlowResistivity{"сопротивление продуванию, Па·с/м² (для --fill resistivity)",
                                            "flow resistivity, Pa·s/m² (for --fill resistivity)",
                                            "обязательно при --fill resistivity",
                                            "required with --fill resistivity"};
// The accepted words also appear in the --line and --fill entries of both help texts, so a new
// word has to be added in each of those places.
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
// The marks are ordered differently from kTuningMatched: here the target comes first, then the
// length, then the tuning reached, so the arguments of one cannot be reused for the other. The
// tolerance is fixed text; at 40 Hz it allows 39.8 to 40.2 Hz.
inline constexpr std::string_view kTuningMissed =
    "--match-tuning: настройка %1 Гц с точностью 0,5 % не получена; взята ближайшая: четверть длины волны "
    "%2 мм, %3 Гц";
// No tuning to match: a fill or the line's loss damps its resonance away; without either
// the line as modelled has no resonance the search could move to the target.
inline constexpr std::string_view kNothingToMatchFill =
    "--match-tuning: у линии нет настройки (заполнение гасит её резонанс); корпус рассчитан для заданных "
    "данных";
// Names --loss because that is the option the user can lower. Like its two neighbours it ends by
// saying that the box was computed from the data as given, so nothing was adjusted.
inline constexpr std::string_view kNothingToMatchLoss =
    "--match-tuning: у линии нет настройки (потери линии, --loss, гасят её резонанс); корпус рассчитан для "
    "заданных данных";
inline constexpr std::string_view kNothingToMatch =
    "--match-tuning: у линии нет настройки, которую можно подогнать; корпус рассчитан для заданных данных";
// Starts with a line break to leave a blank line before the section and ends with one so that the
// next section can follow directly. Continuation lines are indented by 22 blanks to stay under the
// description column.
inline constexpr std::string_view kHelpLine =
    "\n"
    "Линия и заполнение (для отчёта и характеристики):\n"
    "  --line drawn|straight  линия как на чертеже, со всеми изгибами, или прямая длины порта\n"
    "                      (без параметра: drawn)\n"
    "  --fill polyester|wool|resistivity  заполнение: полиэфирное волокно, минеральная вата или\n"
    "                      заданное сопротивление продуванию (без параметра: polyester)\n"
    "  --match-tuning      подобрать четверть длины волны так, чтобы линия была настроена на частоту\n"
    "                      настройки с точностью 0,5 %; всё выводится для этого корпуса\n";
// Lists the same three options as the Russian section; the tolerance is written with a decimal
// point here and a comma there, so a change means two different edits.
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
// Both options supply a whole set of driver figures, and nothing would say which set wins, so the
// pair is refused.
inline constexpr std::string_view kTwoDrivers =
    "--driver и --driver-file заданы оба: динамик может быть один";
// Ends in a colon without a line break because kProblemLine brings its own. One problem gives two
// lines in all, three problems give four.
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
// A mark apiece for the option, its value's form, the description, what is accepted and the
// default. For the cone area the last one turns into "490" inside the brackets.
inline constexpr std::string_view kHelpEntry = "  --%1 %2\n      %3; %4 (без параметра: %5)\n";
// The rest of the options; %1 the largest sheet side, %2 the largest kerf, mm; %3 the
// default sheet (2440x1220), %4 the default kerf, mm.
inline constexpr std::string_view kHelpEntryEn = "  --%1 %2\n      %3; %4 (left out: %5)\n";
// Continues the list of entries, so it begins without a blank line. Its marks occur in the order
// 1, 3, 2, 4; filling them by position instead of by number would exchange the default sheet and
// the largest kerf.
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
// Covers two groups with different reach: driver and amplifier figures serve the response alone,
// while the fill also affects the report's figures of the line.
inline constexpr std::string_view kHelpDriverHead =
    "\n"
    "Параметры динамика и усилителя для --response и --response-svg, заполнения - для отчёта и\n"
    "характеристики (в скобках - что берётся, если не задан):\n";
// States behaviour that scripts may rely on: the exit status values, the all-or-nothing writing of
// outputs and the note for a changed entry. A change in any of these has to be carried into both
// languages.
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
// Takes the same four figures under the same numbers as the Russian text, so one set of arguments
// serves either. An option added to one text has to be added to the other, or users of one
// language will not learn of it.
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
// Separates status 1 into two cases: a result that could not be made, with everything else
// written, and an output that could not be written, with nothing written. The message on standard
// error tells them apart.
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
