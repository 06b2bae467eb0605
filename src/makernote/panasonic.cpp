// Panasonic and Leica maker notes (code 25).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr ValueText kQuality[] = {{2, "ファイン"}, {3, "スタンダード"}, {6, "スーパーファイン"}};
constexpr ValueText kWhiteBalance[] = {
    {1, "オート"}, {2, "晴天"}, {3, "曇天"}, {4, "白熱電球"}, {5, "マニュアル"},
};
constexpr ValueText kMacro[] = {{1, "オン"}, {2, "オフ"}};
constexpr ValueText kShootingMode[] = {
    {1, "通常撮影"},    {2, "ポートレート"}, {4, "高速連写"},       {6, "プログラムAE"},
    {7, "絞り優先AE"}, {9, "マクロ撮影"},   {13, "流し撮り撮影"},
};
static_assert(ValuesAscending(kQuality) && ValuesAscending(kWhiteBalance) &&
              ValuesAscending(kMacro) && ValuesAscending(kShootingMode));

template <const auto& Table>
void FromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = ValueTableText(Table, FirstValue(ctx, e));
}

constexpr NoteTag kPanasonic[] = {
    {0x0001, "画質モード", kShort, FromTable<kQuality>},
    {0x0002, "バージョン", kUndefined, ByteDump},
    {0x0003, "ホワイトバランス", kShort, FromTable<kWhiteBalance>},
    {0x001C, "マクロモード", kShort, FromTable<kMacro>},
    {0x001F, "撮影モード", kShort, FromTable<kShootingMode>},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kPanasonic, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> PanasonicNoteTags() noexcept { return kPanasonic; }

}  // namespace varnel
