// Olympus and AGFA (code 1), EPSON (2) and SANYO (3) maker notes.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote_hooks.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kOlympus[] = {
    {0x0100, {}, kUndefined, NotePreview},
    {0x0209, {}, kUndefined, PlainText},
    {0x101A, {}, kAscii, TextNoBlank},
};
static_assert(StrictlyAscending(kOlympus, &NoteTag::Tag));

constexpr NoteTag kEpson[] = {
    {0x0209, {}, kUndefined, PlainText},
    {0x0280, {}, kByte, BytePreview},
    {0x0E00, {}, kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kEpson, &NoteTag::Tag));

constexpr NoteTag kSanyo[] = {
    {0x0100, {}, kUndefined, NotePreview},
    {0x0E00, {}, kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kSanyo, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> OlympusNoteTags() noexcept { return kOlympus; }
std::span<const NoteTag> EpsonNoteTags() noexcept { return kEpson; }
std::span<const NoteTag> SanyoNoteTags() noexcept { return kSanyo; }

// None registered yet; the cameras whose byte dumps hold image-adjustment
// blocks add their decoders here.
std::span<const ImageAdjustHook> ImageAdjustHooks() noexcept { return {}; }

}  // namespace varnel
