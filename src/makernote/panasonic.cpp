// Panasonic and Leica maker notes (code 25).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kPanasonic[] = {
    {0x0002, {}, kUndefined, ByteDump},
    {0x0E00, {}, kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kPanasonic, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> PanasonicNoteTags() noexcept { return kPanasonic; }

}  // namespace varnel
