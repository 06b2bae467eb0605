// make_samples FOLDER: writes the sample pictures of the repository.
//
//   exif-gps.jpg  an Exif JPEG from a Canon-style camera: main, Exif, GPS and
//                 thumbnail directories, a Canon maker note, a 320x240
//                 picture and its 160x120 thumbnail
//   rgb.tif       a big-endian RGB TIFF of 64x48 pixels with an Exif
//                 directory
//
// The metadata is built with the byte builder of the tests; the pictures
// are gradients compressed with libjpeg.
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/maker_fixtures.h"

namespace {

using varnel::test::Bytes;
namespace t = varnel::test;

// A diagonal gradient of blue and orange.
std::vector<uint8_t> Gradient(int width, int height) {
    // Three bytes per pixel in R, G, B order, rows from the top.
    std::vector<uint8_t> pixels(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * width + x) * 3];
            // x and y are each scaled to 0..255 and averaged; for a 320-wide picture at x=319, y=0
            // this gives (255+0)/2 = 127.
            const int s = (x * 255 / (width - 1) + y * 255 / (height - 1)) / 2;
            // Red rises from 40 to 240, green from 60 to 140, and blue falls from 200 to 40. At
            // s=127 the pixel is (139, 99, 121).
            p[0] = uint8_t(40 + s * 200 / 255);
            p[1] = uint8_t(60 + s * 80 / 255);
            p[2] = uint8_t(200 - s * 160 / 255);
        }
    return pixels;
}

// The gradient as a baseline JPEG with no JFIF header.
std::vector<uint8_t> Compress(int width, int height) {
    jpeg_compress_struct c{};
    jpeg_error_mgr error{};
    // libjpeg's standard error manager ends the process on a fatal error, so there is no recovery
    // path here.
    c.err = jpeg_std_error(&error);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets its size as the compression finishes.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // This must follow in_color_space, because the defaults are derived from it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    // Turned off after the defaults, which switch it on. The Exif APP1 segment is placed directly
    // after SOI later.
    c.write_JFIF_header = FALSE;
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> pixels = Gradient(width, height);
    while (c.next_scanline < c.image_height) {
        // One scanline per call, starting at next_scanline * width * 3 bytes.
        JSAMPROW row = &pixels[size_t(c.next_scanline) * width * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    // The buffer came from libjpeg's allocation, so it is released with free after the bytes are
    // copied out.
    std::free(buffer);
    return bytes;
}

std::vector<uint8_t> ExifGpsJpeg() {
    const bool intel = true;
    // The thumbnail goes first, so thumbnailAt is its offset from the start of the TIFF header.
    const std::vector<uint8_t> thumbnail = Compress(160, 120);
    Bytes tiff(intel);
    t::AppendTiffHeader(tiff);
    const uint32_t thumbnailAt = uint32_t(tiff.Size());
    tiff.Append(thumbnail);
    // Rounds up to an even offset, for example 1237 to 1238.
    tiff.PadTo((tiff.Size() + 1) & ~size_t(1));

    const uint32_t noteAt = t::AppendDirectory(
        tiff, 0,
        {t::Ascii(0x0006, "IMG:Varnel sample JPEG"), t::Ascii(0x0007, "Firmware Version 1.00"),
         t::Longs(0x0008, {1000001}, intel), t::Ascii(0x0009, "Varnel")});
    // The note's size is the byte span its directory added, and it becomes the count of the 0x927C
    // entry.
    const uint32_t noteSize = uint32_t(tiff.Size()) - noteAt;

    // Tokyo Station: 35°40'52.0"N 139°46'01.0"E.
    const uint32_t gps = t::AppendDirectory(
        tiff, 0,
        {t::Typed(0x0000, 1, 4, {2, 2, 0, 0}), t::Ascii(0x0001, "N"),
         t::Rationals(0x0002, {{35, 1}, {40, 1}, {5200, 100}}, intel), t::Ascii(0x0003, "E"),
         t::Rationals(0x0004, {{139, 1}, {46, 1}, {100, 100}}, intel), t::Ascii(0x0012, "WGS-84")});

    // Type 7 (UNDEFINED), with Offset at the note directory appended above.
    t::Entry note;
    note.Tag = 0x927C;
    note.Type = 7;
    note.Count = noteSize;
    note.RawOffset = true;
    note.Offset = noteAt;
    // Exposure 1/125 s, aperture 28/10 = 2.8, and focal length 58/10 = 5.8. 0xA002 and 0xA003
    // match the 320x240 picture.
    const uint32_t exif = t::AppendDirectory(
        tiff, 0,
        {t::Rationals(0x829A, {{1, 125}}, intel), t::Rationals(0x829D, {{28, 10}}, intel),
         t::Shorts(0x8827, {100}, intel), t::Undefined(0x9000, "0220"),
         t::Ascii(0x9003, "2026:12:13 10:00:00"), t::Ascii(0x9004, "2026:12:13 10:00:00"),
         t::Rationals(0x920A, {{58, 10}}, intel), note, t::Undefined(0xA000, "0100"), t::Shorts(0xA001, {1}, intel),
         t::Shorts(0xA002, {320}, intel), t::Shorts(0xA003, {240}, intel)});

    // Compression 6, with 0x0201 and 0x0202 giving the thumbnail's offset and length.
    const uint32_t ifd1 = t::AppendDirectory(
        tiff, 0,
        {t::Shorts(0x0103, {6}, intel), t::Rationals(0x011A, {{180, 1}}, intel),
         t::Rationals(0x011B, {{180, 1}}, intel), t::Shorts(0x0128, {2}, intel),
         t::Longs(0x0201, {thumbnailAt}, intel), t::Longs(0x0202, {uint32_t(thumbnail.size())}, intel)});
    // 0x8769 and 0x8825 point at the Exif and GPS directories, and ifd1 is passed as the directory
    // that follows.
    const uint32_t ifd0 = t::AppendDirectory(
        tiff, 0,
        {t::Ascii(0x010E, "Varnel sample picture"), t::Ascii(0x010F, "Canon"),
         t::Ascii(0x0110, "Canon Sample Camera"), t::Shorts(0x0112, {1}, intel),
         t::Rationals(0x011A, {{180, 1}}, intel), t::Rationals(0x011B, {{180, 1}}, intel),
         t::Shorts(0x0128, {2}, intel), t::Ascii(0x0132, "2026:12:13 10:00:00"), t::Shorts(0x0213, {1}, intel),
         t::Pointer(0x8769, exif), t::Pointer(0x8825, gps)},
        ifd1);
    // Directories are appended after their data, so the first directory's offset at byte 4 can
    // only be written last.
    tiff.PutU32(4, ifd0);

    std::vector<uint8_t> picture = Compress(320, 240);
    const std::string body = t::ExifBody(tiff);
    Bytes jpeg(false);
    // The segment length counts its own two bytes and the body, but not the marker.
    jpeg.U16(0xFFD8).U16(0xFFE1).U16(uint32_t(body.size() + 2)).Str(body);
    // Drops the picture's own SOI so the file has a single one, followed by the Exif segment.
    jpeg.Append(std::vector<uint8_t>(picture.begin() + 2, picture.end()));  // after its SOI
    return jpeg.Data();
}

std::vector<uint8_t> RgbTiff() {
    // Big-endian ("MM").
    const bool intel = false;
    const int width = 64, height = 48;
    const std::vector<uint8_t> pixels = Gradient(width, height);
    Bytes tiff(intel);
    t::AppendTiffHeader(tiff);
    const uint32_t stripAt = uint32_t(tiff.Size());
    // A single uncompressed strip of 64 * 48 * 3 = 9216 bytes.
    tiff.Append(pixels);
    const uint32_t exif =
        t::AppendDirectory(tiff, 0, {t::Undefined(0x9000, "0221"), t::Ascii(0x9003, "2026:12:13 11:30:00")});
    // No compression (1), RGB (2), three samples, and rows per strip equal to the height, so the
    // whole picture is one strip.
    const uint32_t ifd0 = t::AppendDirectory(
        tiff, 0,
        {t::Shorts(0x0100, {width}, intel), t::Shorts(0x0101, {height}, intel),
         t::Shorts(0x0102, {8, 8, 8}, intel), t::Shorts(0x0103, {1}, intel), t::Shorts(0x0106, {2}, intel),
         t::Ascii(0x010E, "Varnel sample TIFF"), t::Longs(0x0111, {stripAt}, intel),
         t::Shorts(0x0115, {3}, intel), t::Shorts(0x0116, {height}, intel),
         t::Longs(0x0117, {uint32_t(pixels.size())}, intel), t::Rationals(0x011A, {{72, 1}}, intel),
         t::Rationals(0x011B, {{72, 1}}, intel), t::Shorts(0x011C, {1}, intel), t::Shorts(0x0128, {2}, intel),
         t::Ascii(0x0131, "Varnel make_samples"), t::Ascii(0x0132, "2026:12:13 11:30:00"),
         t::Pointer(0x8769, exif)});
    tiff.PutU32(4, ifd0);
    return tiff.Data();
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Truncates any file already there. The stream state turns false when the open or the write
    // fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples FOLDER\n");
        // Exit status 2 for usage, and 1 when a file cannot be written.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // When the first write fails, the second file is not attempted.
    if (!Write(folder / "exif-gps.jpg", ExifGpsJpeg()) || !Write(folder / "rgb.tif", RgbTiff())) {
        std::fprintf(stderr, "make_samples: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
