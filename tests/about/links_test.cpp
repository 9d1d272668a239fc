// Opening addresses: the button rule, the cut of a registered browser command line (a
// program path with ".exe" and its arguments), and the desktop opener handing the address
// to the program as one untouched argument.
#include "ui/about/links.h"
#include "ui/about/recorders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace torvanel;
using namespace torvanel::ui;

// Three layers are tested apart: ProcLink against a recorder, the cutting of a command line as
// plain text, and DesktopOpener with real programs. The last is steered by the TORVANEL_OPENER
// environment variable, which belongs to the whole process, so the tests that set it remove it
// again.
class LinksTest : public QObject {
    Q_OBJECT
  private slots:
    void procLinkOpensOnlyForTheLeftButton_data();
    void procLinkOpensOnlyForTheLeftButton();
    void registeredCommandIsCutAfterTheProgram_data();
    void registeredCommandIsCutAfterTheProgram();
    void desktopOpenerDefaultsToXdgOpen();
    void desktopOpenerPassesTheAddressAsOneArgument_data();
    void desktopOpenerPassesTheAddressAsOneArgument();
    void desktopOpenerReportsAProgramThatCannotStart();
};

void LinksTest::procLinkOpensOnlyForTheLeftButton_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("opens");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void LinksTest::procLinkOpensOnlyForTheLeftButton() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, opens);
    RecordingOpener opener;
    const QString address = QStringLiteral("https://forum.example/forum");
    ProcLink(opener, button, address);
    QCOMPARE(int(opener.opened.size()), opens);
    // The list is empty in the rows that open nothing, so its front may be read only behind this
    // condition.
    if (opens) QCOMPARE(opener.opened.front(), address);
}

// The expected texts follow one rule: keep everything up to the letters "EXE", or failing that the
// first "exe", plus one more character, then add a blank and the address. That character is
// normally the closing quote. In "c:\executables" it is the "c", which gives "c:\exec"; after an
// unquoted path it is a blank, hence two blanks. The remaining arguments, "%1" among them, are
// dropped.
void LinksTest::registeredCommandIsCutAfterTheProgram_data() {
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("expected"); // empty: nothing is started
    QTest::newRow("quoted path with arguments")
        << R"("C:\Program Files\Browser\browser.exe" -osint -url "%1")"
        << R"("C:\Program Files\Browser\browser.exe" https://a.example)";
    QTest::newRow("unquoted capitals keep the blank: two blanks")
        << R"(C:\PROGRA~1\BROWSER\BROWSER.EXE -nohome)"
        << R"(C:\PROGRA~1\BROWSER\BROWSER.EXE  https://a.example)";
    QTest::newRow("EXE wins over an earlier exe")
        << R"("c:\apps\browser.exe" -profile "D:\EXEC\p")"
        << R"("c:\apps\browser.exe" -profile "D:\EXEC https://a.example)";
    QTest::newRow("folder containing exe cuts inside it") << R"(c:\executables\browser.exe -url "%1")"
                                                          << R"(c:\exec https://a.example)";
    QTest::newRow("ending in the three letters keeps the whole command")
        << R"(c:\apps\browser.exe)"
        << R"(c:\apps\browser.exe https://a.example)";
    QTest::newRow("other mixtures of case are not recognised") << R"(C:\Apps\Browser.Exe -url)" << QString();
    QTest::newRow("no such letters") << "/usr/bin/xdg-open %u" << QString();
    QTest::newRow("empty command") << QString() << QString();
}

void LinksTest::registeredCommandIsCutAfterTheProgram() {
    QFETCH(QString, registered);
    QFETCH(QString, expected);
    const auto line = registeredCommandLine(registered.toStdString(), "https://a.example");
    // An empty expectation stands for no command line at all, not for an empty one.
    if (expected.isEmpty()) {
        QVERIFY(!line.has_value());
    } else {
        QVERIFY(line.has_value());
        QCOMPARE(QString::fromStdString(*line), expected);
    }
}

void LinksTest::desktopOpenerDefaultsToXdgOpen() {
    // A value set in the environment of whoever runs the tests would replace the default.
    qunsetenv("TORVANEL_OPENER");
    const auto [program, arguments] = DesktopOpener::command(QStringLiteral("https://a.example/x y"));
    QCOMPARE(program, QStringLiteral("xdg-open"));
    // The blank stays inside a single list element; no quoting is added, since no shell takes the
    // list apart.
    QCOMPARE(arguments, QStringList{QStringLiteral("https://a.example/x y")});
}

void LinksTest::desktopOpenerPassesTheAddressAsOneArgument_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << "https://torvanel.example";
    QTest::newRow("blanks and quotes") << R"(https://a.example/a b "c" 'd')";
    // A shell would split, expand or run parts of this text, so it arrives unchanged only when
    // none is in between.
    QTest::newRow("shell syntax") << R"(https://a.example/;touch x;$(id) `id` | cat > y & $HOME *)";
}

// The stub records its argument count and its arguments, separated by NUL bytes.
void LinksTest::desktopOpenerPassesTheAddressAsOneArgument() {
    QFETCH(QString, address);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("argv"));
    const QString stub = dir.filePath(QStringLiteral("opener.sh"));
    {
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The record is written under a temporary name and then renamed, so once "argv" exists it
        // is complete and the wait below may simply look for the file.
        file.write(
            "#!/bin/sh\n"
            "out=\"$(dirname \"$0\")/argv\"\n"
            "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\000' \"$a\"; done; } > \"$out.tmp\"\n"
            "mv \"$out.tmp\" \"$out\"\n");
        // Closed before it is started: Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        QVERIFY(
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    qputenv("TORVANEL_OPENER", stub.toLocal8Bit());
    DesktopOpener opener;
    QCOMPARE(DesktopOpener::command(address).first, stub);
    QVERIFY(opener.open(address));
    // Removed only after open, which looks up the program through this variable.
    qunsetenv("TORVANEL_OPENER");

    // The stub runs as a process of its own and may finish after open has returned, so the record
    // is awaited for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // For the plain row this is "1", a newline, the address and one NUL. An address split in two
    // would give the count 2 and a second NUL.
    QCOMPARE(content, QByteArray("1\n") + address.toUtf8() + '\0');
}

void LinksTest::desktopOpenerReportsAProgramThatCannotStart() {
    qputenv("TORVANEL_OPENER", "/nonexistent/opener");
    DesktopOpener opener;
    // Success means that the program was started, so a path that does not exist has to give false.
    QVERIFY(!opener.open(QStringLiteral("https://a.example")));
    qunsetenv("TORVANEL_OPENER");
}

QTEST_MAIN(LinksTest)
#include "links_test.moc"
