// The registry of maker tables: one line per maker.
#include "makernote/makernote_hooks.h"
#include "makernote/note_table.h"

namespace varnel {

// Each maker's source file defines its table.
std::span<const NoteTag> CanonNoteTags() noexcept;
std::span<const NoteTag> NikonCoolpixNoteTags() noexcept;
std::span<const NoteTag> NikonNoteTags() noexcept;

std::span<const MakerTable> MakerTables() noexcept {
    static const MakerTable tables[] = {
        {5, "Nikon COOLPIX", NikonCoolpixNoteTags()},
        {6, "Nikon", NikonNoteTags()},
        {8, "Canon", CanonNoteTags()},
    };
    return tables;
}

std::span<const NoteTag> MakerTableFor(int32_t keyCode) noexcept {
    for (const MakerTable& table : MakerTables())
        if (table.KeyCode == keyCode) return table.Rows;
    return {};
}

// None registered yet; a maker whose byte dumps hold image-adjustment blocks
// adds its decoders here.
std::span<const ImageAdjustHook> ImageAdjustHooks() noexcept { return {}; }

}  // namespace varnel
