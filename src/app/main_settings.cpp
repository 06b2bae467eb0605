// The options and the window placement in the settings store, and the
// temporary file for downloads.
#include <QCloseEvent>
#include <QFile>
#include <QTableView>

#include "app/main_window.h"
#include "app/placement.h"

namespace varnel::app {

namespace {

constexpr int kStateNormal = 0;
constexpr int kStateMinimised = 1;
constexpr int kStateMaximised = 2;
// A stored rectangle outside these bounds is not applied.
constexpr int kMaxCoordinate = 32767;
// A stored name-column width outside these bounds is not applied.
constexpr int kMinColumnWidth = 20;
constexpr int kMaxColumnWidth = 4000;

}  // namespace

void MainWindow::LoadStoredSettings() {
    settings_ = LoadSettings();
    options_ = OptionsFromSettings(settings_);
}

void MainWindow::RestoreWindowPlacement() {
    RestoreListColumns();
    const WindowPlacement& w = settings_.Window;
    startMaximised_ = w.State && *w.State == kStateMaximised;
    if (!w.Complete()) return;  // the design position and size stay
    const int left = *w.NormalLeft, top = *w.NormalTop;
    const int width = *w.NormalRight - left, height = *w.NormalBottom - top;
    const bool sane = width > 0 && height > 0 && width <= kMaxCoordinate && height <= kMaxCoordinate &&
                      std::abs(left) <= kMaxCoordinate && std::abs(top) <= kMaxCoordinate;
    if (sane) setGeometry(left, top, width, height);
}

void MainWindow::RestoreListColumns() {
    const std::optional<int>& name = settings_.Window.NameColumn;
    if (name && *name >= kMinColumnWidth && *name <= kMaxColumnWidth) list_->setColumnWidth(0, *name);
}

void MainWindow::KeepOnScreen() {
    // A window started by the "new window" command of another stands one
    // step below and to the right of it.
    const QByteArray from = qgetenv(kOpenedFromVariable);
    if (!from.isEmpty()) {
        qunsetenv(kOpenedFromVariable);  // not passed on to later programs
        const QRect cascaded = CascadedFrom(QString::fromLatin1(from));
        if (!cascaded.isEmpty()) setGeometry(cascaded);
    }
    // The stored or design placement may not fit this screen (another
    // monitor, a larger scale factor): the window is kept on it.
    const QRect fitted = KeepWithin(geometry(), AvailableAreaFor(geometry()));
    if (fitted != geometry()) setGeometry(fitted);
}

void MainWindow::ShowAsStored() {
    if (startMaximised_)
        showMaximized();
    else
        show();
}

void MainWindow::SaveStoredSettings() {
    // Values the window does not own (kept by the command line too) are
    // read again so that they survive.
    Settings stored = LoadSettings();
    StoreOptions(options_, stored);
    WindowPlacement& w = stored.Window;
    w.State = isMinimized() ? kStateMinimised : isMaximized() ? kStateMaximised : kStateNormal;
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    w.MinX = w.MinY = w.MaxX = w.MaxY = -1;
    w.NormalLeft = normal.left();
    w.NormalTop = normal.top();
    w.NormalRight = normal.left() + normal.width();
    w.NormalBottom = normal.top() + normal.height();
    w.NameColumn = list_->columnWidth(0);
    stored.RecentFiles = settings_.RecentFiles;
    SaveSettings(stored);
    settings_ = stored;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A download under way stops before its next read and nothing is
    // analysed after it.
    if (fetching_) {
        cancelRequested_ = true;
        closing_ = true;
    }
    SaveStoredSettings();
    QMainWindow::closeEvent(event);
}

void MainWindow::CreateTempFile() {
    // Empty when no file can be made; every download then says so.
    tempFileName_ = QFile::decodeName(QByteArray::fromStdString(MakeTempFileName("ExF")));
}

void MainWindow::DeleteTempFile() {
    if (!tempFileName_.isEmpty() && QFile::exists(tempFileName_)) QFile::remove(tempFileName_);
}

}  // namespace varnel::app
