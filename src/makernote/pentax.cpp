// Pentax (code 19) and Kyocera (24) maker notes.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr ValueText kShootingMode[] = {
    {0, "標準"}, {1, "夜景"}, {2, "マニュアル"}, {3, "動画"}, {4, "多重露出"},
};
constexpr ValueText kQuality[] = {
    {0, "エコノミー"}, {1, "ファイン"}, {2, "S.ファイン"}, {3, "TIFF"}, {4, "CCDRAW"},
};
constexpr ValueText kFocusMode[] = {{0, "遠景"}, {2, "マクロ"}, {3, "オートフォーカス"}};
constexpr ValueText kFlashMode[] = {
    {1, "自動発光"}, {2, "強制発光"}, {3, "スローシンクロ"}, {4, "発光禁止"}, {5, "赤目軽減"}, {6, "赤目軽減"},
};
constexpr ValueText kWhiteBalance[] = {
    {0, "オート"},     {1, "昼光"},       {2, "日陰"},       {3, "白熱灯"},
    {4, "蛍光灯"},     {5, "マニュアル"}, {6, "蛍光灯(D)"},  {7, "蛍光灯(N)"},
    {8, "蛍光灯(W)"},  {9, "ストロボ"},   {10, "曇天"},      {16, "グレー点"},
};
constexpr ValueText kDigitalZoom[] = {
    {0, "オフ"},   {1, "1.12x"}, {2, "1.25x"}, {3, "1.37x"}, {4, "1.50x"},
    {5, "1.62x"},  {6, "1.75x"}, {7, "1.87x"}, {8, "2.00x"},
};
constexpr ValueText kSharpness[] = {{0, "標準"}, {1, "Soft"}, {2, "Hard"}};
constexpr ValueText kLevel[] = {{0, "標準"}, {1, "Low"}, {2, "High"}};
constexpr ValueText kColorMode[] = {{1, "フルカラー"}, {2, "白黒"}, {3, "セピア"}};
static_assert(ValuesAscending(kShootingMode) && ValuesAscending(kQuality) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kFlashMode) &&
              ValuesAscending(kWhiteBalance) && ValuesAscending(kDigitalZoom) &&
              ValuesAscending(kSharpness) && ValuesAscending(kLevel) &&
              ValuesAscending(kColorMode));

template <const auto& Table>
void FromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = ValueTableText(Table, FirstValue(ctx, e));
}

constexpr NoteTag kPentax[] = {
    {0x0001, "撮影モード", kShort, FromTable<kShootingMode>},
    {0x0002, "画質モード", kShort, FromTable<kQuality>},
    {0x0003, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x0004, "フラッシュモード", kShort, FromTable<kFlashMode>},
    {0x0007, "ホワイトバランス", kShort, FromTable<kWhiteBalance>},
    {0x000A, "デジタルズーム", kLong, FromTable<kDigitalZoom>},
    {0x000B, "シャープネス", kShort, FromTable<kSharpness>},
    {0x000C, "コントラスト", kShort, FromTable<kLevel>},
    {0x000D, "彩度", kShort, FromTable<kLevel>},
    {0x0014, "CCD感度"},
    {0x0017, "カラーモード", kShort, FromTable<kColorMode>},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAfterEntry},
    {0x1000, "タイムゾーン", kUndefined, PlainText},
    {0x1001, {}, kUndefined, PlainText},
};
static_assert(StrictlyAscending(kPentax, &NoteTag::Tag));

constexpr NoteTag kKyocera[] = {
    {0x0001, "サムネイル画像"},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAfterEntry},
};
static_assert(StrictlyAscending(kKyocera, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> PentaxNoteTags() noexcept { return kPentax; }
std::span<const NoteTag> KyoceraNoteTags() noexcept { return kKyocera; }

}  // namespace varnel
