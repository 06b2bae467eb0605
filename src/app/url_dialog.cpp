/*
 * Builds the open-URL dialog and its drawn picture, and picks the text the dialog starts with. The
 * constructor lays out the widgets and fixes the dialog's size from the layout's size hint.
 * showEvent redraws the picture if the screen's pixel ratio differs, then focuses and selects the
 * URL text. StartingUrl is a separate, pure function: the caller passes the box's current text and
 * the clipboard's text, and puts the result into the dialog with SetUrl.
 */
#include "app/url_dialog.h"

#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace varnel::app {

namespace {

// The smallest client size the dialog may have. The layout can only make it larger.
constexpr int kClientWidth = 470;
constexpr int kClientHeight = 113;
constexpr int kPictureSide = 48;

}  // namespace

QPixmap UrlPicture(qreal ratio) {
    // A globe with a download arrow, drawn for the screen's pixel ratio so
    // that it is sharp at any scale.
    const int side = qRound(kPictureSide * ratio);
    // The pixmap has `side` device pixels but a device pixel ratio of `ratio`, so the painter
    // works in 48 logical units. For example, ratio 1.5 gives a 72-pixel pixmap drawn in 48x48
    // units.
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A circle of radius 19 centred at (21, 21). The numbers below depend on this rectangle.
    const QRectF globe(2, 2, 38, 38);
    QRadialGradient sea(globe.center() - QPointF(7, 7), 26);
    sea.setColorAt(0, QColor(0x9c, 0xd3, 0xf5));
    sea.setColorAt(1, QColor(0x1f, 0x6f, 0xb8));
    p.setPen(QPen(QColor(0x15, 0x4c, 0x80), 1.5));
    p.setBrush(sea);
    p.drawEllipse(globe);
    // Meridians and parallels.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    // A narrower ellipse, 11 units inset on each side, drawn as a pair of curved meridians.
    p.drawEllipse(QRectF(globe.left() + 11, globe.top(), globe.width() - 22, globe.height()));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    const qreal band = globe.height() / 4;
    for (qreal dy : {-band, band}) {
        // Half the length of a chord of the radius-19 circle at height dy, so that each parallel
        // ends on the rim. With band = 38/4 = 9.5, half = sqrt(361 - 90.25) ≈ 16.45.
        const qreal half = std::sqrt(19.0 * 19.0 - dy * dy);
        p.drawLine(QPointF(globe.center().x() - half, globe.center().y() + dy),
                   QPointF(globe.center().x() + half, globe.center().y() + dy));
    }
    // The arrow into the tray, lower right.
    QPainterPath arrow;
    arrow.moveTo(33, 20);
    arrow.lineTo(41, 20);
    arrow.lineTo(41, 31);
    arrow.lineTo(46, 31);
    arrow.lineTo(37, 41);
    arrow.lineTo(28, 31);
    arrow.lineTo(33, 31);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x43, 0xa0, 0x47));
    p.drawPath(arrow);
    p.setPen(QPen(QColor(0x37, 0x47, 0x4f), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The tray, a thick round-capped line under the arrow's tip at y = 41.
    p.drawLine(QPointF(27, 45), QPointF(47, 45));
    return pixmap;
}

OpenUrlDialog::OpenUrlDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("URLを開く"));
    // The window has a title and a close button only, with no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    picture_ = new QLabel(this);
    picture_->setFixedSize(kPictureSide, kPictureSide);
    picture_->setPixmap(UrlPicture(devicePixelRatioF()));

    auto* prompt = new QLabel(QStringLiteral("読み込むURLを指定してください。JPEG形式のみ対応しています。"), this);
    edit_ = new QLineEdit(QStringLiteral("http://"), this);
    edit_->setMinimumWidth(300);
    auto* label = new QLabel(QStringLiteral("開く(&O)"), this);
    // With the buddy set, the label's Alt+O shortcut moves the focus to the URL box.
    label->setBuddy(edit_);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    // Esc rejects a dialog by itself.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons take the size their texts need in the font at hand; the
    // dialog is at least its classic size and never smaller than its parts.
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(label);
    urlRow->addWidget(edit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* text = new QVBoxLayout;
    text->addWidget(prompt);
    text->addLayout(urlRow);
    text->addStretch(1);
    text->addLayout(buttons);
    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(8, 8, 8, 8);
    whole->addWidget(picture_, 0, Qt::AlignTop);
    whole->addLayout(text, 1);
    // The hint is read after all the widgets are in place. The fixed size is the larger of the
    // hint and the classic size: a hint of 520x100 gives 520x113.
    const QSize needed = whole->sizeHint();
    setFixedSize(std::max(kClientWidth, needed.width()), std::max(kClientHeight, needed.height()));
}

QString OpenUrlDialog::Url() const { return edit_->text(); }

void OpenUrlDialog::SetUrl(const QString& url) { edit_->setText(url); }

void OpenUrlDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The screen it opens on may have another pixel ratio.
    if (picture_->pixmap().devicePixelRatio() != devicePixelRatioF())
        picture_->setPixmap(UrlPicture(devicePixelRatioF()));
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

QString StartingUrl(const QString& boxText, bool internetMode, const QString& currentUrl,
                    const QString& clipboard) {
    QString url = boxText;
    if (internetMode) url = currentUrl;
    if (clipboard.startsWith(QLatin1String("http://"))) url = clipboard;
    if (clipboard.startsWith(QLatin1String("ttp://"))) url = QLatin1Char('h') + clipboard;
    if (clipboard.startsWith(QLatin1String("www."))) url = QLatin1String("http://") + clipboard;
    return url;
}

}  // namespace varnel::app
