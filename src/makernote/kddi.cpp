// KDDI maker notes (code 35).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kKddi[] = {
    {0x0000, {}, kUndefined, PlainText},
};
static_assert(StrictlyAscending(kKddi, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> KddiNoteTags() noexcept { return kKddi; }

}  // namespace varnel
