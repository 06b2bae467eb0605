// FUJIFILM maker notes (code 12) and the DS-230HD note (14).
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

constexpr ValueText kSharpness[] = {{1, "-"}, {2, "SOFT"}, {3, "NORMAL"}, {4, "HARD"}, {5, "+"}};
constexpr ValueText kWhiteBalance[] = {
    {0, "オート"},           {256, "晴天"},         {512, "日陰"},
    {768, "昼光色蛍光灯"},   {769, "昼白色蛍光灯"}, {770, "白色蛍光灯"},
    {1024, "電球・白熱灯"},  {3840, "マニュアル"},  {3841, "マニュアル・補正"},
};
constexpr ValueText kColor[] = {{0, "標準"}, {256, "HIGH"}, {512, "ORG"}, {768, "BW"}};
constexpr ValueText kTone[] = {{0, "標準"}, {256, "HARD"}, {512, "ORG"}};
constexpr ValueText kFlashMode[] = {
    {0, "オート"}, {1, "強制発光"}, {2, "発光禁止"}, {3, "赤目軽減"}, {4, "外部フラッシュ"},
};
constexpr ValueText kFocusMode[] = {{0, "オートフォーカス"}, {1, "マニュアルフォーカス"}};
constexpr ValueText kShootingMode[] = {
    {0, "オート"},       {1, "ポートレート"},       {2, "風景"},
    {3, "スポーツ"},     {4, "スポーツ"},           {5, "夜景"},
    {6, "プログラムAE"}, {256, "絞り優先AE"},       {512, "シャッター速度優先AE"},
    {768, "マニュアル"},
};
constexpr ValueText kContinuous[] = {{0, "オフ"}, {1, "オン"}, {2, "オン(MEGA連写)"}};
constexpr ValueText kFinePixColor[] = {{0, "F-スタンダード"}, {16, "F-クローム"}, {48, "F-B&W"}};
constexpr ValueText kWarning[] = {{0, "なし"}, {1, "あり"}};
constexpr ValueText kStatus[] = {{0, "良好"}, {1, "不良"}};
static_assert(ValuesAscending(kSharpness) && ValuesAscending(kWhiteBalance) &&
              ValuesAscending(kColor) && ValuesAscending(kTone) &&
              ValuesAscending(kFlashMode) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kShootingMode) &&
              ValuesAscending(kContinuous) && ValuesAscending(kFinePixColor) &&
              ValuesAscending(kWarning) && ValuesAscending(kStatus));

template <const auto& Table>
void FromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    text = ValueTableText(Table, FirstValue(ctx, e));
}

constexpr NoteTag kFujifilm[] = {
    {0x0000, "バージョン", kUndefined, PlainText},
    {0x1000, "画質モード"},
    {0x1001, "シャープネス", kShort, FromTable<kSharpness>},
    {0x1002, "ホワイトバランス", kShort, FromTable<kWhiteBalance>},
    {0x1003, "カラー", kShort, FromTable<kColor>},
    {0x1004, "階調補正", kShort, FromTable<kTone>},
    {0x1010, "フラッシュモード", kShort, FromTable<kFlashMode>},
    {0x1011, "ストロボ明るさ"},
    {0x1020, "マクロモード", kShort, FromTable<kOffOn>},
    {0x1021, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x1022, "センター固定AF", kShort, FromTable<kOffOn>},
    {0x1023, "フォーカスポイント"},
    {0x1030, "スローシンクロ", kShort, FromTable<kOffOn>},
    {0x1031, "撮影モード", kShort, FromTable<kShootingMode>},
    {0x1100, "連写モード", kShort, FromTable<kContinuous>},
    {0x1101, "連写連番"},
    {0x1210, "FinePixカラー", kShort, FromTable<kFinePixColor>},
    {0x1300, "手ぶれ警告", kShort, FromTable<kWarning>},
    {0x1301, "フォーカス状態", kShort, FromTable<kStatus>},
    {0x1302, "露出状態", kShort, FromTable<kStatus>},
    {0x8002, "グループ番号"},
    {0x8003, "コマ番号"},
};
static_assert(StrictlyAscending(kFujifilm, &NoteTag::Tag));

constexpr NoteTag kDs230[] = {
    {0x0000, "バージョン", kUndefined, PlainText},
    {0x1000, "画質モード"},
};
static_assert(StrictlyAscending(kDs230, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> FujifilmNoteTags() noexcept { return kFujifilm; }
std::span<const NoteTag> FujifilmDs230NoteTags() noexcept { return kDs230; }

}  // namespace varnel
