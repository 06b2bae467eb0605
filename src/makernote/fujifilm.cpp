// FUJIFILM maker notes (code 12) and the DS-230HD note (14).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kFujifilm[] = {
    {0x0000, {}, kUndefined, PlainText},
};
static_assert(StrictlyAscending(kFujifilm, &NoteTag::Tag));

constexpr NoteTag kDs230[] = {
    {0x0000, {}, kUndefined, PlainText},
};
static_assert(StrictlyAscending(kDs230, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> FujifilmNoteTags() noexcept { return kFujifilm; }
std::span<const NoteTag> FujifilmDs230NoteTags() noexcept { return kDs230; }

}  // namespace varnel
