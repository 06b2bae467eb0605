// Konica (code 9) and Minolta (18) maker notes.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kKonica[] = {
    {0x0E00, {}, kUndefined, PrintIMAfterEntry},
};
static_assert(StrictlyAscending(kKonica, &NoteTag::Tag));

constexpr NoteTag kMinolta[] = {
    {0x0000, {}, kUndefined, PlainText},
    {0x0081, {}, kUndefined, JpegPreview},
    {0x0E00, {}, kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kMinolta, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> KonicaNoteTags() noexcept { return kKonica; }
std::span<const NoteTag> MinoltaNoteTags() noexcept { return kMinolta; }

}  // namespace varnel
