// The left-hand panel: the thumbnail, the zoom track bar, the save and
// picture buttons, and the item detail (name field and memo).
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QToolButton;

namespace varnel::app {

class ThumbnailPanel : public QFrame {
    Q_OBJECT
public:
    explicit ThumbnailPanel(QWidget* parent = nullptr);

    void SetThumbnail(const QImage& image);  // a null image empties it
    bool HasThumbnail() const;
    QSize ThumbnailSize() const;
    void SetDetail(const QString& name, const QString& text);
    QString DetailName() const;
    QString DetailText() const;
    // The track bar and its label, shown only with the picture view.
    void ShowZoom(bool visible);

    QSlider* ZoomSlider() const { return zoomSlider_; }
    QLabel* ZoomLabel() const { return zoomLabel_; }
    QToolButton* SaveButton() const { return saveButton_; }
    QToolButton* PictureButton() const { return pictureButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* thumbnail_ = nullptr;
    QWidget* zoomBox_ = nullptr;
    QSlider* zoomSlider_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* pictureButton_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

}  // namespace varnel::app
