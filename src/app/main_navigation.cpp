// The folder list, the previous and next commands, and file drops.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

#include "app/main_window.h"

namespace varnel::app {

void MainWindow::UpdateListClick() {
    leftButton_->setEnabled(true);
    rightButton_->setEnabled(true);
    folder_ = BuildNavigation(fileText_.toStdString());
    ShowPositionLabel(QString::fromStdString(PositionLabel(folder_)));
}

void MainWindow::OpenLocalFile(const QString& path) {
    fileText_ = path;
    internetMode_ = false;
    Button2Click();
}

void MainWindow::ButtonLeftClick() {
    if (internetMode_) return;
    const int index = PreviousIndex(folder_);
    if (index < 0) return;
    folder_.Index = index;
    fileText_ = QString::fromStdString(folder_.FolderPath + folder_.List[static_cast<size_t>(index)]);
    Button2Click();
}

void MainWindow::ButtonRightClick() {
    if (internetMode_) return;
    const int index = NextIndex(folder_);
    if (index < 0) return;
    folder_.Index = index;
    const std::string& name = folder_.List[static_cast<size_t>(index)];
    fileText_ = QString::fromStdString(folder_.FolderPath + name);
    if (!name.empty()) Button2Click();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (WMDropFiles(event->mimeData()->urls())) event->acceptProposedAction();
}

bool MainWindow::WMDropFiles(const QList<QUrl>& urls) {
    // Only the first dropped file is analysed.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
    OpenLocalFile(urls.first().toLocalFile());
    return true;
}

}  // namespace varnel::app
