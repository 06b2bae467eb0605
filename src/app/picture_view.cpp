/*
 * Shows one picture inside a scroll area and lets the user scroll it by dragging. SetPicture gives
 * the image to a canvas widget and sizes the canvas from the picture's natural size at the default
 * zoom; SetZoom resizes the canvas. The canvas scales the image to its own size at each paint.
 * Mouse presses, moves and releases on the canvas reach eventFilter, which turns them into
 * scroll-bar moves. The two free functions decide a file's kind from its suffix alone.
 */
#include "app/picture_view.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/presentation.h"

namespace varnel::app {

bool IsPluginPicture(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    // The suffix is lower-cased, so "PNG" matches too; a name with no suffix gives an empty string
    // and false.
    return ext == QLatin1String("png") || ext == QLatin1String("webp");
}

bool IsRawWithPreview(const QString& path) {
    // Built once, on the first call.
    static const QStringList kRaw = {"arw", "sr2", "srw", "nrw", "rw2", "rwl", "3fr",
                                     "iiq", "mos", "mef", "kdc", "fff", "raw", "orf"};
    return kRaw.contains(QFileInfo(path).suffix().toLower());
}

// The picture stretched to the widget's size.  Only the part that needs
// painting is scaled, at every paint, so a large zoom costs no memory.
class PictureCanvas : public QWidget {
public:
    void SetImage(const QImage& image) {
        image_ = image;
        update();
    }
    void Clear() { SetImage(QImage()); }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (image_.isNull() || width() <= 0 || height() <= 0) return;
        // Only the dirty part that lies inside the widget is painted.
        const QRectF target = QRectF(event->rect()).intersected(QRectF(rect()));
        if (target.isEmpty()) return;
        // These are image pixels per widget pixel. The image's own size is used, so a reduced
        // image still fills the canvas. Example: a 2000-pixel-wide image on a 500-wide canvas
        // gives sx = 4, so target x 10 to 20 reads source x 40 to 80.
        const double sx = double(image_.width()) / width();
        const double sy = double(image_.height()) / height();
        const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_, source);
    }

private:
    QImage image_;
};

PictureView::PictureView(QWidget* parent) : QScrollArea(parent) {
    setBackgroundRole(QPalette::Base);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(246, 246, 246));
    p.setColor(QPalette::Base, QColor(246, 246, 246));
    setPalette(p);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Once setWidget is called, the scroll area owns the canvas.
    picture_ = new PictureCanvas;
    picture_->installEventFilter(this);
    setWidget(picture_);
    // The canvas keeps the size SetZoom gives it instead of following the viewport, so scroll bars
    // appear when it is larger.
    setWidgetResizable(false);
    Clear();
}

void PictureView::SetPicture(const QImage& image, QSize naturalSize) {
    if (image.isNull()) {
        Clear();
        return;
    }
    // natural_ must be set before SetZoom, which sizes the canvas from it. Each new picture starts
    // again at the default zoom.
    natural_ = naturalSize;
    picture_->SetImage(image);
    SetZoom(kZoomDefault);
}

void PictureView::Clear() {
    natural_ = QSize(0, 0);
    picture_->Clear();
    // A zero-sized canvas leaves nothing to scroll or paint.
    picture_->resize(0, 0);
}

void PictureView::SetZoom(int zoom) {
    // Example: a natural size of 1000x750 at zoom 20 gives a 200x150 canvas.
    picture_->resize(ZoomedSide(natural_.width(), zoom), ZoomedSide(natural_.height(), zoom));
}

QSize PictureView::DisplayedSize() const { return picture_->size(); }

void PictureView::BeginDrag(QPoint cursor) {
    dragging_ = true;
    // Each DragTo measures from these starting values, not from the last move, so repeated moves
    // cannot drift.
    dragCursor_ = cursor;
    dragH_ = horizontalScrollBar()->value();
    dragV_ = verticalScrollBar()->value();
}

void PictureView::DragTo(QPoint cursor) {
    if (!dragging_) return;
    // The scroll bars clamp to their ranges.
    verticalScrollBar()->setValue(dragV_ - (cursor.y() - dragCursor_.y()));
    // Moving the cursor 30 pixels right lowers the value by 30, so the picture follows the cursor.
    horizontalScrollBar()->setValue(dragH_ - (cursor.x() - dragCursor_.x()));
}

void PictureView::EndDrag() { dragging_ = false; }

bool PictureView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Any button starts a drag. Screen coordinates are used because the canvas moves under
            // the cursor as it scrolls.
            BeginDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            DragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Moves without a drag go on to the canvas.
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
