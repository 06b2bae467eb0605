// The thumbnail panel and the picture view through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QTableView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/picture_view.h"
#include "app/thumbnail_panel.h"
#include "app_fixtures.h"
#include "support/bytes.h"

namespace varnel::app {
namespace {

// Each test gets a window with no files, a fresh temporary folder and a fake platform whose Result
// decides what each analysis reports.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        platform_ = std::make_shared<test::FakePlatform>();
        window_ = std::make_unique<MainWindow>(QStringList{}, platform_);
    }
    // A file with a JPEG thumbnail at offset 100, analysed as the driver
    // reports it.
    QString FileWithThumbnail(const std::vector<uint8_t>& thumb, bool decodable = true) {
        test::Bytes file;
        // "MM" and 98 zeros make 100 bytes, matching the ThumbOffset of 100 reported below.
        file.Str("MM").Zeros(98).Append(thumb).Str("rest of the file");
        const QString path = dir_.filePath("raw.nef");
        EXPECT_TRUE(test::WriteBytes(path, file.Data()));
        // thumb is captured by value because the analysis runs after this helper returns. With
        // decodable false, ThumbJpeg becomes spaces of the same length while the file keeps the
        // real bytes.
        platform_->Result = [thumb, decodable](const AnalysisRequest&) {
            AnalysisResult r;
            r.ThumbOffset = 100;
            r.ThumbLength = int64_t(thumb.size());
            r.ThumbJpeg = thumb;
            if (!decodable) r.ThumbJpeg.assign(thumb.size(), 0x20);
            r.SaveEnabled = true;
            return r;
        };
        return path;
    }

    test::FreshSettings store_;
    QTemporaryDir dir_;
    std::shared_ptr<test::FakePlatform> platform_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(PictureTest, TheThumbnailIsShownAndSavedByteIdentical) {
    MainWindow& w = *window_;
    const auto thumb = test::MakeJpeg(160, 120);
    w.OpenLocalFile(FileWithThumbnail(thumb));
    EXPECT_TRUE(w.Panel()->HasThumbnail());
    EXPECT_EQ(w.Panel()->ThumbnailSize(), QSize(160, 120));
    EXPECT_TRUE(w.Panel()->SaveButton()->isEnabled());
    platform_->ThumbnailAnswer = dir_.filePath("saved.jpg");
    // The saved file must match the thumbnail byte for byte.
    w.SaveButtonClick();
    EXPECT_EQ(test::ReadBytes(platform_->ThumbnailAnswer), thumb);
}

TEST_F(PictureTest, AnUndecodableThumbnailLeavesThePanelEmptyButCanBeSaved) {
    MainWindow& w = *window_;
    const std::vector<uint8_t> junk(64, 0x41);
    w.OpenLocalFile(FileWithThumbnail(junk, false));
    EXPECT_FALSE(w.Panel()->HasThumbnail());
    platform_->ThumbnailAnswer = dir_.filePath("saved.jpg");
    w.SaveButtonClick();
    // The file holds 0x41 bytes while ThumbJpeg holds 0x20 bytes, so the saved copy shows that
    // saving reads the range at ThumbOffset from the file, not ThumbJpeg.
    EXPECT_EQ(test::ReadBytes(platform_->ThumbnailAnswer), junk);
}

TEST_F(PictureTest, AfterAUrlFetchTheTemporaryFileIsRead) {
    // The fetched picture lies in the temporary file: its thumbnail is saved
    // from there, and the picture view decodes it as JPEG whatever the URL.
    MainWindow& w = *window_;
    const auto thumb = test::MakeJpeg(160, 120);
    test::Bytes fetched;
    fetched.Append(test::MakeJpeg(64, 48)).Append(thumb);
    ASSERT_TRUE(test::WriteBytes(w.TempFileName(), fetched.Data()));
    // The thumbnail is the tail of the temporary file, after a 64x48 JPEG.
    const int64_t offset = int64_t(fetched.Data().size() - thumb.size());
    // Captured by reference, which holds only while this test's locals exist.
    platform_->Result = [&](const AnalysisRequest&) {
        AnalysisResult r;
        r.ThumbOffset = offset;
        r.ThumbLength = int64_t(thumb.size());
        r.ThumbJpeg = thumb;
        r.SaveEnabled = true;
        return r;
    };
    w.OpenLocalFile("http://example.com/view?id=7");
    ASSERT_TRUE(w.InternetMode());
    platform_->ThumbnailAnswer = dir_.filePath("saved.jpg");
    w.SaveButtonClick();
    EXPECT_EQ(test::ReadBytes(platform_->ThumbnailAnswer), thumb);
    w.ZoomButtonClick();
    // The view decodes the 64x48 picture at the start of the file, not the thumbnail after it.
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(64, 48));
}

TEST_F(PictureTest, WithoutAThumbnailSavingAsksNothing) {
    MainWindow& w = *window_;
    // Saving opens no thumbnail dialog, either before any analysis or after analysing a file that
    // does not exist.
    w.SaveButtonClick();  // before any analysis
    w.OpenLocalFile(dir_.filePath("none.jpg"));
    w.SaveButtonClick();
    EXPECT_EQ(platform_->ThumbnailDialogs, 0);
    EXPECT_FALSE(w.Panel()->SaveButton()->isEnabled());
}

TEST_F(PictureTest, AnRgbThumbnailIsShownUntilAJpegThumbnailReplacesIt) {
    // An uncompressed 160x106 picture from the main directory, then maybe a
    // JPEG thumbnail (160x120) found later in the same file.
    struct Case {
        const char* What;
        std::vector<uint8_t> Jpeg;
        QSize Shown;
    };
    // Only a decodable JPEG replaces the 160x106 RGB picture; an undecodable one leaves the RGB
    // picture shown.
    const Case cases[] = {{"no JPEG", {}, QSize(160, 106)},
                          {"undecodable JPEG", std::vector<uint8_t>(64, 0x20), QSize(160, 106)},
                          {"JPEG", test::MakeJpeg(160, 120), QSize(160, 120)}};
    for (const Case& c : cases) {
        platform_->Result = [&c](const AnalysisRequest&) {
            AnalysisResult r;
            r.RgbThumb.Width = 160;
            r.RgbThumb.Height = 106;
            // 160 * 106 * 3 = 50880 bytes of mid grey, three per pixel.
            r.RgbThumb.Pixels.assign(160 * 106 * 3, 0x80);
            r.ThumbJpeg = c.Jpeg;
            return r;
        };
        window_->OpenLocalFile(dir_.filePath("x.tif"));
        EXPECT_EQ(window_->Panel()->ThumbnailSize(), c.Shown) << c.What;
        // SaveEnabled is never set here, so saving stays off whatever thumbnail is shown.
        EXPECT_FALSE(window_->Panel()->SaveButton()->isEnabled()) << c.What;
    }
}

TEST_F(PictureTest, ThePictureViewZoomsAndLoadsOncePerAnalysis) {
    MainWindow& w = *window_;
    const QString path = dir_.filePath("p.jpg");
    ASSERT_TRUE(test::WriteBytes(path, test::MakeJpeg(400, 300)));
    w.OpenLocalFile(path);
    ASSERT_TRUE(w.Panel()->PictureButton()->isEnabled());
    w.ZoomButtonClick();
    ASSERT_TRUE(w.PictureShowing());
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(400, 300));
    EXPECT_EQ(w.Picture()->DisplayedSize(), QSize(400, 300));
    QSlider* slider = w.Panel()->ZoomSlider();
    EXPECT_TRUE(slider->isVisibleTo(w.Panel()));
    // The zoom runs from 20% to 200% in pages of 20; 20% of 400x300 is 80x60 and 200% is 800x600.
    EXPECT_EQ(slider->minimum(), 20);
    EXPECT_EQ(slider->maximum(), 200);
    EXPECT_EQ(slider->pageStep(), 20);
    slider->setValue(20);
    EXPECT_EQ(w.Picture()->DisplayedSize(), QSize(80, 60));
    EXPECT_EQ(w.Panel()->ZoomLabel()->text(), "20%");
    slider->setValue(200);
    EXPECT_EQ(w.Picture()->DisplayedSize(), QSize(800, 600));
    EXPECT_EQ(w.Panel()->ZoomLabel()->text(), "200%");

    // The percentage shows only while the track bar has the focus.
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_FALSE(w.Panel()->ZoomLabel()->isVisibleTo(w.Panel()));
    QApplication::processEvents();
    // Taken after pending events are processed, so the comparison below shows that the label's
    // appearance shifts nothing.
    const QPoint buttonAt = w.Panel()->SaveButton()->pos();
    slider->setFocus();
    EXPECT_TRUE(w.Panel()->ZoomLabel()->isVisibleTo(w.Panel()));
    QApplication::processEvents();
    EXPECT_EQ(w.Panel()->SaveButton()->pos(), buttonAt);  // nothing below moves
    slider->clearFocus();
    EXPECT_FALSE(w.Panel()->ZoomLabel()->isVisibleTo(w.Panel()));

    // Clicking zoom again returns to the list and hides the slider.
    w.ZoomButtonClick();  // back to the list
    EXPECT_FALSE(w.PictureShowing());
    EXPECT_FALSE(slider->isVisibleTo(w.Panel()));
    // Opening again neither reloads the picture nor keeps the zoom.
    ASSERT_TRUE(test::WriteBytes(path, test::MakeJpeg(100, 50)));
    // The file now holds a 100x50 picture, yet the view still shows the 400x300 one loaded for
    // this analysis, with the zoom back at 100.
    w.ZoomButtonClick();
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(400, 300));
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(w.Picture()->DisplayedSize(), QSize(400, 300));

    // A new analysis brings the list back and loads the new picture.
    w.OpenLocalFile(path);
    // Reanalysing the same path counts as new: the list returns, and the next zoom click loads
    // 100x50.
    EXPECT_FALSE(w.PictureShowing());
    w.ZoomButtonClick();
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(100, 50));
}

TEST_F(PictureTest, APictureThatCannotBeLoadedOpensAnEmptyView) {
    MainWindow& w = *window_;
    // Junk bytes named .jpg, junk named .psd and a missing file each still open the view, with a
    // natural size of 0x0.
    for (const char* name : {"junk.jpg", "movie.psd", "missing.jpeg"}) {
        const QString path = dir_.filePath(name);
        if (QString(name) != "missing.jpeg") {
            ASSERT_TRUE(test::WriteBytes(path, std::vector<uint8_t>(100, 7)));
        }
        w.OpenLocalFile(path);
        w.ZoomButtonClick();
        EXPECT_TRUE(w.PictureShowing()) << name;
        EXPECT_EQ(w.Picture()->NaturalSize(), QSize(0, 0)) << name;
    }
}

TEST_F(PictureTest, DraggingScrollsThePicture) {
    MainWindow& w = *window_;
    const QString path = dir_.filePath("big.jpg");
    ASSERT_TRUE(test::WriteBytes(path, test::MakeJpeg(1200, 900)));
    // A 1200x900 picture in this window gives each scroll bar a range of more than 100 pixels.
    w.resize(621, 383);
    w.show();
    w.OpenLocalFile(path);
    w.ZoomButtonClick();
    PictureView* view = w.Picture();
    QScrollBar* h = view->horizontalScrollBar();
    QScrollBar* v = view->verticalScrollBar();
    ASSERT_GT(h->maximum(), 100);
    ASSERT_GT(v->maximum(), 100);
    view->BeginDrag(QPoint(500, 500));
    // Moving 50 left and 30 up from the drag start scrolls right by 50 and down by 30.
    view->DragTo(QPoint(450, 470));  // the picture follows the cursor
    EXPECT_EQ(h->value(), 50);
    EXPECT_EQ(v->value(), 30);
    // This point is 400 right and 400 down of the start, which would give -400 on each bar,
    // clamped to 0.
    view->DragTo(QPoint(900, 900));  // clamped at the start
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    view->EndDrag();
    // After EndDrag, moving has no effect on the scroll bars.
    view->DragTo(QPoint(0, 0));
    EXPECT_EQ(h->value(), 0);
}

TEST(PictureViewPaint, TheVisiblePartShowsTheMatchingPartOfThePicture) {
    // A picture decoded at a tenth of its 400x200 size: red left half, blue
    // right half; shown at 200% it is 800x400 behind a 200x150 window.
    QImage image(40, 20, QImage::Format_RGB888);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) image.setPixelColor(x, y, x < 20 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    PictureView view;
    view.resize(200, 150);
    // The 40x20 image stands for a 400x200 picture; the zoom applies to the 400x200 size, giving
    // 800x400.
    view.SetPicture(image, QSize(400, 200));
    view.SetZoom(200);
    view.show();
    ASSERT_EQ(view.DisplayedSize(), QSize(800, 400));
    struct Case {
        int Scroll;
        QColor Expected;
    };
    // At scroll s the centre shows about picture column s plus half the viewport's width (at most
    // 100): 0 and 250 fall in the red half below 400, 450 in the blue half, and 10000 is clamped
    // to the bar's maximum, also blue.
    for (const Case& c : {Case{0, QColor(255, 0, 0)}, Case{250, QColor(255, 0, 0)}, Case{450, QColor(0, 0, 255)},
                          Case{10000, QColor(0, 0, 255)}}) {
        view.horizontalScrollBar()->setValue(c.Scroll);
        const QImage shown = view.viewport()->grab().toImage();
        const QPoint middle(shown.width() / 2, shown.height() / 2);
        EXPECT_EQ(shown.pixelColor(middle), c.Expected) << c.Scroll;
    }
}

TEST(AboutBox, TextAndClosingKeys) {
    const std::array<QString, 4> lines = {"one", "two", "three", "four"};
    // The title, a blank line, then each of the four lines indented by two spaces, joined by
    // newlines.
    EXPECT_EQ(AboutBox::ComposeText("デジタルカメラデータ解析ツール", lines),
              "デジタルカメラデータ解析ツール\n\n  one\n  two\n  three\n  four");
    // Return, Enter and Escape each accept and close the box, whether sent to the box or to its OK
    // button; the result starts at -1 so that acceptance shows.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
        for (bool onButton : {false, true}) {
            AboutBox box(nullptr, "d", lines);
            box.setModal(true);
            box.show();
            box.setResult(-1);
            QTest::keyClick(onButton ? static_cast<QWidget*>(box.OkButton()) : &box, Qt::Key(key));
            EXPECT_EQ(box.result(), QDialog::Accepted) << key << onButton;
            EXPECT_FALSE(box.isVisible());
        }
    }
    AboutBox box(nullptr, "d", lines);
    box.show();
    box.setResult(-1);
    // A click on OK accepts as well.
    box.OkButton()->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    // Other keys leave it open.
    AboutBox open(nullptr, "d", lines);
    open.show();
    // Any other key, A here, leaves the box open.
    QTest::keyClick(&open, Qt::Key_A);
    EXPECT_TRUE(open.isVisible());
    // The box has a fixed 353x233 size, is centred on the primary screen using integer division,
    // and has no frame.
    EXPECT_EQ(open.size(), QSize(353, 233));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(open.pos(), QPoint(screen.x() + (screen.width() - 353) / 2, screen.y() + (screen.height() - 233) / 2));
    EXPECT_TRUE(open.windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace
}  // namespace varnel::app
