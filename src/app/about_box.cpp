/*
 * Shows a fixed-size borderless dialog drawn mostly in paintEvent: a blue gradient banner, a pale
 * strip down the left and a one-pixel frame, with the labels placed at fixed points over them.
 * Return, Enter and Escape close it both in keyPressEvent and in a filter on the OK button, and
 * both go through CloseKey. With no title bar, it is dragged by a press anywhere: by the window
 * system where it can, else by tracking the cursor through moving_ and grab_.
 */
#include "app/about_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace varnel::app {

namespace {
constexpr int kWidth = 353;
constexpr int kHeight = 233;
// Inset one pixel from the edges so the frame drawn in paintEvent stays visible; the side strip
// starts where the banner ends, at y 115.
const QRect kBanner(1, 1, 351, 115);
const QRect kSide(1, 115, 58, 113);
}  // namespace

// For description "D" and lines a to d this gives "D\n\n  a\n  b\n  c\n  d", with no newline after
// the last line.
QString AboutBox::ComposeText(const QString& description, const std::array<QString, 4>& lines) {
    QString text = description + QStringLiteral("\n\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += QStringLiteral("  ") + lines[i];
    }
    return text;
}

AboutBox::AboutBox(QWidget* owner, const QString& description, const std::array<QString, 4>& lines)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(kWidth, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    auto* version = new QLabel(QStringLiteral("Version 3.50"), this);
    version->setGeometry(202, 97, 137, version->sizeHint().height());
    version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    version->setAttribute(Qt::WA_TranslucentBackground);

    text_ = new QLabel(ComposeText(description, lines), this);
    text_->setTextFormat(Qt::PlainText);
    QFont small = text_->font();
    small.setPointSize(9);
    text_->setFont(small);
    // Width 353 - 69 - 4 = 280 and height 233 - 124 - 2 = 107, leaving the 58-pixel side strip and
    // the frame uncovered.
    text_->setGeometry(69, 124, kWidth - 69 - 4, kHeight - 124 - 2);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setAttribute(Qt::WA_TranslucentBackground);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setFlat(true);
    ok_->setGeometry(240, 200, 103, 22);
    ok_->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the whole screen.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen at the origin this moves the box to (783, 423); with no screen
        // the position is left unchanged.
        move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
    }
}

QString AboutBox::Text() const { return text_->text(); }

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QLinearGradient banner(kBanner.topLeft(), kBanner.bottomRight());
    banner.setColorAt(0, QColor(0, 0, 160));
    banner.setColorAt(1, QColor(170, 200, 255));
    painter.fillRect(kBanner, banner);
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The title sits in the banner above its lowest 30 pixels, where the version label is.
    painter.drawText(kBanner.adjusted(16, 8, 0, -30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnel"));
    QLinearGradient side(kSide.topLeft(), kSide.bottomLeft());
    side.setColorAt(0, QColor(255, 252, 223));
    side.setColorAt(1, QColor(242, 254, 226));
    painter.fillRect(kSide, side);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool AboutBox::CloseKey(int key) const {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(event->key())) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // The box sees the keys before its button does.
    if (event->type() == QEvent::KeyPress && CloseKey(static_cast<QKeyEvent*>(event)->key())) {
        accept();
        // Consumed, so the button does not also act on the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Let the window manager move the box; follow the mouse ourselves where
    // it cannot.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    moving_ = true;
    // Pressing at (500, 400) on a box at (450, 380) stores (50, 20), and each move keeps that
    // point under the cursor.
    grab_ = event->globalPosition().toPoint() - pos();
}

void AboutBox::mouseMoveEvent(QMouseEvent* event) {
    if (moving_) move(event->globalPosition().toPoint() - grab_);
}

void AboutBox::mouseReleaseEvent(QMouseEvent*) { moving_ = false; }

}  // namespace varnel::app
