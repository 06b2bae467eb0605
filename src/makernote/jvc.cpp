// JVC cameras (code 46, "JVC "): a directory after the four-byte header.
// Read only with the extended vocabulary.
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_tables.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

constexpr ValueText kQuality[] = {{0, "低"}, {1, "ノーマル"}, {2, "ファイン"}};
static_assert(ValuesAscending(kQuality));

// The versions of the camera's processors: texts separated by NULs (and
// blanks before them), joined with ", ".
void Versions(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::string raw = ValueBytes(ctx, e, e.Count);
    std::string_view bytes = raw;
    while (!bytes.empty() && (bytes.back() == '\0' || bytes.back() == ' ')) bytes.remove_suffix(1);
    text.clear();
    bool gap = false;
    for (char c : bytes) {
        if (c == '\0') {
            while (!text.empty() && text.back() == ' ') text.pop_back();
            gap = true;
            continue;
        }
        if (gap) text += ", ";
        gap = false;
        text += c;
    }
}

// Quality is a key row.
constexpr NoteTag kJvc[] = {
    {0x0002, "CPUのバージョン", kUndefined | kAscii, Versions, true},
    {0x0003, "画質", kShort, FromTable<kQuality>},
};
static_assert(StrictlyAscending(kJvc, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> JvcNoteTags() noexcept { return kJvc; }

}  // namespace varnel
