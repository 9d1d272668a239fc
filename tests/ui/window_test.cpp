// The main window itself: its frame, pictures and menu, the forum banners with their
// frames and status text, and the menu commands (print, help, about, exit).

#include "tests/ui/harness.h"

#include "ui/about/F_About.h"
#include "ui/common/pictures.h"
#include "ui/common/printing.h"
#include "ui/common/settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

using namespace torvanel;
using namespace torvanel::ui;
using namespace torvanel::ui::test;

namespace {

const QString kForumStatus = QStringLiteral(" ") + QString::fromUtf8(settings::kForumUrl);

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void frameAndClientArea() {
        Harness h;
        TFMain& w = *h.window;
        QCOMPARE(w.objectName(), QStringLiteral("FMain"));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Torvanel 1.0"));
        QCOMPARE(w.clientArea()->size(), QSize(775, 438));
        QCOMPARE(w.clientArea()->mapTo(&w, QPoint(0, 0)).y(), w.menuBar()->height());
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w.font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(w.font().pixelSize(), 11);
        // Centred on the desktop by its outer size when first shown.
        const QRect desktop = w.screen()->virtualGeometry();
        const QSize outer = w.frameGeometry().size();
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(std::max(0, (desktop.width() - outer.width()) / 2),
                                                     std::max(0, (desktop.height() - outer.height()) / 2)));

        auto* status = static_cast<QStatusBar*>(w.widgetByName("StatusBar1"));
        QCOMPARE(status->geometry(), QRect(0, 419, 775, 19));
        QVERIFY(!status->isSizeGripEnabled());
        QCOMPARE(w.statusText(), QString());

        // A few controls at their pixels; EdRatio is one pixel narrower than its neighbours.
        QCOMPARE(w.widgetByName("GroupBox5")->geometry(), QRect(9, 6, 360, 165));
        QCOMPARE(w.widgetByName("PControl1")->geometry(), QRect(375, 10, 396, 400));
        QCOMPARE(w.widgetByName("EdRatio")->geometry(), QRect(123, 45, 41, 21));
        QCOMPARE(w.widgetByName("SpEdNs")->geometry(), QRect(303, 45, 42, 22));
        QCOMPARE(w.widgetByName("ButCalc")->geometry(), QRect(9, 204, 159, 21));
        QCOMPARE(w.widgetByName("SelRect3")->geometry(), QRect(185, 107, 185, 27));
        QCOMPARE(w.widgetByName("Edit18")->geometry(), QRect(355, 121, 17, 21));
        QCOMPARE(static_cast<QGroupBox*>(w.widgetByName("GroupBox4"))->title(), QStringLiteral(" Порт  "));
        QCOMPARE(static_cast<QPushButton*>(w.widgetByName("ButCalc"))->text(),
                 QStringLiteral("Рассчитать !"));
        QCOMPARE(static_cast<QLabel*>(w.widgetByName("Label52"))->text(), QStringLiteral("№ 1"));
        // The placeholders of the first page are gone once it is shown; hidden pages keep theirs.
        QCOMPARE(static_cast<QLabel*>(w.widgetByName("Label29"))->text(), QString());
        QCOMPARE(static_cast<QLabel*>(w.widgetByName("Label79"))->text(), QStringLiteral("Label79"));
    }

    // Every named control can be found by its name, for the tools that drive the window.
    void everyControlByName() {
        Harness h;
        QStringList names{"FMain", "StatusBar1", "Image1", "ButCalc", "PControl1"};
        for (int i = 1; i < kCtlCount; ++i)
            names << QString::fromUtf8(ctlName(static_cast<Ctl>(i)).data());
        // Labels 1 to 87; the layout has no 12, 14, 68, 77 or 78.
        for (int n = 1; n <= 87; ++n)
            if (n != 12 && n != 14 && n != 68 && n != 77 && n != 78)
                names << QStringLiteral("Label%1").arg(n);
        for (int n = 1; n <= 4; ++n)
            names << QStringLiteral("Img_%1").arg(n) << QStringLiteral("SelRect%1").arg(n);
        names << "GroupBox1"
              << "GroupBox2"
              << "GroupBox6"
              << "GroupBox7"
              << "Img_bc1"
              << "Image2"
              << "Image3"
              << "Image4";
        for (const QString& name : names) {
            QWidget* w = h.window->widgetByName(name);
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->objectName(), name);
        }
        QCOMPARE(h.window->widgetByName("Label12"), nullptr);
    }

    void menuAsLaidOut() {
        Harness h;
        struct Item {
            const char* name;
            const char* caption;
            bool enabled;
        };
        const Item file[] = {{"CmdNew", "Новый", true},
                             {"CmdOpen", "Открыть", true},
                             {"CmdSave", "Сохранить", true},
                             {"CmaSaveAs", "Сохранить как...", true},
                             {"CmdDelete", "Удалить", false},
                             {"N1", "", true},
                             {"CmdPrint", "Печать", false},
                             {"CmdDesign", "Чертёж и раскрой...", false},
                             {"CmdResponse", "Характеристика...", true},
                             {"N2", "", true},
                             {"CmdExit", "Выход", true}};
        const Item help[] = {
            {"CmdSrcHelp", "Помощь", true}, {"N3", "", true}, {"CmdAbout", "О программе", true}};

        const QList<QAction*> bar = h.window->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0], h.window->menuItem("Cmd_File"));
        QCOMPARE(bar[0]->text(), QStringLiteral("Проект   "));
        QCOMPARE(bar[1], h.window->menuItem("CmdHelp"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Справка"));

        auto check = [&](QAction* menu, std::span<const Item> items) {
            const QList<QAction*> actions = menu->menu()->actions();
            QCOMPARE(actions.size(), static_cast<qsizetype>(items.size()));
            for (std::size_t i = 0; i < items.size(); ++i) {
                QAction* a = actions[static_cast<qsizetype>(i)];
                QCOMPARE(a, h.window->menuItem(items[i].name));
                QCOMPARE(a->isSeparator(), items[i].name[0] == 'N');
                QCOMPARE(a->text(), QString::fromUtf8(items[i].caption));
                QCOMPARE(a->isEnabled(), items[i].enabled);
                QVERIFY(a->shortcut().isEmpty());
            }
        };
        check(bar[0], file);
        check(bar[1], help);
    }

    // The drawings are painted transparent where they are white (the colour of their
    // bottom-left pixel); the banner is not. Drawings are disabled, banners are not.
    void picturesTransparency() {
        Harness h;
        for (const char* name : {"Image1", "Img_1", "Img_2", "Img_3", "Img_4"}) {
            auto* p = static_cast<Picture*>(h.widget(name));
            const QImage image = p->pixmap().toImage();
            QVERIFY2(!image.isNull(), name);
            QCOMPARE(image.pixelColor(0, image.height() - 1).alpha(), 0);
            bool opaque = false;
            for (int y = 0; y < image.height() && !opaque; ++y)
                for (int x = 0; x < image.width() && !opaque; ++x)
                    opaque = image.pixelColor(x, y).alpha() == 255;
            QVERIFY2(opaque, name);
        }
        for (const char* name : {"Img_1", "Img_2", "Img_3", "Img_4"})
            QVERIFY(!h.widget(name)->isEnabled());
        auto* banner = static_cast<Picture*>(h.widget("Image3"));
        QCOMPARE(banner->pixmap().size(), QSize(183, 25));
        QCOMPARE(banner->pixmap().toImage().pixelColor(0, 24).alpha(), 255);
        QVERIFY(banner->isEnabled());
    }

    // Pointer moves as the window delivers them: over the banner the frame and the forum's
    // address appear; the group's bare surface outside the closed frame rectangle removes
    // them; captions, labels and the drawing change nothing.
    void bannerHoverAndLeave() {
        Harness h;
        QWidget* frame = h.widget("SelRect1");
        auto move = [&](QWidget* on, QPoint p) {
            QTest::mouseMove(h.window->windowHandle(), on->mapTo(h.window.get(), p));
        };
        struct Move {
            const char* on;
            QPoint at;
            bool framed;
        };
        const Move moves[] = {
            {"GroupBox1", {250, 120}, true}, // over the banner
            {"GroupBox1", {370, 120}, true}, // the column one pixel right of the frame counts as inside
            {"GroupBox1", {371, 120}, false}, {"GroupBox1", {200, 110}, true},
            {"GroupBox1", {250, 134}, true}, // the row one pixel below the frame
            {"GroupBox1", {250, 135}, false}, {"GroupBox1", {200, 110}, true},
            {"Label5", {3, 3}, true},  // a caption: no handler
            {"Img_1", {20, 20}, true}, // the drawing: passed to the page, no handler
            {"GroupBox1", {100, 140}, false}, {"GroupBox1", {100, 140}, false},
        };
        QVERIFY(frame->isHidden());
        for (const Move& m : moves) {
            QWidget* on = h.widget(m.on);
            move(on, m.at);
            QVERIFY2(frame->isHidden() != m.framed,
                     qPrintable(QStringLiteral("%1 %2,%3").arg(m.on).arg(m.at.x()).arg(m.at.y())));
            QCOMPARE(h.window->statusText(), m.framed ? kForumStatus : QString());
        }
    }

    void framesStayWithTheirPage() {
        Harness h;
        auto move = [&](const char* on, QPoint p) {
            QTest::mouseMove(h.window->windowHandle(), h.widget(on)->mapTo(h.window.get(), p));
        };
        move("Img_bc1", {20, 10});             // onto the banner of T1
        h.window->pages()->setCurrentIndex(1); // the pointer stays where it is

        QVERIFY(!h.widget("SelRect1")->isHidden());
        QCOMPARE(h.window->statusText(), kForumStatus);
        move("GroupBox2", {10, 10}); // leaves frame 2 (hidden already) and the status
        QCOMPARE(h.window->statusText(), QString());
        QVERIFY(!h.widget("SelRect1")->isHidden());
        QCOMPARE(h.window->statusText(), QString());
    }

    void bannerReleaseOpensForum_data() {
        QTest::addColumn<QString>("banner");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("opened");
        QTest::newRow("left on T1") << "Img_bc1" << int(Qt::LeftButton) << 1;
        QTest::newRow("left on T4 (hidden page)") << "Image4" << int(Qt::LeftButton) << 1;
        QTest::newRow("right") << "Img_bc1" << int(Qt::RightButton) << 0;
        QTest::newRow("middle") << "Image2" << int(Qt::MiddleButton) << 0;
    }
    void bannerReleaseOpensForum() {
        QFETCH(QString, banner);
        QFETCH(int, button);
        QFETCH(int, opened);
        Harness h;
        QTest::mouseClick(h.widget(banner.toUtf8().constData()), static_cast<Qt::MouseButton>(button));
        QCOMPARE(h.opener.opened.size(), opened);
        // A click on a picture moves no focus, so no exit handler runs.
        QCOMPARE(h.focusName(), QStringLiteral("EdSd"));
        QVERIFY(h.messages.shown.empty());
        if (opened) QCOMPARE(h.opener.opened.front(), QString::fromUtf8(settings::kForumUrl));
    }

    // Presses and releases as the window routes them: a release goes to the control that
    // got the press, wherever the pointer is by then.
    void bannerReleaseFollowsThePress_data() {
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<QString>("releaseOn");
        QTest::addColumn<int>("opened");
        QTest::newRow("pressed and released on the banner") << "Img_bc1"
                                                            << "Img_bc1" << 1;
        QTest::newRow("dragged off the banner") << "Img_bc1"
                                                << "Label5" << 1;
        QTest::newRow("pressed elsewhere") << "Label5"
                                           << "Img_bc1" << 0;
    }
    void bannerReleaseFollowsThePress() {
        QFETCH(QString, pressOn);
        QFETCH(QString, releaseOn);
        QFETCH(int, opened);
        Harness h;
        auto at = [&](const QString& name) {
            QWidget* w = h.widget(name.toUtf8().constData());
            return w->mapTo(h.window.get(), QPoint(3, 3));
        };
        QWindow* window = h.window->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, at(pressOn));
        QTest::mouseMove(window, at(releaseOn));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(releaseOn));
        QCOMPARE(h.opener.opened.size(), opened);
    }

    void bannerDoubleClickOpensTwice() {
        Harness h;
        QTest::mouseClick(h.widget("Img_bc1"), Qt::LeftButton);
        QTest::mouseDClick(h.widget("Img_bc1"), Qt::LeftButton);
        QTest::mouseRelease(h.widget("Img_bc1"), Qt::LeftButton);
        QCOMPARE(h.opener.opened.size(), 2);
    }

    void printIntoPdf() {
        Harness h;
        h.calculate();
        QAction* print = h.window->menuItem("CmdPrint");
        QVERIFY(print->isEnabled());
        QTemporaryDir dir;
        const QString file = dir.filePath("window.pdf");
        QPrinter* used = nullptr;
        h.window->setPrintDialogRunner([&](QPrinter& printer) {
            used = &printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setResolution(600);
            return true;
        });
        print->trigger();
        QVERIFY(h.messages.shown.empty());
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(used->docName(), printJobTitle());
    }

    void printOutcomes_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("cancelled") << false << "" << QStringList{};
        QTest::newRow("unwritable") << true << "/nonexistent-dir/window.pdf"
                                    << QStringList{QStringLiteral("Ошибка вывода на печать.")};
        // A device that takes no data, as a full disk: the job cannot be written whole.
        QTest::newRow("full disk") << true << "/dev/full"
                                   << QStringList{QStringLiteral("Ошибка вывода на печать.")};
    }
    void printOutcomes() {
        QFETCH(bool, confirmed);
        QFETCH(QString, path);
        QFETCH(QStringList, messages);
        Harness h;
        h.calculate();
        int runs = 0;
        QString docName;
        h.window->setPrintDialogRunner([&](QPrinter& printer) {
            ++runs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return confirmed;
        });
        h.window->menuItem("CmdPrint")->trigger();
        QCOMPARE(runs, 1);
        QCOMPARE(h.messages.texts(), messages);
        if (!messages.isEmpty()) QCOMPARE(h.messages.shown.front().icon, MessageIcon::None);
    }

    // "Помощь" hands the guide in the program's data folder to the opener; a guide that is
    // not there, or an opener that cannot start, gives the message with the guide's path.
    void helpCommand_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("opens");
        QTest::newRow("guide opened") << true << true;
        QTest::newRow("no opener starts") << true << false;
        QTest::newRow("guide missing") << false << true;
    }
    void helpCommand() {
        QFETCH(bool, present);
        QFETCH(bool, opens);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QString path = data.path() + QStringLiteral("/guide/index.html");
        if (present) {
            QVERIFY(QDir(data.path()).mkpath(QStringLiteral("guide")));
            QFile guide(path);
            QVERIFY(guide.open(QIODevice::WriteOnly));
            guide.write("<!DOCTYPE html><title>guide</title>");
        }
        qputenv("TORVANEL_DATA_DIR", QFile::encodeName(data.path()));
        Harness h;
        h.opener.result = opens;
        h.window->menuItem("CmdSrcHelp")->trigger();
        qunsetenv("TORVANEL_DATA_DIR");
        QCOMPARE(h.opener.opened, present ? QStringList{path} : QStringList{});
        QCOMPARE(h.messages.texts(), present && opens
                                         ? QStringList{}
                                         : QStringList{QStringLiteral("Недоступен файл помощи ") + path});
        if (!h.messages.shown.empty()) QCOMPARE(h.messages.shown.front().icon, MessageIcon::None);
    }

    // Without an override the guide is the one the build put where the installed program
    // finds it, share/torvanel beside bin/, so the program of the build tree opens it too.
    void helpCommandFindsTheBuiltGuide() {
        qunsetenv("TORVANEL_DATA_DIR");
        Harness h;
        h.window->menuItem("CmdSrcHelp")->trigger();
        const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/../share/torvanel/guide/index.html"));
        QCOMPARE(h.opener.opened, QStringList{path});
        QCOMPARE(h.messages.texts(), QStringList{});
        QFile guide(path);
        QVERIFY(guide.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(guide.readAll());
        // The Russian guide of the program, with every picture it shows beside it.
        QVERIFY(html.contains(QStringLiteral("lang=\"ru\"")));
        QVERIFY(html.contains(QStringLiteral("Рассчитать !")));
        static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        for (const QRegularExpressionMatch& m : picture.globalMatch(html)) {
            ++pictures;
            QVERIFY2(QFileInfo(QFileInfo(path).dir(), m.captured(1)).isFile(), qPrintable(m.captured(1)));
        }
        QVERIFY(pictures > 0);
    }

    void aboutAndExitCommands() {
        Harness h;
        TFAbout about(h.opener, h.window.get());
        h.window->setAboutWindow(&about);
        bool shownModal = false;
        QTimer::singleShot(0, this, [&] {
            shownModal = QApplication::activeModalWidget() == &about;
            about.close();
        });
        h.window->menuItem("CmdAbout")->trigger();
        QVERIFY(shownModal);
        QVERIFY(about.isHidden());

        h.window->menuItem("CmdExit")->trigger();
        QVERIFY(!h.window->isVisible());
    }

    // The program makes its About window when "О программе" is first chosen, not at start,
    // and shows that same window every later time.
    void aboutWindowMadeOnFirstUse() {
        Harness h;
        std::unique_ptr<TFAbout> about;
        int made = 0;
        h.window->setAboutWindowMaker([&] {
            ++made;
            about = std::make_unique<TFAbout>(h.opener, h.window.get());
            return about.get();
        });
        QCOMPARE(made, 0);
        std::vector<QWidget*> shown;
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, this, [&] {
                shown.push_back(QApplication::activeModalWidget());
                if (about) about->close();
            });
            h.window->menuItem("CmdAbout")->trigger();
        }
        QCOMPARE(made, 1);
        QCOMPARE(shown, (std::vector<QWidget*>{about.get(), about.get()}));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
