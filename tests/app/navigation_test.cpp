// The previous and next commands through the window, and the URL mode.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>
#include <QToolButton>

#include "app/main_window.h"
#include "app_fixtures.h"

namespace varnel::app {
namespace {

// Four files each hold only the two bytes 0xFF 0xD8; the tests count a.jpg, B.JPG and c.nef as
// positions 1 to 3 and never place d.x3f in the list.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"a.jpg", "B.JPG", "c.nef", "d.x3f"})
            ASSERT_TRUE(test::WriteBytes(dir_.filePath(name), {0xFF, 0xD8}));
        platform_ = std::make_shared<test::FakePlatform>();
        window_ = std::make_unique<MainWindow>(QStringList{}, platform_);
    }
    QString Path(const char* name) const { return dir_.filePath(name); }
    // Requests must not be empty when this is called, since back() on an empty vector is
    // undefined.
    std::string LastFile() const { return platform_->Requests.back().FileText; }

    // Declared before window_, so the window is destroyed first when the members are torn down in
    // reverse order.
    test::FreshSettings store_;
    QTemporaryDir dir_;
    std::shared_ptr<test::FakePlatform> platform_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(NavigationTest, StepsThroughTheFolderWithoutWrapping) {
    MainWindow& w = *window_;
    // B.JPG sits second of three, between a.jpg and c.nef; the open itself is the first request.
    w.OpenLocalFile(Path("b.jpg"));  // found regardless of case
    EXPECT_EQ(w.PositionText(), "2/3");
    w.ButtonRightClick();
    EXPECT_EQ(LastFile(), Path("c.nef").toStdString());
    EXPECT_EQ(w.PositionText(), "3/3");
    w.ButtonRightClick();  // the last file again
    EXPECT_EQ(LastFile(), Path("c.nef").toStdString());
    EXPECT_EQ(w.PositionText(), "3/3");
    // One request for the open and one for each click, including the click that stayed on c.nef.
    EXPECT_EQ(platform_->Requests.size(), 3u);
    w.ButtonLeftClick();
    EXPECT_EQ(LastFile(), Path("B.JPG").toStdString());
    w.ButtonLeftClick();
    w.ButtonLeftClick();  // the first file again
    EXPECT_EQ(LastFile(), Path("a.jpg").toStdString());
    EXPECT_EQ(w.PositionText(), "1/3");
    // Three more clicks add three requests, the one that stayed on the first file included, for
    // six in all.
    EXPECT_EQ(platform_->Requests.size(), 6u);
}

// An unlisted file leaves both buttons enabled, yet clicking them adds no request beyond the open.
TEST_F(NavigationTest, AnUnlistedFileLeavesTheCommandsWithoutEffect) {
    MainWindow& w = *window_;
    w.OpenLocalFile(Path("d.x3f"));
    EXPECT_EQ(w.PositionText(), "--/--");
    EXPECT_TRUE(w.LeftButton()->isEnabled());
    EXPECT_TRUE(w.RightButton()->isEnabled());
    w.ButtonLeftClick();
    w.ButtonRightClick();
    EXPECT_EQ(platform_->Requests.size(), 1u);
    EXPECT_EQ(w.windowTitle(), "Varnel - d.x3f");
}

TEST_F(NavigationTest, AUrlSwitchesNavigationOffUntilALocalFileIsOpened) {
    MainWindow& w = *window_;
    w.OpenLocalFile(Path("a.jpg"));
    w.OpenLocalFile("http://example.com/pics/x.jpg");
    EXPECT_TRUE(w.InternetMode());
    EXPECT_EQ(w.PositionText(), "--");
    EXPECT_FALSE(w.LeftButton()->isEnabled());
    EXPECT_FALSE(w.RightButton()->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Varnel - http://example.com/pics/x.jpg");
    // The request opens the window's temporary file rather than the URL, and is marked as internet
    // mode.
    const AnalysisRequest& request = platform_->Requests.back();
    EXPECT_TRUE(request.InternetMode);
    EXPECT_EQ(request.OpenPath, w.TempFileName().toStdString());
    w.ButtonLeftClick();
    w.ButtonRightClick();
    EXPECT_EQ(platform_->Requests.size(), 2u);

    // Opening a local file again clears internet mode and restores the folder position.
    w.OpenLocalFile(Path("a.jpg"));
    EXPECT_FALSE(w.InternetMode());
    EXPECT_EQ(w.PositionText(), "1/3");
    w.ButtonRightClick();
    EXPECT_EQ(LastFile(), Path("B.JPG").toStdString());
}

TEST_F(NavigationTest, DroppingFilesAnalysesOnlyTheFirst) {
    // An empty drop and a drop of only a non-local URL are refused and send no request.
    EXPECT_FALSE(window_->WMDropFiles({}));
    EXPECT_FALSE(window_->WMDropFiles({QUrl("http://example.com/a.jpg")}));
    // Only c.nef, the first of the three dropped files, is analysed, and as a local file.
    EXPECT_TRUE(window_->WMDropFiles({QUrl::fromLocalFile(Path("c.nef")), QUrl::fromLocalFile(Path("a.jpg")),
                                      QUrl::fromLocalFile(Path("B.JPG"))}));
    ASSERT_EQ(platform_->Requests.size(), 1u);
    EXPECT_EQ(LastFile(), Path("c.nef").toStdString());
    EXPECT_FALSE(platform_->Requests.back().InternetMode);
    EXPECT_EQ(window_->PositionText(), "3/3");
}

}  // namespace
}  // namespace varnel::app
