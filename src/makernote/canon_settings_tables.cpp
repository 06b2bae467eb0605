// Canon settings arrays and EOS D30/D60 custom functions, as data.
#include "makernote/canon_settings_tables.h"

#include <array>

#include "core/sorted_table.h"

namespace varnel::canon_settings {

namespace {

// One name for checking every std::array value table. It only forwards to ValuesAscending, so
// tables of any length can share the static_asserts below.
template <size_t N>
constexpr bool Sorted(const std::array<ValueText, N>& table) {
    return ValuesAscending(table);
}

// Shared value tables.
constexpr auto kOnOff = std::to_array<ValueText>({{0, "オン"}, {1, "オフ"}});

// Camera settings (array 0x0001).
constexpr auto kMacroMode = std::to_array<ValueText>({WithoutItem(0), {1, "オン"}, {2, "オフ"}});
// Only three values are named: 20 gives the 2-second text and 100 the 10-second text.
constexpr auto kSelfTimer = std::to_array<ValueText>({{0, "オフ"}, {20, "2秒"}, {100, "10秒"}});
// Codes start at 1, so a stored 0 matches no row.
constexpr auto kQuality = std::to_array<ValueText>(
    {{1, "エコノミー"}, {2, "ノーマル"}, {3, "ファイン"}, {4, "RAW"}, {5, "スーパーファイン"}});
// 16 comes last, which keeps the table ascending despite the gap after 6.
constexpr auto kFlashMode = std::to_array<ValueText>({{0, "禁止"},
                                                      {1, "自動"},
                                                      {2, "強制"},
                                                      {3, "赤目緩和"},
                                                      {4, "スローシンクロ"},
                                                      {5, "赤目緩和オート"},
                                                      {6, "赤目緩和オン"},
                                                      {16, "外部フラッシュ使用"}});
// There is no row for 3; the codes jump from 2 to 4.
constexpr auto kDriveMode = std::to_array<ValueText>(
    {{0, "１コマ撮影"}, {1, "連続撮影"}, {2, "セルフタイマー撮影"}, {4, "低速連続撮影"}, {5, "高速連続撮影"}});
// 3 and 6 carry the same label but are distinct keys, so the table still has no duplicates.
constexpr auto kFocusMode = std::to_array<ValueText>({{0, "ワンショット"},
                                                      {1, "AIサーボ"},
                                                      {2, "AIフォーカス"},
                                                      {3, "マニュアルフォーカス"},
                                                      {4, "シングルフォーカス"},
                                                      {5, "連続フォーカス"},
                                                      {6, "マニュアルフォーカス"}});
// WithoutItem(0xFFFF) sits last because it is the largest code. Each WithoutItem entry is placed
// by its value like any other row.
constexpr auto kImageSize = std::to_array<ValueText>(
    {{0, "LARGE"}, {1, "MEDIUM"}, {2, "SMALL"}, {5, "MEDIUM1"}, {6, "MEDIUM2"}, WithoutItem(0xFFFF)});
constexpr auto kImageSelect = std::to_array<ValueText>({{0, "フルオート"},
                                                        {1, "マニュアル"},
                                                        {2, "風景"},
                                                        {3, "高速シャッター"},
                                                        {4, "スローシャッター"},
                                                        {5, "夜景"},
                                                        {6, "白黒"},
                                                        {7, "セピア"},
                                                        {8, "ポートレート"},
                                                        {9, "スポーツ"},
                                                        {10, "マクロ/クローズアップ"},
                                                        {11, "パンフォーカス"}});
constexpr auto kDigitalZoom =
    std::to_array<ValueText>({{0, "オフ"}, {1, "2倍"}, {2, "4倍"}, {3, "オン"}, WithoutItem(0xFFFF)});
// 1 and 18 both read ISO200, and 2 and 19 both read ISO400. WithoutItem entries for 0 and 0x7FFF
// bound the table at both ends.
constexpr auto kSensitivity = std::to_array<ValueText>({WithoutItem(0),
                                                        {1, "ISO200"},
                                                        {2, "ISO400"},
                                                        {15, "AUTO"},
                                                        {16, "ISO50"},
                                                        {17, "ISO100"},
                                                        {18, "ISO200"},
                                                        {19, "ISO400"},
                                                        WithoutItem(0x7FFF)});
constexpr auto kMetering = std::to_array<ValueText>({{0, "中央重点測光"},
                                                     {1, "スポット測光"},
                                                     {2, "平均測光"},
                                                     {3, "評価測光"},
                                                     {4, "中央部部分測光"},
                                                     {5, "中央部重点平均測光 "}});
// WithoutItem(2) sits between 1 and 3 to keep the ascending order. Codes 4 to 6 have no row.
constexpr auto kFocusType = std::to_array<ValueText>(
    {{0, "マニュアル"}, {1, "オート"}, WithoutItem(2), {3, "マクロ"}, {7, "遠景"}, {8, "固定"}});
// Named points are coded from 0x3000 upward; 0 is the only lower value listed.
constexpr auto kAFPoint = std::to_array<ValueText>(
    {WithoutItem(0), {0x3000, "オフ"}, {0x3001, "自動選択"}, {0x3002, "右"}, {0x3003, "中央"}, {0x3004, "左"}});
// There are no rows for 7 and 8; 9 follows 6 directly.
constexpr auto kExposureMode = std::to_array<ValueText>({{0, "イメージセレクト"},
                                                         {1, "プログラムAE"},
                                                         {2, "シャッター速度優先AE"},
                                                         {3, "絞り優先AE"},
                                                         {4, "マニュアル設定"},
                                                         {5, "自動深度優先(A-DEP)"},
                                                         {6, "DEP"},
                                                         {9, "バルブ撮影"}});
// 0 and 255 both give the off text, so either stored value reads as not fired.
constexpr auto kFlashFired =
    std::to_array<ValueText>({{0, "オフ"}, {1, "発光"}, {255, "オフ"}, WithoutItem(0xFFFF)});
// Only 0 and 4 get text. 1 and 0xFFFF are listed with WithoutItem.
constexpr auto kLongExposure =
    std::to_array<ValueText>({{0, "オフ"}, WithoutItem(1), {4, "オン"}, WithoutItem(0xFFFF)});
constexpr auto kColourEffect = std::to_array<ValueText>({{0, "オフ"},
                                                         {1, "くっきりカラー"},
                                                         {2, "すっきりカラー"},
                                                         {3, "ソフト"},
                                                         {4, "セピア"},
                                                         {5, "白黒"},
                                                         {6, "カスタム"},
                                                         WithoutItem(0xFFFF)});

// Rows are keyed by array index. SettingsTable rows carry their value table, while rule rows pass
// an empty one. Indexes 23 and 24 have empty labels because their rules only store lens data,
// which the index 25 row turns into the focal range.
constexpr auto kCameraSettings = std::to_array<SettingsRow>({
    {1, "マクロモード", SettingsTable, kMacroMode},
    {2, "セルフタイマ", SettingsTable, kSelfTimer},
    {3, "圧縮率", SettingsTable, kQuality},
    {4, "フラッシュモード", SettingsTable, kFlashMode},
    {5, "ドライブモード", SettingsTable, kDriveMode},
    {7, "フォーカスモード", SettingsTable, kFocusMode},
    {10, "画像サイズ", SettingsTable, kImageSize},
    {11, "イメージセレクトモード ", SettingsTable, kImageSelect},
    {12, "デジタルズーム", SettingsTable, kDigitalZoom},
    {13, "コントラスト", CanonSignedStep, {}},
    {14, "彩度", CanonSignedStep, {}},
    {15, "シャープネス", CanonSignedStep, {}},
    {16, "CCD感度", SettingsTable, kSensitivity},
    {17, "測光方式", SettingsTable, kMetering},
    {18, "フォーカスタイプ", SettingsTable, kFocusType},
    {19, "AFポイント選択", SettingsTable, kAFPoint},
    {20, "露出制御モード", SettingsTable, kExposureMode},
    {23, "", CanonLongFocal, {}},
    {24, "", CanonShortFocal, {}},
    {25, "レンズ焦点距離", CanonLensRange, {}},
    {28, "フラッシュ状態", SettingsTable, kFlashFired},
    {33, "長秒時設定", SettingsTable, kLongExposure},
    {40, "色効果", SettingsTable, kColourEffect},
    {42, "カラートーン", CanonSignedStep, {}},
});

// The camera settings with the extended vocabulary: the lens by name and
// the newer indexes.
constexpr auto kImageStabilisation = std::to_array<ValueText>({{0, "オフ"},
                                                                {1, "オン"},
                                                                {2, "流し撮り"},
                                                                {3, "動的"},
                                                                {256, "オフ (2)"},
                                                                {257, "オン (2)"},
                                                                {258, "流し撮り (2)"},
                                                                {259, "動的 (2)"},
                                                                WithoutItem(0xFFFF)});

// The base rows plus index 22 (the lens by name) and index 34, whose codes 256 to 259 repeat 0 to
// 3 with a (2) suffix and sort after them. Inserting 22 before 23 moves the three focal rows one
// position later.
constexpr auto kCameraSettingsExtended = std::to_array<SettingsRow>({
    {1, "マクロモード", SettingsTable, kMacroMode},
    {2, "セルフタイマ", SettingsTable, kSelfTimer},
    {3, "圧縮率", SettingsTable, kQuality},
    {4, "フラッシュモード", SettingsTable, kFlashMode},
    {5, "ドライブモード", SettingsTable, kDriveMode},
    {7, "フォーカスモード", SettingsTable, kFocusMode},
    {10, "画像サイズ", SettingsTable, kImageSize},
    {11, "イメージセレクトモード ", SettingsTable, kImageSelect},
    {12, "デジタルズーム", SettingsTable, kDigitalZoom},
    {13, "コントラスト", CanonSignedStep, {}},
    {14, "彩度", CanonSignedStep, {}},
    {15, "シャープネス", CanonSignedStep, {}},
    {16, "CCD感度", SettingsTable, kSensitivity},
    {17, "測光方式", SettingsTable, kMetering},
    {18, "フォーカスタイプ", SettingsTable, kFocusType},
    {19, "AFポイント選択", SettingsTable, kAFPoint},
    {20, "露出制御モード", SettingsTable, kExposureMode},
    {22, "レンズ", CanonLensName, {}},
    {23, "", CanonLongFocal, {}},
    {24, "", CanonShortFocal, {}},
    {25, "レンズ焦点距離", CanonLensRange, {}},
    {28, "フラッシュ状態", SettingsTable, kFlashFired},
    {33, "長秒時設定", SettingsTable, kLongExposure},
    {34, "手ぶれ補正", SettingsTable, kImageStabilisation},
    {40, "色効果", SettingsTable, kColourEffect},
    {42, "カラートーン", CanonSignedStep, {}},
});

// Shot information (array 0x0004).
constexpr auto kWhiteBalance = std::to_array<ValueText>({{0, "オート"},
                                                         {1, "太陽光"},
                                                         {2, "曇り"},
                                                         {3, "白熱灯"},
                                                         {4, "蛍光灯"},
                                                         {5, "フラッシュ"},
                                                         {6, "カスタム"},
                                                         {7, "白黒"},
                                                         {8, "日陰"},
                                                         {9, "色温度直接設定"},
                                                         {10, "PC Set1"},
                                                         {11, "PC Set2"},
                                                         {12, "PC Set3"},
                                                         {14, "蛍光灯 H"},
                                                         {15, "カスタム1"},
                                                         {16, "カスタム2"},
                                                         WithoutItem(0xFFFF)});
// Each named code is 0x3000 plus a three-bit set of frames: 1 right, 2 centre, 4 left. So 0x3005 =
// 0x3000 + 4 + 1 reads left and right.
constexpr auto kAFFrames = std::to_array<ValueText>({WithoutItem(0),
                                                     {0x3001, "右"},
                                                     {0x3002, "中央"},
                                                     {0x3003, "中央 右"},
                                                     {0x3004, "左"},
                                                     {0x3005, "左 右"},
                                                     {0x3006, "左 中央"},
                                                     {0x3007, "左 中央 右"}});
// Values are 16-bit two's complement, 32 per EV: 32 is 1 EV, 0xFFE0 is -32 and reads -1 EV, and
// 0xFFF4 is -12 and reads -0.33 EV. Sorted as unsigned numbers, the negative steps follow the
// positive ones, starting with -2 EV at 0xFFC0.
constexpr auto kFlashBias = std::to_array<ValueText>({{0, "0 EV "},
                                                      {12, "0.33 EV"},
                                                      {16, "0.50 EV"},
                                                      {20, "0.67 EV"},
                                                      {32, "1 EV"},
                                                      {44, "1.33 EV"},
                                                      {48, "1.50 EV"},
                                                      {52, "1.67 EV"},
                                                      {64, "2 EV"},
                                                      {0xFFC0, "-2 EV"},
                                                      {0xFFCC, "-1.67 EV"},
                                                      {0xFFD0, "-1.50 EV"},
                                                      {0xFFD4, "-1.33 EV"},
                                                      {0xFFE0, "-1 EV"},
                                                      {0xFFEC, "-0.67 EV"},
                                                      {0xFFF0, "-0.50 EV"},
                                                      {0xFFF4, "-0.33 EV"}});

// Index 9 is printed as a plain decimal number and the others through their tables. Indexes
// without a row produce no item of their own.
constexpr auto kShotInfo = std::to_array<SettingsRow>({
    {7, "ホワイトバランス設定", SettingsTable, kWhiteBalance},
    {9, "連続撮影時の連番", SettingsDecimal, {}},
    {14, "合焦AFフレーム(AiAF)", SettingsTable, kAFFrames},
    {15, "フラッシュ発光強度補正", SettingsTable, kFlashBias},
});

// Processing information (array 0x00A0).
constexpr auto kSharpnessStrength =
    std::to_array<ValueText>({{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}});
// Codes 1 to 5 run from coarse to fine.
constexpr auto kSharpnessTarget = std::to_array<ValueText>(
    {{1, "粗い"}, {2, "やや粗い"}, {3, "標準"}, {4, "やや細かい"}, {5, "細かい"}});
// Only matrix 4 is AdobeRGB; the others are sRGB.
constexpr auto kColourMatrix = std::to_array<ValueText>({{1, "マトリックス1(sRGB)"},
                                                         {2, "マトリックス2(sRGB)"},
                                                         {3, "マトリックス3(sRGB)"},
                                                         {4, "マトリックス4(AdobeRGB)"},
                                                         {5, "マトリックス5(sRGB)"}});

// Index 8 has no label. SettingsRemember keeps its value in the state for index 9, whose rule
// prints a temperature only when that value is 9.
constexpr auto kProcessing = std::to_array<SettingsRow>({
    {2, "シャープネスの強さ", SettingsTable, kSharpnessStrength},
    {3, "シャープネスの対象", SettingsTable, kSharpnessTarget},
    {8, "", SettingsRemember, {}},
    {9, "指定色温度", CanonKelvinIfManual, {}},
    {10, "カラーマトリックス", SettingsTable, kColourMatrix},
});

// EOS D30/D60 custom functions.
constexpr auto kShutterButton = std::to_array<ValueText>(
    {{0, "AF/AE ロック"}, {1, "AE ロック/AF"}, {2, "AF/AF ロック"}, {3, "AE+リリース/AE+AF"}});
// This table and the next are mirror images: 0 means impossible here and possible there. Each
// function names the table its codes follow.
constexpr auto kImpossiblePossible = std::to_array<ValueText>({{0, "不可能"}, {1, "可能"}});
constexpr auto kPossibleImpossible = std::to_array<ValueText>({{0, "可能"}, {1, "不可能"}});
// Two codes, one per exposure step size.
constexpr auto kExposureStep = std::to_array<ValueText>({{0, "1/2EV"}, {1, "1/3EV"}});
constexpr auto kAssistBeam = std::to_array<ValueText>({{0, "オン(自動)"}, {1, "強制オフ"}});
constexpr auto kAvShutter = std::to_array<ValueText>({{0, "オート"}, {1, "1/200秒固定"}});
// Codes 0 and 1 use the 0,-,+ order and 2 and 3 the -,0,+ order, each once enabled and once
// disabled.
constexpr auto kBracketOrder = std::to_array<ValueText>(
    {{0, "0,-,+,有効"}, {1, "0,-,+,無効"}, {2, "-,0,+,有効"}, {3, "-,0,+,無効"}});
// 0 is first-curtain sync and 1 second-curtain sync.
constexpr auto kSyncTiming = std::to_array<ValueText>({{0, "前幕シンクロ"}, {1, "後幕シンクロ"}});
constexpr auto kStopButton =
    std::to_array<ValueText>({{0, "AFストップ"}, {1, "AF操作"}, {2, "AEロックとタイマー開始"}});
constexpr auto kMenuReturn =
    std::to_array<ValueText>({{0, "トップメニュー"}, {1, "前メニュー(揮発性)"}, {2, "前メニュー"}});
constexpr auto kSetButton = std::to_array<ValueText>(
    {{0, "なし"}, {1, "ファイル保存品質変更"}, {2, "ISO設定変更"}, {3, "パラメータ選択"}});

// D30/D60 functions 1 to 15, found by number through FindFunction. Each label already carries its
// FnN. prefix, so the decoder adds none. Fn10 and Fn14 use kOnOff, where 0 means on.
constexpr auto kFunctions = std::to_array<FunctionRow>({
    {1, "Fn1.ノイズリダクション", kOffOn},
    {2, "Fn2.シャッター/AEロックボタン", kShutterButton},
    {3, "Fn3.ミラーアップ撮影 ", kImpossiblePossible},
    {4, "Fn4.シャッター・絞り露出設定ステップ", kExposureStep},
    {5, "Fn5.AF補助光の投光", kAssistBeam},
    {6, "Fn6.Avモードでのシャッター速度", kAvShutter},
    {7, "Fn7.AEB撮影順序他", kBracketOrder},
    {8, "Fn8.シンクロタイミング", kSyncTiming},
    {9, "Fn9.レンズ・AFストップボタンの機能変更", kStopButton},
    {10, "Fn10.自動フラッシュ充電量制限", kOnOff},
    {11, "Fn11.メニューボタン復帰位置", kMenuReturn},
    {12, "Fn12.撮影時のSETボタン機能", kSetButton},
    {13, "Fn13.センサークリーニング", kOffOn},
    {14, "Fn14.スーパーインポーズの表示", kOnOff},
    {15, "Fn15.CFカード未装着時のレリーズ", kPossibleImpossible},
});

// Every value table is sorted without duplicates, so binary search finds
// each value's one text.
static_assert(Sorted(kOnOff));
// Every Sorted call runs at compile time, so a value table out of order stops the build.
static_assert(Sorted(kMacroMode) && Sorted(kSelfTimer) && Sorted(kQuality) && Sorted(kFlashMode) &&
              Sorted(kDriveMode) && Sorted(kFocusMode) && Sorted(kImageSize) && Sorted(kImageSelect) &&
              Sorted(kDigitalZoom) && Sorted(kSensitivity) && Sorted(kMetering) && Sorted(kFocusType) &&
              Sorted(kAFPoint) && Sorted(kExposureMode) && Sorted(kFlashFired) && Sorted(kLongExposure) &&
              Sorted(kColourEffect));
static_assert(Sorted(kWhiteBalance) && Sorted(kAFFrames) && Sorted(kFlashBias));
static_assert(Sorted(kSharpnessStrength) && Sorted(kSharpnessTarget) && Sorted(kColourMatrix));
static_assert(Sorted(kShutterButton) && Sorted(kImpossiblePossible) && Sorted(kPossibleImpossible) &&
              Sorted(kExposureStep) && Sorted(kAssistBeam) && Sorted(kAvShutter) && Sorted(kBracketOrder) &&
              Sorted(kSyncTiming) && Sorted(kStopButton) && Sorted(kMenuReturn) && Sorted(kSetButton));

// Strict order on the index also forbids two rows for the same array index.
static_assert(StrictlyAscending(kCameraSettings, &SettingsRow::Index) && StrictlyAscending(kShotInfo, &SettingsRow::Index) &&
              StrictlyAscending(kProcessing, &SettingsRow::Index));
// FindFunction's binary search depends on this order.
static_assert(StrictlyAscending(kFunctions, &FunctionRow::Number));
// The index rules that fill the lens fields must come before the rule that
// divides them, and the remembered value before the rule that reads it.
static_assert(kCameraSettings[17].Rule == &CanonLongFocal && kCameraSettings[18].Rule == &CanonShortFocal &&
              kCameraSettings[19].Rule == &CanonLensRange);
// The extended rows and the stabilisation table get the same compile-time order checks as the base
// ones.
static_assert(StrictlyAscending(kCameraSettingsExtended, &SettingsRow::Index) && Sorted(kImageStabilisation));
// The positions are 18 to 20 rather than 17 to 19 because the extended table has the index 22 row
// in front of index 23.
static_assert(kCameraSettingsExtended[18].Rule == &CanonLongFocal && kCameraSettingsExtended[19].Rule == &CanonShortFocal &&
              kCameraSettingsExtended[20].Rule == &CanonLensRange);
// Position 2 is index 8 and position 3 is index 9, so the value is remembered before it is read.
static_assert(kProcessing[2].Rule == &SettingsRemember && kProcessing[3].Rule == &CanonKelvinIfManual);

}  // namespace

// Only the camera settings differ by vocabulary; shot and processing rows are the same in both.
// Any other key gets an empty span, so DecodeCanonSettings lists only its raw item.
std::span<const SettingsRow> RowsFor(int32_t key, bool extended) noexcept {
    switch (key) {
        case kCameraSettingsKey: return extended ? std::span<const SettingsRow>(kCameraSettingsExtended) : kCameraSettings;
        case kShotInfoKey: return kShotInfo;
        case kProcessingKey: return kProcessing;
        default: return {};
    }
}

// Each array's items are keyed from its own base. Unknown keys get base 0, matching the empty row
// span RowsFor gives them.
int32_t ItemKeyBase(int32_t key) noexcept {
    switch (key) {
        case kCameraSettingsKey: return 0x910000;
        case kShotInfoKey: return 0x900000;
        case kProcessingKey: return 0x920000;
        default: return 0;
    }
}

// All fifteen function rows, in number order.
std::span<const FunctionRow> D30Functions() noexcept { return kFunctions; }

// Binary search by function number. It returns nullptr for numbers without a row, such as 0 or 16,
// and DecodeCanonCustomFunctions then skips them.
const FunctionRow* FindFunction(unsigned number) noexcept {
    return FindSorted(kFunctions, number, &FunctionRow::Number);
}

}  // namespace varnel::canon_settings
