// KDDI camera-phone maker notes (code 35).  Value offsets count from the
// note's own header (see the registry row).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

// The text with every NUL byte turned into a blank.
void NulsAsBlanks(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    ctx.File.Seek(e.Position);
    text = ReadTextNulToSpace(ctx.File, e.Count);
}

constexpr NoteTag kKddi[] = {
    {0x0000, "バージョン", kUndefined, PlainText},
    {0x0001, "画質モード", kAscii, NulsAsBlanks},
};
static_assert(StrictlyAscending(kKddi, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> KddiNoteTags() noexcept { return kKddi; }

}  // namespace varnel
