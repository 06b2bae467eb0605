// Stopping the program from outside (a terminate, interrupt or hang-up
// signal, as at the end of a desktop session) closes its windows as the
// user would, so that the settings are saved and the temporary file is
// deleted.
#pragma once

class QObject;

namespace varnel::app {

// Installs the signal handlers; the notifier lives as long as `owner`.
// False when the handlers could not be installed.
bool CloseWindowsOnTermination(QObject* owner);

}  // namespace varnel::app
