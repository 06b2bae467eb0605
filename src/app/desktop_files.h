// The application's icon and its documentation on this machine.
#pragma once

#include <QIcon>
#include <QString>

namespace varnel::app {

// The application icon (built into the program, in every size installed).
QIcon ApplicationIcon();

// The README of this installation: PREFIX/share/doc/varnel/README.md beside
// the installed program, else the README of the source tree the program was
// built from; empty when neither exists.
QString DocumentationPath();
// The same as a file URL; empty when there is none.
QString DocumentationUrl();

}  // namespace varnel::app
