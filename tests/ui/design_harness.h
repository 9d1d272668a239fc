#pragma once
// What the design window's tests share: opening the window on a tab, and its fields
// typed into as the user does.

#include "tests/ui/harness.h"
#include "ui/common/settings_store.h"
#include "ui/design/design_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

#ifdef READ_BACK
#include <QProcess>
#endif

namespace torvanel::ui::test {

// A file's bytes; none when it does not open.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// UTF-8's byte-order mark, which a CSV for a Russian spreadsheet begins with.
inline const QByteArray kBom("\xEF\xBB\xBF");

// The C library's decimal separator: a comma under the users' locale, which ctest sets
// for the tests that write files.
inline QByteArray cDecimalPoint() {
    return QByteArray(std::localeconv()->decimal_point);
}

#ifdef READ_BACK
// Reads the files back with real readers (tests/support/read_back.py: ezdxf's audit, an
// XML parser and the numbers of the SVG, Python's csv and json modules); what they refuse,
// empty when nothing.
inline QString readBack(const QStringList& paths) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(SYSTEM_PYTHON), QStringList{QStringLiteral(READ_BACK)} + paths);
    if (!p.waitForFinished(60000)) return QStringLiteral("read_back.py did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : out + u'!';
}
#endif

// Numbers in the C locale, and the program's settings kept in dir, away from the user's.
inline void keepSettingsIn(const QTemporaryDir& dir) {
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setOrganizationName(QStringLiteral("Torvanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvanel"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
}

// No settings kept: every test starts from the program's defaults.
inline void forgetSettings() {
    QFile::remove(SettingsStore::filePath());
}

// A project test's folders: the settings and the user's data kept in one, the files it
// writes in the other.
struct ProjectTestFolders {
    QTemporaryDir settings;
    QTemporaryDir files;

    void keep() const {
        keepSettingsIn(settings);
        qputenv("XDG_DATA_HOME", QFile::encodeName(settings.path()));
    }
    QString file(const char* name) const { return files.filePath(QString::fromLatin1(name)); }
};

// The settings file as the program keeps it.
inline QSettings settingsFile() {
    return QSettings(SettingsStore::filePath(), QSettings::IniFormat);
}

// The worked example's line typed in the main window (basket 320, mounting 290 x 150 mm,
// 35 Hz: cone area 490 cm², cross-section 735 cm², length 2365 mm), calculated on T1.
inline void calculateWorkedExample(Harness& h) {
    h.activate();
    h.click("EdDcorz");
    Harness::type(QStringLiteral("320"));
    Harness::tab();
    Harness::type(QStringLiteral("290"));
    Harness::tab();
    Harness::type(QStringLiteral("150"));
    Harness::tab();
    Harness::type(QStringLiteral("35"));
    for (int i = 0; i < 4; ++i)
        Harness::tab();
    h.click("ButCalc");
}

// The design window of the harness's main window, opened on tab and active.
inline DesignWindow& openDesign(Harness& h, DesignTab tab) {
    DesignWindow& d = h.window->openDesignWindow(tab);
    makeActive(d);
    return d;
}

// The driver list's dialog of the response tab, opened by its button; its filter typed
// into with real keys, after clearing it.
inline QDialog* picker(DesignWindow& d) {
    return d.findChild<QDialog*>(QStringLiteral("DriverPicker"));
}

inline void openPicker(DesignWindow& d) {
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ButChooseDriver")), Qt::LeftButton);
    QVERIFY(picker(d) && picker(d)->isVisible());
}

inline void typeFilter(DesignWindow& d, const QString& text) {
    auto* filter = picker(d)->findChild<QLineEdit*>(QStringLiteral("PickerFilter"));
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Delete);
    QTest::keyClicks(filter, text);
}

inline QLineEdit* field(DesignWindow& d, const char* name) {
    return d.findChild<QLineEdit*>(name);
}

// The message shown beside a field ("EdFs" has "MsgFs").
inline QString message(DesignWindow& d, const char* name) {
    return d.findChild<QLabel*>(QStringLiteral("Msg") + QString::fromLatin1(name + 2))->text();
}

// Types into a field as the user does: a click, select all, keys (Delete for nothing).
// The edit is not finished: the focus stays in the field.
inline void typeInto(DesignWindow& d, const char* name, const QString& text) {
    QLineEdit* e = field(d, name);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        for (QChar c : text) {
            // Letters beyond Latin-1 ("мм") as the keyboard reports them: the text, no key code.
            if (c.unicode() < 0x80)
                QTest::keyClick(e, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
}

// Types into a field and finishes the edit with Enter, as a sheet field wants.
inline void enterInto(DesignWindow& d, const char* name, const QString& text) {
    typeInto(d, name, text);
    QTest::keyClick(field(d, name), Qt::Key_Return);
}

} // namespace torvanel::ui::test
