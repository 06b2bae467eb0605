// The about box: a borderless white box with the version, the description
// and the maker's four lines.  Enter, Esc and OK close it; a press anywhere
// in it moves it.
#pragma once

#include <QDialog>
#include <QPoint>
#include <array>

class QLabel;
class QPushButton;

namespace varnel::app {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(QWidget* owner, const QString& description, const std::array<QString, 4>& lines);

    // The description, an empty line, and the four lines each indented by
    // two spaces.
    static QString ComposeText(const QString& description, const std::array<QString, 4>& lines);
    QString Text() const;
    QPushButton* OkButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CloseKey(int key) const;

    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool moving_ = false;
    QPoint grab_;
};

}  // namespace varnel::app
