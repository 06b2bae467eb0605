/*
 * Builds the fixed-width left panel and keeps pointers to its child widgets, which the owner
 * reaches through the accessors to connect the buttons and the track bar. The thumbnail label and
 * the detail fields both show and store the data: HasThumbnail, ThumbnailSize, DetailName and
 * DetailText read back whatever was last set. The zoom box starts hidden. ShowZoom and the event
 * filter together decide whether the percentage label shows, so the label depends both on the box
 * being visible and on the track bar having the focus.
 */
#include "app/thumbnail_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/presentation.h"

namespace varnel::app {

namespace {

constexpr int kPanelWidth = 181;
// The captions' cream, with its own dark text so that a dark palette's
// light text never lands on it.
const char* const kCream = "background-color: rgb(255, 252, 223); color: black;";

// Creates a tool button that is flat until hovered, with an icon from the parent's style, so it
// follows the current theme. The parent owns the button.
QToolButton* FlatButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    return button;
}

}  // namespace

ThumbnailPanel::ThumbnailPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedWidth(kPanelWidth);

    auto* title = new QLabel(QStringLiteral("　サムネイル"), this);
    title->setStyleSheet(kCream);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    // The 162x122 box with a one-pixel line leaves exactly 160x120 inside it. The label is placed
    // at (1,1) so that it fills that inner area without covering the line.
    frame->setFixedSize(162, 122);
    thumbnail_ = new QLabel(frame);
    thumbnail_->setGeometry(1, 1, 160, 120);
    // Top-left alignment anchors a smaller picture to the corner, so ThumbnailSize still matches
    // what is drawn.
    thumbnail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The track bar and its label sit in one box that shows with the
    // picture view; the label keeps its place while it is hidden, so the
    // controls below do not move when the track bar gains the focus.
    zoomBox_ = new QWidget(this);
    zoomSlider_ = new QSlider(Qt::Horizontal, zoomBox_);
    zoomSlider_->setRange(kZoomMin, kZoomMax);
    zoomSlider_->setValue(kZoomDefault);
    zoomSlider_->setTickPosition(QSlider::TicksBelow);
    zoomSlider_->setTickInterval(kZoomStep);
    zoomSlider_->setPageStep(kZoomStep);
    // Lets eventFilter see the track bar's focus changes, which drive the percentage label.
    zoomSlider_->installEventFilter(this);
    zoomLabel_ = new QLabel(QString::fromStdString(varnel::app::ZoomLabel(kZoomDefault)), zoomBox_);
    zoomLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without retaining its size when hidden, the label would free its row and the layout would
    // move the controls below it.
    QSizePolicy keep = zoomLabel_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    zoomLabel_->setSizePolicy(keep);
    auto* zoomLayout = new QVBoxLayout(zoomBox_);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    zoomLayout->setSpacing(0);
    zoomLayout->addWidget(zoomSlider_);
    zoomLayout->addWidget(zoomLabel_);

    saveButton_ = FlatButton(this, QStyle::SP_DialogSaveButton, QStringLiteral("サムネイル保存"));
    saveButton_->setEnabled(false);
    pictureButton_ = FlatButton(this, QStyle::SP_FileDialogContentsView, QStringLiteral("拡大表示"));
    pictureButton_->setEnabled(false);

    nameEdit_ = new QLineEdit(QStringLiteral(" 項目名"), this);
    nameEdit_->setReadOnly(true);
    nameEdit_->setFrame(false);
    nameEdit_->setStyleSheet(kCream);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setFrameStyle(QFrame::NoFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(pictureButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(title);
    layout->addWidget(frame, 0, Qt::AlignHCenter);
    layout->addWidget(zoomBox_);
    layout->addLayout(buttons);
    layout->addWidget(nameEdit_);
    layout->addWidget(memo_, 1);
    // Runs after the layout is complete, so the panel starts with the zoom box and its label
    // hidden.
    ShowZoom(false);
}

void ThumbnailPanel::SetThumbnail(const QImage& image) {
    if (image.isNull())
        thumbnail_->clear();
    else
        thumbnail_->setPixmap(QPixmap::fromImage(image));
}

// Reads the label's current pixmap, so this becomes false again after SetThumbnail is given a null
// image.
bool ThumbnailPanel::HasThumbnail() const { return !thumbnail_->pixmap().isNull(); }

QSize ThumbnailPanel::ThumbnailSize() const { return thumbnail_->pixmap().size(); }

void ThumbnailPanel::SetDetail(const QString& name, const QString& text) {
    nameEdit_->setText(name);
    memo_->setPlainText(text);
}

QString ThumbnailPanel::DetailName() const { return nameEdit_->text(); }
QString ThumbnailPanel::DetailText() const { return memo_->toPlainText(); }

void ThumbnailPanel::ShowZoom(bool visible) {
    zoomBox_->setVisible(visible);
    // When the box is shown, the label follows the track bar's current focus. This matters because
    // focus may have changed while the box was hidden.
    zoomLabel_->setVisible(visible && zoomSlider_->hasFocus());
}

bool ThumbnailPanel::eventFilter(QObject* watched, QEvent* event) {
    // The percentage shows only while the track bar has the input focus.
    if (watched == zoomSlider_) {
        if (event->type() == QEvent::FocusIn) zoomLabel_->setVisible(true);
        if (event->type() == QEvent::FocusOut) zoomLabel_->setVisible(false);
    }
    // Only watches the events and never consumes them, so the track bar still handles its own
    // focus.
    return QFrame::eventFilter(watched, event);
}

}  // namespace varnel::app
