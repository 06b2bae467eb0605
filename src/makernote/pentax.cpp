// Pentax (code 19) and Kyocera (24) maker notes.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kPentax[] = {
    {0x0E00, {}, kUndefined, PrintIMAfterEntry},
    {0x1000, {}, kUndefined, PlainText},
    {0x1001, {}, kUndefined, PlainText},
};
static_assert(StrictlyAscending(kPentax, &NoteTag::Tag));

constexpr NoteTag kKyocera[] = {
    {0x0E00, {}, kUndefined, PrintIMAfterEntry},
};
static_assert(StrictlyAscending(kKyocera, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> PentaxNoteTags() noexcept { return kPentax; }
std::span<const NoteTag> KyoceraNoteTags() noexcept { return kKyocera; }

}  // namespace varnel
