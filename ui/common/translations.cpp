/*
 * Installs Qt's Russian texts at most once per process. A call before the application object
 * exists does not use up the one attempt; a failed load does.
 */
#include "ui/common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace torvanel::ui {

void loadQtTranslations() {
    static bool tried = false;
    if (tried || !QCoreApplication::instance()) return;
    tried = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace torvanel::ui
