// Casio maker notes: the headerless first layout (code 7) and the "QVC"
// layout (31); and the "QVCI" segment of cameras that write no Exif.
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/extended_table.h"
#include "makernote/maker_codes.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote.h"
#include "makernote/note_rules.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {


// ---- First layout -------------------------------------------------------------------

constexpr ValueText kRecordingMode[] = {
    {1, "通常撮影"},       {2, "連続撮影"},     {3, "連写撮影"},   {4, "インターバル撮影"}, {5, "タイマー撮影"},
    {7, "パノラマ撮影"},   {8, "ムービー撮影"}, {9, "スポーツ撮影"}, {10, "夜景撮影"},      {11, "白黒撮影"},
    {12, "セピア撮影"},    {13, "多重露光撮影"}, {14, "AEB撮影"},    {15, "ポートレート撮影"}, {16, "風景撮影"},
    {17, "ベストショット"}};
// Shared by the first layout's tag 0x0002, the QVC layout's tag 0x3002 and the quality byte of the
// QVCI segment, so a change here alters all three.
constexpr ValueText kQuality[] = {{1, "エコノミー"}, {2, "標準"}, {3, "高精細"}, {4, "超高精細"}};
// Also used by tag 0x3003 of the QVC layout.
constexpr ValueText kFocusMode[] = {{1, "固定"},       {2, "マクロ"},         {3, "オートフォーカス"},
                                        {4, "マニュアルフォーカス"}, {5, "無限遠"}, {6, "マルチエリアAF"},
                                        {7, "スポットAF"}};
constexpr ValueText kFlashMode[] = {
    {1, "自動発光"}, {2, "強制発光"}, {3, "スローシンクロ"}, {4, "発光禁止"}, {5, "赤目軽減"}};
// Values 11, 13 and 15 repeat the texts of 1, 2 and 3; 12 has no row because FlashIntensity
// handles it before any lookup.
constexpr ValueText kFlashIntensity[] = {{1, "標準"}, {2, "弱"}, {3, "強"}, {11, "弱"}, {13, "標準"}, {15, "強"}};
constexpr ValueText kWhiteBalance[] = {
    {1, "オート"}, {2, "電球"}, {3, "太陽光"}, {4, "蛍光灯"}, {5, "日陰"}, {129, "マニュアル"}};
// Same values as kLowHigh except 1 and 2, which name softness and hardness instead of low and
// high.
constexpr ValueText kSharpness[] = {{0, "標準"}, {1, "ソフト"}, {2, "ハード"}, {16, "標準"},
                                        {17, "+1"},  {18, "-1"},    {19, "+2"},    {20, "-2"}};
// Used for both contrast (0x000C) and saturation (0x000D).
constexpr ValueText kLowHigh[] = {{0, "標準"}, {1, "低"}, {2, "高"}, {16, "標準"},
                                      {17, "+1"},  {18, "-1"}, {19, "+2"}, {20, "-2"}};
constexpr ValueText kSensitivity[] = {{64, "標準"}, {80, "標準"}, {125, "+1.0"}, {244, "+3.0"}, {250, "+2.0"}};
constexpr ValueText kEnhancement[] = {{1, "オフ"}, {2, "赤"}, {3, "緑"}, {4, "青"}, {5, "フラッシュトーン"}};
constexpr ValueText kFilter[] = {{1, "オフ"}, {2, "白黒"}, {3, "セピア"}, {4, "赤"}, {5, "緑"},
                                     {6, "青"},   {7, "黄"},   {8, "ピンク"}, {9, "紫"}};
constexpr ValueText kFocusArea[] = {{1, "中央"},     {10, "左上"},   {11, "中央上"}, {12, "右上"},  {13, "左中央"},
                                        {14, "右中央"}, {15, "左下"},   {16, "中央下"}, {17, "右下"}};
// Each value table must stay in ascending value order, so an entry added out of order stops the
// build here.
static_assert(ValuesAscending(kRecordingMode) && ValuesAscending(kQuality) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kFlashMode) &&
              ValuesAscending(kFlashIntensity) && ValuesAscending(kWhiteBalance) &&
              ValuesAscending(kSharpness) && ValuesAscending(kLowHigh) &&
              ValuesAscending(kSensitivity) && ValuesAscending(kEnhancement) &&
              ValuesAscending(kFilter) && ValuesAscending(kFocusArea));

// 12 hides the entry.
void FlashIntensity(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Any other value, including one with no row, goes to ValueTableText.
    if (v == 12)
        e.Name.clear();
    else
        text = ValueTableText(kFlashIntensity, v);
}

void Millimetres(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The value is shown as it stands, with no scaling, e.g. 250 gives "250(mm)", unlike
    // FocalLength, which divides by 100.
    text = std::to_string(FirstValue(ctx, e)) + "(mm)";
}

// A 16.16 fixed-point factor: "x2.50"; 1.0 means no zoom.  The fraction is
// shown in hundredths without leading zeros (0.5 gives 50, 0 gives 0).
void CasioZoom(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Only exactly 1.0 counts as no zoom; 0x10001 already takes the numeric path.
    if (v == 0x10000) {
        text = Sj("オフ");
        return;
    }
    // The low 16 bits times 20/13107 gives the fraction in hundredths, e.g. 0x28000: 32768 * 20 /
    // 13107 ≈ 50.0015, rounded by RoundHalfEven to 50, so with integer part 2 the text is "x2.50";
    // 0x24000 gives 25 and "x2.25".
    const int64_t hundredths = RoundHalfEven(static_cast<double>(v & 0xFFFFu) * 20 / 13107);
    text = Fmt("x%u.", v >> 16) + std::to_string(hundredths);
}

// Values outside the table are shown in decimal.
void Sensitivity(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    const ValueText* row = FindValue(kSensitivity, v);
    // E.g. 80 finds a row and gives "標準", while 100 finds none and gives "100".
    text = row != nullptr ? Sj(row->Text) : std::to_string(v);
}

// Tags 0x0005 and 0x0019 share the label and the FlashIntensity rule.
constexpr NoteTag kCasio[] = {
    {0x0001, "撮影モード", kShort, FromTable<kRecordingMode>},
    {0x0002, "撮影画質", kShort, FromTable<kQuality>},
    {0x0003, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x0004, "フラッシュモード", kShort, FromTable<kFlashMode>},
    {0x0005, "フラッシュ強度", kShort, FlashIntensity},
    {0x0006, "被写体までの距離", kLong, Millimetres},
    {0x0007, "ホワイトバランス", kShort, FromTable<kWhiteBalance>},
    {0x000A, "デジタルズーム", kLong, CasioZoom},
    {0x000B, "シャープネス", kShort, FromTable<kSharpness>},
    {0x000C, "コントラスト", kShort, FromTable<kLowHigh>},
    {0x000D, "彩度", kShort, FromTable<kLowHigh>},
    {0x0014, "CCD感度", kShort, Sensitivity},
    {0x0015, {}, kAscii, NulToSpaceText},
    {0x0016, "色強調", kShort, FromTable<kEnhancement>},
    {0x0017, "フィルター", kShort, FromTable<kFilter>},
    {0x0018, "フォーカスエリア", kShort, FromTable<kFocusArea>},
    {0x0019, "フラッシュ強度", kShort, FlashIntensity},
    {0x001A, {}, kUndefined, ByteDump},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAfterEntry},
};
// Tags must be strictly ascending, so a duplicate or misplaced tag also fails to compile.
static_assert(StrictlyAscending(kCasio, &NoteTag::Tag));

// ---- "QVC" layout ------------------------------------------------------------------------

constexpr ValueText kQuality2[] = {{0, "エコノミー"}, {1, "ファイン"}, {2, "S.ファイン"}, {3, "TIFF"}, {4, "CCDRAW"}};
constexpr ValueText kImageSize2[] = {{0, "640x480"},    {2, "1024x768"},   {4, "1600x1200"},  {5, "2048x1536"},
                                         {8, "2560x1920"},  {20, "2288x1712"}, {21, "2592x1944"}, {22, "2304x1728"},
                                         {34, "1536x1024"}, {35, "2400x1600"}, {36, "3040x2024"}};
constexpr ValueText kFocusMode2[] = {{0, "ノーマル"},       {1, "マクロ"}, {3, "マニュアル"}, {4, "スーパーマクロ"},
                                         {16, "シングル"}, {17, "コンティニュアス"}, {255, "遠景"}};
// Values 6 and 8 both give "100".
constexpr ValueText kIso2[] = {{3, "50"},   {4, "64"},   {5, "80"},    {6, "100"},  {8, "100"},
                                   {9, "200"},  {12, "400"}, {18, "1600"}, {21, "3200"}};
constexpr ValueText kWhiteBalance2[] = {{0, "オート"},     {1, "昼光"},       {2, "日陰"},       {4, "白熱灯"},
                                            {5, "マニュアル"}, {6, "蛍光灯(D)"}, {7, "蛍光灯(N)"}, {8, "蛍光灯(W)"},
                                            {9, "ストロボ"},   {10, "曇天"},      {16, "グレー点"}};
// One scale serves saturation, contrast and sharpness (0x001F to 0x0021); the values are not in
// the order of their steps, e.g. 3 is "-1" and 4 is "+1".
constexpr ValueText kAdjustment2[] = {{0, "-2"}, {1, "標準"}, {2, "+2"}, {3, "-1"}, {4, "+1"}, {5, "-3"}, {6, "+3"}};
// Read from the byte-typed tag 0x0033; 4 and 6, 5 and 7, and 8 and 11 share texts.
constexpr ValueText kExposureProgram[] = {{2, "プログラム"},       {3, "グリーンプログラム"}, {4, "シャッター速度優先"},
                                              {5, "絞り優先"},         {6, "シャッター速度優先"}, {7, "絞り優先"},
                                              {8, "マニュアル"},       {9, "バルブ"},             {11, "マニュアル"}};
constexpr ValueText kColourSpace[] = {{0, "sRGB"}, {1, "AdobeRGB"}};
// Values 1 and 15 both give "オート".
constexpr ValueText kLightSource[] = {{0, "太陽光"}, {1, "オート"}, {3, "日陰"},       {5, "蛍光灯"},
                                          {9, "電球"},   {12, "フラッシュ"}, {13, "マニュアル"}, {15, "オート"}};
constexpr ValueText kRecordingMode2[] = {{2, "通常撮影"}, {6, "ベストショット"}, {10, "夜景撮影"}};
constexpr ValueText kSubMode[] = {{1, ""}, {7, "セルフタイマー"}, {10, "カップリングショット"}};
constexpr ValueText kColourMode2[] = {{0, "カラー"}, {2, "白黒"}, {3, "セピア"}};
// Used for both colour enhancement (0x3016) and filter (0x3017).
constexpr ValueText kColourFilter2[] = {{0, "オフ"}, {1, "青"}, {3, "緑"},   {4, "黄"},
                                            {5, "赤"},   {6, "紫"}, {7, "ピンク"}, {9, "肌色"}};
static_assert(ValuesAscending(kQuality2) && ValuesAscending(kImageSize2) &&
              ValuesAscending(kFocusMode2) && ValuesAscending(kIso2) &&
              ValuesAscending(kWhiteBalance2) && ValuesAscending(kAdjustment2) &&
              ValuesAscending(kExposureProgram) && ValuesAscending(kColourSpace) &&
              ValuesAscending(kLightSource) && ValuesAscending(kRecordingMode2) &&
              ValuesAscending(kSubMode) && ValuesAscending(kColourMode2) &&
              ValuesAscending(kColourFilter2));

// Hundredths of a millimetre: "7.9(mm)".
void FocalLength(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // E.g. 790 / 100 = 7.9, formatted by GeneralText, then the unit is added.
    text = GeneralText(static_cast<double>(FirstValue(ctx, e)) / 100) + "(mm)";
}

void SubjectDistance(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Two marker values get fixed texts; any other value is millimetres as it stands, e.g. 1500
    // gives "1500(mm)".
    if (v == 0x20000000)
        text = Sj("∞(mm)");
    else if (v == 0x10000000)
        text = "--(mm)";
    else
        text = std::to_string(v) + "(mm)";
}

void FlashDistance(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Unlike SubjectDistance, a nonzero value gets no unit, e.g. 12 gives "12".
    text = v == 0 ? Sj("オフ") : std::to_string(v);
}

void BestShotNumber(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // E.g. 3 gives "(3)".
    text = v == 0 ? Sj("オフ") : Fmt("(%u)", v);
}

void CcdSensitivity(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Zero shows as a dash rather than as "0".
    text = v == 0 ? std::string("-") : std::to_string(v);
}

// The dotted version, enclosed as an unknown value.
void LensVersion(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    DottedVersion(ctx, e, text);
    // Fmt builds the new string from the dotted text before the assignment replaces it, e.g. "1.0"
    // becomes "Unknown (1.0)".
    text = Fmt("Unknown (%s)", text.c_str());
}

// Rows that give only a tag and a label keep NoteTag's remaining defaults.
constexpr NoteTag kCasio2[] = {
    {0x0003, "サムネイルサイズ"},
    {0x0004, "サムネイル位置"},
    {0x0006, {}, kUndefined, ByteDump},
    {0x0007, {}, kUndefined, ByteDump},
    {0x0008, "画質モード", kShort, FromTable<kQuality2>},
    {0x0009, "画像サイズ", kShort, FromTable<kImageSize2>},
    {0x000D, "フォーカスモード", kShort, FromTable<kFocusMode2>},
    {0x0014, "ISO感度", kShort, FromTable<kIso2>},
    {0x0019, "ホワイトバランス", kShort, FromTable<kWhiteBalance2>},
    {0x001D, "レンズの焦点距離", kLong, FocalLength},
    {0x001F, "彩度", kShort, FromTable<kAdjustment2>},
    {0x0020, "コントラスト", kShort, FromTable<kAdjustment2>},
    {0x0021, "シャープネス", kShort, FromTable<kAdjustment2>},
    {0x0027, {}, kUndefined, ByteDump},
    {0x0028, {}, kUndefined, ByteDump},
    {0x0033, "撮影モード", kByte, FromTable<kExposureProgram>},
    {0x0037, "カラースペース", kShort, FromTable<kColourSpace>},
    {0x003C, {}, kUndefined, ByteDump},
    {0x003E, {}, kByte, DottedVersion},
    {0x003F, "レンズ情報", kByte, LensVersion},
    {0x0E00, "PrintIM IFD"},
    {0x2003, {}, kUndefined, ByteDump},
    {0x2011, "ホワイトバランス補正値"},
    {0x2012, "ホワイトバランス", kShort, FromTable<kLightSource>},
    {0x2022, "被写体までの距離", kLong, SubjectDistance},
    {0x2031, {}, kUndefined, ByteDump},
    {0x2032, {}, kUndefined, ByteDump},
    {0x2034, "フラッシュ距離", kShort, FlashDistance},
    {0x3000, "撮影モード", kShort, FromTable<kRecordingMode2>},
    {0x3001, "サブ撮影モード", kShort, FromTable<kSubMode>},
    {0x3002, "画質モード", kShort, FromTable<kQuality>},
    {0x3003, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x3006, "タイムゾーン", kAscii, NulToSpaceText},
    {0x3007, "ベストショット番号", kShort, BestShotNumber},
    {0x3011, {}, kUndefined, ByteDump},
    {0x3012, {}, kUndefined, ByteDump},
    {0x3013, {}, kUndefined, ByteDump},
    {0x3014, "CCD感度", kShort, CcdSensitivity},
    {0x3015, "カラーモード", kShort, FromTable<kColourMode2>},
    {0x3016, "色強調", kShort, FromTable<kColourFilter2>},
    {0x3017, "フィルター", kShort, FromTable<kColourFilter2>},
};
// The same compile-time order check as for kCasio.
static_assert(StrictlyAscending(kCasio2, &NoteTag::Tag));

// The extended vocabulary: the newer tags of the second layout.
constexpr ValueText kStabilisation[] = {{0, "オフ"}, {1, "オン"}, {2, "ベストショット"}, {3, "動画手ぶれ補正"}};
// Most values name their rate in frames per second; 240 is the exception.
constexpr ValueText kDriveMode[] = {
    {0, "1枚撮影"}, {1, "連続撮影"}, {2, "連続撮影 (2コマ/秒)"}, {3, "連続撮影 (3コマ/秒)"},
    {4, "連続撮影 (4コマ/秒)"}, {5, "連続撮影 (5コマ/秒)"}, {6, "連続撮影 (6コマ/秒)"}, {7, "連続撮影 (7コマ/秒)"},
    {10, "連続撮影 (10コマ/秒)"}, {12, "連続撮影 (12コマ/秒)"}, {15, "連続撮影 (15コマ/秒)"},
    {20, "連続撮影 (20コマ/秒)"}, {30, "連続撮影 (30コマ/秒)"}, {40, "連続撮影 (40コマ/秒)"},
    {60, "連続撮影 (60コマ/秒)"}, {240, "オートN"},
};
constexpr ValueText kAutoIso[] = {{1, "オン"}, {2, "オフ"}, {7, "オン (高感度)"}, {8, "オン (手ぶれ補正)"}, {10, "高速"}};
constexpr ValueText kAfMode2[] = {
    {0, "オフ"}, {1, "スポット"}, {2, "マルチ"}, {3, "顔認識"}, {4, "追尾"}, {5, "インテリジェント"},
};
constexpr ValueText kVideoQuality[] = {{1, "標準"}, {3, "HD (720p)"}, {4, "フルHD (1080p)"}, {5, "低画質"}};
static_assert(ValuesAscending(kStabilisation) && ValuesAscending(kDriveMode) && ValuesAscending(kAutoIso) &&
              ValuesAscending(kAfMode2) && ValuesAscending(kVideoQuality));

// Key rows: stabilisation and drive mode; every other new row is secondary.
constexpr NoteTag kCasio2Added[] = {
    {0x0002, "サムネイルの大きさ", 0, nullptr, true},
    {0x2000, "プレビュー画像", 0, nullptr, true},
    {0x2001, "ファームウェアの日付", 0, nullptr, true},
    {0x2021, "AFポイントの位置", 0, nullptr, true},
    {0x2076, "特殊効果モード", 0, nullptr, true},
    {0x2089, "顔情報", 0, nullptr, true},
    {0x211C, "検出した顔の数", 0, nullptr, true},
    {0x3008, "オートISO", kShort, FromTable<kAutoIso>, true},
    {0x3009, "AFモード", kShort, FromTable<kAfMode2>, true},
    {0x3011, "シャープネス", kUndefined, ByteDump, true},
    {0x3012, "コントラスト", kUndefined, ByteDump, true},
    {0x3013, "彩度", kUndefined, ByteDump, true},
    {0x301B, "アートモード", 0, nullptr, true},
    {0x301C, "連番", 0, nullptr, true},
    {0x301D, "ブラケットの順番", 0, nullptr, true},
    {0x3020, "手ぶれ補正", kShort, FromTable<kStabilisation>},
    {0x302A, "ライティング", 0, nullptr, true},
    {0x302B, "美肌", 0, nullptr, true},
    {0x3030, "特殊効果のレベル", 0, nullptr, true},
    {0x3031, "特殊効果の設定", 0, nullptr, true},
    {0x3103, "ドライブモード", kShort, FromTable<kDriveMode>},
    {0x310B, "アートモードのパラメーター", 0, nullptr, true},
    {0x4001, "撮影フレームレート", 0, nullptr, true},
    {0x4003, "動画の画質", kShort, FromTable<kVideoQuality>, true},
};

// ExtendNoteTags combines kCasio2 with kCasio2Added at compile time, so Casio2ExtendedNoteTags
// returns a static table and nothing is built at run time.
constexpr auto kCasio2Extended = ExtendNoteTags<kCasio2, kCasio2Added>();

// ---- "QVCI" segment ------------------------------------------------------------------

// Fields at fixed places of the segment, counted from its "QVCI" identifier.
constexpr int64_t kQvciQuality = 0x2C;
// The date field is read only when all 19 characters lie inside the segment.
constexpr int64_t kQvciDate = 0x4D;
constexpr int64_t kQvciDateLength = 19;  // "1998.10.24.12.08.57"
// One fixed-length text field: At is its offset from the identifier, Length the number of bytes
// read, and Label passes through Sj when the item is made.
struct QvciText {
    int64_t At;
    int64_t Length;
    std::string_view Label;
};
// Each field is checked on its own, so a short segment drops only the fields that would run past
// its end.
constexpr QvciText kQvciTexts[] = {
    {0x62, 7, "機種"},
    {0x72, 9, "製造インデックス"},
    {0x7C, 9, "製造コード"},
};

// "YYYY.MM.DD.hh.mm.ss" as "YYYY:MM:DD hh:mm:ss"; anything else as read.
std::string QvciDate(std::string text) {
    // The length check comes first because it keeps indexes 4 to 16 in range.
    if (text.size() != kQvciDateLength) return text;
    // In "YYYY.MM.DD.hh.mm.ss" the separators sit at 4, 7, 10, 13 and 16; a character at these
    // places that is not a dot is left as it is.
    for (size_t i : {4u, 7u, 13u, 16u})
        if (text[i] == '.') text[i] = ':';
    // The separator between date and time becomes a space, giving the "YYYY:MM:DD hh:mm:ss" form.
    if (text[10] == '.') text[10] = ' ';
    return text;
}

}  // namespace

// pos is the file offset of the "QVCI" identifier, and every field offset is added to it; length
// bounds which fields may be read.
void DecodeCasioQvci(Reader& f, int64_t pos, int64_t length, TMakerResult& result) {
    // Cleared before anything is read, so a segment that yields no fields still leaves the decoder
    // fields empty.
    ClearDecoderFields(result);
    // The Casio maker code is shifted into the high half; the low half carries an item number.
    const int32_t key = maker::Casio << 16;
    try {
        // A field is read only when the segment holds it whole.
        auto holds = [length](int64_t at, int64_t n) { return at >= 0 && at + n <= length; };
        if (holds(kQvciQuality, 1)) {
            f.Seek(pos + kQvciQuality);
            // key + 2 gives this item the same number as tag 0x0002 of the first layout, whose
            // label and value table it shares.
            AddItem(result, Sj("撮影画質"), ValueTableText(kQuality, ReadByte(f)), key + 2);
        }
        if (holds(kQvciDate, kQvciDateLength)) {
            // Each field is reached by its own seek because the fields do not follow one another.
            f.Seek(pos + kQvciDate);
            // Unlike the quality item, the date and the text items are added without a key.
            AddItem(result, Sj("撮影日時"), QvciDate(ReadTextNoNul(f, kQvciDateLength)));
        }
        for (const QvciText& t : kQvciTexts) {
            if (!holds(t.At, t.Length)) continue;
            f.Seek(pos + t.At);
            // The text is added as read, with no conversion of its content.
            AddItem(result, Sj(t.Label), ReadTextNoNul(f, t.Length));
        }
    } catch (...) {
        // The items so far stay.
    }
}

// Each accessor returns a span over a static table, so the span stays valid for the whole program.
std::span<const NoteTag> CasioNoteTags() noexcept { return kCasio; }
std::span<const NoteTag> Casio2NoteTags() noexcept { return kCasio2; }
// Returns the combined table built from kCasio2 and kCasio2Added, in place of kCasio2 alone.
std::span<const NoteTag> Casio2ExtendedNoteTags() noexcept { return kCasio2Extended; }

}  // namespace varnel
