// Qt's own texts (the file dialogs' buttons and labels, the standard
// buttons, the context menus of text boxes) in the user's language.
// Varnel's own texts are Japanese whatever the language.
#pragma once

#include <QLocale>

class QTranslator;

namespace varnel::app {

// Loads Qt's translations for `locale` (from Qt's translation folder, where
// Debian's qt6-translations-l10n puts them) and installs them in the
// application.  Returns the installed translator, or null when there are
// none for that language (English, or the package is missing).
QTranslator* InstallQtTranslations(const QLocale& locale = QLocale::system());

}  // namespace varnel::app
