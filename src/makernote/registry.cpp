// The registry of maker tables: one line per maker.
//
// Adding a maker: write its source file with a sorted constexpr array of
// NoteTag rows (tag, label, the entry types its rule serves, the rule) and a
// function returning it, declare that function below and add one line to the
// list.  Rules shared with other makers live in shared_rules.cpp; how the
// maker's note is laid out (key prefix, where offsets count from) is a row in
// note_format.cpp, and where its directory starts is a row in note_headers.cpp.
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
