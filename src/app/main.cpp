// varnel-gui [switches] [files...]: the desktop window.  The switches are
// those of `varnel`: an export or a map ends the program before the window
// is shown.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_files.h"
#include "app/main_window.h"
#include "app/termination.h"
#include "app/translations.h"
#include "cli/usage.h"

int main(int argc, char** argv) {
    if (std::optional<std::string> information =
            varnel::cli::InformationText(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(information->c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    // Numbers in the analysis are formatted with printf and a '.' point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setDesktopFileName(QStringLiteral("varnel"));
    QApplication::setWindowIcon(varnel::app::ApplicationIcon());
    varnel::app::InstallQtTranslations();
    varnel::app::MainWindow window(QApplication::arguments().mid(1));
    if (window.Finished()) return 0;
    varnel::app::CloseWindowsOnTermination(&app);
    window.ShowAsStored();
    return QApplication::exec();
}
