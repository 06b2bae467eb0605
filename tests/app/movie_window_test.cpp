// A movie's thumbnail through the real analysis and the main window.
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

std::vector<uint8_t> Atom(std::string_view type, const std::vector<uint8_t>& contents) {
    test::Bytes b(false);
    b.U32(static_cast<uint32_t>(8 + contents.size())).Str(type).Append(contents);
    return b.Data();
}

TEST(MovieWindow, ThePictThumbnailIsShownAndSavedByteIdentical) {
    const std::vector<uint8_t> jpeg = test::MakeJpeg(64, 48);
    // The compressor type 148 bytes into the atom, an image description
    // ending in 0xFF 0xFF, then the picture to the end of the atom.
    test::Bytes pict(false);
    pict.Zeros(140).Str("jpeg").Zeros(30).Raw({0x00, 0x18, 0xFF, 0xFF}).Append(jpeg);
    test::Bytes header(false);
    header.U32(0).U32(0xBF210B4A).U32(0xBF210B4A).U32(600).U32(3000).Zeros(80);
    test::Bytes file(false);
    file.Append(Atom("moov", Atom("mvhd", header.Data()))).Append(Atom("PICT", pict.Data()));

    QTemporaryDir dir;
    const QString path = dir.filePath("movie.mov");
    ASSERT_TRUE(test::WriteBytes(path, file.Data()));
    test::FreshSettings store;
    auto platform = std::make_shared<test::RealAnalysisPlatform>();
    MainWindow w({path}, platform);
    ASSERT_EQ(w.Model()->rowCount(), 4);
    EXPECT_EQ(w.ThumbLength(), static_cast<int64_t>(jpeg.size()));
    EXPECT_EQ(w.Panel()->ThumbnailSize(), QSize(64, 48));
    EXPECT_TRUE(w.Panel()->SaveButton()->isEnabled());

    EXPECT_EQ(test::SaveThumbnail(w, *platform, dir.filePath("thumb.jpg")), jpeg);
}

}  // namespace
}  // namespace varnel::app
