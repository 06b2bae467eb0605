// Panasonic and Leica maker notes (code 25).
#include "core/sorted_table.h"
#include "makernote/extended_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// Panasonic quality codes for the base vocabulary. They are kept in ascending value order, which
// the static_assert below checks, so a code added out of order fails the build. Codes such as 4
// and 5 have no text here.
constexpr ValueText kQuality[] = {{2, "ファイン"}, {3, "スタンダード"}, {6, "スーパーファイン"}};
// The base white balance table covers only codes 1 to 5. Codes 8 and above appear only in
// kWhiteBalanceExtended.
constexpr ValueText kWhiteBalance[] = {
    {1, "オート"}, {2, "晴天"}, {3, "曇天"}, {4, "白熱電球"}, {5, "マニュアル"},
};
// Macro counts from 1: 1 is on and 2 is off, so a stored zero has no text in this table.
constexpr ValueText kMacro[] = {{1, "オン"}, {2, "オフ"}};
// Shooting mode codes are sparse (3, 5, 8 and 10 to 12 are absent), so the table cannot be indexed
// by value and has to stay in ascending order.
constexpr ValueText kShootingMode[] = {
    {1, "通常撮影"},    {2, "ポートレート"}, {4, "高速連写"},       {6, "プログラムAE"},
    {7, "絞り優先AE"}, {9, "マクロ撮影"},   {13, "流し撮り撮影"},
};
// Every base value table must be listed here. A table left out of this check can be reordered
// without any compile-time error.
static_assert(ValuesAscending(kQuality) && ValuesAscending(kWhiteBalance) &&
              ValuesAscending(kMacro) && ValuesAscending(kShootingMode));

// Each row gives the tag, its display name, the value type the row expects and the formatter that
// turns the value into text. Panasonic places PrintIM through PrintIMAtOffset, while the Pentax
// and Kyocera tables use PrintIMAfterEntry.
constexpr NoteTag kPanasonic[] = {
    {0x0001, "画質モード", kShort, FromTable<kQuality>},
    {0x0002, "バージョン", kUndefined, ByteDump},
    {0x0003, "ホワイトバランス", kShort, FromTable<kWhiteBalance>},
    {0x001C, "マクロモード", kShort, FromTable<kMacro>},
    {0x001F, "撮影モード", kShort, FromTable<kShootingMode>},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
};
// Requiring strictly ascending tags also rejects a duplicated tag, not only a misplaced row.
static_assert(StrictlyAscending(kPanasonic, &NoteTag::Tag));

// The extended vocabulary: the tags of the current bodies.
constexpr ValueText kQualityExtended[] = {
    {1, "TIFF"}, {2, "ファイン"}, {3, "スタンダード"}, {6, "スーパーファイン"}, {7, "RAW"}, {9, "動画"},
    {11, "フルHD動画"}, {12, "4K動画"},
};
// The first five codes repeat the base white balance table. The added codes start at 8, with gaps
// at 6, 7, 9 and 16 to 18.
constexpr ValueText kWhiteBalanceExtended[] = {
    {1, "オート"},         {2, "晴天"},        {3, "曇天"},         {4, "白熱電球"},      {5, "マニュアル"},
    {8, "フラッシュ"},     {10, "白黒"},       {11, "マニュアル2"}, {12, "日陰"},         {13, "色温度指定"},
    {14, "マニュアル3"},   {15, "マニュアル4"}, {19, "オート (クール)"},
};
// Focus mode has no code 3. Codes 6 to 8 are the AFS, AFC and AFF modes, listed after the older
// automatic variants.
constexpr ValueText kFocusMode[] = {
    {1, "オート"}, {2, "マニュアル"}, {4, "オート (フォーカスボタン)"}, {5, "オート (コンティニュアス)"},
    {6, "AFS"},    {7, "AFC"},        {8, "AFF"},
};
// Stabilisation starts at 2 and skips 8. The codes from 9 up name dual stabilisation, each
// followed by its panning variant.
constexpr ValueText kStabilisation[] = {
    {2, "オン (光学式)"},           {3, "オフ"},           {4, "オン (モード2)"},
    {5, "オン (流し撮り)"},         {6, "オン (ボディ内)"}, {7, "オン (ボディ内、流し撮り)"},
    {9, "デュアルIS"},              {10, "デュアルIS (流し撮り)"}, {11, "デュアルIS2"},
    {12, "デュアルIS2 (流し撮り)"},
};
// Audio follows the 1-based scheme: 1 means present, 2 absent and 3 stereo.
constexpr ValueText kAudio[] = {{1, "あり"}, {2, "なし"}, {3, "ステレオ"}};
// Colour effect skips code 7, so code 8 (vivid) follows code 6 directly.
constexpr ValueText kColourEffect[] = {
    {1, "オフ"}, {2, "暖色"}, {3, "寒色"}, {4, "白黒"}, {5, "セピア"}, {6, "ハッピー"}, {8, "ビビッド"},
};
// Burst mode starts at 0 for off. The bracketing variants jump to 8, 17 and 18, so the table must
// be searched by value, not by index.
constexpr ValueText kBurstMode[] = {
    {0, "オフ"},        {1, "オン"},           {2, "露出ブラケット"}, {3, "フォーカスブラケット"},
    {4, "無制限"},      {8, "ホワイトバランスブラケット"}, {17, "オン (フラッシュ)"}, {18, "絞りブラケット"},
};
// Rotation codes are 1, 3, 6 and 8: level, 180 degrees, 90 degrees right and 90 degrees left.
constexpr ValueText kRotation[] = {{1, "水平 (標準)"}, {3, "180度回転"}, {6, "右90度回転"}, {8, "左90度回転"}};
// Colour mode counts from 0, unlike most of the Panasonic tables here, which count from 1.
constexpr ValueText kColourMode[] = {{0, "標準"}, {1, "ナチュラル"}, {2, "ビビッド"}};
// Conversion lens codes run from 1 (none fitted) to 4 (macro).
constexpr ValueText kConversionLens[] = {{1, "オフ"}, {2, "ワイド"}, {3, "テレ"}, {4, "マクロ"}};
// Film mode codes 0 to 7 are colour and monochrome looks. Codes 8 and 9 are absent, and 10 and 11
// are the later additions.
constexpr ValueText kFilmMode[] = {
    {0, "なし"},           {1, "スタンダード (カラー)"}, {2, "ダイナミック (カラー)"}, {3, "ネイチャー (カラー)"},
    {4, "スムース (カラー)"}, {5, "スタンダード (白黒)"},  {6, "ダイナミック (白黒)"},   {7, "スムース (白黒)"},
    {10, "ノスタルジック"}, {11, "ヴィブラント"},
};
// Photo style values reach 18 with several gaps (7, 10, 13, 14, 16). Each code keeps the exact
// name shown on the camera.
constexpr ValueText kPhotoStyle[] = {
    {0, "オート"},        {1, "スタンダード/カスタム"}, {2, "ヴィヴィッド"},     {3, "ナチュラル"},
    {4, "モノクローム"},  {5, "風景"},                 {6, "人物"},             {8, "シネライクD"},
    {9, "シネライクV"},   {11, "L.モノクローム"},      {12, "Like709"},         {15, "L.モノクロームD"},
    {17, "V-Log"},        {18, "シネライクD2"},
};
// Shutter type is 0 mechanical, 1 electronic and 2 hybrid. It is used by tag 0x009F.
constexpr ValueText kShutterType[] = {{0, "メカシャッター"}, {1, "電子シャッター"}, {2, "ハイブリッド"}};
// Shared by the 0x005D, 0x0079 and 0x00D2 rows: 0 off, 1 low, 2 standard, 3 high.
constexpr ValueText kOffLowStandardHigh[] = {{0, "オフ"}, {1, "弱"}, {2, "標準"}, {3, "強"}};
// Shared by the text-stamp rows (0x003B, 0x003E, 0x8008, 0x8009) and by long-exposure noise
// reduction. Here 1 is off and 2 on, which is why these rows do not use kOffOn.
constexpr ValueText kOffOnFrom1[] = {{1, "オフ"}, {2, "オン"}};
// Flash fired uses the 1-based scheme: 1 not fired, 2 fired. It is used only by tag 0x8007.
constexpr ValueText kFlashFired[] = {{1, "発光せず"}, {2, "発光"}};
// Every extended value table must appear in this check. A new table has to be added here for its
// order to be enforced.
static_assert(ValuesAscending(kQualityExtended) && ValuesAscending(kWhiteBalanceExtended) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kStabilisation) && ValuesAscending(kAudio) &&
              ValuesAscending(kColourEffect) && ValuesAscending(kBurstMode) && ValuesAscending(kRotation) &&
              ValuesAscending(kColourMode) && ValuesAscending(kConversionLens) && ValuesAscending(kFilmMode) &&
              ValuesAscending(kPhotoStyle) && ValuesAscending(kShutterType) &&
              ValuesAscending(kOffLowStandardHigh) && ValuesAscending(kOffOnFrom1) &&
              ValuesAscending(kFlashFired));

// Key rows: focus, stabilisation, lens and serial numbers, film mode and
// photo style, burst mode; every other new row is secondary.
constexpr NoteTag kPanasonicAdded[] = {
    {0x0001, "画質モード", kShort, FromTable<kQualityExtended>},
    {0x0003, "ホワイトバランス", kShort, FromTable<kWhiteBalanceExtended>},
    {0x0007, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x000F, "AFエリアモード", 0, nullptr, true},
    {0x001A, "手ぶれ補正", kShort, FromTable<kStabilisation>},
    {0x0020, "音声", kShort, FromTable<kAudio>, true},
    {0x0021, "内部データ", 0, nullptr, true},
    {0x0022, "ノイズリダクション (旧)", 0, nullptr, true},
    {0x0023, "ホワイトバランス補正", 0, nullptr, true},
    {0x0024, "フラッシュ補正", 0, nullptr, true},
    {0x0025, "内部シリアル番号", kUndefined, PlainText},
    {0x0026, "Exifバージョン (メーカー)", 0, nullptr, true},
    {0x0027, "動画フレームレート", 0, nullptr, true},
    {0x0028, "カラーエフェクト", kShort, FromTable<kColourEffect>, true},
    {0x0029, "電源を入れてからの時間", 0, nullptr, true},
    {0x002A, "連写モード", kShort, FromTable<kBurstMode>},
    {0x002B, "連番", 0, nullptr, true},
    {0x002C, "コントラストモード", 0, nullptr, true},
    {0x002D, "ノイズリダクション", 0, nullptr, true},
    {0x002E, "セルフタイマー", 0, nullptr, true},
    {0x0030, "回転", kShort, FromTable<kRotation>, true},
    {0x0031, "AF補助光", 0, nullptr, true},
    {0x0032, "カラーモード", kShort, FromTable<kColourMode>, true},
    {0x0033, "赤ちゃんの月齢", 0, nullptr, true},
    {0x0034, "光学ズームモード", 0, nullptr, true},
    {0x0035, "コンバージョンレンズ", kShort, FromTable<kConversionLens>, true},
    {0x0036, "旅行日", 0, nullptr, true},
    {0x0038, "電池残量", 0, nullptr, true},
    {0x0039, "コントラスト", 0, nullptr, true},
    {0x003A, "ワールドタイム", 0, nullptr, true},
    {0x003B, "文字焼き込み", kShort, FromTable<kOffOnFrom1>, true},
    {0x003C, "プログラムISO", 0, nullptr, true},
    {0x003D, "シーンの種類", 0, nullptr, true},
    {0x003E, "文字焼き込み2", kShort, FromTable<kOffOnFrom1>, true},
    {0x003F, "検出した顔の数", 0, nullptr, true},
    {0x0040, "彩度", 0, nullptr, true},
    {0x0041, "シャープネス", 0, nullptr, true},
    {0x0042, "フィルムモード", kShort, FromTable<kFilmMode>},
    {0x0043, "JPEG画質", 0, nullptr, true},
    {0x0044, "色温度", 0, nullptr, true},
    {0x0045, "ブラケット設定", 0, nullptr, true},
    {0x0046, "WBシフト (A-B)", 0, nullptr, true},
    {0x0047, "WBシフト (G-M)", 0, nullptr, true},
    {0x0048, "先幕/後幕シンクロ", 0, nullptr, true},
    {0x0049, "長秒ノイズリダクション", kShort, FromTable<kOffOnFrom1>, true},
    {0x004B, "画像幅", 0, nullptr, true},
    {0x004C, "画像高さ", 0, nullptr, true},
    {0x004D, "AFポイントの位置", 0, nullptr, true},
    {0x004E, "顔検出情報", 0, nullptr, true},
    {0x0051, "レンズ", kAscii, PlainText},
    {0x0052, "レンズのシリアル番号", kAscii, PlainText},
    {0x0053, "アクセサリー", kAscii, PlainText, true},
    {0x0054, "アクセサリーのシリアル番号", kAscii, PlainText, true},
    {0x0059, "変形", 0, nullptr, true},
    {0x005D, "インテリジェント露出", kShort, FromTable<kOffLowStandardHigh>, true},
    {0x0060, "レンズのファームウェア", 0, nullptr, true},
    {0x0061, "顔認識情報", 0, nullptr, true},
    {0x0062, "フラッシュ警告", 0, nullptr, true},
    {0x0065, "タイトル", 0, nullptr, true},
    {0x0066, "赤ちゃんの名前", 0, nullptr, true},
    {0x0067, "場所", 0, nullptr, true},
    {0x0069, "国", 0, nullptr, true},
    {0x006B, "州", 0, nullptr, true},
    {0x006D, "市", 0, nullptr, true},
    {0x006F, "ランドマーク", 0, nullptr, true},
    {0x0070, "超解像", 0, nullptr, true},
    {0x0076, "HDR撮影", 0, nullptr, true},
    {0x0077, "連写速度", 0, nullptr, true},
    {0x0079, "iダイナミック", kShort, FromTable<kOffLowStandardHigh>, true},
    {0x007C, "クリアレタッチ", kShort, FromTable<kOffOn>, true},
    {0x0080, "市2", 0, nullptr, true},
    {0x0086, "気圧計", 0, nullptr, true},
    {0x0089, "フォトスタイル", kShort, FromTable<kPhotoStyle>},
    {0x008A, "シェーディング補正", kShort, FromTable<kOffOn>, true},
    {0x008B, "WBシフト (インテリジェントオート)", 0, nullptr, true},
    {0x008C, "加速度 (Z)", 0, nullptr, true},
    {0x008D, "加速度 (X)", 0, nullptr, true},
    {0x008E, "加速度 (Y)", 0, nullptr, true},
    {0x008F, "カメラの向き", 0, nullptr, true},
    {0x0090, "ロール角", 0, nullptr, true},
    {0x0091, "ピッチ角", 0, nullptr, true},
    {0x0093, "パノラマの方向", 0, nullptr, true},
    {0x0094, "パノラマの画角", 0, nullptr, true},
    {0x0096, "タイマー撮影", 0, nullptr, true},
    {0x009D, "内蔵NDフィルター", 0, nullptr, true},
    {0x009E, "HDR", 0, nullptr, true},
    {0x009F, "シャッター方式", kShort, FromTable<kShutterType>, true},
    {0x00A1, "フィルター効果", 0, nullptr, true},
    {0x00AB, "タッチAE", kShort, FromTable<kOffOn>, true},
    {0x00AD, "ハイライト/シャドウ", 0, nullptr, true},
    {0x00AF, "タイムスタンプ", kAscii, PlainText, true},
    {0x00B4, "多重露出", 0, nullptr, true},
    {0x00B9, "赤目補正", kShort, FromTable<kOffOn>, true},
    {0x00BB, "動画連写モード", 0, nullptr, true},
    {0x00BC, "回折補正", 0, nullptr, true},
    {0x00BD, "フォーカスブラケット", 0, nullptr, true},
    {0x00C4, "レンズのメーカー番号", 0, nullptr, true},
    {0x00C5, "レンズの型番号", 0, nullptr, true},
    {0x00CA, "センサーの種類", 0, nullptr, true},
    {0x00D1, "ISO感度", 0, nullptr, true},
    {0x00D2, "粒状効果", kShort, FromTable<kOffLowStandardHigh>, true},
    {0x00E8, "最低ISO感度", 0, nullptr, true},
    {0x00EE, "ダイナミックレンジブースト", kShort, FromTable<kOffOn>, true},
    {0x2003, "時刻情報", 0, nullptr, true},
    {0x8000, "メーカーノートのバージョン", 0, nullptr, true},
    {0x8001, "シーンモード", 0, nullptr, true},
    {0x8002, "ハイライト警告", 0, nullptr, true},
    {0x8003, "暗所でのフォーカス", 0, nullptr, true},
    {0x8004, "WB赤レベル", 0, nullptr, true},
    {0x8005, "WB緑レベル", 0, nullptr, true},
    {0x8006, "WB青レベル", 0, nullptr, true},
    {0x8007, "フラッシュの発光", kShort, FromTable<kFlashFired>, true},
    {0x8008, "文字焼き込み3", kShort, FromTable<kOffOnFrom1>, true},
    {0x8009, "文字焼き込み4", kShort, FromTable<kOffOnFrom1>, true},
    {0x8010, "赤ちゃんの月齢2", 0, nullptr, true},
    {0x8012, "変形2", 0, nullptr, true},
};

// The base rows and the added rows are combined at compile time by ExtendNoteTags. Both lists
// carry tags 0x0001 and 0x0003, and the added copies point at the extended quality and white
// balance tables. Added rows with type 0 and no formatter carry only a name.
constexpr auto kPanasonicExtended = ExtendNoteTags<kPanasonic, kPanasonicAdded>();

}  // namespace

// The span views a namespace-scope constexpr array, so it remains valid for the life of the
// program.
std::span<const NoteTag> PanasonicNoteTags() noexcept { return kPanasonic; }
// This is the combined vocabulary produced by ExtendNoteTags, as opposed to the base table
// returned just above.
std::span<const NoteTag> PanasonicExtendedNoteTags() noexcept { return kPanasonicExtended; }

}  // namespace varnel
