// Ricoh maker notes: the Caplio directory (code 20) with the camera-
// information directory it points to (21), and the RDC directory (26).
#include <string>

#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr std::string_view kCameraInfoHeader = "[Ricoh Camera Info]";
// The camera-information directory starts after its header.
constexpr int32_t kCameraInfoStart = 20;

// A camera-information block: walked as a nested directory.
void RicohCameraInfo(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNoNul(ctx.File, e.Count);
    if (text.starts_with(kCameraInfoHeader)) {
        text = OffsetText(e.Offset) + " (" + std::to_string(e.Count) + "byte)";
        AddNested(ctx.Result, maker::RicohCameraInfo, ctx.Origin, e.Position + kCameraInfoStart);
    }
}

constexpr NoteTag kCaplio[] = {
    {0x0001, "データ形式"},
    {0x0002, "ファームウェア"},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
    {0x1001, {}, kUndefined, ByteDump},
    {0x2001, "Ricoh Camera Info IFD", kUndefined, RicohCameraInfo},
};
static_assert(StrictlyAscending(kCaplio, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> RicohCaplioNoteTags() noexcept { return kCaplio; }
// The camera-information and RDC directories have no labels: every entry
// is named by its tag, type and count.
std::span<const NoteTag> RicohCameraInfoNoteTags() noexcept { return {}; }
std::span<const NoteTag> RicohRdcNoteTags() noexcept { return {}; }

}  // namespace varnel
