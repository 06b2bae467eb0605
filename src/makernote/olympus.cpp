// Olympus and AGFA (code 1), EPSON (2) and SANYO (3) maker notes: one layout
// with three tables, the special-mode decoder and the picture-adjustment
// blocks of the SX552 and SX553 hardware.
#include "makernote/olympus.h"

#include "core/directory_entry.h"
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/extended_table.h"
#include "makernote/maker_tables.h"
#include "makernote/makernote_hooks.h"
#include "makernote/note_rules.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {


// ---- Special mode ------------------------------------------------------------

constexpr ValueText kShootingMode[] = {{0, "通常撮影"}, {2, "連写モード"}, {3, "パノラマモード"}};
constexpr ValueText kPanoramaDirection[] = {{1, "左から右"}, {2, "右から左"}, {3, "下から上"}, {4, "上から下"}};
// The build fails if a row of these tables is moved out of ascending value order.
static_assert(ValuesAscending(kShootingMode) && ValuesAscending(kPanoramaDirection));
// Only in this mode does DecodeSpecialMode add the panorama number and direction items.
constexpr uint32_t kPanorama = 3;

// ---- Picture adjustment --------------------------------------------------------

// Each listed byte gives its step; the text is the step, " (", the byte, ")".
constexpr ValueText kContrast552[] = {{50, "-5"}, {55, "-4"}, {58, "-3"}, {62, "-2"}, {66, "-1"}, {70, "±0"},
                                          {74, "+1"}, {78, "+2"}, {82, "+3"}, {85, "+4"}, {90, "+5"}};
constexpr ValueText kSharpness552[] = {{3, "-5"},  {4, "-4"},  {6, "-3"},  {7, "-2"},  {8, "-1"},
                                           {10, "+1"}, {11, "+2"}, {12, "+3"}, {13, "±0"}, {15, "+5"}};
constexpr ValueText kWhiteBalanceShift[] = {
    {10, "青色+7"}, {11, "青色+6"}, {12, "青色+5"}, {13, "青色+4"}, {14, "青色+3"},
    {16, "青色+2"}, {17, "青色+1"}, {18, "±0"},     {20, "赤色+1"}, {22, "赤色+2"},
    {24, "赤色+3"}, {26, "赤色+4"}, {29, "赤色+5"}, {31, "赤色+6"}, {33, "赤色+7"}};
constexpr ValueText kContrast553[] = {{58, "-5"}, {61, "-4"}, {64, "-3"}, {67, "-2"}, {70, "-1"}, {73, "±0"},
                                          {77, "+1"}, {81, "+2"}, {85, "+3"}, {88, "+4"}, {93, "+5"}};
// Bytes 114 and 115 both mean ±0. The ascending check still passes because the values themselves
// differ.
constexpr ValueText kSaturation553[] = {{91, "-5"},  {95, "-4"},  {100, "-3"}, {104, "-2"},
                                            {109, "-1"}, {114, "±0"}, {115, "±0"}, {118, "+1"},
                                            {123, "+2"}, {127, "+3"}, {132, "+4"}, {136, "+5"}};
constexpr ValueText kSharpness553[] = {{9, "-5"},  {11, "-4"}, {13, "-3"}, {14, "-2"}, {16, "-1"}, {18, "±0"},
                                           {21, "+1"}, {23, "+2"}, {25, "+3"}, {27, "+4"}, {29, "+5"}};
static_assert(ValuesAscending(kContrast552) && ValuesAscending(kSharpness552) &&
              ValuesAscending(kWhiteBalanceShift) && ValuesAscending(kContrast553) &&
              ValuesAscending(kSaturation553) && ValuesAscending(kSharpness553));

// Sets what DecodeAdjustments shows for a byte that its row does not list: UnknownText of the
// byte, or the bare byte in brackets.
enum class Unlisted { Unknown, Bracketed };

// Describes one picture-adjustment byte. Distance is its offset from the block start, Steps the
// table of its known values, and Other how an unlisted byte is shown.
struct AdjustRow {
    int Distance;
    std::string_view Label;
    std::span<const ValueText> Steps;
    Unlisted Other = Unlisted::Unknown;
};

// Items are added in row order, not in order of Distance, so the SX552 list reads contrast,
// sharpness, then white-balance shift. Only its contrast row shows unlisted bytes in brackets.
constexpr AdjustRow kAdjust552[] = {
    {161, "コントラスト", kContrast552, Unlisted::Bracketed},
    {157, "シャープネス", kSharpness552},
    {174, "ホワイトバランス補正", kWhiteBalanceShift},
};
// The SX553 block adds saturation at distance 170, and every unlisted byte here goes through
// UnknownText.
constexpr AdjustRow kAdjust553[] = {
    {161, "コントラスト", kContrast553},
    {170, "彩度", kSaturation553},
    {157, "シャープネス", kSharpness553},
    {174, "ホワイトバランス補正", kWhiteBalanceShift},
};

void DecodeAdjustments(Reader& f, int64_t position, std::span<const AdjustRow> rows, TMakerResult& result) {
    for (const AdjustRow& row : rows) {
        // Each row seeks again from the block start, so rows may be listed in any order of
        // distance.
        f.Seek(position + row.Distance);
        const uint8_t b = ReadByte(f);
        std::string text;
        // For an SX552 contrast byte of 74 this gives "+1 (74)"; 75 is unlisted and gives "(75)".
        if (const ValueText* step = FindValue(row.Steps, b))
            text = Sj(step->Text) + Fmt(" (%u)", b);
        else if (row.Other == Unlisted::Bracketed)
            text = Fmt("(%u)", b);
        else
            text = UnknownText(b);
        AddItem(result, Sj(row.Label), std::move(text), -1);
    }
}

// These adapters match the hook signature. They pass the byte order on, but the SX decoders read
// single bytes and leave it unused.
void ImageAdjust552(Reader& f, bool intel, int64_t position, TMakerResult& result) {
    DecodeImageAdjustSX552(f, intel, position, result);
}
void ImageAdjust553(Reader& f, bool intel, int64_t position, TMakerResult& result) {
    DecodeImageAdjustSX553(f, intel, position, result);
}

// Pairs each hardware name with its adjustment decoder; ImageAdjustHooks hands out this table.
constexpr ImageAdjustHook kImageAdjustHooks[] = {
    {"SX552", ImageAdjust552},
    {"SX553", ImageAdjust553},
};

// ---- Rules shared by the three codes --------------------------------------------

// The special-mode entry: listed through its decoder, not as itself.
void SpecialMode(NoteContext& ctx, NoteEntry& e, std::string&) noexcept {
    // An empty name drops the entry itself, and the items DecodeSpecialMode adds take its place.
    e.Name.clear();
    // DecodeSpecialMode is not noexcept. An exception ends it quietly and keeps whatever items
    // were already added, so the rule still meets the noexcept rule signature.
    try {
        DecodeSpecialMode(ctx.File, ctx.Intel, ctx.Result, static_cast<int32_t>(e.Count), e.Key, e.Position);
    } catch (...) {
    }
}

// Shared by the Olympus and EPSON macro-mode rows.
constexpr ValueText kMacro[] = {{0, "オフ"}, {1, "オン"}, {2, "スーパーマクロモード"}};
static_assert(ValuesAscending(kMacro));

// ---- Olympus, AGFA ---------------------------------------------------------------

// The hardware type; it also names the camera for the later entries.
void HardwareType(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // NulToSpaceText fills `text` first, and that finished text is stored so that Sharpness can
    // compare against it. This works only when this entry is walked before the sharpness entry in
    // the same walk.
    NulToSpaceText(ctx, e, text);
    ctx.NoteModelText = text;
}

constexpr ValueText kFlashMode[] = {{1, "自動"}, {2, "赤目軽減"}, {3, "強制"}, {4, "オフ"}};
constexpr ValueText kFocusMode[] = {{0, "AF"}, {1, "MF"}};
constexpr ValueText kSharpnessD4809[] = {{0, "NORMAL"}, {1, "SOFT"}, {2, "HARD"}};
constexpr ValueText kSharpness[] = {{0, "NORMAL2"}, {1, "HARD2"}, {2, "SOFT2"}};
constexpr ValueText kContrast[] = {{0, "HIGH"}, {1, "NORMAL"}, {2, "LOW"}};
constexpr ValueText kColourTemperature[] = {{2, "3000K"}, {3, "3700K"}, {4, "4000K"}, {5, "4500K"},
                                                {6, "5500K"}, {7, "6500K"}, {8, "7500K"}};
static_assert(ValuesAscending(kFlashMode) && ValuesAscending(kFocusMode) &&
              ValuesAscending(kSharpnessD4809) && ValuesAscending(kSharpness) &&
              ValuesAscending(kContrast) && ValuesAscending(kColourTemperature));

void Sharpness(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const uint32_t v = FirstValue(ctx, e);
    // Only the exact text "D4809 ", trailing blank included, selects the first table. The two
    // tables give the values 1 and 2 opposite meanings.
    text = ctx.NoteModelText == "D4809 " ? ValueTableText(kSharpnessD4809, v) : ValueTableText(kSharpness, v);
}

// Auto, one-touch, or a preset colour temperature given by the second value.
void WhiteBalance(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // At most two SHORTs are read, and a missing one counts as 0. Values (2, 5) give "4500K", (2,
    // 1) has no preset and gives "Unknown (2,1)", and 1 followed by anything gives オート.
    std::vector<uint32_t> values = ReadValues(ctx, e, 2, std::min<uint32_t>(e.Count, 2));
    const uint32_t v = values.empty() ? 0 : values[0];
    const uint32_t w = values.size() >= 2 ? values[1] : 0;
    const ValueText* preset = FindValue(kColourTemperature, w);
    if (v == 1)
        text = Sj("オート");
    else if (v == 3)
        text = Sj("ワンタッチ");
    else if (v == 2 && preset != nullptr)
        text = Sj(preset->Text);
    else
        text = Fmt("Unknown (%u,%u)", v, w);
}

// "EV-0.7"; no compensation, or no denominator, "EV±0".
void FlashCompensation(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    // %2.1f puts a sign only before negative values: -2/3 gives "EV-0.7" but 1/3 gives "EV0.3".
    // Both parts are checked first, so no division by zero happens.
    if (r.D != 0 && r.N != 0)
        text = "EV" + Fmt("%2.1f", static_cast<double>(r.N) / r.D);
    else
        text = Sj("EV±0");
}

// "1/<ratio> 倍"; a zero denominator gives an empty text.
void Compression(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // One RATIONAL is read at the value position whatever the count. For 3/2 the text is "1/"
    // followed by GeneralText of 1.5 and " 倍".
    ctx.File.Seek(e.Position);
    const Rational r = ReadRational(ctx.File, ctx.Intel);
    if (r.Denominator == 0) {
        text.clear();
        return;
    }
    text = "1/" + GeneralText(static_cast<double>(r.Numerator) / r.Denominator) + Sj(" 倍");
}

// The offset an IFD entry points to, counted from where the note's offsets
// count, as "Offset:N" relative to the walk's base.
int64_t IfdPosition(const NoteContext& ctx, const NoteEntry& e) { return ctx.Origin + static_cast<int32_t>(e.Field); }

void IfdOffset(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The field is taken as a signed 32-bit offset from Origin and then made relative to Base:
    // Origin 1200, field 0x200 and Base 1000 give "Offset:712".
    text = OffsetText(WrapOffset(IfdPosition(ctx, e) - ctx.Base));
}

// A directory the note points to, walked after the note: an UNDEFINED block
// holding it (too short to hold one when it fits in the entry), or an IFD
// entry with its offset.  Its value offsets count from where the note's own
// do.
template <int32_t NestedCode>
void NestedDirectoryAt(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // An IFD entry gets its offset text as well. An UNDEFINED value that fits in the entry keeps
    // the generic text and queues nothing. Every other entry queues the directory at Origin plus
    // the field, with Origin as the base for its own offsets.
    if (e.Type == 13)
        IfdOffset(ctx, e, text);
    else if (ValueInEntry(e.Type, e.Count))
        return;
    AddNested(ctx.Result, NestedCode, ctx.Origin, IfdPosition(ctx, e));
}

// Rows with only a label leave the entry to the walk's default handling. Rows with an empty label
// carry entries that have no label. A row's rule is applied only to entry types in its mask.
constexpr NoteTag kOlympus[] = {
    {0x0100, "サムネイル情報", kUndefined, NotePreview},
    {0x0200, "撮影モード", kLong, SpecialMode},
    {0x0201, "画質モード"},
    {0x0202, "マクロモード", kShort, FromTable<kMacro>},
    {0x0204, "デジタルズーム", kRational, DigitalZoomRatio},
    {0x0207, "ハードウェアタイプ", kAscii, HardwareType},
    {0x0208, "PictInfo"},
    {0x0209, "CameraID", kUndefined, PlainText},
    {0x020B, "画像幅"},
    {0x020C, "画像高さ"},
    {0x0302, "ワンタッチWB", kShort, FromTable<kOffOn>},
    {0x0F00, {}, kLong, FirstHexLong},
    {0x1004, "フラッシュモード", kShort, FromTable<kFlashMode>},
    {0x1006, "ブラケットEV補正値"},
    {0x100B, "フォーカスモード", kShort, FromTable<kFocusMode>},
    {0x100D, "ズーム位置"},
    {0x100F, "シャープネス", kShort, Sharpness},
    {0x1015, "ホワイトバランス", kShort, WhiteBalance},
    {0x1017, "赤WB補正値"},
    {0x1018, "青WB補正値"},
    {0x101A, "シリアル番号", kAscii, TextNoBlank},
    {0x1023, "フラッシュ発光量補正", kSRational, FlashCompensation},
    {0x1029, "コントラスト", kShort, FromTable<kContrast>},
    {0x102E, "画像幅"},
    {0x102F, "画像高さ"},
    {0x1034, "圧縮率", kRational, Compression},
    {0x2010, {}, kUndefined | kIfd, NestedDirectoryAt<maker::OlympusEquipment>},
    {0x2020, {}, kUndefined | kIfd, NestedDirectoryAt<maker::OlympusCameraSettings>},
    {0x2030, {}, kIfd, IfdOffset},
    {0x2031, {}, kIfd, IfdOffset},
    {0x2040, {}, kIfd, IfdOffset},
    {0x2050, {}, kIfd, IfdOffset},
};
// The build fails on a duplicate tag or on a row out of ascending tag order.
static_assert(StrictlyAscending(kOlympus, &NoteTag::Tag));

// The extended vocabulary: the newer tags and the sub-directories by name.
constexpr ValueText kBlackAndWhite[] = {{0, "オフ"}, {1, "オン"}, WithoutItem(6)};
static_assert(ValuesAscending(kBlackAndWhite));

// Every row here is secondary, so even labelled entries are listed among the secondary items.
// Label-only rows have neither types nor a rule.
constexpr NoteTag kOlympusAdded[] = {
    {0x0203, "白黒モード", kShort, FromTable<kBlackAndWhite>, true},
    {0x0205, "撮像面の対角長", 0, nullptr, true},
    {0x0206, "レンズ歪曲のパラメーター", 0, nullptr, true},
    {0x0F00, "内部データ", kLong, FirstHexLong, true},
    {0x1011, "色変換行列", 0, nullptr, true},
    {0x1012, "黒レベル", 0, nullptr, true},
    {0x102A, "シャープネス係数", 0, nullptr, true},
    {0x102B, "色の制御", 0, nullptr, true},
    {0x102C, "有効ビット", 0, nullptr, true},
    {0x102D, "コアリングフィルター", 0, nullptr, true},
    {0x2010, "装備情報", kUndefined | kIfd, NestedDirectoryAt<maker::OlympusEquipment>, true},
    {0x2020, "カメラ設定", kUndefined | kIfd, NestedDirectoryAt<maker::OlympusCameraSettings>, true},
    {0x2030, "RAW現像情報", kIfd, IfdOffset, true},
    {0x2031, "RAW現像情報2", kIfd, IfdOffset, true},
    {0x2040, "画像処理情報", kIfd, IfdOffset, true},
    {0x2050, "フォーカス情報", kIfd, IfdOffset, true},
};

// Combines the classic table with the added rows at compile time; OlympusExtendedNoteTags returns
// the result.
constexpr auto kOlympusExtended = ExtendNoteTags<kOlympus, kOlympusAdded>();

// ---- EPSON -----------------------------------------------------------------------

constexpr ValueText kEpsonQuality[] = {{1, "標準"}, {2, "精細"}, {3, "高精細"}, {16, "RAW"}, {34, "ハイパー"}};
static_assert(ValuesAscending(kEpsonQuality));

// Here 0x0207 has a label only, so no rule in this table sets NoteModelText.
constexpr NoteTag kEpson[] = {
    {0x0200, "撮影モード", kLong, SpecialMode},
    {0x0201, "画質モード", kShort, FromTable<kEpsonQuality>},
    {0x0202, "マクロモード", kShort, FromTable<kMacro>},
    {0x0204, "デジタルズーム", kRational, DigitalZoomRatio},
    {0x0207, "ハードウェアタイプ"},
    {0x0209, "CameraID", kUndefined, PlainText},
    {0x020B, "画像幅"},
    {0x020C, "画像高さ"},
    {0x020D, "ハードウェアタイプ"},
    {0x0280, "サムネイル情報", kByte, BytePreview},
    {0x0301, "サムネイル情報"},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
    {0x0F00, {}, kLong, FirstHexLong},
};
static_assert(StrictlyAscending(kEpson, &NoteTag::Tag));

// ---- SANYO -----------------------------------------------------------------------

constexpr ValueText kSanyoQuality[] = {{0, "ノーマル"}, {1, "ファイン"}, {2, "スーパーファイン"}};
constexpr ValueText kSanyoShooting[] = {{0, "通常"}, {1, "マクロ"}, {2, "遠景"}, {3, "マニュアル"}};
constexpr ValueText kSanyoSequence[] = {{0, "オフ"}, {1, "高速連写"}, {2, "ベストセレクト"}, {3, "オートブラケット"}};
constexpr ValueText kSanyoSelfTimer[] = {{0, "オフ"}, {1, "オン"}, {2, "オン"}};
constexpr ValueText kSanyoFocus[] = {{0, "ノーマル"}, {3, "スーパーマクロ"}};
constexpr ValueText kSanyoFlash[] = {{0, "オート"}, {1, "強制発行"}, {2, "オフ"}, {3, "赤目軽減"}};
static_assert(ValuesAscending(kSanyoQuality) && ValuesAscending(kSanyoShooting) &&
              ValuesAscending(kSanyoSequence) && ValuesAscending(kSanyoSelfTimer) &&
              ValuesAscending(kSanyoFocus) && ValuesAscending(kSanyoFlash));

// The quality is the high byte; a value outside the table shows whole.
void SanyoQuality(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Only the high byte selects the quality: 0x0102 gives ファイン, while 0x0502 has no row and
    // UnknownText shows the whole 0x0502.
    const uint32_t v = FirstValue(ctx, e);
    const ValueText* row = FindValue(kSanyoQuality, (v >> 8) & 0xFFu);
    text = row != nullptr ? Sj(row->Text) : UnknownText(v);
}

// "1.50 倍"; without a zoom (either part 0) "オフ".
void SanyoZoom(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    // 3/2 gives "1.50 倍"; a zero in either part means no zoom.
    if (r.N != 0 && r.D != 0)
        text = FixedText(static_cast<double>(r.N) / r.D, 2) + Sj(" 倍");
    else
        text = Sj("オフ");
}

constexpr NoteTag kSanyo[] = {
    {0x0100, "サムネイル画像", kUndefined, NotePreview},
    {0x0201, "画質モード", kShort, SanyoQuality},
    {0x0202, "撮影モード", kShort, FromTable<kSanyoShooting>},
    {0x0204, "デジタルズーム", kRational, SanyoZoom},
    {0x020E, "連写モード", kShort, FromTable<kSanyoSequence>},
    {0x020F, "ワイドレンジショット", kShort, FromTable<kOffOn>},
    {0x0210, "リアルカラーイコライザー", kShort, FromTable<kOffOn>},
    {0x0213, "クイックショット", kShort, FromTable<kOffOn>},
    {0x0214, "セルフタイマー", kShort, FromTable<kSanyoSelfTimer>},
    {0x0216, "ボイスメモ", kShort, FromTable<kOffOn>},
    {0x0218, "フリッカー軽減", kShort, FromTable<kOffOn>},
    {0x021A, "フォーカスモード", kShort, FromTable<kSanyoFocus>},
    {0x0225, "フラッシュモード", kShort, FromTable<kSanyoFlash>},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAtOffset},
};
static_assert(StrictlyAscending(kSanyo, &NoteTag::Tag));

// The extended vocabulary: the SANYO tags the classic table leaves out.
constexpr ValueText kSanyoShutterRelease[] = {{0, "押している間記録"}, {1, "押して開始、押して停止"}};
constexpr ValueText kSanyoNoYes[] = {{0, "いいえ"}, {1, "はい"}};
constexpr ValueText kSanyoScene[] = {
    {0, "オフ"}, {1, "スポーツ"}, {2, "テレビ"}, {3, "夜景"}, {4, "ユーザー1"}, {5, "ユーザー2"}, {6, "ランプ"},
};
constexpr ValueText kSanyoInterval[] = {{0, "5コマ/秒"}, {1, "10コマ/秒"}, {2, "15コマ/秒"}, {3, "20コマ/秒"}};
static_assert(ValuesAscending(kSanyoShutterRelease) && ValuesAscending(kSanyoNoYes) && ValuesAscending(kSanyoScene) &&
              ValuesAscending(kSanyoInterval));

// All rows are secondary, as in the Olympus additions, and most of them are label only.
constexpr NoteTag kSanyoAdded[] = {
    {0x00FF, "メーカーノートの位置", 0, nullptr, true},
    {0x0200, "撮影モード (特殊)", 0, nullptr, true},
    {0x0217, "動画のシャッター操作", kShort, FromTable<kSanyoShutterRelease>, true},
    {0x0219, "光学ズーム", kShort, FromTable<kOffOn>, true},
    {0x021B, "デジタルズームの使用", kShort, FromTable<kOffOn>, true},
    {0x021D, "特殊光源", kShort, FromTable<kOffOn>, true},
    {0x021E, "再保存", kShort, FromTable<kSanyoNoYes>, true},
    {0x021F, "シーンセレクト", kShort, FromTable<kSanyoScene>, true},
    {0x0223, "マニュアルフォーカス距離", 0, nullptr, true},
    {0x0224, "連写の間隔", kShort, FromTable<kSanyoInterval>, true},
    {0x0F00, "内部データ", 0, nullptr, true},
};

// Backs SanyoExtendedNoteTags.
constexpr auto kSanyoExtended = ExtendNoteTags<kSanyo, kSanyoAdded>();

}  // namespace

void DecodeSpecialMode(Reader& f, bool intel, TMakerResult& result, int32_t count, int32_t /*key*/,
                       int64_t position) {
    f.Seek(position);
    uint32_t mode = 0;
    // Reads count + 1 LONGs, capped at three, because only the first three can produce items.
    const int64_t values = std::min<int64_t>(int64_t{count} + 1, 3);
    for (int64_t i = 0; i < values; ++i) {
        // Nothing here catches a failing read; SpecialMode does.
        const uint32_t v = ReadLong(f, intel);
        // Values 3, 2 and 1 give パノラマモード, パノラマ番号 2 and パノラマ方向 左から右. For any other mode the later
        // values are read but add nothing.
        if (i == 0) {
            mode = v;
            AddItem(result, Sj("撮影モード"), ValueTableText(kShootingMode, v), 0);
        } else if (mode == kPanorama && i == 1) {
            AddItem(result, Sj("パノラマ番号"), std::to_string(v), 1);
        } else if (mode == kPanorama && i == 2) {
            AddItem(result, Sj("パノラマ方向"), ValueTableText(kPanoramaDirection, v), 2);
        }
    }
}

// Both ignore the byte order because the block is read byte by byte.
void DecodeImageAdjustSX552(Reader& f, bool, int64_t position, TMakerResult& result) {
    DecodeAdjustments(f, position, kAdjust552, result);
}

void DecodeImageAdjustSX553(Reader& f, bool, int64_t position, TMakerResult& result) {
    DecodeAdjustments(f, position, kAdjust553, result);
}

// Each accessor returns a span over a constexpr array with static storage duration, so the span
// stays valid for the whole run.
std::span<const NoteTag> OlympusNoteTags() noexcept { return kOlympus; }
std::span<const NoteTag> OlympusExtendedNoteTags() noexcept { return kOlympusExtended; }
std::span<const NoteTag> EpsonNoteTags() noexcept { return kEpson; }
std::span<const NoteTag> SanyoNoteTags() noexcept { return kSanyo; }
std::span<const NoteTag> SanyoExtendedNoteTags() noexcept { return kSanyoExtended; }

std::span<const ImageAdjustHook> ImageAdjustHooks() noexcept { return kImageAdjustHooks; }

}  // namespace varnel
