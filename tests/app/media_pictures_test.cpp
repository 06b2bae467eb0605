// HEIF and AVIF pictures decoded for the thumbnail panel and the picture
// view.  The two small files in tests/app/data hold a 64x48 picture (the
// HEIC one with a 32x24 thumbnail).
#include <gtest/gtest.h>

#include <string>

#include "app/media_pictures.h"
#include "support/bytes.h"

namespace varnel::app {
namespace {

std::string DataFile(const char* name) { return std::string(VARNEL_SOURCE_DIR) + "/tests/app/data/" + name; }

TEST(MediaPictures, HeifAndAvifThumbnailsAndPictures) {
    struct Case {
        const char* file;
        int thumbWidth, thumbHeight;
    } cases[] = {{"small.heic", 32, 24}, {"small.avif", 64, 48}};  // no thumbnail: the picture itself
    for (const Case& c : cases) {
        const std::string path = DataFile(c.file);
        EXPECT_TRUE(IsHeifFile(path)) << c.file;
        const auto thumbnail = DecodeHeifThumbnail(path);
        ASSERT_TRUE(thumbnail.has_value()) << c.file;
        EXPECT_EQ(thumbnail->Image.Width, c.thumbWidth) << c.file;
        EXPECT_EQ(thumbnail->Image.Height, c.thumbHeight) << c.file;
        const auto picture = DecodeHeifPicture(path);
        ASSERT_TRUE(picture.has_value()) << c.file;
        EXPECT_EQ(picture->Image.Width, 64) << c.file;
        EXPECT_EQ(picture->Image.Height, 48) << c.file;
        EXPECT_EQ(picture->Image.Pixels.size(), size_t{64} * 48 * 3) << c.file;
    }
}

TEST(MediaPictures, OtherFilesAreNotDecoded) {
    // A JPEG, a movie's file-type box and a file cut inside its box.
    const std::string jpeg = test::WriteTempFile("other.jpg", test::Jpeg({}));
    const std::string movie = test::WriteTempFile("movie.mp4", test::ToBytes(test::IsoBox("ftyp", std::string("isom\0\0\0\0mp42", 12))));
    const std::string cut = test::WriteTempFile("cut.heic", test::ToBytes(std::string("\0\0\0\x18" "ftypheic", 12)));
    for (const std::string& path : {jpeg, movie}) {
        EXPECT_FALSE(IsHeifFile(path)) << path;
        EXPECT_FALSE(DecodeHeifPicture(path).has_value()) << path;
        EXPECT_FALSE(DecodeCr3Preview(path).has_value()) << path;
    }
    EXPECT_FALSE(DecodeHeifThumbnail(cut).has_value());
    EXPECT_FALSE(DecodeHeifThumbnail("/no/such/file.heic").has_value());
}

}  // namespace
}  // namespace varnel::app
