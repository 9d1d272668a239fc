// Projects from the main window: "Новый", "Открыть", "Сохранить" and "Сохранить как..."
// run the one project file without the design window ever being shown; opening gives the
// same design whatever the window showed before, and the design that was on show, also
// when leaving the magnet gap widened the port after its length was worked out; the
// messages of the fields' handlers while a project opens come as one message, and long
// lists are cut with a count. Real key and mouse events on the offscreen platform.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "ui/design/design_window.h"
#include "ui/design/project_file.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

// What the main window shows of a design: every field, the labels of the page on show
// (its cut list), the page and whether a calculation is on show.
struct Design {
    QStringList fields;
    QStringList labels;
    int page = -1;
    bool calculated = false;
    bool operator==(const Design&) const = default;
};

Design designOf(const Harness& h) {
    Design s;
    for (int i = 1; i < kCtlCount; ++i)
        if (const QLineEdit* e = h.window->edit(static_cast<Ctl>(i)))
            s.fields << QString::fromUtf8(ctlName(static_cast<Ctl>(i)).data()) + u'=' + e->text();
    for (const QLabel* l : h.window->pages()->currentWidget()->findChildren<QLabel*>())
        if (l->objectName().startsWith(QStringLiteral("Label")))
            s.labels << l->objectName() + u'=' + l->text();
    s.page = h.window->pages()->currentIndex();
    s.calculated = h.window->menuItem(QStringLiteral("CmdPrint"))->isEnabled();
    return s;
}

char* toString(const Design& s) {
    return QTest::toString(QStringLiteral("page %1%2\n%3\n%4")
                               .arg(s.page)
                               .arg(s.calculated ? QStringLiteral(", calculated") : QString())
                               .arg(s.fields.join(u' '), s.labels.join(u' ')));
}

void trigger(const Harness& h, const char* item) {
    QAction* a = h.window->menuItem(QString::fromLatin1(item));
    QVERIFY(a->isEnabled());
    a->trigger();
}

// Types a text over a field's own, as the user does after a click into it.
void typeOver(const Harness& h, const char* name, const QString& text) {
    h.click(name);
    Harness::key(Qt::Key_A, Qt::ControlModifier);
    Harness::type(text);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class MainProjectTest : public QObject {
    Q_OBJECT

    ProjectTestFolders m_folders;

    QString file(const char* name) const { return m_folders.file(name); }

  private slots:
    void initTestCase() { m_folders.keep(); }
    void init() { forgetSettings(); }

    // Save as, save, new (asking first), open: from the main window's menu, the design
    // window made but never shown.
    void projectItemsWorkWithoutTheDesignWindow() {
        const QString path = file("main.torvanel");
        Harness h;
        const Design fresh = designOf(h);
        calculateWorkedExample(h);
        h.clickTab(1);
        h.click("ButCalc");
        ProjectFile& project = h.window->projectFile();
        QStringList asked;
        ProjectFile::Answer answer = ProjectFile::Answer::Cancel;
        project.setChooser([&](bool save) { return save ? path : QString(); });
        project.setQuestion([&](const QString& text) {
            asked << text;
            return answer;
        });

        trigger(h, "CmaSaveAs");
        QVERIFY(QFile::exists(path));
        QCOMPARE(project.path(), path);
        QVERIFY(h.window->designWindow());
        QVERIFY(!h.window->designWindow()->isVisible());
        QCOMPARE(project::readProjectFile(path.toStdString()).project->page, 1);

        typeOver(h, "EdBoxTh", QStringLiteral("21"));
        h.click("ButCalc");
        QVERIFY(project.isModified());
        trigger(h, "CmdSave");
        QVERIFY(!project.isModified());
        QCOMPARE(project::readProjectFile(path.toStdString()).project->entry(Ctl::EdBoxTh), "21");
        const Design saved = designOf(h);

        // "Новый" with changes unsaved: cancel keeps everything; do not save starts afresh.
        typeOver(h, "EdBoxTh", QStringLiteral("24"));
        h.click("ButCalc");
        const Design changed = designOf(h);
        trigger(h, "CmdNew");
        QCOMPARE(asked, QStringList{QStringLiteral("Проект «main.torvanel» изменён. Сохранить изменения?")});
        QCOMPARE(designOf(h), changed);
        QCOMPARE(project.path(), path);
        answer = ProjectFile::Answer::Discard;
        trigger(h, "CmdNew");
        QCOMPARE(asked.size(), 2);
        QCOMPARE(designOf(h), fresh);
        QVERIFY(project.path().isEmpty());
        QVERIFY(!project.isModified());
        QCOMPARE(project::readProjectFile(path.toStdString()).project->entry(Ctl::EdBoxTh), "21");
        // A fresh start works as one: the worked example calculates as in a new window.
        calculateWorkedExample(h);
        QVERIFY(designOf(h).calculated);

        // Without a file "Новый" asks nothing.
        trigger(h, "CmdNew");
        QCOMPARE(asked.size(), 2);
        QCOMPARE(designOf(h), fresh);

        project.setChooser([&](bool save) { return save ? QString() : path; });
        trigger(h, "CmdOpen");
        QCOMPARE(designOf(h), saved);
        QCOMPARE(project.path(), path);
        QVERIFY(!h.window->designWindow()->isVisible());
        QVERIFY(h.messages.shown.empty());

        // A cancelled dialog changes nothing.
        project.setChooser([](bool) { return QString(); });
        trigger(h, "CmdOpen");
        trigger(h, "CmaSaveAs");
        QCOMPARE(designOf(h), saved);
        QCOMPARE(project.path(), path);
        // "Удалить" is not offered.
        QVERIFY(!h.window->menuItem(QStringLiteral("CmdDelete"))->isEnabled());
    }

    // "Новый" puts the design window's fields back to their defaults too.
    void newResetsTheDesignWindow() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kSheetsTab);
        enterInto(d, "EdSheetWidth", QStringLiteral("1525"));
        enterInto(d, "EdKerf", QStringLiteral("5"));
        QCOMPARE(d.sheet().width, 1525);
        h.activate();
        trigger(h, "CmdNew");
        QCOMPARE(d.sheet().width, design::Sheet{}.width);
        QCOMPARE(d.sheet().kerf, design::Sheet{}.kerf);
        QCOMPARE(field(d, "EdKerf")->text(), QString::number(design::Sheet{}.kerf));
        QVERIFY(!d.hasCalculation());
    }

    // torvanel-cut's project opened after the same example was typed, then again and again:
    // each time the cut list of a project opened in a new window.
    void openingDoesNotDependOnTheWindow() {
        const QString path = file("cut.torvanel");
        QProcess cut;
        cut.start(QStringLiteral(TORVANEL_CUT), {"--basket", "320", "--mount-dia", "290", "--mount-depth",
                                                 "150", "--freq", "35", "--save-project", path});
        QVERIFY(cut.waitForFinished(60000));
        QCOMPARE(cut.exitCode(), 0);

        Design expected;
        {
            Harness fresh;
            QVERIFY(fresh.window->openProjectFile(path));
            expected = designOf(fresh);
            QVERIFY2(fresh.messages.shown.empty(), qPrintable(fresh.messages.texts().join(u'\n')));
        }
        QVERIFY(expected.calculated);

        Harness h;
        calculateWorkedExample(h);
        for (int time = 1; time <= 3; ++time) {
            QVERIFY(h.window->openProjectFile(path));
            QVERIFY2(h.messages.shown.empty(), qPrintable(h.messages.texts().join(u'\n')));
            QCOMPARE(designOf(h), expected);
        }
    }

    // A design saved as it was on show opens as it was on show in a new pair of windows:
    // typed in the Tab order, the magnet gap typed after the port (leaving it widens the
    // port to its clearance after the length was worked out), or before it.
    void savedDesignOpensAsShown_data() {
        QTest::addColumn<QStringList>("entries"); // basket, mounting diameter, depth, frequency
        QTest::addColumn<QString>("gap");
        QTest::addColumn<bool>("gapFirst");
        QTest::addColumn<int>("page");
        const QStringList big{"320", "290", "250", "35"};
        QTest::newRow("deep driver, gap 100 after the port, T1") << big << "100" << false << 0;
        QTest::newRow("deep driver, gap 100 after the port, T2") << big << "100" << false << 1;
        QTest::newRow("deep driver, gap 100 before the port") << big << "100" << true << 0;
        QTest::newRow("deep driver, gap 0 before the port") << big << "0" << true << 0;
        QTest::newRow("worked example, gap 60 after the port, T2")
            << QStringList{"320", "290", "150", "35"} << "60" << false << 1;
        QTest::newRow("smaller driver, the gap as it was")
            << QStringList{"300", "250", "100", "40"} << "" << false << 0;
    }
    void savedDesignOpensAsShown() {
        QFETCH(QStringList, entries);
        QFETCH(QString, gap);
        QFETCH(bool, gapFirst);
        QFETCH(int, page);
        const QString path = file("typed.torvanel");
        Design before;
        {
            Harness h;
            h.activate();
            if (gapFirst) typeOver(h, "EdBoxMag", gap);
            h.click("EdDcorz");
            for (const QString& e : entries) {
                Harness::type(e);
                Harness::tab();
            }
            for (int i = 0; i < 4; ++i)
                Harness::tab();
            if (!gapFirst && !gap.isEmpty()) typeOver(h, "EdBoxMag", gap);
            if (page != 0) h.clickTab(page);
            h.click("ButCalc");
            before = designOf(h);
            QVERIFY2(before.calculated, qPrintable(h.messages.texts().join(u'\n')));
            h.window->projectFile().setChooser([&](bool) { return path; });
            trigger(h, "CmaSaveAs");
        }
        Harness h;
        QVERIFY(h.window->openProjectFile(path));
        QCOMPARE(designOf(h), before);
    }

    // One bad entry: the handlers' messages while the project opens come as one message.
    void oneMessageWhileOpening() {
        const QString path = file("bad-entry.torvanel");
        project::Project p = project::startProject();
        p.entry(Ctl::EdDcorz) = "320";
        p.entry(Ctl::EdDmont) = "290";
        p.entry(Ctl::EdHmont) = "абв";
        p.entry(Ctl::EdPHz) = "35";
        writeFile(path, QByteArray::fromStdString(project::writeProject(p)));
        Harness h;
        QVERIFY(h.window->openProjectFile(path));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        const QString text = h.messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Проект «bad-entry.torvanel» открыт.\n")), qPrintable(text));
        QVERIFY2(text.count(u'\n') >= 1 && text.count(u'\n') <= 21, qPrintable(text));
    }

    // Thousands of unknown keys: one message of bounded length that counts the rest.
    void longListsAreCut() {
        const QString path = file("many.torvanel");
        std::string bytes = project::writeProject(project::startProject());
        std::string extra;
        for (int i = 0; i < 30000; ++i)
            extra += "\n  \"extra" + std::to_string(i) + "\": 1,";
        bytes.insert(bytes.find('{') + 1, extra);
        writeFile(path, QByteArray::fromStdString(bytes));
        Harness h;
        QVERIFY(h.window->openProjectFile(path));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        const QString text = h.messages.shown[0].text;
        QVERIFY2(text.size() < 2000, qPrintable(text.left(300)));
        QVERIFY2(text.contains(QStringLiteral("«extra0»")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("… и ещё 29980")), qPrintable(text));

        // A file of many wrong values is refused with the first problems and a count.
        std::string wrong =
            "{\"format\":\"torvanel-project\",\"version\":1,\"layout\":\"T1\",\"decimal_separator\":\".\","
            "\"entries\":{";
        for (std::size_t i = 0; i < project::kEntries.size(); ++i)
            wrong += (i ? ",\"" : "\"") + std::string(project::kEntries[i].key) + "\":1";
        wrong +=
            "},\"driver\":{\"fs_hz\":\"x\",\"qms\":\"x\",\"qes\":\"x\",\"vas_litres\":\"x\",\"re_ohm\":\"x\","
            "\"le_mh\":\"x\",\"xmax_mm\":\"x\",\"pe_w\":\"x\"}}";
        writeFile(path, QByteArray::fromStdString(wrong));
        h.messages.shown.clear();
        QVERIFY(!h.window->openProjectFile(path));
        QCOMPARE(h.messages.shown.size(), std::size_t(1));
        const QString refused = h.messages.shown[0].text;
        QCOMPARE(refused.count(QStringLiteral("\n• ")), 21);
        QVERIFY2(refused.contains(QStringLiteral("… и ещё")), qPrintable(refused));
    }

    // The recent list is shared: a project saved from the main window is in the design
    // window's menu.
    void recentProjectsAreShared() {
        const QString path = file("shared.torvanel");
        Harness h;
        calculateWorkedExample(h);
        h.window->projectFile().setChooser([&](bool) { return path; });
        trigger(h, "CmaSaveAs");
        DesignWindow& d = openDesign(h, kDrawingTab);
        QCOMPARE(d.recentProjects().value(0), path);
        QCOMPARE(d.projectPath(), path);
        QVERIFY(!d.isModified());
        QVERIFY(!d.isWindowModified());
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("shared.torvanel")));
    }
};

QTEST_MAIN(MainProjectTest)
#include "main_project_test.moc"
