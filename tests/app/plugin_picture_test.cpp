// PNG and WebP pictures in the window with the extended information: the
// picture itself, reduced, as the thumbnail (read through Qt's image
// plugins); with the information off, no thumbnail as before.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"
#include "app_fixtures.h"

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

}  // namespace
}  // namespace varnel::app
