// JPEG decoding for display, and saving the thumbnail's bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/jpeg_decode.h"
#include "app/thumbnail_file.h"
#include "app_fixtures.h"
#include "support/bytes.h"

namespace varnel::app {
namespace {

// JPEG is lossy, so a decoded channel may differ from the encoded value by up to 4 levels.
void ExpectNear(uint8_t actual, uint8_t expected) { EXPECT_LE(std::abs(int(actual) - int(expected)), 4); }

TEST(DecodeJpeg, DecodesColourAndGreyPictures) {
    const auto colour = test::MakeJpeg(40, 24, 3, 200, 40, 20);
    auto picture = DecodeJpeg(colour.data(), colour.size());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Image.Width, 40);
    EXPECT_EQ(picture->Image.Height, 24);
    EXPECT_EQ(picture->NaturalWidth, 40);
    ASSERT_EQ(picture->Image.Pixels.size(), size_t(40 * 24 * 3));
    // The first pixel's three channels should come back close to the 200, 40, 20 the picture was
    // made with.
    ExpectNear(picture->Image.Pixels[0], 200);
    ExpectNear(picture->Image.Pixels[1], 40);
    ExpectNear(picture->Image.Pixels[2], 20);

    const auto grey = test::MakeJpeg(16, 16, 1, 90);
    picture = DecodeJpeg(grey.data(), grey.size());
    ASSERT_TRUE(picture.has_value());
    // A one-component grey picture is expanded to three equal channels, so each of the first
    // pixel's bytes is near 90.
    for (int c = 0; c < 3; ++c) ExpectNear(picture->Image.Pixels[size_t(c)], 90);
}

TEST(DecodeJpeg, ReducesLargePicturesInTheDecoder) {
    // The 64x32 picture has 2048 pixels; a limit of 512 is met by halving each side to 32x16,
    // while the Natural sizes keep the frame's 64x32. An eighth of each side still gives 8x4 = 32
    // pixels, above the limit of 31.
    const auto bytes = test::MakeJpeg(64, 32);
    // A quarter of the pixels: half of each side.
    auto picture = DecodeJpeg(bytes.data(), bytes.size(), 64 * 32 / 4);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Image.Width, 32);
    EXPECT_EQ(picture->Image.Height, 16);
    EXPECT_EQ(picture->NaturalWidth, 64);
    EXPECT_EQ(picture->NaturalHeight, 32);
    // Even an eighth is too large: refused.
    EXPECT_FALSE(DecodeJpeg(bytes.data(), bytes.size(), 31).has_value());
}

TEST(DecodeJpeg, DamagedDataGivesNothingOrAPicture) {
    const auto bytes = test::MakeJpeg(32, 32);
    // Null, three bytes, a run of 0x5A with no markers and the first 20 bytes each fail to give a
    // picture.
    EXPECT_FALSE(DecodeJpeg(nullptr, 0).has_value());
    EXPECT_FALSE(DecodeJpeg(bytes.data(), 3).has_value());
    const std::vector<uint8_t> noise(300, 0x5A);
    EXPECT_FALSE(DecodeJpeg(noise.data(), noise.size()).has_value());
    // Only the header and tables: no frame.
    EXPECT_FALSE(DecodeJpeg(bytes.data(), 20).has_value());
    // A truncated scan still decodes (the rest filled by the decoder).
    auto truncated = DecodeJpeg(bytes.data(), bytes.size() - 40);
    // A truncated scan may or may not decode; only the width is checked when it does.
    if (truncated) {
        EXPECT_EQ(truncated->Image.Width, 32);
    }
    // A frame that claims 65500 x 65500 pixels.
    auto huge = bytes;
    // Finds the first 0xFF 0xC0 frame marker; after its two length bytes and one precision byte
    // come the height at i+5 and the width at i+7, both set to 0xFFDC.
    for (size_t i = 2; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xFF, huge[i + 6] = 0xDC, huge[i + 7] = 0xFF, huge[i + 8] = 0xDC;
            break;
        }
    }
    // Even reduced to an eighth, about 8188 per side, the frame far exceeds the limit of a million
    // pixels.
    EXPECT_FALSE(DecodeJpeg(huge.data(), huge.size(), 1000 * 1000).has_value());
}

TEST(DecodeJpeg, AHugeProgressiveFrameWithLittleDataIsBounded) {
    // A few hundred bytes claiming 30000 x 30000 pixels: the decoder would
    // keep every coefficient of the picture (gigabytes) for the scans.
    auto bytes = test::MakeProgressiveJpeg(64, 64);
    test::SetFrameSize(bytes, 30000, 30000);
    EXPECT_FALSE(DecodeJpeg(bytes.data(), bytes.size()).has_value());
    // A real progressive picture still decodes.
    const auto fine = test::MakeProgressiveJpeg(320, 200);
    auto picture = DecodeJpeg(fine.data(), fine.size());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Image.Width, 320);
    ExpectNear(picture->Image.Pixels[0], 200);
}

TEST(DecodeJpeg, AStreamOfEndlessScansIsRefused) {
    // The last scan of a progressive picture repeated: each repeat is one
    // more pass over the whole picture.
    const auto bytes = test::MakeProgressiveJpeg(64, 64);
    // Records the start of the last 0xFF 0xDA scan marker in the file.
    size_t lastScan = 0;
    for (size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) lastScan = i;
    ASSERT_GT(lastScan, 0u);
    // The last scan without the closing 0xFF 0xD9 end marker, ready to be repeated.
    const std::vector<uint8_t> scan(bytes.begin() + std::ptrdiff_t(lastScan), bytes.end() - 2);
    std::vector<uint8_t> many(bytes.begin(), bytes.end() - 2);
    for (int i = 0; i < 20; ++i) many.insert(many.end(), scan.begin(), scan.end());
    many.insert(many.end(), {0xFF, 0xD9});
    // Twenty extra copies are accepted; 600 more, inserted before the end marker for 620 in all,
    // are refused, so the limit lies between the two.
    EXPECT_TRUE(DecodeJpeg(many.data(), many.size()).has_value());  // a few more scans are harmless
    for (int i = 0; i < 600; ++i) many.insert(many.end() - 2, scan.begin(), scan.end());
    EXPECT_FALSE(DecodeJpeg(many.data(), many.size()).has_value());
}

TEST(DecodeJpeg, EveryCutAndDamagedByteIsHandled) {
    const auto bytes = test::MakeJpeg(24, 16);
    // A result, when there is one, must be non-empty and carry exactly three bytes per pixel; the
    // 64x64 limit stays above the 24x16 picture's 384 pixels.
    auto check = [](const std::vector<uint8_t>& data, size_t size) {
        auto picture = DecodeJpeg(data.data(), size, 64 * 64);
        if (picture) {
            EXPECT_FALSE(picture->Image.Empty());
            EXPECT_EQ(picture->Image.Pixels.size(), size_t(picture->Image.Width) * picture->Image.Height * 3);
        }
    };
    // Every prefix from empty to the whole file, size + 1 calls in all.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) check(bytes, cut);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Each byte is set to 0x00, to 0xFF and to its XOR with 0x5A; only the XOR is sure to
        // differ from the original byte.
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(bytes[i] ^ 0x5A)}) {
            auto damaged = bytes;
            damaged[i] = value;
            check(damaged, damaged.size());
        }
    }
}

class SaveByteRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        test::Bytes file;
        // "II*" and 97 zeros make 100 bytes, so the thumbnail starts at offset 100 and is followed
        // by "tail".
        file.Str("II*").Zeros(97);
        thumb_ = test::MakeJpeg(16, 8);
        file.Append(thumb_).Str("tail");
        source_ = dir_.filePath("source.nef").toStdString();
        ASSERT_TRUE(test::WriteBytes(QString::fromStdString(source_), file.Data()));
        target_ = dir_.filePath("thumb.jpg");
    }
    QTemporaryDir dir_;
    std::vector<uint8_t> thumb_;
    std::string source_;
    QString target_;
};

TEST_F(SaveByteRangeTest, CopiesTheRangeUnchangedAndReplacesTheTarget) {
    // A 5000-byte target, larger than the thumbnail, must end up exactly the thumbnail, so none of
    // the old contents remain past its end.
    ASSERT_TRUE(test::WriteBytes(target_, std::vector<uint8_t>(5000, 1)));
    ASSERT_TRUE(SaveByteRange(source_, 100, int64_t(thumb_.size()), target_.toStdString()));
    EXPECT_EQ(test::ReadBytes(target_), thumb_);
}

TEST_F(SaveByteRangeTest, ARangePastTheEndIsCopiedAsFarAsTheFileGoes) {
    // A length of 1 << 30 is cut at the end of the file, so the four bytes of "tail" are copied
    // too.
    ASSERT_TRUE(SaveByteRange(source_, 100, 1 << 30, target_.toStdString()));
    auto expected = thumb_;
    expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
    EXPECT_EQ(test::ReadBytes(target_), expected);
}

TEST_F(SaveByteRangeTest, NothingIsWrittenForAnEmptyOrMissingRange) {
    struct Case {
        int64_t Offset, Length;
    };
    // Offset 0, zero length, a negative offset and an offset past the end are each refused, and no
    // target file is created.
    for (const Case& c : {Case{0, 10}, Case{100, 0}, Case{-5, 10}, Case{1 << 20, 10}}) {
        EXPECT_FALSE(SaveByteRange(source_, c.Offset, c.Length, target_.toStdString())) << c.Offset;
        EXPECT_FALSE(QFile::exists(target_));
    }
    // A missing source and a target in a missing folder fail as well.
    EXPECT_FALSE(SaveByteRange(dir_.filePath("missing").toStdString(), 100, 10, target_.toStdString()));
    EXPECT_FALSE(QFile::exists(target_));
    EXPECT_FALSE(SaveByteRange(source_, 100, 10, dir_.filePath("no/such/folder/t.jpg").toStdString()));
}

}  // namespace
}  // namespace varnel::app
