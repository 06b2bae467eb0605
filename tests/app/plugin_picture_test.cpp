// PNG and WebP pictures in the window with the extended information: the
// picture itself, reduced, as the thumbnail (read through Qt's image
// plugins); with the information off, no thumbnail as before.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/picture_view.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"
#include "app_fixtures.h"
#include "support/bytes.h"

namespace varnel::app {
namespace {

TEST(PluginPicture, PngAndWebpShowThemselvesAsTheThumbnail) {
    QTemporaryDir dir;
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (const char* format : {"png", "webp"}) {
        SCOPED_TRACE(format);
        if (!QImageWriter::supportedImageFormats().contains(format)) {
            ADD_FAILURE() << format << ": no Qt image plugin (qt6-image-formats-plugins)";
            continue;
        }
        const QString path = dir.filePath(QStringLiteral("picture.") + format);
        ASSERT_TRUE(picture.save(path, format));
        for (const bool extended : {true, false}) {
            SCOPED_TRACE(extended);
            test::FreshSettings store;
            if (!extended) store.Write("[General]\nShowExtended=off\n");
            MainWindow w({path}, std::make_shared<test::RealAnalysisPlatform>());
            ASSERT_GT(w.Model()->rowCount(), 0);
            EXPECT_EQ(w.Panel()->ThumbnailSize(), extended ? QSize(160, 120) : QSize(0, 0));
        }
    }
}

// A raw file whose main directory points to its preview JPEG.
std::vector<uint8_t> RawWithPreview(const std::vector<uint8_t>& jpeg) {
    test::Bytes t(true);
    test::AppendTiffHeader(t);
    const uint32_t at = 8 + 2 + 3 * 12 + 4 + 6;  // after the directory and "Maker\0"
    test::AppendDirectory(t, 0, {test::Ascii(0x010F, "Maker"), test::Longs(0x0201, {at}, true),
                                 test::Longs(0x0202, {static_cast<uint32_t>(jpeg.size())}, true)});
    t.Append(jpeg);
    return t.Data();
}

TEST(PluginPicture, RawPreviewIsTheThumbnailAndThePicture) {
    test::FreshSettings store;
    QTemporaryDir dir;
    const QString path = dir.filePath("IMG_0001.ARW");
    ASSERT_TRUE(test::WriteBytes(path, RawWithPreview(test::MakeJpeg(400, 300))));
    MainWindow w({path}, std::make_shared<test::RealAnalysisPlatform>());
    EXPECT_EQ(w.Panel()->ThumbnailSize(), QSize(400, 300));
    w.ZoomButtonClick();
    EXPECT_EQ(w.Picture()->NaturalSize(), QSize(400, 300));
}

}  // namespace
}  // namespace varnel::app
