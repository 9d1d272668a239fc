/*
 * Passes bytes already in memory to the file writer and turns its optional error into an optional
 * message, so an empty result means success.
 */
#include "ui/common/save_file.h"

#include "files/write_file.h"

#include <QFile>

namespace torvanel::ui {

std::optional<QString> saveFile(const QString& path, const QByteArray& bytes) {
    files::WriteOptions options;
    options.pipeTimeoutMs = kPipeTimeoutMs;
    const std::optional<files::WriteError> error = files::writeFile(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), options);
    if (!error) return std::nullopt;
    return QString::fromStdString(error->message());
}

} // namespace torvanel::ui
