#include "atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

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
    // leave a truncated file in place of the earlier one. A write cut short after part of
    // it reached the disk (a full disk, a file size limit) need not be an error to the
    // file device: what reached the disk must be all of it.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        const int cause = errno;
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QString::fromLocal8Bit(std::strerror(cause != 0 ? cause : EIO));
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

} // namespace torvanel::drawing
