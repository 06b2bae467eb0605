// Sony maker notes (code 17).  An entry whose type number is above 30 ends
// the walk (see the registry row); the unnamed blocks are shown as bytes.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kSony[] = {
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
    {0x2000, {}, kUndefined, ByteDump},
    {0x9001, {}, kUndefined, ByteDump},
    {0x9002, {}, kUndefined, ByteDump},
    {0x9003, {}, kUndefined, ByteDump},
    {0x9004, {}, kUndefined, ByteDump},
    {0x9005, {}, kUndefined, ByteDump},
    {0x9006, {}, kUndefined, ByteDump},
    {0x9007, {}, kUndefined, ByteDump},
    {0x9008, {}, kUndefined, ByteDump},
};
static_assert(StrictlyAscending(kSony, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> SonyNoteTags() noexcept { return kSony; }

}  // namespace varnel
