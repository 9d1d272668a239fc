#pragma once
// What the design window's tests share: opening the window on a tab, and its fields
// typed into as the user does.

#include "design_window.h"
#include "harness.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace torvanel::test {

// Numbers in the C locale, and the program's settings kept in dir, away from the user's.
inline void keepSettingsIn(const QTemporaryDir& dir) {
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setOrganizationName(QStringLiteral("Torvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvanel"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
}

// The design window of the harness's main window, opened on tab and active.
inline DesignWindow& openDesign(Harness& h, DesignWindow::Tab tab) {
    DesignWindow& d = h.window->openDesignWindow(tab);
    (void)QTest::qWaitForWindowActive(&d);
    return d;
}

inline QLineEdit* field(DesignWindow& d, const char* name) {
    return d.findChild<QLineEdit*>(name);
}

// The message shown beside a field ("EdFs" has "MsgFs").
inline QString message(DesignWindow& d, const char* name) {
    return d.findChild<QLabel*>(QStringLiteral("Msg") + QString::fromLatin1(name + 2))->text();
}

// Types into a field as the user does: a click, select all, keys (Delete for nothing).
inline void typeInto(DesignWindow& d, const char* name, const QString& text) {
    QLineEdit* e = field(d, name);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

} // namespace torvanel::test
