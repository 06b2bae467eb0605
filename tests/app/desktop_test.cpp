// The window on the desktop: its icon, its place on the screen, the window
// opened by the "new window" command, the switches given to the front end,
// the documentation the help commands point to, and control characters in
// the list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include "app/desktop_files.h"
#include "app/main_window.h"
#include "app/placement.h"
#include "app/translations.h"
#include "app/row_model.h"
#include "app_fixtures.h"
#include "core/text.h"

namespace varnel::app {
namespace {

TEST(QtTexts, FollowTheLocaleWhileVarnelsOwnStayJapanese) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm"))
        GTEST_SKIP() << "Qt's Japanese translations are not installed";
    QTranslator* japanese = InstallQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(japanese, nullptr);
    // The file dialog's own buttons and labels are Qt's texts.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList english;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().contains(QRegularExpression("^&?(Open|Cancel)$"))) english << button->text();
    EXPECT_TRUE(english.isEmpty()) << english.join(", ").toStdString();
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    // Varnel's own texts are not translated either way.
    test::FreshSettings store;
    MainWindow w(QStringList{}, std::make_shared<test::FakePlatform>());
    EXPECT_EQ(w.menuBar()->actions().first()->text(), "ファイル(&F)");
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST(ListTexts, ControlCharactersShowAsTheReplacementCharacter) {
    const QString r(QChar(0xFFFD));
    struct Case {
        std::string cp932;
        bool keepLineBreaks;
        QString shown;
    } cases[] = {
        {"plain text", false, "plain text"},
        {std::string("a\x01" "b\x1f" "c\x7f", 6), false, "a" + r + "b" + r + "c" + r},
        {"tab\there\r\n", false, "tab" + r + "here" + r + r},
        {"tab\there\r\n", true, "tab\there\r\n"},
        {std::string("\x02") + Sj("日本語"), true, r + "日本語"},
        {std::string("cut\0\x01", 5), false, "cut"},  // the text ends at its NUL, as everywhere
    };
    for (const Case& c : cases) EXPECT_EQ(ListText(c.cp932, c.keepLineBreaks), c.shown) << c.cp932;

    // The list shows the replacement; the row keeps its bytes.
    RowModel model;
    model.SetRows({{"APP12", std::string("Ducky\x01\x02", 7), 0}});
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "Ducky" + r + r);
    EXPECT_EQ(model.Rows()[0].Info, std::string("Ducky\x01\x02", 7));
}

TEST(Placement, AWindowIsKeptWithinTheArea) {
    const QRect area(0, 0, 640, 400);
    struct Case {
        QRect window, kept;
    } cases[] = {
        {{10, 20, 300, 200}, {10, 20, 300, 200}},    // inside: unchanged
        {{205, 28, 621, 408}, {19, 0, 621, 400}},    // the design placement at scale 2 on 1280x800
        {{600, 380, 100, 50}, {540, 350, 100, 50}},  // off the bottom right
        {{-50, -30, 100, 50}, {0, 0, 100, 50}},      // off the top left
        {{0, 0, 2000, 1500}, {0, 0, 640, 400}},      // larger than the screen
    };
    for (const Case& c : cases) EXPECT_EQ(KeepWithin(c.window, area), c.kept) << c.window.x();
    EXPECT_EQ(KeepWithin(QRect(5, 5, 10, 10), QRect(100, 100, 640, 400)), QRect(100, 100, 10, 10));
    EXPECT_EQ(KeepWithin(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));  // no screen
}

TEST(Placement, TheOpenedFromValueGoesOneStepOn) {
    EXPECT_EQ(OpenedFromValue(QRect(50, 60, 700, 500)), "50,60,700,500");
    EXPECT_EQ(CascadedFrom("50,60,700,500"), QRect(50 + kCascadeStep, 60 + kCascadeStep, 700, 500));
    EXPECT_EQ(CascadedFrom("-10,-20,300,200"), QRect(-10 + kCascadeStep, -20 + kCascadeStep, 300, 200));
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,2,0,4", "1,2,3,-4", "1,2,99999,4"})
        EXPECT_TRUE(CascadedFrom(bad).isEmpty()) << bad;
}

TEST(DesktopFiles, TheIconHasEverySizeAndTheDocumentationIsFound) {
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256}) EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    EXPECT_FALSE(icon.pixmap(48).isNull());

    // Built and not installed: the README of the source tree.
    const QString path = DocumentationPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), "README.md");
    EXPECT_EQ(DocumentationUrl(), QUrl::fromLocalFile(path).toString());
}

class DesktopWindow : public ::testing::Test {
protected:
    DesktopWindow() : platform_(std::make_shared<test::FakePlatform>()) {}
    std::unique_ptr<MainWindow> Make(const QStringList& arguments = {}) {
        return std::make_unique<MainWindow>(arguments, platform_);
    }
    test::FreshSettings store_;
    std::shared_ptr<test::FakePlatform> platform_;
};

TEST_F(DesktopWindow, TheWindowHasTheApplicationIcon) {
    auto w = Make();
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->windowIcon().availableSizes(), ApplicationIcon().availableSizes());
}

TEST_F(DesktopWindow, AStoredPlacementOffTheScreenIsBroughtBack) {
    const QRect area = AvailableAreaFor(QRect(0, 0, 1, 1));
    ASSERT_FALSE(area.isEmpty());
    store_.Write("[Window]\nState=0\nMinX=-1\nMinY=-1\nMaxX=-1\nMaxY=-1\nNormalLeft=" +
                 std::to_string(area.right() - 100) + "\nNormalTop=" + std::to_string(area.bottom() - 50) +
                 "\nNormalRight=" + std::to_string(area.right() + 400) +
                 "\nNormalBottom=" + std::to_string(area.bottom() + 250) + "\n");
    auto w = Make();
    EXPECT_EQ(w->size(), QSize(500, 300));
    EXPECT_TRUE(area.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
}

TEST_F(DesktopWindow, TheNewWindowOpensOneStepFromTheFirst) {
    store_.Write("[Window]\nState=0\nMinX=-1\nMinY=-1\nMaxX=-1\nMaxY=-1\n"
                 "NormalLeft=50\nNormalTop=60\nNormalRight=550\nNormalBottom=460\n");
    auto first = Make();
    first->move(70, 40);
    first->newwindowClick();
    ASSERT_EQ(platform_->Environment.size(), 1);
    EXPECT_EQ(platform_->Environment[0], "VARNEL_OPENED_FROM=70,40,500,400");

    // The second program finds the value; its window stands one step on,
    // and a window it opens later is placed from its own position.
    qputenv(kOpenedFromVariable, platform_->Environment[0].section('=', 1).toLatin1());
    auto second = Make();
    EXPECT_EQ(second->geometry(), QRect(70 + kCascadeStep, 40 + kCascadeStep, 500, 400));
    EXPECT_FALSE(qEnvironmentVariableIsSet(kOpenedFromVariable));
    auto third = Make();
    EXPECT_EQ(third->geometry(), QRect(50, 60, 500, 400));
}

TEST_F(DesktopWindow, SwitchesEndTheFrontEndAsTheyEndTheCommandLine) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("IMG_0001.JPG");
    ASSERT_TRUE(test::WriteBytes(picture, test::MakeJpeg(8, 8)));
    platform_->Result = [](const AnalysisRequest&) {
        AnalysisResult r;
        r.Rows = test::SampleRows();
        r.MapURL = "http://www.mapion.co.jp/c/f?nl=35/39/29.000&el=139/44/28.000";
        r.MapEnabled = true;
        return r;
    };

    // An export: written beside the picture, and the window is not shown.
    auto w = Make({"-csv", picture, "-text", "b.jpg"});
    EXPECT_TRUE(w->Finished());
    EXPECT_EQ(platform_->Requests.size(), 1u);
    const auto csv = test::ReadBytes(dir.filePath("IMG_0001.txt"));
    EXPECT_EQ(std::string(csv.begin(), csv.end()).rfind(Sj("\"ファイル名\",\"IMG_0001.JPG\"\r\n"), 0), 0u);

    // A map: opened, then the end.
    platform_->Requests.clear();
    w = Make({"a.jpg", "-MAPION", "b.jpg", "c.jpg"});
    EXPECT_TRUE(w->Finished());
    EXPECT_EQ(platform_->Requests.size(), 2u);
    EXPECT_EQ(platform_->OpenedUrls, QStringList{"http://www.mapion.co.jp/c/f?nl=35/39/29.000&el=139/44/28.000"});

    // No switch, a switch with no file, or an export that cannot be written:
    // the window is shown.
    for (const QStringList& arguments :
         {QStringList{"a.jpg", "b.jpg"}, QStringList{"a.jpg", "-csv"}, QStringList{"-Csv", "a.jpg"}}) {
        w = Make(arguments);
        EXPECT_FALSE(w->Finished()) << arguments.join(' ').toStdString();
    }
    w = Make({"-text", dir.filePath("no/such/folder/a.jpg")});
    EXPECT_FALSE(w->Finished());
    EXPECT_EQ(platform_->Messages.size(), 1);
}

TEST_F(DesktopWindow, HelpCommandsPointToTheDocumentation) {
    auto w = Make();
    w->H1Click();
    EXPECT_EQ(platform_->OpenedUrls, QStringList{DocumentationUrl()});
    EXPECT_TRUE(platform_->OpenedUrls[0].startsWith("file:///"));
    for (const std::string& line : Settings().AboutLines) EXPECT_EQ(line.find(".example"), std::string::npos);

    // A home page of the settings' own is opened as it stands.
    store_.Write("[General]\nHomePageURL=https://varnel.test/\n");
    w = Make();
    w->H1Click();
    EXPECT_EQ(platform_->OpenedUrls.last(), "https://varnel.test/");
}

}  // namespace
}  // namespace varnel::app
