// General Imaging cameras (code 50, "GE\0\0" or "GENIC\0"): a directory 18
// bytes into the note.  Read only with the extended vocabulary.
#include "core/sorted_table.h"
#include "core/value_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kGe[] = {
    {0x0202, "マクロ", kShort, FromTable<kOffOn>, true},
    {0x0207, "モデル名", kAscii | kUndefined, PlainText, true},
    {0x0300, "メーカー名", kAscii | kUndefined, PlainText, true},
};
static_assert(StrictlyAscending(kGe, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> GeNoteTags() noexcept { return kGe; }

}  // namespace varnel
