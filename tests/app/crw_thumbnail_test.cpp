// The JPEG picture embedded in a Canon CRW file, shown and saved.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QToolButton>

#include "app/main_window.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"
#include "app_fixtures.h"
#include "support/bytes.h"

namespace varnel::app {
namespace {

// A CRW file whose root heap holds a shooting-mode word and the thumbnail.
std::vector<uint8_t> CrwWithThumbnail(const std::vector<uint8_t>& jpeg) {
    test::Bytes b(true);
    b.Str("II").U32(26).Str("HEAPCCDR").U32(0x00010002).Zeros(8);
    const uint32_t heap = static_cast<uint32_t>(b.Size());
    b.U16(1).Zeros(2);  // 0x100A: continuous shots, padded
    b.Append(jpeg);
    const uint32_t table = static_cast<uint32_t>(b.Size()) - heap;
    b.U16(2);
    b.U16(0x100A).U32(2).U32(0);
    b.U16(0x2008).U32(static_cast<uint32_t>(jpeg.size())).U32(4);
    b.U32(table);
    return b.Data();
}

TEST(CrwThumbnail, IsShownAndSavedByteIdentical) {
    test::FreshSettings store;
    QTemporaryDir dir;
    const std::vector<uint8_t> jpeg = test::MakeJpeg(160, 120);
    const QString path = dir.filePath("IMG_0001.CRW");
    ASSERT_TRUE(test::WriteBytes(path, CrwWithThumbnail(jpeg)));

    auto platform = std::make_shared<test::RealAnalysisPlatform>();
    MainWindow w({path}, platform);
    ASSERT_GT(w.Model()->rowCount(), 0);
    EXPECT_EQ(w.ThumbOffset(), 26 + 4);
    EXPECT_EQ(w.ThumbLength(), static_cast<int64_t>(jpeg.size()));
    EXPECT_EQ(w.Panel()->ThumbnailSize(), QSize(160, 120));
    EXPECT_TRUE(w.Panel()->SaveButton()->isEnabled());

    EXPECT_EQ(test::SaveThumbnail(w, *platform, dir.filePath("thumb.jpg")), jpeg);
}

}  // namespace
}  // namespace varnel::app
