// The folder list, the previous and next commands, and drops of files
// and links.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

#include "app/main_window.h"

namespace varnel::app {

QString DroppedLink(const QList<QUrl>& urls, const QString& text) {
    for (const QUrl& url : urls) {
        const QString s = url.toString();
        if (IsFetchableUrl(s.toStdString())) return s;
    }
    // Text may carry the link on its first line (and a title after it).
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return IsFetchableUrl(first.toStdString()) ? first : QString();
}

void MainWindow::UpdateListClick() {
    leftButton_->setEnabled(true);
    rightButton_->setEnabled(true);
    folder_ = BuildNavigation(fileText_.toStdString(), options_.ShowExtended);
    ShowPositionLabel(QString::fromStdString(PositionLabel(folder_)));
}

void MainWindow::OpenLocalFile(const QString& path) {
    if (fetching_) return;
    fileText_ = path;
    internetMode_ = false;
    if (QFileInfo(path).isFile()) AddRecentFile(settings_.RecentFiles, path.toStdString());
    Button2Click();
}

void MainWindow::ButtonLeftClick() {
    if (internetMode_ || fetching_) return;
    const int index = PreviousIndex(folder_);
    if (index < 0) return;
    folder_.Index = index;
    fileText_ = QString::fromStdString(folder_.FolderPath + folder_.List[static_cast<size_t>(index)]);
    Button2Click();
}

void MainWindow::ButtonRightClick() {
    if (internetMode_ || fetching_) return;
    const int index = NextIndex(folder_);
    if (index < 0) return;
    folder_.Index = index;
    const std::string& name = folder_.List[static_cast<size_t>(index)];
    fileText_ = QString::fromStdString(folder_.FolderPath + name);
    if (!name.empty()) Button2Click();
}

// Files and links are accepted by their kind on entry; what they hold is
// read only when they are dropped.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() || data->hasText()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    const QList<QUrl> urls = data->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        if (WMDropFiles(urls)) event->acceptProposedAction();
        return;
    }
    const QString link = DroppedLink(urls, data->hasText() ? data->text() : QString());
    if (link.isEmpty()) return;
    if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    DropURLTarget1Drop(link);
}

bool MainWindow::WMDropFiles(const QList<QUrl>& urls) {
    // Only the first dropped file is analysed.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
    OpenLocalFile(urls.first().toLocalFile());
    return true;
}

}  // namespace varnel::app
