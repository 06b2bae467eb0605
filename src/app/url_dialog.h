// The open-URL dialog.  The window creates it once and keeps it, so the
// URL typed last stays in its box for the next use.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;

namespace varnel::app {

class OpenUrlDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenUrlDialog(QWidget* parent = nullptr);

    QString Url() const;
    void SetUrl(const QString& url);

    QLabel* Picture() const { return picture_; }
    QLineEdit* UrlEdit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // The URL box gets the focus with its whole text selected.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The dialog's 48x48 picture, drawn for a screen of `ratio` device pixels
// to a pixel.
QPixmap UrlPicture(qreal ratio);

// The text the dialog starts with: the current URL in internet mode, then
// the clipboard's text when it looks like a URL ("http://", "ttp://" or
// "www.", tested in that order, the last match winning); otherwise the
// text from the last use.
QString StartingUrl(const QString& boxText, bool internetMode, const QString& currentUrl,
                    const QString& clipboard);

}  // namespace varnel::app
