/*
 * Judges the settings file once, in the constructor, and opens it through QSettings only if it
 * passes. A refusal is noted on standard error and leaves m_settings null, the one state the
 * accessors test before touching the file. number() builds on value(), so an absent key and an
 * unusable file look the same to its caller.
 */
#include "ui/common/settings_store.h"

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace torvanel::ui {
namespace {

// Why the file must not be used; empty when it may.
QString refusal(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {}; // absent: made on writing
    // lstat described the link itself, so stat refills st from its target; a dangling link counts
    // as absent.
    if (S_ISLNK(st.st_mode) && ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return qtext(texts::kSettingsNotAFile);
    // A file of exactly 1048576 bytes still passes; the shift turns that limit into 1 for the
    // message.
    if (st.st_size > kMaxSettingsBytes) return qtext(texts::kSettingsTooLarge).arg(kMaxSettingsBytes >> 20);
    return {};
}

// Once per run and file, also across the program and the response page's library.
void note(const QString& path, const QString& why) {
    constexpr const char* kNoted = "torvanelSettingsNoted";
    QCoreApplication* app = QCoreApplication::instance();
    // The list is kept on the application object, not in a static, so separately linked copies of
    // this code share it. Without an application nothing is remembered and each call prints.
    QStringList noted = app ? app->property(kNoted).toStringList() : QStringList();
    if (noted.contains(path)) return;
    if (app) app->setProperty(kNoted, noted << path);
    const QByteArray line = qtext(texts::kSettingsIgnored).arg(path, why).toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
}

} // namespace

QString SettingsStore::filePath() {
    // As QSettings names its native file on Unix.
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty()) organisation = QStringLiteral("Unknown Organization");
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty()) application = organisation;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(organisation + u'/' + application + QStringLiteral(".conf"));
}

SettingsStore::SettingsStore() {
    const QString path = filePath();
    const QString why = refusal(path);
    if (!why.isEmpty()) {
        note(path, why);
        return;
    }
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

std::optional<QVariant> SettingsStore::value(const QString& key) const {
    if (!m_settings || !m_settings->contains(key)) return std::nullopt;
    return m_settings->value(key);
}

std::optional<double> SettingsStore::number(const QString& key) const {
    const std::optional<QVariant> v = value(key);
    if (!v) return std::nullopt;
    QString text = v->toString().trimmed();
    // "2,5" reads as 2.5, but "1,234.5" becomes "1.234.5", which fails to parse and gives none.
    text.replace(u',', u'.');
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

void SettingsStore::setValue(const QString& key, const QVariant& value) {
    if (m_settings) m_settings->setValue(key, value);
}

void SettingsStore::remove(const QString& key) {
    if (m_settings) m_settings->remove(key);
}

} // namespace torvanel::ui
