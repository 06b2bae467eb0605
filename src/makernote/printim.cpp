// PrintIM blocks: a version and up to 21 six-byte entries of print settings.
#include <string_view>

#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/makernote.h"
#include "makernote/note_table.h"
#include "makernote/registry.h"

namespace varnel {
namespace {

// Every PrintIM item is keyed as this value plus its entry tag, so contrast (tag 9) gets 0x960009
// and the version item gets the bare value.
constexpr int32_t kPrintIMKey = 0x960000;
// Caps the loop whatever count the block declares.
constexpr int kMaxEntries = 21;

constexpr NoteTag kPrintIMNames[] = {
    {9, "コントラスト", 0, nullptr},
    {10, "明るさ", 0, nullptr},
    {11, "カラーバランス", 0, nullptr},
    {12, "彩度", 0, nullptr},
    {13, "シャープネス", 0, nullptr},
};
// FindSorted needs these rows in ascending tag order; this check stops the build if a row is added
// out of order.
static_assert(StrictlyAscending(kPrintIMNames, &NoteTag::Tag));

}  // namespace

void DecodePrintIM(Reader& f, bool intel, int32_t base, TMakerResult& result, const std::string& modelSideText,
                   int32_t code, int32_t offset) {
    ClearDecoderFields(result);
    try {
        // The byte order comes from the maker row's PrintIM setting, not only from the file.
        const bool order = PrintIMIntel(MakerInfoFor(code), intel, modelSideText);
        const int64_t at = int64_t{base} + offset;
        f.Seek(at);
        if (ReadRaw(f, 7) != "PrintIM") return;
        f.Seek(at + 8);
        AddItem(result, Sj("バージョン"), ReadRaw(f, 5), kPrintIMKey);
        f.Seek(at + 14);
        // Entries start 16 bytes in, 6 bytes each (a 2-byte tag, then 4 value bytes), so entry 2
        // begins at at + 28.
        const uint32_t n = ReadWord(f, order);
        for (uint32_t i = 0; i < n && i < kMaxEntries; ++i) {
            f.Seek(at + 16 + 6 * int64_t{i});
            const uint16_t tag = ReadWord(f, order);
            std::string text;
            if (tag == 9 || tag == 10) {
                // Only the first value byte is read, as signed: 0xFE shows as -2.
                text = std::to_string(static_cast<int8_t>(ReadByte(f))) + Sj(" (-128～127)");
            } else {
                for (int b = 0; b < 4; ++b) {
                    AppendHex(text, ReadByte(f), 2);
                    text += ' ';
                }
            }
            const NoteTag* row = FindSorted(kPrintIMNames, tag, &NoteTag::Tag);
            // An unlisted tag such as 0x0101 is named "Unknown (0101)", which NoteItemKind then
            // treats as secondary.
            std::string name = row != nullptr ? Sj(row->Label) : Fmt("Unknown (%04X)", tag);
            AddItem(result, std::move(name), std::move(text), kPrintIMKey + tag);
        }
    } catch (...) {
        // The items so far stay.
    }
}

}  // namespace varnel
