#include "app/url_dialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace varnel::app {

namespace {

constexpr int kClientWidth = 470;
constexpr int kClientHeight = 113;

}  // namespace

OpenUrlDialog::OpenUrlDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("URLを開く"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(kClientWidth, kClientHeight);

    auto* picture = new QLabel(this);
    picture->setGeometry(8, 8, 48, 48);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));

    auto* prompt = new QLabel(QStringLiteral("読み込むURLを指定してください。JPEG形式のみ対応しています。"), this);
    prompt->setGeometry(64, 12, 398, 16);

    edit_ = new QLineEdit(QStringLiteral("http://"), this);
    edit_->setGeometry(112, 40, 350, 21);
    auto* label = new QLabel(QStringLiteral("開く(&O)"), this);
    label->setGeometry(64, 43, 46, 16);
    label->setBuddy(edit_);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setGeometry(306, 78, 75, 25);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancel_->setGeometry(387, 78, 75, 25);
    // Esc rejects a dialog by itself.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString OpenUrlDialog::Url() const { return edit_->text(); }

void OpenUrlDialog::SetUrl(const QString& url) { edit_->setText(url); }

void OpenUrlDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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
