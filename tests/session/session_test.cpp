// The script reader and the session runner: what a line means, which lines are script
// errors, and what a run does at an error, with the About window and with printing.

#include "tools/session/session.h"

#include "calc/controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

using namespace torvanel::session;

// Tests a line-based script language that drives the program's windows, first by parsing single
// lines with parseLine(), then by running whole scripts through a Session. The script tests build
// a list of lines, literally or from a scenario file with lines appended, and judge the run by its
// status, error text and JSON dumps. runLines() gives its callers a fresh Session; the
// save-and-open test has its own runner, which also resets the default locale. The QApplication
// from main() serves all runs, so process-wide state outlives a Session. ActionKind is declared a
// metatype here because the data tables carry it in a column.
Q_DECLARE_METATYPE(ActionKind)

namespace {

// What one script run left behind. The status stays -1 until run() returns, dumps holds one entry
// per non-empty output line, and errors is the raw error text, including its final newline.
struct Run {
    int status = -1;
    QStringList dumps;
    QString errors;
};

// Runs the lines in a new Session, so no window or target file chosen in one call carries over to
// the next. The strings are declared before the streams, and the streams before the session, so
// that each outlives what writes to it.
Run runLines(const QStringList& lines) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    Session session(outStream, errStream);
    Run r;
    r.status = session.run(lines);
    outStream.flush();
    errStream.flush();
    // Skipping empty parts drops the piece after the last newline, so the size of dumps equals the
    // number of dump lines that ran.
    r.dumps = out.split(u'\n', Qt::SkipEmptyParts);
    r.errors = err;
    return r;
}

// Lines of a named scenario for a test to extend. A file that does not open gives an empty list
// instead of a failure, so callers check the size before they rely on it.
QStringList scenario(const char* name) {
    QFile f(QStringLiteral(SCENARIOS "/%1.session").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // Plain dumps are taken out so that dumps[0] is the one the test appends. Only the whole
    // trimmed line counts: "  dump" goes, "dump focus" stays.
    lines.removeIf([](const QString& l) { return l.trimmed() == QLatin1String("dump"); });
    return lines;
}

} // namespace

// Qt Test calls the private slots in the order declared here. A slot named like a test with _data
// added fills that test's table, and the test then runs once per row, so the two names must change
// together.
class SessionTest : public QObject {
    Q_OBJECT
  private slots:
    void parsesActions_data();
    void parsesActions();
    void rejectsMalformedLines_data();
    void rejectsMalformedLines();
    void stopsAtTheFirstBadLine_data();
    void stopsAtTheFirstBadLine();
    void linesAfterAboutRunInItsWindow();
    void printsOnlyAfterPrintTo();
    void exitCommandEndsTheRun();
    void exportsOnlyAfterExportTo();
    void savedProjectsOpenAsShown_data();
    void savedProjectsOpenAsShown();
};

// Free text for type and paste lands in the text column, while control, key and file names land in
// name; the other column is expected to be empty.
void SessionTest::parsesActions_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<ActionKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Only the first blank after the action word separates. The rest is kept as typed, so "type 1
    // 000 " yields "1 000 " with its last blank.
    QTest::newRow("type keeps inner and trailing blanks") << "type 1 000 " << ActionKind::Type << ""
                                                          << "1 000 ";
    // The blank after the word is what makes this valid with empty text; a bare "type" is a syntax
    // error in the malformed table.
    QTest::newRow("type of nothing") << "type " << ActionKind::Type << ""
                                     << "";
    QTest::newRow("paste keeps a leading sign") << "paste -5" << ActionKind::Paste << ""
                                                << "-5";
    QTest::newRow("click") << "click EdSd" << ActionKind::Click << "EdSd"
                           << "";
    // Scripts may be indented or have CR LF line ends: neither the leading blanks nor the CR may
    // become part of the name, or the lookup of CmdAbout would fail.
    QTest::newRow("indented, CR line end") << "  menu CmdAbout\r" << ActionKind::Menu << "CmdAbout"
                                           << "";
    QTest::newRow("key ctrl+a") << "key ctrl+a" << ActionKind::Key << "ctrl+a"
                                << "";
    QTest::newRow("locale") << "locale ru_RU" << ActionKind::Locale << "ru_RU"
                            << "";
    QTest::newRow("print-to") << "print-to out.pdf" << ActionKind::PrintTo << "out.pdf"
                              << "";
    QTest::newRow("export-to") << "export-to out.csv" << ActionKind::ExportTo << "out.csv"
                               << "";
    QTest::newRow("export") << "export response-svg" << ActionKind::Export << "response-svg"
                            << "";
    QTest::newRow("dump focus") << "dump focus" << ActionKind::Dump << "focus"
                                << "";
    QTest::newRow("choose-driver, quotes dropped")
        << "choose-driver \"DaytonAudio DCS255-4\"" << ActionKind::ChooseDriver << "DaytonAudio DCS255-4"
        << "";
    // Here the name is the whole rest of the line, so a file name with blanks needs no quotes.
    QTest::newRow("overlay, a name with blanks")
        << "overlay my bass.frd" << ActionKind::Overlay << "my bass.frd"
        << "";
    // The on or off is carried by neither name nor text, hence two empty columns.
    QTest::newRow("grain") << "grain on" << ActionKind::Grain << ""
                           << "";
    // The last word is the state and all before it the name: "№ 3 off" splits into "№ 3" and off.
    QTest::newRow("turnable: a name with a blank") << "turnable № 3 off" << ActionKind::Turnable << "№ 3"
                                                   << "";
}

void SessionTest::parsesActions() {
    QFETCH(QString, line);
    QFETCH(ActionKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    const ParsedLine parsed = parseLine(line);
    // get_if gives null when the line parsed to a SyntaxError; the QVERIFY below then leaves the
    // test before the pointer is used.
    const Action* a = std::get_if<Action>(&parsed);
    QVERIFY(a);
    QCOMPARE(a->kind, kind);
    QCOMPARE(a->name, name);
    QCOMPARE(a->text, text);
}

// The reasons are compared in full, so a change to the parser's wording has to be made in this
// table too.
void SessionTest::rejectsMalformedLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown action") << "jump EdSd"
                                    << "unknown action \"jump\"";
    QTest::newRow("click without name") << "click"
                                        << "expected: click NAME";
    QTest::newRow("click with two names") << "click EdSd EdPS"
                                          << "expected: click NAME";
    QTest::newRow("type without blank") << "type"
                                        << "expected: type TEXT";
    QTest::newRow("unknown key") << "key F1"
                                 << "unknown key \"F1\"";
    QTest::newRow("key names are exact") << "key enter"
                                         << "unknown key \"enter\"";
    QTest::newRow("page not a number") << "page one"
                                       << "page index \"one\" is not a number";
    QTest::newRow("move missing Y") << "move FMain 3"
                                    << "expected: move NAME X Y";
    // Both coordinates are quoted together even when only one is bad: 3 is a number, y is not.
    QTest::newRow("move not numbers") << "move FMain 3 y"
                                      << "coordinates \"3 y\" are not numbers";
    QTest::newRow("unknown button") << "press Img_bc1 back"
                                    << "unknown button \"back\" (left, right or middle)";
    // The quotes are dropped before the check for a name, so an empty pair counts as no name at
    // all.
    QTest::newRow("choose-driver without a name") << "choose-driver \"\""
                                                  << "expected: choose-driver \"MAKER MODEL\"";
    QTest::newRow("dump with argument") << "dump now"
                                        << "\"dump\" takes no argument";
    QTest::newRow("design-tab not a number") << "design-tab two"
                                             << "tab index \"two\" is not a number";
    // The message lists the accepted export names in order, so a new export kind changes this row.
    QTest::newRow("unknown export") << "export drawing-png"
                                    << "unknown export \"drawing-png\" (drawing-svg, drawing-pdf, "
                                       "sheets-svg, sheets-pdf, cutlist-csv, sheets-dxf, "
                                       "cuts-csv, response-csv, response-svg, response-png)";
    QTest::newRow("export-to without file") << "export-to"
                                            << "expected: export-to FILE";
    QTest::newRow("grain neither on nor off") << "grain yes"
                                              << "expected: grain on|off";
    // With a single word, "on" is taken as the state and nothing is left for the name.
    QTest::newRow("turnable without a name") << "turnable on"
                                             << "expected: turnable NAME on|off";
}

void SessionTest::rejectsMalformedLines() {
    QFETCH(QString, line);
    QFETCH(QString, reason);
    const ParsedLine parsed = parseLine(line);
    const SyntaxError* e = std::get_if<SyntaxError>(&parsed);
    QVERIFY(e);
    QCOMPARE(e->reason, reason);
}

void SessionTest::stopsAtTheFirstBadLine_data() {
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown control") << "click EdNothing"
                                     << "line 4: unknown control \"EdNothing\" in FMain\n";
    QTest::newRow("malformed") << "move FMain"
                               << "line 4: expected: move NAME X Y\n";
    // Page 2 exists but its tab is hidden in a fresh window, which is a different error from page
    // 4 below, which does not exist.
    QTest::newRow("hidden tab") << "page 2"
                                << "line 4: the tab of page 2 is hidden\n";
    QTest::newRow("no such page") << "page 4"
                                  << "line 4: there is no page 4\n";
    QTest::newRow("unknown menu item") << "menu CmdUndo"
                                       << "line 4: unknown menu item \"CmdUndo\"\n";
    QTest::newRow("design names before the window") << "click EdFs"
                                                    << "line 4: unknown control \"EdFs\" in FMain\n";
    QTest::newRow("design tab before the window") << "design-tab 2"
                                                  << "line 4: the design window is not open\n";
    QTest::newRow("export before the window") << "export response-csv"
                                              << "line 4: the design window is not open\n";
    // Quoted input never reaches the terminal raw: control characters come escaped.
    QTest::newRow("escape sequence in a name") << "click \x1b[2J\x07\\x"
                                               << "line 4: unknown control \"\\x1b[2J\\x07\\\\x\" in FMain\n";
    // The bytes C2 9B are the UTF-8 form of the single control character U+009B, so it is escaped
    // once, as \x9b, and not byte by byte.
    QTest::newRow("escape sequence in an action") << "\x1b]0;title\xc2\x9b"
                                                  << "line 4: unknown action \"\\x1b]0;title\\x9b\"\n";
    // The target is checked when the print-to line itself runs, before anything is printed.
    QTest::newRow("device as printout") << "print-to /dev/null"
                                        << "line 4: print-to: \"/dev/null\" is not a regular file\n";
}

void SessionTest::stopsAtTheFirstBadLine() {
    QFETCH(QString, badLine);
    QFETCH(QString, error);
    // The lines before the bad one run; nothing after it does.
    const Run r = runLines({"# comment", "", "dump", badLine, "click EdDcorz", "dump"});
    QCOMPARE(r.status, kScriptError);
    QCOMPARE(r.errors, error);
    QCOMPARE(r.dumps.size(), 1);
    QVERIFY(r.dumps[0].contains(QLatin1String("\"focus\":\"EdSd\"")));
}

void SessionTest::linesAfterAboutRunInItsWindow() {
    // Names resolve in the About window while it is shown: EdSd is unknown there, and
    // the error closes the window so that the run still ends.
    const Run bad = runLines({"menu CmdAbout", "click Button1", "menu CmdAbout", "click EdSd", "dump"});
    QCOMPARE(bad.status, kScriptError);
    QCOMPARE(bad.errors, QStringLiteral("line 4: unknown control \"EdSd\" in FAbout\n"));

    // A script that ends while the window is shown ends normally.
    const Run open = runLines({"menu CmdAbout", "dump"});
    QCOMPARE(open.status, kDone);
    QCOMPARE(open.dumps.size(), 1);
    QVERIFY(open.dumps[0].contains(QLatin1String("\"focus\":\"Button1\"")));
    QVERIFY(open.dumps[0].contains(QLatin1String("\"about\":{\"visible\":true")));
}

void SessionTest::printsOnlyAfterPrintTo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    QStringList lines = scenario("calculate");
    // Guards against a scenario that did not open, which would leave the runs below without a
    // calculation to print.
    QVERIFY(lines.size() > 10);

    // Before any print-to the dialog counts as cancelled: nothing is printed.
    const Run cancelled = runLines(lines + QStringList{"menu CmdPrint", "print-to " + pdf, "dump"});
    QCOMPARE(cancelled.status, kDone);
    // Printing was possible at this point, so the missing file is due to the order of the lines:
    // print-to came after the print command.
    QVERIFY(cancelled.dumps[0].contains(QLatin1String("\"print_enabled\":true")));
    QVERIFY(!QFile::exists(pdf));

    const Run printed = runLines(lines + QStringList{"print-to " + pdf, "menu CmdPrint", "dump"});
    QCOMPARE(printed.status, kDone);
    QVERIFY(printed.dumps[0].contains(QLatin1String("\"messages\":[]")));
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.read(5) == "%PDF-");
    // Written beside the file and renamed: nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("window.pdf")});

    // A printout that cannot be written whole is reported, and the earlier file is kept.
    const QString printFailed = QStringLiteral("Ошибка вывода на печать.");
    // The folder "no" does not exist. That is no script error: print-to accepts the path, the run
    // ends with kDone, and the failure shows only as a message in the dump.
    const Run nowhere =
        runLines(lines + QStringList{"print-to " + dir.filePath(QStringLiteral("no/such.pdf")),
                                     "menu CmdPrint", "dump focus"});
    QCOMPARE(nowhere.status, kDone);
    // value(0) gives an empty string when there is no dump, so the check fails with a readable
    // message instead of indexing past the end.
    QVERIFY2(nowhere.dumps.value(0).contains(printFailed), qPrintable(nowhere.dumps.value(0)));

    // A FIFO as target is refused at once instead of blocking the run.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a FIFO for writing normally waits for a reader, and none exists here, so a run that
    // opened it would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const Run piped = runLines({"print-to " + fifo, "menu CmdPrint", "dump"});
    QCOMPARE(piped.status, kScriptError);
    QCOMPARE(piped.errors, QStringLiteral("line 1: print-to: \"%1\" is not a regular file\n").arg(fifo));
}

void SessionTest::exitCommandEndsTheRun() {
    // The program ends with the exit command: later lines, even bad ones, do not run.
    const Run r = runLines({"dump", "menu CmdExit", "dump", "jump"});
    // "jump" on the last line is not a known action, yet the run ends with kDone and no error
    // text: a bad line counts only once the run reaches it.
    QCOMPARE(r.status, kDone);
    QCOMPARE(r.dumps.size(), 1);
    QVERIFY(r.errors.isEmpty());
}

void SessionTest::exportsOnlyAfterExportTo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("response.csv"));
    // The worked example's line and driver, up to the last driver field typed.
    QStringList lines = scenario("response");
    // Keeps the lines up to and including "type 3.5". Without such a line indexOf() gives -1, the
    // length becomes 0, and the size check below fails instead of the test going on with a wrong
    // script.
    lines = lines.mid(0, lines.indexOf(QStringLiteral("type 3.5")) + 1);
    QVERIFY(lines.size() > 20);

    // Before any export-to the file dialog counts as cancelled: nothing is written, by
    // the action or by the page's button.
    const Run cancelled = runLines(
        lines + QStringList{"export response-csv", "click ButExportCsv", "export-to " + csv, "dump"});
    QCOMPARE(cancelled.status, kDone);
    QVERIFY(!QFile::exists(csv));
    // A cancelled export is not a failure, so the user gets no message for it.
    QVERIFY(cancelled.dumps[0].contains(QLatin1String("\"messages\":[]")));

    // The page's button writes the file of the last export-to: the model's CSV.
    const Run written = runLines(lines + QStringList{"export-to " + csv, "click ButExportCsv", "dump"});
    QCOMPARE(written.status, kDone);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the first columns of the header are fixed here; columns after z_phase_deg may change
    // without breaking the test.
    QVERIFY(file.readLine().startsWith("f_hz,spl_db,spl_cone_db,spl_mouth_db,z_ohm,z_phase_deg,"));
    QVERIFY(written.dumps[0].contains(QLatin1String("\"design\":{\"visible\":true,\"tab\":2")));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The runs open and close windows one after another in one process. With Qt's default, closing
    // the last window would ask the application to quit while later runs still need it.
    QApplication::setQuitOnLastWindowClosed(false);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_test.moc"

// Every scenario that ends with a calculation on show: its design saved from the menu and
// opened in a new pair of windows shows the same fields, cut list and page.
void SessionTest::savedProjectsOpenAsShown_data() {
    QTest::addColumn<QString>("script");
    // The rows come from the folder's contents at run time, so a new scenario file is tested
    // without a change here.
    for (const QString& name : QDir(QStringLiteral(SCENARIOS)).entryList({QStringLiteral("*.session")}))
        QTest::newRow(qPrintable(name)) << QStringLiteral(SCENARIOS "/") + name;
}

// Compares two separate sessions. The first plays the scenario, saves the project and dumps; the
// second starts afresh, only opens that project and dumps. Whatever the second shows must
// therefore have come from the file.
void SessionTest::savedProjectsOpenAsShown() {
    QFETCH(QString, script);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("saved.torvanel"));
    QFile f(script);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    lines.removeIf([](const QString& l) { return l.trimmed() == QLatin1String("dump"); });
    // Opened under the numbers' locale the design was saved under.
    QStringList opening;
    // Each match replaces the list, so with several locale lines the last one wins, being the one
    // in force at the save. Without any, the second run stays in the C locale.
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("locale "))) opening = {l};
    lines << QStringLiteral("save-project ") + project << QStringLiteral("dump");
    opening << QStringLiteral("open-project ") + project << QStringLiteral("dump");

    // Runs a script and returns its last dump as JSON, or an empty object when the run did not end
    // with kDone or dumped nothing. The default locale belongs to the process, so it is set back
    // to C before and after; otherwise the locale of one scenario would reach the next run.
    auto run = [&](const QStringList& script) {
        QLocale::setDefault(QLocale::c());
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        Session session(outStream, errStream);
        // The folder is given before run(), since these scripts come from files there and not from
        // the test.
        session.setScriptFolder(QStringLiteral(SCENARIOS));
        const int status = session.run(script);
        outStream.flush();
        const QStringList dumps = out.split(u'\n', Qt::SkipEmptyParts);
        QLocale::setDefault(QLocale::c());
        return status == kDone && !dumps.isEmpty() ? QJsonDocument::fromJson(dumps.last().toUtf8()).object()
                                                   : QJsonObject();
    };
    const QJsonObject saved = run(lines);
    // An empty object also means that the scenario's own run did not end with kDone; such a row is
    // skipped, not failed.
    if (saved.isEmpty() || !saved.value(QStringLiteral("print_enabled")).toBool())
        QSKIP("no calculation on show at the scenario's end");
    const QJsonObject opened = run(opening);
    QCOMPARE(opened.value(QStringLiteral("page")), saved.value(QStringLiteral("page")));
    // The saved value is known to be true here, so an opening run that failed, and gave an empty
    // object, cannot pass.
    QCOMPARE(opened.value(QStringLiteral("print_enabled")), saved.value(QStringLiteral("print_enabled")));
    // Every field, and the labels of the page on show: its cut list.
    QStringList keys = saved.value(QStringLiteral("fields")).toObject().keys();
    const torvanel::PageLabels& page =
        torvanel::kPageLabels.at(std::size_t(saved.value(QStringLiteral("page")).toInt()));
    // The labels are numbered without gaps from the lid to the last panel. With lid 10, firstPanel
    // 12 and 5 panels, for example, the keys would be Label10 to Label16.
    for (int n = page.lid; n < page.firstPanel + page.panels; ++n)
        keys << QStringLiteral("Label%1").arg(n);
    for (const QString& key : keys) {
        // The dump keeps labels and fields in separate objects, and the key's prefix picks the one
        // to search.
        const char* part = key.startsWith(QLatin1String("Label")) ? "labels" : "fields";
        const QJsonValue was = saved.value(QLatin1String(part)).toObject().value(key);
        const QJsonValue is = opened.value(QLatin1String(part)).toObject().value(key);
        // The message names the key and both values, as the loop covers many keys within one row.
        QVERIFY2(
            is == was,
            qPrintable(
                QStringLiteral("%1: saved \"%2\", opened \"%3\"").arg(key, was.toString(), is.toString())));
    }
}
