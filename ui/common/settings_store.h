#pragma once
// The remembered settings (the design window's place and size, the sheet's and the
// driver's fields), kept in $XDG_CONFIG_HOME/Torvanel/Torvanel.conf (the organisation's
// and the application's names, as QSettings names its file).
//
// The file is outside input: it is used only when it is a regular file (or absent) of at
// most kMaxSettingsBytes. Any other file (a named pipe, a device, a folder, a file of many
// megabytes) is neither read nor written: every value then reads as its fallback, every
// write is dropped, and a note on standard error says so, once per run and file.
// Values are stored as numbers, never as locale text.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace torvanel::ui {

inline constexpr std::int64_t kMaxSettingsBytes = 1 << 20;

class SettingsStore {
  public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The file the settings live in.
    static QString filePath();
    // False when the file is not one to use: nothing is then read or written.
    bool usable() const { return m_settings != nullptr; }

    // The stored value, or none when absent or the file is not used.
    std::optional<QVariant> value(const QString& key) const;
    // A number stored with a full stop (older files hold locale text: a comma reads too).
    std::optional<double> number(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

  private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace torvanel::ui
