// The Kodak Meta directories: special effects (code 22) and the others (23).
#include "core/sorted_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kEffects[] = {
    {0x0000, {}, kUndefined | kByte, VersionOrText},
};
static_assert(StrictlyAscending(kEffects, &NoteTag::Tag));

constexpr NoteTag kOther[] = {
    {0x0000, {}, kByte, DottedVersion},
};
static_assert(StrictlyAscending(kOther, &NoteTag::Tag));

}  // namespace

int32_t KodakMetaCode(const std::string& directoryName) noexcept {
    return directoryName == "KodakSpecialEffects IFD" ? maker::KodakMetaEffects : maker::KodakMetaOther;
}

std::span<const NoteTag> KodakMetaEffectsNoteTags() noexcept { return kEffects; }
std::span<const NoteTag> KodakMetaOtherNoteTags() noexcept { return kOther; }

}  // namespace varnel
