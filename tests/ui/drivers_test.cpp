// The response tab's drivers from the list and measured curves: the list's dialog read
// on first use, its filter typed into, the marks of datasheets that disagree, choosing a
// driver (its fields and the main window's cone area), the user's own drivers saved,
// replaced and removed, and FRD and ZMA files laid over the charts.

#include "tests/ui/design_harness.h"
#include "tests/ui/harness.h"

#include "drivers/catalogue.h"
#include "drivers/driver.h"
#include "ui/design/design_window.h"
#include "ui/response/interface/response_page_interface.h"

#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>
#include <nlohmann/json.hpp>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

namespace dr = torvanel::drivers;

// Drivers of the fixture list: three whose figures agree, one whose Vas is a third off
// what its Cms and Sd give.
std::vector<dr::Driver> fixtureDrivers() {
    auto make = [](const char* vendor, const char* model, double fs, double qms, double qes, double vas,
                   double sd, double re, double le, std::optional<double> pe, std::optional<double> xmax) {
        dr::WindowFields w;
        w.vendor = vendor;
        w.model = model;
        w.fsHz = fs, w.qms = qms, w.qes = qes, w.vasLitres = vas, w.sdCm2 = sd, w.reOhm = re, w.leMh = le;
        w.peW = pe, w.xmaxMm = xmax;
        return dr::fromWindowFields(w);
    };
    std::vector<dr::Driver> out = {
        make("DaytonAudio", "DCS255-4", 37.7, 7.42, 0.5, 32.1, 346.4, 3.45, 1.8, 200, 8.3),
        make("DaytonAudio", "RSS265HF-4", 22.1, 3.9, 0.41, 71.5, 353, 3.2, 1.2, 300, 12.6),
        make("Peerless", "XLS-10", 19.1, 2.6, 0.36, 76, 330, 3.3, 1.5, std::nullopt, std::nullopt),
        make("Beyma", "12P80", 40, 6, 0.4, 90, 490, 5.5, 1.1, 500, 6.5),
    };
    out[3].vas *= 1.35;
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray listBytes(const std::vector<dr::Driver>& drivers) {
    nlohmann::json list = {
        {"format", "torvanel-drivers"}, {"version", 1}, {"drivers", nlohmann::json::array()}};
    for (const dr::Driver& d : drivers)
        list["drivers"].push_back(dr::driverToJson(d));
    return QByteArray::fromStdString(list.dump(1));
}

double number(const QString& text) {
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? v : NAN;
}

QTableWidget* table(DesignWindow& d) {
    return picker(d)->findChild<QTableWidget*>(QStringLiteral("PickerTable"));
}

// "VENDOR MODEL" of each row shown.
QStringList shownNames(QTableWidget* t) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        if (!t->isRowHidden(r)) {
            const QString vendor = t->item(r, 0)->text();
            out << (vendor.isEmpty() ? t->item(r, 1)->text() : vendor + u' ' + t->item(r, 1)->text());
        }
    return out;
}

int rowOf(QTableWidget* t, const QString& model) {
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 1)->text() == model) return r;
    return -1;
}

// The shown one of the page's dialogs of that name (closed ones wait to be deleted).
template <class T> T* shown(DesignWindow& d, const char* name) {
    for (T* w : d.findChildren<T*>(QString::fromLatin1(name)))
        if (w->isVisible()) return w;
    return nullptr;
}

// A message box or question of the page, once it is shown.
QMessageBox* pageBox(DesignWindow& d, const char* name) {
    (void)QTest::qWaitFor([&] { return shown<QMessageBox>(d, name) != nullptr; }, 2000);
    return shown<QMessageBox>(d, name);
}

void answer(QMessageBox* box, QMessageBox::StandardButton button) {
    QTest::mouseClick(box->button(button), Qt::LeftButton);
}

// The series of a chart by its name; null when it has none.
QLineSeries* seriesNamed(DesignWindow& d, const char* chart, const QString& name) {
    auto* view = d.findChild<QChartView*>(QString::fromLatin1(chart));
    for (QAbstractSeries* s : view->chart()->series())
        if (s->name() == name) return qobject_cast<QLineSeries*>(s);
    return nullptr;
}

// Picks a file in the overlay button's dialog: its name typed, then Enter.
void overlayByDialog(DesignWindow& d, const QString& path) {
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButOverlay")), Qt::LeftButton);
    auto* dialog = shown<QFileDialog>(d, "OverlayDialog");
    QVERIFY(dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setFocus();
    // The name as pasted: the completer's list, which would take the Enter, stays closed.
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

} // namespace

class DriversTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    QTemporaryDir m_data;     // TORVANEL_DATA_DIR: the fixture list
    QTemporaryDir m_userData; // XDG_DATA_HOME: the user's drivers

    QString listFile() const { return m_data.filePath(QStringLiteral("drivers.json")); }

  private slots:
    void initTestCase() {
        QVERIFY(m_settings.isValid() && m_data.isValid() && m_userData.isValid());
        keepSettingsIn(m_settings);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_userData.path()));
    }
    void init() {
        forgetSettings();
        qputenv("TORVANEL_DATA_DIR", QFile::encodeName(m_data.path()));
        writeFile(listFile(), listBytes(fixtureDrivers()));
        QDir(m_userData.filePath(QStringLiteral("torvanel"))).removeRecursively();
    }

    // Opening the design window reads no list; the dialog reads it, filters it as the
    // user types and marks the datasheet that disagrees with itself.
    void listReadOnFirstUseFilteredAndMarked() {
        // A list that does not read, in place until the window is open: had it been read,
        // the dialog would show its problem and no drivers.
        writeFile(listFile(), "not a list");
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        QVERIFY(d.responsePage());
        QVERIFY(!picker(d));
        writeFile(listFile(), listBytes(fixtureDrivers()));
        openPicker(d);
        QTableWidget* t = table(d);
        QCOMPARE(shownNames(t), QStringList({"DaytonAudio DCS255-4", "DaytonAudio RSS265HF-4",
                                             "Peerless XLS-10", "Beyma 12P80"}));
        QVERIFY(!picker(d)->findChild<QLabel*>(QStringLiteral("PickerProblems"))->isVisible());

        const struct {
            const char* typed;
            QStringList shown;
        } cases[] = {
            {"dayton", {"DaytonAudio DCS255-4", "DaytonAudio RSS265HF-4"}},
            {"DAYT 255", {"DaytonAudio DCS255-4"}},
            {"xls", {"Peerless XLS-10"}},
            {"12p", {"Beyma 12P80"}},
            {"peerless 12", {}},
        };
        for (const auto& c : cases) {
            typeFilter(d, QString::fromLatin1(c.typed));
            QCOMPARE(shownNames(t), c.shown);
        }
        QVERIFY(!picker(d)->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());

        // The mark: the figure that disagrees, both figures in its tooltip; none elsewhere.
        const int disagree = static_cast<int>(3 + 5);
        QCOMPARE(t->horizontalHeaderItem(disagree)->text(), QStringLiteral("Расхождения"));
        for (int r = 0; r < t->rowCount(); ++r) {
            const bool marked = t->item(r, 1)->text() == u"12P80";
            QCOMPARE(t->item(r, disagree)->text(), marked ? QStringLiteral("⚠ Vas") : QString());
            QVERIFY2(
                t->item(r, disagree)->toolTip().contains(QStringLiteral("Vas 122 л, а по Cms и Sd 90 л")) ==
                    marked,
                qPrintable(t->item(r, disagree)->toolTip()));
        }
    }

    // Choosing fills the driver's fields and the main window's cone area, and the tab says
    // what the data lacks; editing a driver's field forgets the name.
    void choosingFillsTheFields_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Down and Enter in the filter") << true;
        QTest::newRow("double click") << false;
    }
    void choosingFillsTheFields() {
        QFETCH(bool, byEnter);
        Harness h;
        h.preset("EdPS", "735");
        h.preset("EdPLen", "2365");
        DesignWindow& d = openDesign(h, kResponseTab);
        ResponsePageInterface* page = d.responsePage();
        QCOMPARE(page->driverName(), std::nullopt);
        openPicker(d);
        QTableWidget* t = table(d);
        if (byEnter) {
            // The first shown is current; Down in the filter moves to the next one shown.
            typeFilter(d, QStringLiteral("dayton"));
            QLineEdit* filter = picker(d)->findChild<QLineEdit*>(QStringLiteral("PickerFilter"));
            QTest::keyClick(filter, Qt::Key_Down);
            QTest::keyClick(filter, Qt::Key_Return);
        } else {
            const int row = rowOf(t, QStringLiteral("RSS265HF-4"));
            const QRect cell = t->visualItemRect(t->item(row, 1));
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QTRY_VERIFY(!picker(d)->isVisible());

        const dr::Driver chosen = fixtureDrivers()[1];
        const std::pair<const char*, double> expected[] = {
            {"EdFs", chosen.fs},           {"EdQms", chosen.qms}, {"EdQes", chosen.qes},
            {"EdVas", chosen.vasLitres()}, {"EdRe", chosen.re},   {"EdLe", chosen.leMh()},
            {"EdXmax", *chosen.xmaxMm()},  {"EdPe", *chosen.pe},
        };
        for (const auto& [name, value] : expected) {
            QVERIFY2(std::abs(number(field(d, name)->text()) / value - 1) < 1e-5,
                     qPrintable(QString::fromLatin1(name) + u' ' + field(d, name)->text()));
            QCOMPARE(message(d, name), QString());
        }
        QVERIFY(std::abs(number(h.text("EdSd")) - 353) < 1e-9);
        QCOMPARE(page->driverName(), std::optional<std::string>("DaytonAudio RSS265HF-4"));
        auto* note = d.findChild<QLabel*>(QStringLiteral("DriverNote"));
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("DaytonAudio RSS265HF-4")));
        QVERIFY(note->text().contains(QStringLiteral("корзины, посадочного диаметра и монтажной глубины")));
        // The cone area reached the curves: the line of the main window is complete.
        QTRY_VERIFY(page->state().curves && page->state().current);

        // A driver without Xmax and Pe empties those fields.
        QVERIFY(page->chooseDriver("peerless xls-10").empty());
        QCOMPARE(field(d, "EdXmax")->text(), QString());
        QCOMPARE(field(d, "EdPe")->text(), QString());
        QVERIFY(std::abs(number(h.text("EdSd")) - 330) < 1e-9);
        // A name the list does not hold: the nearest ones, nothing changed.
        const std::string unknown = page->chooseDriver("Dayton DCS255");
        QVERIFY2(unknown.find("DaytonAudio DCS255-4") != std::string::npos, unknown.c_str());
        QCOMPARE(page->driverName(), std::optional<std::string>("Peerless XLS-10"));

        // Eg is not the driver's: the name stays; Fs is.
        typeInto(d, "EdEg", "4");
        QCOMPARE(page->driverName(), std::optional<std::string>("Peerless XLS-10"));
        typeInto(d, "EdFs", "20");
        QCOMPARE(page->driverName(), std::nullopt);
        QVERIFY(!note->isVisible());
    }

    // A cone area with a fraction goes into the main window as the whole number its field
    // takes, and the note beside the name says so; a click elsewhere in the main window
    // keeps it, and the calculation uses it.
    void fractionalConeAreaEnteredWhole() {
        Harness h;
        calculateWorkedExample(h);
        DesignWindow& d = openDesign(h, kResponseTab);
        QVERIFY(d.responsePage()->chooseDriver("DaytonAudio DCS255-4").empty());
        QCOMPARE(h.text("EdSd"), QStringLiteral("346"));
        auto* note = d.findChild<QLabel*>(QStringLiteral("DriverNote"));
        QVERIFY2(note->text().contains(QStringLiteral("Sd 346.4 см² введено как 346 см²")),
                 qPrintable(note->text()));

        h.activate();
        h.click("EdRatio");
        QCOMPARE(h.text("EdSd"), QStringLiteral("346"));
        QCOMPARE(h.window->calculator().values().Sd, 346.0);
        QCOMPARE(h.text("EdPS"), QStringLiteral("519"));
        h.click("ButCalc");
        QVERIFY(h.window->calculator().lastResult().has_value());
        QCOMPARE(h.window->calculator().values().Sd, 346.0);

        // A whole cone area: no such note; another driver's choice drops the first one's.
        QVERIFY(d.responsePage()->chooseDriver("DaytonAudio RSS265HF-4").empty());
        QCOMPARE(h.text("EdSd"), QStringLiteral("353"));
        QVERIFY2(!note->text().contains(QStringLiteral("введено как")), qPrintable(note->text()));
        QVERIFY(h.messages.shown.empty());
    }

    // A main-window field whose exit faults, with the focus still in it: choosing a driver
    // (OK in the list) leaves it as a Tab would. The fault is reported as the field has
    // always reported it, and the cone area is entered.
    void choosingWithAFaultingFieldFocused() {
        Harness h;
        calculateWorkedExample(h);
        h.click("EdPHz");
        Harness::key(Qt::Key_A, Qt::ControlModifier);
        Harness::type(QStringLiteral("0"));
        QCOMPARE(h.focusName(), QStringLiteral("EdPHz"));
        h.messages.shown.clear();

        DesignWindow& d = openDesign(h, kResponseTab);
        openPicker(d);
        typeFilter(d, QStringLiteral("dcs255"));
        QTest::mouseClick(picker(d)->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QTRY_VERIFY(!picker(d)->isVisible());

        QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("Floating point division by zero.")});
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Error);
        QCOMPARE(h.text("EdSd"), QStringLiteral("346"));
        QCOMPARE(h.text("EdPHz"), QStringLiteral("0"));
        // The program goes on: the main window calculates again once asked.
        h.messages.shown.clear();
        h.activate();
        h.click("ButCalc");
        QVERIFY(h.messages.shown.empty());
        QVERIFY(h.window->calculator().lastResult().has_value());
    }

    // A chosen driver's figures come back after a restart as the fields showed them: Le
    // 1.8 mH, not the 1.8000000000000003 of the list's henries times a thousand.
    void chosenFiguresComeBackAsShown() {
        const char* names[] = {"EdFs", "EdQms", "EdQes", "EdVas", "EdRe", "EdLe", "EdXmax", "EdPe"};
        QStringList before;
        {
            Harness h;
            DesignWindow& d = openDesign(h, kResponseTab);
            QVERIFY(d.responsePage()->chooseDriver("DaytonAudio DCS255-4").empty());
            for (const char* name : names)
                before << field(d, name)->text();
        }
        QCOMPARE(before[5], QStringLiteral("1.8"));
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        QStringList after;
        for (const char* name : names)
            after << field(d, name)->text();
        QCOMPARE(after, before);
        QCOMPARE(d.responsePage()->driverName(), std::optional<std::string>("DaytonAudio DCS255-4"));
    }

    // The list installed with the program: the filter on every word, the 28 marked sheets.
    void bundledList() {
        qputenv("TORVANEL_DATA_DIR", BUILD_DATA_DIR);
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        openPicker(d);
        QTableWidget* t = table(d);
        QCOMPARE(t->rowCount(), 536);
        int marked = 0;
        for (int r = 0; r < t->rowCount(); ++r)
            marked += t->item(r, 8)->text().isEmpty() ? 0 : 1;
        QCOMPARE(marked, 28);
        typeFilter(d, QStringLiteral("tang w8"));
        const QStringList shown = shownNames(t);
        QCOMPARE(shown.size(), 19);
        for (int r = 0; r < t->rowCount(); ++r) {
            const QString name = (t->item(r, 0)->text() + u' ' + t->item(r, 1)->text()).toLower();
            QCOMPARE(!t->isRowHidden(r), name.contains(u"tang") && name.contains(u"w8"));
        }
    }

    // The user's own drivers: saved under a name, listed as the user's, replaced only
    // when the user agrees, removed; an unwritable folder loses nothing.
    void ownDrivers() {
        Harness h;
        h.preset("EdSd", "320");
        DesignWindow& d = openDesign(h, kResponseTab);
        ResponsePageInterface* page = d.responsePage();
        const auto typeFigures = [&](const QString& fs) {
            typeInto(d, "EdFs", fs);
            typeInto(d, "EdQms", "4");
            typeInto(d, "EdQes", "0.5");
            typeInto(d, "EdVas", "60");
            typeInto(d, "EdRe", "3.6");
        };
        const auto save = [&](const QString& name) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButSaveDriver")), Qt::LeftButton);
            auto* dialog = shown<QInputDialog>(d, "SaveDriverDialog");
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QLineEdit*>();
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        const QString folder = m_userData.filePath(QStringLiteral("torvanel/drivers"));
        const QString file = folder + QStringLiteral("/My Sub 12.json");
        const auto savedFs = [&] {
            const dr::DriverRead read = dr::readDriverFile(file.toStdString());
            return read.driver ? read.driver->fs : NAN;
        };

        typeFigures(QStringLiteral("30"));
        save(QStringLiteral("My Sub 12"));
        QCOMPARE(savedFs(), 30.0);
        QCOMPARE(dr::readDriverFile(file.toStdString()).driver->sdCm2(), 320.0);
        QCOMPARE(page->driverName(), std::optional<std::string>("My Sub 12"));

        // Listed after the installed ones, as the user's; only the user's can be removed.
        openPicker(d);
        QTableWidget* t = table(d);
        auto* remove = picker(d)->findChild<QPushButton*>(QStringLiteral("ButRemoveDriver"));
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(t->item(4, 1)->text(), QStringLiteral("My Sub 12"));
        QCOMPARE(t->item(4, 9)->text(), QStringLiteral("свой"));
        QCOMPARE(t->item(0, 9)->text(), QStringLiteral("список"));
        typeFilter(d, QStringLiteral("peerless"));
        QVERIFY(!remove->isEnabled());
        typeFilter(d, QStringLiteral("my sub"));
        QVERIFY(remove->isEnabled());
        QTest::keyClick(picker(d), Qt::Key_Escape);
        QVERIFY(!picker(d)->isVisible());

        // The same name again (any letter case): asked; No keeps the file, Yes replaces it.
        typeFigures(QStringLiteral("31"));
        save(QStringLiteral("MY SUB 12"));
        QMessageBox* question = pageBox(d, "DriverQuestion");
        QVERIFY(question);
        QVERIFY(question->text().contains(QStringLiteral("уже сохранён")));
        answer(question, QMessageBox::No);
        QCOMPARE(savedFs(), 30.0);
        save(QStringLiteral("My Sub 12"));
        answer(pageBox(d, "DriverQuestion"), QMessageBox::Yes);
        QCOMPARE(savedFs(), 31.0);
        // An installed driver's name: asked too.
        save(QStringLiteral("Peerless XLS-10"));
        question = pageBox(d, "DriverQuestion");
        QVERIFY(question && question->text().contains(QStringLiteral("есть в списке программы")));
        answer(question, QMessageBox::No);
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Peerless XLS-10.json")));

        // Removed from the list and the folder once the user agrees; No keeps it.
        openPicker(d);
        typeFilter(d, QStringLiteral("my sub"));
        QTest::mouseClick(remove, Qt::LeftButton);
        question = pageBox(d, "DriverQuestion");
        QVERIFY(question);
        QVERIFY2(question->text().contains(QStringLiteral("Удалить свой динамик «My Sub 12»")),
                 qPrintable(question->text()));
        answer(question, QMessageBox::No);
        QVERIFY(QFile::exists(file));
        QCOMPARE(t->rowCount(), 5);
        QTest::mouseClick(remove, Qt::LeftButton);
        answer(pageBox(d, "DriverQuestion"), QMessageBox::Yes);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(shownNames(t), QStringList());
        QTest::keyClick(picker(d), Qt::Key_Escape);

        // Fields that do not read: said, nothing written.
        typeInto(d, "EdQes", "x");
        save(QStringLiteral("Broken"));
        QMessageBox* box = pageBox(d, "DriverMessage");
        QVERIFY(box && box->text().contains(QStringLiteral("«Qes» не читается")));
        answer(box, QMessageBox::Ok);
        QVERIFY(!QFile::exists(folder + QStringLiteral("/Broken.json")));
    }

    void unwritableFolder() {
        // The data folder is a file: the folder of the user's drivers cannot be made.
        QTemporaryDir blocked;
        writeFile(blocked.filePath(QStringLiteral("data")), "a file");
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocked.filePath(QStringLiteral("data"))));
        Harness h;
        h.preset("EdSd", "320");
        DesignWindow& d = openDesign(h, kResponseTab);
        typeInto(d, "EdFs", "30");
        typeInto(d, "EdQms", "4");
        typeInto(d, "EdQes", "0.5");
        typeInto(d, "EdVas", "60");
        typeInto(d, "EdRe", "3.6");
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButSaveDriver")), Qt::LeftButton);
        auto* dialog = d.findChild<QInputDialog*>(QStringLiteral("SaveDriverDialog"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("Mine"));
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_userData.path()));
        QMessageBox* box = pageBox(d, "DriverMessage");
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(QStringLiteral("Динамик не сохранён: не удалось создать папку")),
                 qPrintable(box->text()));
        answer(box, QMessageBox::Ok);
        // The fields as they were; no name taken.
        QCOMPARE(field(d, "EdFs")->text(), QStringLiteral("30"));
        QCOMPARE(field(d, "EdRe")->text(), QStringLiteral("3.6"));
        QCOMPARE(d.responsePage()->driverName(), std::nullopt);
    }

    // Measured curves over the matching chart, removed by their button; a file that does
    // not read is refused whole.
    void measuredCurves() {
        QTemporaryDir dir;
        const QString frd = dir.filePath(QStringLiteral("bass.frd"));
        const QString zma = dir.filePath(QStringLiteral("sub.zma"));
        const QString broken = dir.filePath(QStringLiteral("broken.frd"));
        writeFile(frd, "* measured at 1 m\n20 85.5 -10\n40 90 5\n80 93.25 12\n");
        writeFile(zma, "10\t30.5\n25\t8.2\n60\t5.5\n");
        writeFile(broken, "20 85 0\n40 90 0\n30 91 0\n");
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        ResponsePageInterface* page = d.responsePage();

        overlayByDialog(d, frd);
        overlayByDialog(d, zma);
        const struct {
            const char* name;
            const char* chart;
            const char* otherChart;
            QList<QPointF> points;
        } cases[] = {
            {"bass.frd", "ChartSpl", "ChartImpedance", {{20, 85.5}, {40, 90}, {80, 93.25}}},
            {"sub.zma", "ChartImpedance", "ChartSpl", {{10, 30.5}, {25, 8.2}, {60, 5.5}}},
        };
        for (const auto& c : cases) {
            QLineSeries* s = seriesNamed(d, c.chart, QString::fromLatin1(c.name));
            QVERIFY2(s, c.name);
            QCOMPARE(s->points(), c.points);
            QVERIFY(!seriesNamed(d, c.otherChart, QString::fromLatin1(c.name)));
            // Within the chart's axes: the predicted curves' axes widened for it.
            for (QAbstractAxis* axis : s->attachedAxes())
                if (auto* value = qobject_cast<QValueAxis*>(axis))
                    for (const QPointF& p : c.points)
                        QVERIFY(value->min() <= p.y() && p.y() <= value->max());
        }
        QCOMPARE(page->overlays().size(), 2u);
        QCOMPARE(page->overlays()[1].impedance, true);

        // The same file again replaces its curve.
        QCOMPARE(page->overlay(frd.toStdString()), std::string());
        QCOMPARE(page->overlays().size(), 2u);

        // A broken file: one message naming the line, nothing added.
        overlayByDialog(d, broken);
        QMessageBox* box = pageBox(d, "OverlayMessage");
        QVERIFY(box);
        QVERIFY2(box->text().contains(QStringLiteral("broken.frd»: строка 3:")), qPrintable(box->text()));
        answer(box, QMessageBox::Ok);
        QCOMPARE(page->overlays().size(), 2u);
        QVERIFY(!seriesNamed(d, "ChartSpl", QStringLiteral("broken.frd")));

        // Removed by its button.
        const QList<QPushButton*> removes = d.findChildren<QPushButton*>(QStringLiteral("ButRemoveOverlay"));
        QPushButton* first = nullptr;
        for (QPushButton* b : removes)
            if (b->parentWidget()->findChild<QLabel*>()->text().startsWith(u"sub.zma")) first = b;
        QVERIFY(first);
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(!seriesNamed(d, "ChartImpedance", QStringLiteral("sub.zma")));
        QVERIFY(seriesNamed(d, "ChartSpl", QStringLiteral("bass.frd")));
        QCOMPARE(page->overlays().size(), 1u);
    }

    // Figures near the largest double in a measurement: the axes and their numbers stay
    // finite, the rest of the file widens them as usual.
    void hugeMeasuredValuesKeepTheAxesFinite() {
        QTemporaryDir dir;
        const QString frd = dir.filePath(QStringLiteral("huge.frd"));
        const QString zma = dir.filePath(QStringLiteral("huge.zma"));
        writeFile(frd, "20 1.7e308 0\n30 -1.7e308 0\n40 120 0\n");
        writeFile(zma, "20 1.7e308 0\n40 80 0\n");
        Harness h;
        DesignWindow& d = openDesign(h, kResponseTab);
        ResponsePageInterface* page = d.responsePage();
        QCOMPARE(page->overlay(frd.toStdString()), std::string());
        QCOMPARE(page->overlay(zma.toStdString()), std::string());
        for (const char* chart : {"ChartSpl", "ChartImpedance"})
            for (QAbstractAxis* axis : d.findChild<QChartView*>(QString::fromLatin1(chart))->chart()->axes())
                if (auto* value = qobject_cast<QValueAxis*>(axis)) {
                    QVERIFY2(std::isfinite(value->max() - value->min()), chart);
                    QVERIFY2(value->min() < value->max(), chart);
                }
        auto* spl = d.findChild<QChartView*>(QStringLiteral("ChartSpl"))->chart();
        auto* splAxis = qobject_cast<QValueAxis*>(spl->axes(Qt::Vertical).value(0));
        QVERIFY(splAxis && splAxis->max() >= 120);
    }
};

QTEST_MAIN(DriversTest)
#include "drivers_test.moc"
