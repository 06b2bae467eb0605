// URL downloads: the open-URL dialog, links dropped on the window, the
// one-shot timer that fetches a waiting URL, and the download itself with
// its panel, progress and cancel button.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "app/download_panel.h"
#include "app/main_window.h"
#include "app/thumbnail_panel.h"
#include "app/url_dialog.h"

namespace varnel::app {

namespace {

// A URL waits this long, so that the drop or the dialog has finished its
// own event handling before the download starts.
constexpr int kInternetDelayMs = 50;

const QString& NoTempFileText() {
    static const QString text = QStringLiteral("一時ファイルを作成できないため、URLを開けません。");
    return text;
}

}  // namespace

void MainWindow::BuildInternet() {
    internetTimer_ = new QTimer(this);
    internetTimer_->setSingleShot(true);
    internetTimer_->setInterval(kInternetDelayMs);
    connect(internetTimer_, &QTimer::timeout, this, [this] { InternetTimerTimer(); });
    connect(download_->CancelButton(), &QToolButton::clicked, this, [this] { CancelClick(); });
    urlDialog_ = new OpenUrlDialog(this);
}

void MainWindow::CancelClick() { cancelRequested_ = true; }

void MainWindow::URLU1Click() {
    if (fetching_) return;
    urlDialog_->SetUrl(
        StartingUrl(urlDialog_->Url(), internetMode_, fileText_, QApplication::clipboard()->text()));
    if (!platform_->AskUrl(*urlDialog_) || fetching_) return;
    pendingUrl_ = urlDialog_->Url();
    internetTimer_->start();
}

void MainWindow::DropURLTarget1Drop(const QString& url) {
    // A second URL must not start a download into the file being written.
    if (url.isEmpty() || fetching_) return;
    pendingUrl_ = url;
    internetTimer_->start();
}

void MainWindow::InternetTimerTimer() {
    internetTimer_->stop();
    if (fetching_) return;
    if (tempFileName_.isEmpty()) {
        platform_->ShowMessage(this, NoTempFileText());
        return;
    }
    const QString url = pendingUrl_;
    internetMode_ = true;
    GetExifFromInternet(url, FetchMode::Header);
    if (closing_) return;
    fileText_ = url;
    Button2Click();
}

void MainWindow::SetFetchControlsEnabled(bool enabled) {
    if (!enabled) {
        // Every command of the menus goes quiet, shortcuts included; each
        // gets its own state back afterwards.
        disabledByFetch_.clear();
        QList<QAction*> actions{openAction_};
        for (QMenu* menu : {fileMenu_, infoMenu_, helpMenu_}) {
            actions << menu->menuAction();
            actions << menu->actions();
        }
        for (QAction* action : actions) {
            disabledByFetch_.emplace_back(action, action->isEnabled());
            action->setEnabled(false);
        }
    } else {
        for (const auto& [action, wasEnabled] : disabledByFetch_) action->setEnabled(wasEnabled);
        disabledByFetch_.clear();
    }
    panel_->setEnabled(enabled);
}

bool MainWindow::GetExifFromInternet(const QString& url, FetchMode mode) {
    if (fetching_) return false;
    closing_ = false;
    if (tempFileName_.isEmpty()) {
        platform_->ShowMessage(this, NoTempFileText());
        return false;
    }
    fetching_ = true;
    cancelRequested_ = false;
    pageBeforeFetch_ = client_->currentWidget();
    client_->setCurrentWidget(download_);
    SetFetchControlsEnabled(false);
    download_->Reset(QStringLiteral("Connecting.."));
    QCoreApplication::processEvents();

    const auto progress = [this](const std::string& status, int64_t total, int64_t maximum) {
        download_->SetStatus(QString::fromStdString(status));
        download_->SetProgress(total, maximum);
        QCoreApplication::processEvents();
        return !cancelRequested_;
    };
    if (!cancelRequested_) {
        platform_->Fetch(url.toStdString(), QFile::encodeName(tempFileName_).toStdString(), mode, progress);
    } else {
        // Cancelled before it began: the file is emptied all the same.
        QFile(tempFileName_).open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    client_->setCurrentWidget(pageBeforeFetch_ ? pageBeforeFetch_ : static_cast<QWidget*>(list_));
    pageBeforeFetch_ = nullptr;
    SetFetchControlsEnabled(true);
    fetching_ = false;
    return true;
}

}  // namespace varnel::app
