// FUJIFILM maker notes (code 12) and the DS-230HD note (14).
#include "core/sorted_table.h"
#include "makernote/extended_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// Codes run 1 to 5, and the two extremes show as the bare signs "-" and "+" rather than as words.
constexpr ValueText kSharpness[] = {{1, "-"}, {2, "SOFT"}, {3, "NORMAL"}, {4, "HARD"}, {5, "+"}};
// The values move in steps of 256 per light source. The three fluorescent kinds sit at 768 to 770,
// and the manual settings sit at 3840 and 3841.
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
// Values 3 and 4 carry the same text. They are still distinct values, so the table stays strictly
// ascending.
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
// Every classic value table must be in ascending value order. A row inserted out of order stops
// the build here instead of going unnoticed.
static_assert(ValuesAscending(kSharpness) && ValuesAscending(kWhiteBalance) &&
              ValuesAscending(kColor) && ValuesAscending(kTone) &&
              ValuesAscending(kFlashMode) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kShootingMode) &&
              ValuesAscending(kContinuous) && ValuesAscending(kFinePixColor) &&
              ValuesAscending(kWarning) && ValuesAscending(kStatus));

// Rows that give only a tag and a label set no value type and no text rule. None of these rows
// sets the last field, which the added table uses to mark its secondary rows.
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
// ExtendNoteTags at the end of the file asserts this same ordering again before it merges the
// tables.
static_assert(StrictlyAscending(kFujifilm, &NoteTag::Tag));

// The DS-230HD note has just the first two classic tags, with the same types and rules.
constexpr NoteTag kDs230[] = {
    {0x0000, "バージョン", kUndefined, PlainText},
    {0x1000, "画質モード"},
};
static_assert(StrictlyAscending(kDs230, &NoteTag::Tag));

// The extended vocabulary: the tags of the current bodies.
constexpr ValueText kFilmMode[] = {
    {0x000, "PROVIA/スタンダード"},
    {0x100, "F1/スタジオポートレート"},
    {0x110, "F1a/スタジオポートレート (彩度強調)"},
    {0x120, "ASTIA/ソフト"},
    {0x130, "F1c/スタジオポートレート (シャープネス強調)"},
    {0x200, "Velvia/ビビッド (F2)"},
    {0x300, "F3/スタジオポートレートEx"},
    {0x400, "Velvia/ビビッド"},
    {0x500, "PRO Neg. Std"},
    {0x501, "PRO Neg. Hi"},
    {0x600, "クラシッククローム"},
    {0x700, "ETERNA/シネマ"},
    {0x800, "クラシックネガ"},
    {0x900, "ETERNAブリーチバイパス"},
    {0xA00, "ノスタルジックネガ"},
    {0xB00, "REALA ACE"},
};
constexpr ValueText kDynamicRange[] = {{1, "標準"}, {3, "ワイド"}};
// The values are not contiguous. Manual and automatic settings sit at 0 and 1, the percentage
// settings are grouped from 0x100, and film simulation sits at 0x8000.
constexpr ValueText kDynamicRangeSetting[] = {
    {0x0, "オート"}, {0x1, "マニュアル"}, {0x100, "標準 (100%)"}, {0x200, "ワイド1 (230%)"},
    {0x201, "ワイド2 (400%)"}, {0x8000, "フィルムシミュレーション"},
};
// Strengths go in steps of 32. These values are read through SignedFromTable, because the entries
// may be SLONG.
constexpr ValueText kEffectStrength[] = {{0, "オフ"}, {32, "弱"}, {64, "強"}};
// Sizes go in steps of 16, with 0 meaning the effect is off.
constexpr ValueText kGrainSize[] = {{0, "オフ"}, {16, "小"}, {32, "大"}};
constexpr ValueText kShutterType[] = {
    {0, "メカニカルシャッター"}, {1, "電子シャッター"}, {2, "電子シャッター (長秒)"}, {3, "電子先幕シャッター"},
};
constexpr ValueText kImageGeneration[] = {{0, "撮影した画像"}, {1, "RAWから再現像"}};
// The same compile-time ordering check applies to the tables that only the extended vocabulary
// uses.
static_assert(ValuesAscending(kFilmMode) && ValuesAscending(kDynamicRange) &&
              ValuesAscending(kDynamicRangeSetting) && ValuesAscending(kEffectStrength) &&
              ValuesAscending(kGrainSize) && ValuesAscending(kShutterType) &&
              ValuesAscending(kImageGeneration));

// A signed value through a table (the tone and effect entries are SLONG).
template <const auto& Table>
void SignedFromTable(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The first value is reinterpreted as signed, so an SLONG read as 0xFFFFFFE0 is looked up as
    // -32. Every row in these tables is non-negative, so a negative value matches none of them.
    text = ValueTableText(Table, static_cast<int32_t>(FirstValue(ctx, e)));
}

// Shadow and highlight tone: steps of 16, harder as the value falls.
void Tone(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // A stored -32 comes back from FirstValue as 0xFFFFFFE0 and becomes -32 again after this cast.
    const int32_t v = static_cast<int32_t>(FirstValue(ctx, e));
    // Only multiples of 8 are turned into steps, using integer division that truncates toward
    // zero. For example, -32 gives step 2, 16 gives step -1, -24 gives step 1 and 8 gives step 0.
    // Any other value, such as 5, is shown as the plain number.
    text = v % 8 == 0 ? SignedStep(-v / 16) : std::to_string(v);
}

// Key rows: serial, film mode, dynamic range, stabilisation, drive and
// shutter; every other new row is secondary.
constexpr NoteTag kFujifilmAdded[] = {
    {0x0010, "内部シリアル番号", kAscii, PlainText},
    {0x1005, "色温度", 0, nullptr, true},
    {0x1006, "コントラスト", 0, nullptr, true},
    {0x100A, "ホワイトバランスの微調整", 0, nullptr, true},
    {0x100B, "ノイズリダクション", 0, nullptr, true},
    {0x100E, "高感度ノイズリダクション", 0, nullptr, true},
    {0x100F, "明瞭度", 0, nullptr, true},
    {0x102B, "優先設定", 0, nullptr, true},
    {0x102D, "フォーカス設定", 0, nullptr, true},
    {0x102E, "AF-C設定", 0, nullptr, true},
    {0x1032, "露出回数", 0, nullptr, true},
    {0x1033, "EXRオート", 0, nullptr, true},
    {0x1034, "EXRモード", 0, nullptr, true},
    {0x1040, "シャドウトーン", kSLong | kLong, Tone, true},
    {0x1041, "ハイライトトーン", kSLong | kLong, Tone, true},
    {0x1044, "デジタルズーム", 0, nullptr, true},
    {0x1045, "点像復元処理", kLong, FromTable<kOffOn>, true},
    {0x1047, "グレイン・エフェクト", kSLong | kLong, SignedFromTable<kEffectStrength>, true},
    {0x1048, "カラークローム・エフェクト", kSLong | kLong, SignedFromTable<kEffectStrength>, true},
    {0x1049, "白黒調整", 0, nullptr, true},
    {0x104B, "白黒調整 (マゼンタ-グリーン)", 0, nullptr, true},
    {0x104C, "グレインの大きさ", kShort, FromTable<kGrainSize>, true},
    {0x104D, "クロップモード", 0, nullptr, true},
    {0x104E, "カラークロームブルー", kSLong | kLong, SignedFromTable<kEffectStrength>, true},
    {0x1050, "シャッター方式", kShort, FromTable<kShutterType>},
    {0x1103, "ドライブ設定"},
    {0x1105, "ピクセルシフトの枚数", 0, nullptr, true},
    {0x1106, "ピクセルシフトの量", 0, nullptr, true},
    {0x1153, "パノラマの角度", 0, nullptr, true},
    {0x1154, "パノラマの方向", 0, nullptr, true},
    {0x1201, "アドバンストフィルター", 0, nullptr, true},
    {0x1304, "画像サイズ (GE)", 0, nullptr, true},
    {0x1400, "ダイナミックレンジ", kShort, FromTable<kDynamicRange>},
    {0x1401, "フィルムシミュレーション", kShort, FromTable<kFilmMode>},
    {0x1402, "ダイナミックレンジ設定", kShort, FromTable<kDynamicRangeSetting>},
    {0x1403, "現像時のダイナミックレンジ", 0, nullptr, true},
    {0x1404, "最短焦点距離", 0, nullptr, true},
    {0x1405, "最長焦点距離", 0, nullptr, true},
    {0x1406, "最短焦点での開放F値", 0, nullptr, true},
    {0x1407, "最長焦点での開放F値", 0, nullptr, true},
    {0x140B, "オートダイナミックレンジ", 0, nullptr, true},
    {0x1422, "手ぶれ補正"},
    {0x1425, "シーン認識", 0, nullptr, true},
    {0x1431, "レーティング", 0, nullptr, true},
    {0x1436, "画像の生成", kShort, FromTable<kImageGeneration>, true},
    {0x1438, "画像の数", 0, nullptr, true},
    {0x1443, "Dレンジ優先", 0, nullptr, true},
    {0x1444, "Dレンジ優先 (オート)", 0, nullptr, true},
    {0x1445, "Dレンジ優先 (固定)", 0, nullptr, true},
    {0x1446, "フリッカー低減", 0, nullptr, true},
    {0x1447, "機種名", kAscii, PlainText, true},
    {0x1448, "機種名2", kAscii, PlainText, true},
    {0x144D, "ロール角", 0, nullptr, true},
    {0x3803, "動画記録モード", 0, nullptr, true},
    {0x3804, "周辺光量補正", kShort, FromTable<kOffOn>, true},
    {0x3806, "動画圧縮", 0, nullptr, true},
    {0x3820, "フレームレート", 0, nullptr, true},
    {0x3821, "フレーム幅", 0, nullptr, true},
    {0x3822, "フレーム高さ", 0, nullptr, true},
    {0x3824, "フルHDハイスピード記録", 0, nullptr, true},
    {0x4005, "選択した顔の要素", 0, nullptr, true},
    {0x4100, "検出した顔の数", 0, nullptr, true},
    {0x4103, "顔の位置", 0, nullptr, true},
    {0x4200, "顔の要素の数", 0, nullptr, true},
    {0x4201, "顔の要素の種類", 0, nullptr, true},
    {0x4203, "顔の要素の位置", 0, nullptr, true},
    {0x4282, "顔認識情報", 0, nullptr, true},
    {0x8000, "ファイルの出所", kAscii, PlainText, true},
    {0xB211, "視差", 0, nullptr, true},
};

// No tag in kFujifilmAdded also appears in kFujifilm, so the merge keeps all 22 classic rows and
// adds all 69 new ones, giving 91 rows in ascending tag order. ExtendNoteTags is also the only
// place where the added table's strict ordering is asserted.
constexpr auto kFujifilmExtended = ExtendNoteTags<kFujifilm, kFujifilmAdded>();

}  // namespace

// This returns the classic rows alone, so readers that do not use the extended vocabulary never
// see the added tags. The array has static storage, so the span stays valid for the whole program.
std::span<const NoteTag> FujifilmNoteTags() noexcept { return kFujifilm; }
// This returns the merged table that was built at compile time. It is a separate array, so
// kFujifilm itself is left unchanged.
std::span<const NoteTag> FujifilmExtendedNoteTags() noexcept { return kFujifilmExtended; }
// The DS-230HD note has its own short table and no extended counterpart.
std::span<const NoteTag> FujifilmDs230NoteTags() noexcept { return kDs230; }

}  // namespace varnel
