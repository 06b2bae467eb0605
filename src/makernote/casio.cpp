// Casio maker notes: the headerless first layout (code 7) and the "QVC" layout (31).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kCasio[] = {
    {0x001A, {}, kUndefined, ByteDump},
    {0x0E00, {}, kUndefined, PrintIMAfterEntry},
};
static_assert(StrictlyAscending(kCasio, &NoteTag::Tag));

constexpr NoteTag kCasio2[] = {
    {0x0006, {}, kUndefined, ByteDump},
    {0x0007, {}, kUndefined, ByteDump},
    {0x0027, {}, kUndefined, ByteDump},
    {0x0028, {}, kUndefined, ByteDump},
    {0x003C, {}, kUndefined, ByteDump},
    {0x003E, {}, kByte, DottedVersion},
    {0x003F, {}, kByte, DottedVersion},
    {0x2003, {}, kUndefined, ByteDump},
    {0x2031, {}, kUndefined, ByteDump},
    {0x2032, {}, kUndefined, ByteDump},
    {0x3011, {}, kUndefined, ByteDump},
    {0x3012, {}, kUndefined, ByteDump},
    {0x3013, {}, kUndefined, ByteDump},
};
static_assert(StrictlyAscending(kCasio2, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> CasioNoteTags() noexcept { return kCasio; }
std::span<const NoteTag> Casio2NoteTags() noexcept { return kCasio2; }

}  // namespace varnel
