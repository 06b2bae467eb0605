#include "app/download_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace varnel::app {

namespace {

constexpr int kBlockWidth = 376;

// The bar counts in ints; larger sizes are shown in coarser steps.
int BarUnits(int64_t value, int shift) {
    const int64_t scaled = value < 0 ? 0 : value >> shift;
    return scaled > INT_MAX ? INT_MAX : int(scaled);
}

}  // namespace

DownloadPanel::DownloadPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);

    auto* block = new QFrame;
    block->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    block->setMinimumWidth(kBlockWidth);
    // The panel covers the list at whatever size the list has; it never
    // makes the window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    status_ = new QLabel;
    progress_ = new QProgressBar;
    progress_->setTextVisible(false);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    cancel_ = new QToolButton;
    cancel_->setText(QStringLiteral("キャンセル"));
    cancel_->setToolTip(QStringLiteral("ダウンロードキャンセル"));
    cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cancel_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cancel_->setAutoRaise(true);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cancel_);
    auto* inner = new QVBoxLayout(block);
    inner->setContentsMargins(12, 10, 8, 6);
    inner->addWidget(status_);
    inner->addWidget(progress_);
    inner->addLayout(buttonRow);

    // The block keeps its place in the middle and widens with the panel.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(30, 0, 30, 0);
    outer->addStretch(1);
    outer->addWidget(block);
    outer->addStretch(1);
}

void DownloadPanel::SetStatus(const QString& text) { status_->setText(text); }

void DownloadPanel::SetProgress(int64_t total, int64_t maximum) {
    int shift = 0;
    while (shift < 62 && (maximum >> shift) > INT_MAX) ++shift;
    const int top = BarUnits(maximum, shift);
    if (progress_->maximum() != top) progress_->setRange(0, top > 0 ? top : 1);
    if (total < maximum) progress_->setValue(BarUnits(total, shift));
}

void DownloadPanel::Reset(const QString& status) {
    status_->setText(status);
    progress_->setValue(0);
}

}  // namespace varnel::app
