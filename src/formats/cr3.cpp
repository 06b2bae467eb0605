// Canon CR3 raw files.
//
// The movie box holds a box of Canon's (a "uuid" box) whose children are
// the compressor version ("CNCV"), four TIFF structures ("CMT1" to "CMT4")
// and the thumbnail ("THMB").  A second "uuid" box at the top level holds
// the preview ("PRVW").  Thumbnail and preview are JPEG pictures after a
// header giving their size.
#include "formats/cr3.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/text.h"
#include "formats/boxes.h"

namespace varnel {

namespace {

constexpr std::array<uint8_t, 16> kCanonBox{0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                            0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};
constexpr std::array<uint8_t, 16> kPreviewBox{0xEA, 0xF4, 0x2B, 0x5E, 0x1C, 0x98, 0x4B, 0x88,
                                              0xB9, 0xFB, 0xB7, 0xDC, 0x40, 0x6E, 0x4D, 0x16};
// The preview box's own header before its "PRVW" box.
constexpr int64_t kPreviewBoxHeader = 8;

// A JPEG picture after a header: 4 bytes, then width and height (2 bytes
// each), [2 bytes], the JPEG's length (4 bytes) and 4 bytes more.
void ListPicture(Reader& f, const Box& box, bool lengthAfterPad, const char* name, BlockKind kind,
                 TMakerResult& result, BlockList& blocks) {
    f.Seek(box.Body() + 4);
    if (lengthAfterPad) f.Skip(2);
    const uint32_t width = ReadBigEndian(f, 2);
    const uint32_t height = ReadBigEndian(f, 2);
    if (lengthAfterPad) f.Skip(2);
    const uint32_t length = ReadBigEndian(f, 4);
    f.Skip(lengthAfterPad ? 0 : 4);
    const int64_t pos = f.Position();
    const int64_t room = box.End() - pos;
    AddItem(result, Sj(name), std::to_string(width) + " x " + std::to_string(height) + "  Offset:" +
                                  std::to_string(pos) + "  " + std::to_string(length) + "bytes");
    if (room > 0) blocks.Add(kind, pos, std::min<int64_t>(length, room));
}

void ReadCanonBox(Reader& f, const Box& canon, Cr3Structures& found, TMakerResult& result, BlockList& blocks) {
    ForEachBox(f, canon.Body(), canon.End(), [&](const Box& box) {
        if (box.Type == "CNCV") {
            AddItem(result, Sj("圧縮形式バージョン"), ReadTextNoNul(f, std::min<int64_t>(box.BodySize(), 256)));
        } else if (box.Type == "CMT1") {
            found.Main = box.Body();
        } else if (box.Type == "CMT2") {
            found.Exif = box.Body();
        } else if (box.Type == "CMT3") {
            found.MakerNote = box.Body();
        } else if (box.Type == "CMT4") {
            found.Gps = box.Body();
        } else if (box.Type == "THMB") {
            ListPicture(f, box, false, "サムネイル", BlockKind::Thumbnail, result, blocks);
        }
        return true;
    });
}

}  // namespace

Cr3Structures DecodeCr3(Reader& f, TMakerResult& result, BlockList& blocks) {
    ClearDecoderFields(result);
    Cr3Structures found;
    Box moov;
    if (FindBox(f, 0, f.Size(), "moov", moov)) {
        ForEachBox(f, moov.Body(), moov.End(), [&](const Box& box) {
            if (box.Type == "uuid" && box.Uuid == kCanonBox) ReadCanonBox(f, box, found, result, blocks);
            return true;
        });
    }
    ForEachBox(f, 0, f.Size(), [&](const Box& box) {
        if (box.Type != "uuid" || box.Uuid != kPreviewBox) return true;
        Box preview;
        if (FindBox(f, box.Body() + kPreviewBoxHeader, box.End(), "PRVW", preview))
            ListPicture(f, preview, true, "プレビュー", BlockKind::Preview, result, blocks);
        return false;
    });
    return found;
}

}  // namespace varnel
