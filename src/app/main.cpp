// varnel-gui [files...]: the desktop window.
#include <QApplication>
#include <clocale>

#include "app/main_window.h"
#include "app/termination.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Numbers in the analysis are formatted with printf and a '.' point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    varnel::app::MainWindow window(QApplication::arguments().mid(1));
    varnel::app::CloseWindowsOnTermination(&app);
    window.ShowAsStored();
    return QApplication::exec();
}
