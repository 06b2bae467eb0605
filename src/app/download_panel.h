// The panel that covers the result list while a download runs: a status
// line, a progress bar and a flat cancel button.
#pragma once

#include <QFrame>
#include <cstdint>

class QLabel;
class QProgressBar;
class QToolButton;

namespace varnel::app {

class DownloadPanel : public QFrame {
    Q_OBJECT
public:
    explicit DownloadPanel(QWidget* parent = nullptr);

    // Sets the status text and the progress.  The bar follows the total only
    // while it stays below the maximum.
    void SetStatus(const QString& text);
    void SetProgress(int64_t total, int64_t maximum);
    void Reset(const QString& status);

    QLabel* StatusLabel() const { return status_; }
    QProgressBar* Progress() const { return progress_; }
    QToolButton* CancelButton() const { return cancel_; }

private:
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QToolButton* cancel_ = nullptr;
};

}  // namespace varnel::app
