// Project files in the design window: a design saved and opened in a fresh pair of windows
// comes back whole (entries, page, response, sheet; the same cut list, layout and curves);
// a project written by torvanel-cut opens with torvanel-cut's cut list; files that do not
// read are refused with the main window unchanged; the caption's mark and the question
// before closing with changes unsaved. Real key and mouse events on the offscreen platform.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "ui/design/design_window.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

constexpr Ctl kEntries[] = {Ctl::EdSd,   Ctl::SpEdNs,  Ctl::EdDcorz, Ctl::EdDmont, Ctl::EdHmont,
                            Ctl::EdPHz,  Ctl::EdRatio, Ctl::EdPS,    Ctl::EdPHei,  Ctl::EdPWid,
                            Ctl::EdWLen, Ctl::EdPLen,  Ctl::EdBoxTh, Ctl::EdBoxMag};

// Everything a user sees of a design: the main window's entries and page, the cut list,
// every placement on the sheets, the response's samples, and the design window's fields.
struct Seen {
    QStringList entries;
    int page = -1;
    QStringList cutList;
    QStringList placements;
    QStringList response;
    QStringList fields;
    bool operator==(const Seen&) const = default;
};

Seen seen(Harness& h, DesignWindow& d) {
    Seen s;
    for (Ctl c : kEntries)
        s.entries << h.edit(ctlName(c).data())->text();
    s.page = h.window->pages()->currentIndex();
    for (const design::CutGroup& g : d.cutList().groups)
        s.cutList << QStringLiteral("%1 %2x%3 %4")
                         .arg(QString::fromStdString(g.name))
                         .arg(g.first)
                         .arg(g.second)
                         .arg(g.count);
    if (const design::SheetLayout* layout = d.sheetLayout())
        for (const design::Placement& p : layout->plan.placements)
            s.placements << QStringLiteral("%1:%2@%3,%4,%5x%6")
                                .arg(p.part)
                                .arg(p.sheet)
                                .arg(p.rect.x)
                                .arg(p.rect.y)
                                .arg(p.rect.w)
                                .arg(p.rect.h);
    if (ResponsePageInterface* page = d.responsePage()) {
        (void)QTest::qWaitFor([page] { return page->lineSettled(); }, 10000);
        for (const ResponseSample& r : page->state().samples)
            s.response << QString::number(r.spl, 'f', 6) + u'/' + QString::number(r.z, 'f', 6);
    }
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty()) s.fields << e->objectName() + u'=' + e->text();
    return s;
}

QAction* menuItem(DesignWindow& d, const char* name) {
    return d.findChild<QAction*>(QString::fromLatin1(name));
}

QString caption(const DesignWindow& d) {
    QString title = d.windowTitle();
    return title.replace(QStringLiteral("[*]"), d.isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace

class DesignProjectTest : public QObject {
    Q_OBJECT

    ProjectTestFolders m_folders;

    QString file(const char* name) const { return m_folders.file(name); }

  private slots:
    void initTestCase() { m_folders.keep(); }
    void init() { forgetSettings(); }

    // Saved from one pair of windows and opened in another that starts from the defaults:
    // the same entries, page, cut list, layout, curves and fields.
    void savedProjectOpensAsItWasSaved() {
        Seen before;
        const QString path = file("round.torvanel");
        {
            Harness h;
            calculateWorkedExample(h);
            h.clickTab(1); // T2
            h.click("ButCalc");
            DesignWindow& d = openDesign(h, kResponseTab);
            for (const auto& [name, text] : {std::pair{"EdFs", "27"},
                                             {"EdQms", "5.1"},
                                             {"EdQes", "0.45"},
                                             {"EdVas", "120"},
                                             {"EdRe", "3.4"},
                                             {"EdFillDensity", "8"}})
                typeInto(d, name, QString::fromLatin1(text));
            d.tabs()->setCurrentIndex(kSheetsTab);
            enterInto(d, "EdSheetWidth", QStringLiteral("1525"));
            QTRY_VERIFY(d.isWindowModified());
            QCOMPARE(caption(d), QStringLiteral("Без имени* — Чертёж, раскрой и характеристика"));

            d.setProjectChooser([&](bool save) { return save ? path : QString(); });
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(QFile::exists(path));
            // Written under the users' locale (a decimal comma for printf): JSON that a JSON
            // parser reads, its figures the ones typed.
            QCOMPARE(cDecimalPoint(), QByteArray(","));
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QJsonParseError error;
            const QJsonObject root = QJsonDocument::fromJson(saved.readAll(), &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
            QCOMPARE(root[u"driver"][u"qms"].toDouble(), 5.1);
            QCOMPARE(root[u"driver"][u"re_ohm"].toDouble(), 3.4);
            QVERIFY(!d.isModified());
            QCOMPARE(caption(d), QStringLiteral("round.torvanel — Чертёж, раскрой и характеристика"));
            QCOMPARE(d.recentProjects().value(0), path);
            before = seen(h, d);
            QVERIFY(!before.response.isEmpty());
            QCOMPARE(before.page, 1);
        }
        forgetSettings();
        Harness h;
        DesignWindow& d = openDesign(h, kDrawingTab);
        QVERIFY(seen(h, d) != before);
        d.setProjectChooser([&](bool save) { return save ? QString() : path; });
        QTest::keyClick(&d, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(seen(h, d), before);
        QVERIFY(d.hasCalculation());
        QVERIFY(!d.isModified());
        QCOMPARE(d.projectPath(), path);
        QVERIFY(h.messages.shown.empty());
        // The project lands in the recent ones, in the menu.
        QMenu* menu = d.findChild<QMenu*>(QStringLiteral("MenuProject"));
        emit menu->aboutToShow();
        QAction* recent = menuItem(d, "CmdRecentProject1");
        QVERIFY(recent);
        QCOMPARE(recent->toolTip(), path);
    }

    // torvanel-cut's project: the window opens it with torvanel-cut's own cut list.
    void projectOfTheCommandLineOpensWithItsCutList() {
        const QString path = file("cut.torvanel");
        QProcess cut;
        cut.start(QStringLiteral(TORVANEL_CUT),
                  {"--basket", "320", "--mount-dia", "290", "--mount-depth", "150", "--freq", "35",
                   "--layout", "T3", "--sheet", "1525x1525", "--format", "csv", "--save-project", path});
        QVERIFY(cut.waitForFinished(60000));
        QCOMPARE(cut.exitCode(), 0);
        QStringList expected;
        for (const QString& line : QString::fromUtf8(cut.readAllStandardOutput()).split(u'\n')) {
            if (!line.startsWith(QStringLiteral("part,"))) continue;
            // part,NAME,,FIRST,SECOND,COUNT with the name quoted when it holds a comma
            const qsizetype end =
                line.lastIndexOf(u',', line.lastIndexOf(u',', line.lastIndexOf(u',') - 1) - 1);
            QString name = line.mid(5, end - 5 - 1);
            name.remove(u'"');
            const QStringList figures = line.mid(end + 1).split(u',');
            expected << QStringLiteral("%1 %2x%3 %4").arg(name, figures[0], figures[1], figures[2]);
        }
        QVERIFY(expected.size() >= 5);

        Harness h;
        DesignWindow& d = openDesign(h, kSheetsTab);
        QVERIFY(d.openProject(path));
        for (const auto& m : h.messages.shown)
            qWarning() << m.text;
        qWarning() << seen(h, d).entries;
        QCOMPARE(h.window->pages()->currentIndex(), 2);
        QCOMPARE(seen(h, d).cutList, expected);
        QCOMPARE(d.sheet().width, 1525);
        QCOMPARE(d.sheet().height, 1525);
        QVERIFY(d.sheetLayout());
    }

    // Files that are not projects: one message, and neither window changes.
    void filesThatDoNotReadChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QByteArray good(
            R"({"format":"torvanel-project","version":1,"layout":"T2","decimal_separator":".",)"
            R"("entries":{"freq":"41","wall":"12"}})");
        QTest::newRow("not JSON") << QByteArray("layout = T2\n") << QStringLiteral("не читается как JSON");
        QTest::newRow("truncated") << good.left(good.size() - 9) << QStringLiteral("обрывается");
        QTest::newRow("newer") << QByteArray(good).replace("\"version\":1", "\"version\":7")
                               << QStringLiteral("более новой версией");
        QTest::newRow("wrong types") << QByteArray(good).replace("\"41\"", "41").replace("\"T2\"", "\"T9\"")
                                     << QStringLiteral("«entries.freq»");
        QTest::newRow("deep") << QByteArray(100, '[') + QByteArray(100, ']') << QStringLiteral("вложенность");
        QTest::newRow("huge") << good + QByteArray(2 << 20, ' ') << QStringLiteral("больше");
        QTest::newRow("not UTF-8") << QByteArray(good).replace("\"12\"", "\"1\xff\"")
                                   << QStringLiteral("UTF-8");
    }
    void filesThatDoNotReadChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        const QString path = file("bad.torvanel");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        const Seen before = seen(h, d);
        QVERIFY(!d.openProject(path));
        QCOMPARE(seen(h, d), before);
        QVERIFY(d.projectPath().isEmpty());
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        const QString text = h.messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Проект «bad.torvanel» не открыт:")), qPrintable(text));
        QVERIFY2(text.contains(says), qPrintable(text));
    }

    // Unknown keys are passed over and named in a note once the project is open.
    void unknownKeysAreNamed() {
        const QString path = file("extra.torvanel");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            project::Project p = project::startProject();
            p.decimalSeparator = ",";
            p.entry(Ctl::EdDcorz) = "320";
            p.entry(Ctl::EdDmont) = "290";
            p.entry(Ctl::EdHmont) = "150";
            p.entry(Ctl::EdPHz) = "41,5";
            std::string bytes = project::writeProject(p);
            bytes.insert(bytes.find('{') + 1, "\n  \"colour\": \"red\",");
            f.write(bytes.data(), qint64(bytes.size()));
        }
        Harness h;
        DesignWindow& d = openDesign(h, kDrawingTab);
        const bool opened = d.openProject(path);
        for (const auto& m : h.messages.shown)
            qWarning() << m.text;
        QVERIFY(opened);
        // Typed with a comma, entered with the separator the main window reads (C: a full stop).
        QCOMPARE(h.text("EdPHz"), QStringLiteral("41.5"));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        QVERIFY2(h.messages.shown[0].text.contains(QStringLiteral("«colour»")),
                 qPrintable(h.messages.shown[0].text));
    }

    // Closing the window of a project with changes unsaved asks: cancel keeps the window,
    // save writes the project, do not save closes and forgets the question. A design
    // without a project file closes without one: it stays in the main window.
    void closingWithChangesAsks() {
        const QString path = file("close.torvanel");
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        QStringList asked;
        DesignWindow::CloseAnswer answer = DesignWindow::CloseAnswer::Cancel;
        d.setCloseQuestion([&](const QString& text) {
            asked << text;
            return answer;
        });
        d.setProjectChooser([&](bool save) { return save ? path : QString(); });
        enterInto(d, "EdKerf", QStringLiteral("4"));
        QVERIFY(d.isModified());
        QVERIFY(d.close());
        QVERIFY(asked.isEmpty());

        d.open(kSheetsTab);
        makeActive(d);
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.projectPath(), path);
        enterInto(d, "EdKerf", QStringLiteral("5"));
        QTRY_COMPARE(caption(d), QStringLiteral("close.torvanel* — Чертёж, раскрой и характеристика"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(asked, QStringList{QStringLiteral("Проект «close.torvanel» изменён. Сохранить изменения?")});
        answer = DesignWindow::CloseAnswer::Save;
        QTest::keyClick(&d, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!d.isVisible());
        QCOMPARE(project::readProjectFile(path.toStdString()).project->sheet.kerf, 5);

        d.open(kSheetsTab);
        makeActive(d);
        enterInto(d, "EdKerf", QStringLiteral("6"));
        answer = DesignWindow::CloseAnswer::Discard;
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(asked.size(), 3);
        QCOMPARE(project::readProjectFile(path.toStdString()).project->sheet.kerf, 5);
        d.open(kSheetsTab);
        QVERIFY(d.close());
        QCOMPARE(asked.size(), 3);
    }
};

QTEST_MAIN(DesignProjectTest)
#include "design_project_test.moc"
