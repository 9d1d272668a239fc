#pragma once
// The windows' way to the one file writer (files/write_file.h): an export or a printout,
// rendered into memory first, is written whole or not at all. A named pipe at the target
// is written only when a reader is there and takes the bytes in kPipeTimeoutMs, so that a
// pipe never freezes the window.

#include <QByteArray>
#include <QString>

#include <optional>

namespace torvanel::ui {

inline constexpr int kPipeTimeoutMs = 2000;

// Nothing on success, else the message to show: "Не удалось сохранить «…»: <reason>".
std::optional<QString> saveFile(const QString& path, const QByteArray& bytes);

} // namespace torvanel::ui
