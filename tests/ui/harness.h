#pragma once
// What the main window's tests share: a recording message presenter and link opener in
// place of real boxes and a real browser, and a window under test with helpers that
// drive it by real key and mouse events.

#include "ui/about/links.h"
#include "ui/about/recorders.h"
#include "ui/common/messages.h"
#include "ui/main/F_Main.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <vector>

namespace torvanel::ui::test {

using Shown = ShownMessage;

// Makes the window the active one and waits until it stays so, as a click into it does
// under a window manager: the offscreen platform has none to hand the activation over.
inline void makeActive(QWidget& w) {
    (void)QTest::qWaitForWindowExposed(&w);
    for (int i = 0; i < 100; ++i) {
        if (w.isActiveWindow() && !QTest::qWaitFor([&] { return !w.isActiveWindow(); }, 50)) break;
        w.activateWindow();
        (void)QTest::qWaitFor([&] { return w.isActiveWindow(); }, 50);
    }
}

// A main window shown and active, with the focus on its first field.
class Harness {
  public:
    Harness() : window(std::make_unique<TFMain>(messages, opener)) {
        window->show();
        activated = QTest::qWaitForWindowActive(window.get());
    }

    QLineEdit* edit(const char* name) const {
        QWidget* w = window->widgetByName(QString::fromUtf8(name));
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
        return w ? w->findChild<QLineEdit*>() : nullptr;
    }
    QString text(const char* name) const { return edit(name)->text(); }
    // Puts a text in place as a fixture, without any handler running.
    void preset(const char* name, const QString& value) const { edit(name)->setText(value); }

    // The name of the control that holds the keyboard focus.
    QString focusName() const {
        QWidget* f = QApplication::focusWidget();
        if (!f) return {};
        const Ctl c = window->controlOf(f);
        return c == Ctl::None ? f->objectName() : QString::fromUtf8(ctlName(c).data());
    }

    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    static void tab() { key(Qt::Key_Tab); }
    static void type(const QString& s) { QTest::keyClicks(QApplication::focusWidget(), s); }
    void click(const char* name) const { QTest::mouseClick(widget(name), Qt::LeftButton); }
    QWidget* widget(const char* name) const { return window->widgetByName(QString::fromUtf8(name)); }

    // Fills the fields with a calculation that succeeds on T1 (port 320 x 115 mm, 1950 mm
    // long), without any handler running, and runs it.
    void calculate() const {
        preset("EdDcorz", "300");
        preset("EdDmont", "250");
        preset("EdHmont", "100");
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        preset("EdPHei", "320");
        preset("EdPWid", "115");
        preset("EdPLen", "1950");
        click("ButCalc");
    }

    // Back to the main window after another one took the keys.
    void activate() const { makeActive(*window); }

    QTabBar* tabBar() const { return window->pages()->tabBar(); }
    void clickTab(int index) const {
        QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(index).center());
    }

    RecordingPresenter messages;
    RecordingOpener opener;
    std::unique_ptr<TFMain> window;
    bool activated = false;
};

} // namespace torvanel::ui::test
