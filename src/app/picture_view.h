// The picture view: the whole picture in a scroll box, zoomed 20 to 200
// per cent, scrolled by dragging it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QScrollArea>


namespace varnel::app {

// True for the pictures the window reads through Qt's image plugins with
// the extended information on: PNG and WebP.
bool IsPluginPicture(const QString& path);
// True for the raw files whose picture view shows their embedded preview
// (the thumbnail's bytes) with the extended information on.
bool IsRawWithPreview(const QString& path);

class PictureCanvas;

class PictureView : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // `naturalSize` is the picture's own size; the image may be smaller
    // when it was reduced while decoding.  A null image empties the view.
    void SetPicture(const QImage& image, QSize naturalSize);
    void Clear();
    QSize NaturalSize() const { return natural_; }
    void SetZoom(int zoom);
    QSize DisplayedSize() const;
    bool Dragging() const { return dragging_; }

    // Drag to scroll, from cursor positions in screen coordinates.
    void BeginDrag(QPoint cursor);
    void DragTo(QPoint cursor);
    void EndDrag();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureCanvas* picture_ = nullptr;
    QSize natural_;
    bool dragging_ = false;
    QPoint dragCursor_;
    int dragH_ = 0, dragV_ = 0;
};

}  // namespace varnel::app
