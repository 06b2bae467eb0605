// Sample camera files through the real analysis, when the samples exist.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/main_window.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"
#include "app_fixtures.h"
#include "support/bytes.h"

namespace varnel::app {
namespace {

// The test reads a real sample through the real analysis, so an empty corpus path or a missing
// sample file skips it instead of failing it.
TEST(CorpusWindow, ARawFileThumbnailIsShownAndSavedByteIdentical) {
    const std::string corpus = test::CorpusDir();
    if (corpus.empty()) GTEST_SKIP() << "sample files absent";
    const QString path = QString::fromStdString(corpus + "/FujiFilm.raf");
    if (!QFile::exists(path)) GTEST_SKIP() << "FujiFilm.raf absent";
    test::FreshSettings store;
    QTemporaryDir dir;
    auto platform = std::make_shared<test::RealAnalysisPlatform>();
    MainWindow w({path}, platform);
    ASSERT_GT(w.Model()->rowCount(), 0);
    ASSERT_GT(w.ThumbLength(), 0);
    // This sample's embedded picture is expected to decode at 160 by 120.
    EXPECT_EQ(w.Panel()->ThumbnailSize(), QSize(160, 120));
    EXPECT_TRUE(w.Panel()->SaveButton()->isEnabled());

    const std::vector<uint8_t> saved = test::SaveThumbnail(w, *platform, dir.filePath("thumb.jpg"));
    const std::vector<uint8_t> whole = test::ReadBytes(path);
    // The bounds are checked before the slice below is built, so a thumbnail range past the end of
    // the file fails here instead of reading past the vector.
    ASSERT_LE(size_t(w.ThumbOffset() + w.ThumbLength()), whole.size());
    const std::vector<uint8_t> expected(whole.begin() + w.ThumbOffset(),
                                        whole.begin() + w.ThumbOffset() + w.ThumbLength());
    EXPECT_EQ(saved, expected);
    ASSERT_GE(saved.size(), 2u);
    // FF D8 is the JPEG start-of-image marker, so the saved bytes begin as a JPEG.
    EXPECT_EQ(saved[0], 0xFF);
    EXPECT_EQ(saved[1], 0xD8);
}

}  // namespace
}  // namespace varnel::app
