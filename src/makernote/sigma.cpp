// Sigma maker notes (code 33).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

}  // namespace

std::span<const NoteTag> SigmaNoteTags() noexcept { return {}; }

}  // namespace varnel
