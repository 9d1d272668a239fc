#include "app/refusal.h"

namespace torvanel::app {

QString defaultTitle(const QString& programFile) {
    QString name = programFile.mid(programFile.lastIndexOf(u'/') + 1);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty()) return name;
    // The first character may be a surrogate pair: keep it whole.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

} // namespace torvanel::app
