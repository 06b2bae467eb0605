#include "app/picture_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

#include "app/presentation.h"

namespace varnel::app {

PictureView::PictureView(QWidget* parent) : QScrollArea(parent) {
    setBackgroundRole(QPalette::Base);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(246, 246, 246));
    p.setColor(QPalette::Base, QColor(246, 246, 246));
    setPalette(p);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture_ = new QLabel;
    picture_->setScaledContents(true);
    picture_->installEventFilter(this);
    setWidget(picture_);
    setWidgetResizable(false);
    Clear();
}

void PictureView::SetPicture(const QImage& image, QSize naturalSize) {
    if (image.isNull()) {
        Clear();
        return;
    }
    natural_ = naturalSize;
    picture_->setPixmap(QPixmap::fromImage(image));
    SetZoom(kZoomDefault);
}

void PictureView::Clear() {
    natural_ = QSize(0, 0);
    picture_->clear();
    picture_->resize(0, 0);
}

void PictureView::SetZoom(int zoom) {
    picture_->resize(ZoomedSide(natural_.width(), zoom), ZoomedSide(natural_.height(), zoom));
}

QSize PictureView::DisplayedSize() const { return picture_->size(); }

void PictureView::BeginDrag(QPoint cursor) {
    dragging_ = true;
    dragCursor_ = cursor;
    dragH_ = horizontalScrollBar()->value();
    dragV_ = verticalScrollBar()->value();
}

void PictureView::DragTo(QPoint cursor) {
    if (!dragging_) return;
    // The scroll bars clamp to their ranges.
    verticalScrollBar()->setValue(dragV_ - (cursor.y() - dragCursor_.y()));
    horizontalScrollBar()->setValue(dragH_ - (cursor.x() - dragCursor_.x()));
}

void PictureView::EndDrag() { dragging_ = false; }

bool PictureView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            BeginDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            DragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return dragging_;
        case QEvent::MouseButtonRelease:
            EndDrag();
            return true;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace varnel::app
