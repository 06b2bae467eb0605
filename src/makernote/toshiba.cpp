// Toshiba maker notes: the three-byte note (code 10), read from the
// hexadecimal dump that the recognition left (picture size, quality and
// 16-frame multi-shot), and the directory layout (code 29).
#include <string_view>

#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

struct PairText {
    std::string_view Pair;
    std::string_view Text;  // UTF-8
};

struct ByteSetting {
    std::string_view Name;
    std::string_view UnknownOpen;  // how an unlisted pair is introduced
    PairText Values[3];
};

constexpr ByteSetting kSettings[] = {
    {"サイズ", "Unknown (", {{"00", "HALF"}, {"01", "FULL"}, {}}},
    {"クオリティ", "Unknown(", {{"00", "[★] BASIC (1/8)"}, {"01", "[★★] NORMAL (1/4)"}, {"02", "[★★★] FINE (1/2)"}}},
    {"１６マルチ撮影", "Unknown (", {{"00", "オフ"}, {"01", "オン"}, {}}},
};

constexpr NoteTag kToshiba[] = {
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kToshiba, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> ToshibaNoteTags() noexcept { return kToshiba; }

void DecodeToshibaNote(const std::string& hexText, TMakerResult& result) {
    result.Count = 0;
    // A note that begins with the text "TOSHIBA" is a directory note: the
    // driver looks for its PrintIM block instead.
    if (std::string_view(hexText).starts_with("544F5348494241")) {
        result.PrintIMOffset = -1;
        return;
    }
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        const ByteSetting& s = kSettings[i];
        std::string pair = 2 * i < hexText.size() ? hexText.substr(2 * i, 2) : std::string();
        std::string text = std::string(s.UnknownOpen) + pair + ")";
        for (const PairText& v : s.Values)
            if (!v.Pair.empty() && v.Pair == pair) text = Sj(v.Text);
        AddItem(result, Sj(s.Name), std::move(text), static_cast<int32_t>(i));
    }
}

}  // namespace varnel
