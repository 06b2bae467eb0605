// The open-URL dialog: its face, the starting text taken from the clipboard
// or the current URL, and the text kept from one use to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/url_dialog.h"
#include "app_fixtures.h"

namespace varnel::app {
namespace {

TEST(OpenUrlDialogFace, HoldsItsTextsAndStartsWithHttp) {
    OpenUrlDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "URLを開く");
    EXPECT_GE(dialog.width(), 470);
    EXPECT_GE(dialog.height(), 113);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.font().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(dialog.Url(), "http://");
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("読み込むURLを指定してください。JPEG形式のみ対応しています。"));
    EXPECT_TRUE(texts.contains("開く(&O)"));
    EXPECT_EQ(dialog.OkButton()->text(), "&OK");
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    EXPECT_EQ(dialog.CancelButton()->text(), "キャンセル(&C)");

    // Shown, the URL box has the focus with its whole text selected; Enter
    // accepts and Esc cancels.
    dialog.SetUrl("http://a.example/p.jpg");
    for (auto [key, expected] : {std::pair{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}}) {
        QTimer::singleShot(0, &dialog, [&dialog, key] {
            EXPECT_EQ(dialog.focusWidget(), dialog.UrlEdit());
            EXPECT_EQ(dialog.UrlEdit()->selectedText(), "http://a.example/p.jpg");
            QTest::keyClick(dialog.UrlEdit(), key);
        });
        EXPECT_EQ(dialog.exec(), expected);
    }
}

TEST(OpenUrlDialogFace, ButtonsFitTheirTextsAndThePictureFillsItsPlace) {
    // Sized from their texts in the font at hand, at any scale: the
    // cancel button once read "キャンセル(C" in a fixed 75-pixel button.
    for (int points : {9, 14}) {
        QApplication::setFont(QFont(QApplication::font().family(), points));
        OpenUrlDialog dialog;
        dialog.show();
        for (QPushButton* button : {dialog.OkButton(), dialog.CancelButton()}) {
            const QString shown = QString(button->text()).remove(QLatin1Char('&'));
            EXPECT_GE(button->width(), button->sizeHint().width()) << points;
            EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(shown)) << points;
            EXPECT_TRUE(dialog.rect().contains(button->geometry())) << points;
        }
        EXPECT_TRUE(dialog.rect().contains(dialog.UrlEdit()->geometry()));
    }
    QApplication::setFont(QFont());

    // The picture is drawn for the pixel ratio and fills most of its
    // 48x48 place, not a small icon in its corner.
    for (qreal ratio : {1.0, 2.0}) {
        const QImage picture = UrlPicture(ratio).toImage();
        EXPECT_EQ(picture.size(), QSize(48, 48) * ratio);
        QRect drawn;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0) drawn |= QRect(x, y, 1, 1);
        EXPECT_GE(drawn.width(), 44 * ratio) << ratio;
        EXPECT_GE(drawn.height(), 44 * ratio) << ratio;
    }
    OpenUrlDialog dialog;
    EXPECT_EQ(dialog.Picture()->size(), QSize(48, 48));
}

TEST(OpenUrlDialogFace, StartingTextFollowsTheClipboardRules) {
    struct Case {
        const char* Box;
        bool Internet;
        const char* Clipboard;
        const char* Expected;
    };
    const char* current = "http://now.example/n.jpg";
    for (const Case& c : {
             Case{"http://", false, "http://a.example/x.jpg", "http://a.example/x.jpg"},
             Case{"http://", false, "ttp://a.example/x.jpg", "http://a.example/x.jpg"},
             Case{"http://", false, "www.a.example/x.jpg", "http://www.a.example/x.jpg"},
             // Capitals, https, other text and an empty clipboard leave the box.
             Case{"http://last/", false, "HTTP://A.EXAMPLE/", "http://last/"},
             Case{"http://last/", false, "https://a.example/", "http://last/"},
             Case{"http://last/", false, " www.a.example", "http://last/"},
             Case{"http://last/", false, "", "http://last/"},
             // In internet mode the current URL comes first; the clipboard
             // still wins.
             Case{"http://last/", true, "notes", current},
             Case{"http://last/", true, "www.b.example", "http://www.b.example"},
         }) {
        EXPECT_EQ(StartingUrl(c.Box, c.Internet, current, c.Clipboard), c.Expected) << c.Clipboard;
    }
}

class UrlCommandTest : public ::testing::Test {
protected:
    UrlCommandTest() : platform_(std::make_shared<test::FakePlatform>()) {
        window_ = std::make_unique<MainWindow>(QStringList{}, platform_);
    }
    QString Ask(const QString& clipboard) {
        QApplication::clipboard()->setText(clipboard);
        window_->URLU1Click();
        return platform_->AskedUrl;
    }

    test::FreshSettings store_;
    std::shared_ptr<test::FakePlatform> platform_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(UrlCommandTest, TheBoxKeepsItsTextBetweenUses) {
    EXPECT_EQ(Ask("some text"), "http://");
    EXPECT_EQ(Ask("www.a.example/x.jpg"), "http://www.a.example/x.jpg");
    EXPECT_EQ(Ask("HTTP://A.EXAMPLE/"), "http://www.a.example/x.jpg");  // cancelled, yet kept
    platform_->TypedUrl = "http://typed.example/t.jpg";
    Ask("");
    platform_->TypedUrl.clear();
    EXPECT_EQ(Ask("plain"), "http://typed.example/t.jpg");
    // Cancelled every time: nothing waits and nothing was fetched.
    EXPECT_TRUE(window_->PendingURL().isEmpty());
    EXPECT_FALSE(window_->InternetTimer()->isActive());

    // In internet mode the current URL is offered.
    window_->OpenLocalFile("http://now.example/n.jpg");
    EXPECT_EQ(Ask("plain"), "http://now.example/n.jpg");
}

TEST_F(UrlCommandTest, OkHandsTheUrlToTheTimer) {
    platform_->AcceptUrl = true;
    platform_->TypedUrl = "http://typed.example/t.jpg";
    Ask("");
    EXPECT_EQ(window_->PendingURL(), "http://typed.example/t.jpg");
    EXPECT_TRUE(window_->InternetTimer()->isActive());
    EXPECT_TRUE(window_->InternetTimer()->isSingleShot());
    EXPECT_EQ(window_->InternetTimer()->interval(), 50);
    EXPECT_TRUE(platform_->Fetches.empty());  // not before the timer
}

}  // namespace
}  // namespace varnel::app
