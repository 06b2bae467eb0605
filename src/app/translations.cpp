/*
 * Installs Qt's own catalogue for a locale into the running application. The translator is
 * parented to the application object.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace varnel::app {

QTranslator* InstallQtTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt" gathers the modules' catalogues (qtbase among them).
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // On failure it is deleted at once, so no unloaded translator stays attached to the
        // application.
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace varnel::app
