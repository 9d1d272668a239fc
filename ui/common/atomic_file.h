#pragma once
// Writing an export whole or not at all: the bytes go to a temporary file created in
// the target's folder, which is renamed over the target once everything is written.
// A failure leaves any earlier file of that name as it was.

#include <QByteArray>
#include <QString>

namespace torvanel::drawing {

// Empty on success, else the system's reason the file could not be written.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace torvanel::drawing
