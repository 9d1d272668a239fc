#include "atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace torvanel::drawing {

QString writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // A device or a pipe cannot be renamed over and holds no earlier file: written straight.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return device.errorString();
        if (device.write(bytes) != bytes.size()) return device.errorString();
        return {};
    }
    QSaveFile file(path);
    // Never write straight into the target, even where no temporary file can be made.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // Flushed here: a short write of the buffered bytes at commit would go unnoticed and
    // leave a truncated file in place of the earlier one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

} // namespace torvanel::drawing
