// Pentax (code 19) and Kyocera (24) maker notes.
#include <algorithm>

#include "core/directory_entry.h"
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/lens_names.h"
#include "makernote/maker_tables.h"
#include "makernote/pentax_names.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// Pentax shooting mode codes 0 to 4 are contiguous.
constexpr ValueText kShootingMode[] = {
    {0, "標準"}, {1, "夜景"}, {2, "マニュアル"}, {3, "動画"}, {4, "多重露出"},
};
// Quality 3 and 4 name TIFF and the raw CCD format. They are in the same table as the JPEG grades.
constexpr ValueText kQuality[] = {
    {0, "エコノミー"}, {1, "ファイン"}, {2, "S.ファイン"}, {3, "TIFF"}, {4, "CCDRAW"},
};
// Focus mode has no code 1: 0 is distant, 2 is macro and 3 is autofocus.
constexpr ValueText kFocusMode[] = {{0, "遠景"}, {2, "マクロ"}, {3, "オートフォーカス"}};
// Codes 5 and 6 carry the same text. Duplicated text is allowed; only the values must stay
// strictly ascending.
constexpr ValueText kFlashMode[] = {
    {1, "自動発光"}, {2, "強制発光"}, {3, "スローシンクロ"}, {4, "発光禁止"}, {5, "赤目軽減"}, {6, "赤目軽減"},
};
// White balance jumps from 10 to 16 for the grey-point setting.
constexpr ValueText kWhiteBalance[] = {
    {0, "オート"},     {1, "昼光"},       {2, "日陰"},       {3, "白熱灯"},
    {4, "蛍光灯"},     {5, "マニュアル"}, {6, "蛍光灯(D)"},  {7, "蛍光灯(N)"},
    {8, "蛍光灯(W)"},  {9, "ストロボ"},   {10, "曇天"},      {16, "グレー点"},
};
// The digital zoom factor is stored as an index: 1 means 1.12x, up to 8 for 2.00x. It is read from
// a long value (tag 0x000A).
constexpr ValueText kDigitalZoom[] = {
    {0, "オフ"},   {1, "1.12x"}, {2, "1.25x"}, {3, "1.37x"}, {4, "1.50x"},
    {5, "1.62x"},  {6, "1.75x"}, {7, "1.87x"}, {8, "2.00x"},
};
// Sharpness 0 is normal, 1 soft, 2 hard.
constexpr ValueText kSharpness[] = {{0, "標準"}, {1, "Soft"}, {2, "Hard"}};
// Shared by the contrast and saturation rows, which use the same three levels.
constexpr ValueText kLevel[] = {{0, "標準"}, {1, "Low"}, {2, "High"}};
// Colour mode starts at 1: full colour, black and white, sepia.
constexpr ValueText kColorMode[] = {{1, "フルカラー"}, {2, "白黒"}, {3, "セピア"}};
// Every value table of the older Pentax note must be listed here to be kept in order.
static_assert(ValuesAscending(kShootingMode) && ValuesAscending(kQuality) &&
              ValuesAscending(kFocusMode) && ValuesAscending(kFlashMode) &&
              ValuesAscending(kWhiteBalance) && ValuesAscending(kDigitalZoom) &&
              ValuesAscending(kSharpness) && ValuesAscending(kLevel) &&
              ValuesAscending(kColorMode));

// The older Pentax vocabulary. Row 0x0014 has only a tag and a name, so it takes the default type
// and formatter of NoteTag.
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
// Strict order also rules out two rows with the same tag.
static_assert(StrictlyAscending(kPentax, &NoteTag::Tag));

// The Kyocera note shares this file. Its first row is a name-only thumbnail entry.
constexpr NoteTag kKyocera[] = {
    {0x0001, "サムネイル画像"},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAfterEntry},
};
// The Kyocera table is checked for order like the Pentax ones.
static_assert(StrictlyAscending(kKyocera, &NoteTag::Tag));

// The current Pentax note ("AOC\0"), read with the extended vocabulary.

constexpr ValueText kAocQuality[] = {
    {0, "グッド"}, {1, "ベター"}, {2, "ベスト"}, {3, "TIFF"}, {4, "RAW"}, {5, "プレミアム"},
    {7, "RAW (ピクセルシフト)"}, {8, "ダイナミックピクセルシフト"}, {65535, "なし"},
};
// Each release-priority code is its focus-priority code plus 256. For example, 272 = 16 + 256 for
// AF-S, and 288 = 32 + 256 for contrast AF.
constexpr ValueText kAocFocusMode[] = {
    {0, "標準"},
    {1, "マクロ"},
    {2, "無限遠"},
    {3, "マニュアル"},
    {4, "スーパーマクロ"},
    {5, "パンフォーカス"},
    {16, "AF-S (フォーカス優先)"},
    {17, "AF-C (フォーカス優先)"},
    {18, "AF-A (フォーカス優先)"},
    {32, "コントラストAF (フォーカス優先)"},
    {33, "追尾コントラストAF (フォーカス優先)"},
    {272, "AF-S (レリーズ優先)"},
    {273, "AF-C (レリーズ優先)"},
    {274, "AF-A (レリーズ優先)"},
    {288, "コントラストAF (レリーズ優先)"},
};
// Metering codes 0 to 2: multi-segment, centre-weighted average and spot.
constexpr ValueText kAocMetering[] = {{0, "分割測光"}, {1, "中央重点平均測光"}, {2, "スポット測光"}};
// The white balance table ends with 65534 and 65535, the top short values, for unknown and
// user-selected.
constexpr ValueText kAocWhiteBalance[] = {
    {0, "オート"},
    {1, "太陽光"},
    {2, "日陰"},
    {3, "蛍光灯"},
    {4, "白熱灯"},
    {5, "マニュアル"},
    {6, "昼光色蛍光灯"},
    {7, "昼白色蛍光灯"},
    {8, "白色蛍光灯"},
    {9, "フラッシュ"},
    {10, "曇天"},
    {11, "温白色蛍光灯"},
    {14, "マルチオート"},
    {15, "色温度強調"},
    {17, "色温度指定"},
    {65534, "不明"},
    {65535, "ユーザー選択"},
};
// Colour space 0 is sRGB and 1 is Adobe RGB. It is used by tag 0x0037.
constexpr ValueText kAocColourSpace[] = {{0, "sRGB"}, {1, "AdobeRGB"}};
// Custom image tone codes 0 to 11 are contiguous, read by tag 0x004F.
constexpr ValueText kAocImageTone[] = {
    {0, "ナチュラル"},     {1, "鮮やか"},       {2, "ポートレート"}, {3, "風景"},
    {4, "雅(MIYABI)"},     {5, "モノトーン"},   {6, "ほのか"},       {7, "リバーサルフィルム"},
    {8, "銀残し"},         {9, "リバーサル調"}, {10, "クロスプロセス"}, {11, "フラット"},
};
// The filter codes start at 1. The value 65535 means no filter, so a stored zero has no text here.
constexpr ValueText kAocMonochromeFilter[] = {
    {1, "グリーン"}, {2, "イエロー"}, {3, "オレンジ"}, {4, "レッド"},  {5, "マゼンタ"},
    {6, "ブルー"},   {7, "シアン"},   {8, "赤外"},     {65535, "なし"},
};
// Toning is stored offset by 4: code 4 is 0, code 0 is -4 and code 8 is +4. The value 65535 means
// none.
constexpr ValueText kAocMonochromeToning[] = {
    {0, "-4"}, {1, "-3"}, {2, "-2"}, {3, "-1"}, {4, "0"}, {5, "+1"}, {6, "+2"}, {7, "+3"}, {8, "+4"}, {65535, "なし"},
};
// Presets are 2 to 4 and favourites are 33 to 35. The gap between them means lookup must go by
// value.
constexpr ValueText kAocCrossProcess[] = {
    {0, "オフ"},          {1, "ランダム"},      {2, "プリセット1"},   {3, "プリセット2"},
    {4, "プリセット3"},   {33, "お気に入り1"},  {34, "お気に入り2"},  {35, "お気に入り3"},
};
// World time 0 is the home city and 1 the destination.
constexpr ValueText kAocWorldTime[] = {{0, "ホーム"}, {1, "目的地"}};
// Shared by the two daylight-saving rows: 0 no, 1 yes.
constexpr ValueText kNoYes[] = {{0, "いいえ"}, {1, "はい"}};
// Every value table of the current note must be named here so that its order is checked.
static_assert(ValuesAscending(kAocQuality) && ValuesAscending(kAocFocusMode) && ValuesAscending(kAocMetering) &&
              ValuesAscending(kAocWhiteBalance) && ValuesAscending(kAocColourSpace) &&
              ValuesAscending(kAocImageTone) && ValuesAscending(kAocWorldTime) && ValuesAscending(kNoYes) &&
              ValuesAscending(kAocMonochromeFilter) && ValuesAscending(kAocMonochromeToning) &&
              ValuesAscending(kAocCrossProcess));

// Formatter for tag 0x0005. It maps the numeric model ID through PentaxModelNames.
void AocModel(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Only the first value of the entry is looked up. ValueTableText decides the text when the ID
    // is not in the table.
    text = ValueTableText(PentaxModelNames(), FirstValue(ctx, e));
}

// The focal length in hundredths of a millimetre; kept for the lens type.
void AocFocalLength(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // A stored 5000 becomes 50.0 mm. Dividing by a double keeps fractions such as 4.5 mm from 450.
    const double mm = FirstValue(ctx, e) / 100.0;
    // A single shot has one focal length, so the short and long ends are set to the same value.
    // AocLens reads these two fields, so they hold this shot's value only if this row is handled
    // before the lens row.
    ctx.Result.LensShortFocal = mm;
    ctx.Result.LensLongFocal = mm;
    // The text is the number followed by "(mm)", for example "50(mm)" for a stored 5000.
    text = GeneralText(mm) + "(mm)";
}

// Exposure time in units of 10 microseconds: "1/100秒", "2.5秒".
void AocExposureTime(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The stored value counts units of 10 microseconds, so 100000 is one second.
    const uint32_t v = FirstValue(ctx, e);
    // A zero leaves the text unset. Without this check, 1 / seconds below would divide by zero.
    if (v == 0) return;
    // For example, 1000 gives 0.01 s and 250000 gives 2.5 s.
    const double seconds = v / 100000.0;
    // Below a quarter second the time is shown as a reciprocal rounded half-to-even: 1000 gives
    // 1/0.01 = 100, so "1/100". At 25000 (exactly 0.25 s) the decimal form "0.25" is used instead.
    text = (seconds < 0.25 ? "1/" + GeneralText(static_cast<double>(RoundHalfEven(1 / seconds)))
                           : GeneralText(seconds)) + Sj("秒");
}

// F number in tenths: "F13.0".
void AocFNumber(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The "F" prefix is written first and the number appended, so the text is never just a number.
    text = "F";
    // Tenths with one decimal place: a stored 130 gives "F13.0", and 28 gives "F2.8".
    text += FixedText(FirstValue(ctx, e) / 10.0, 1);
}

// Exposure compensation stored as 50 + tenths of a step: "EV+0.7".
void AocExposureCompensation(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Subtracting 50 as an int lets a stored value below 50 go negative: 57 gives 7 and 43 gives
    // -7.
    const int v = static_cast<int>(FirstValue(ctx, e)) - 50;
    // Only a positive step gets an explicit "+". A negative one takes its minus sign from the
    // number text, and zero gives "EV0.0".
    text = v > 0 ? "EV+" : "EV";
    // Seven tenths become "EV+0.7"; a stored 43 gives "EV-0.7".
    text += FixedText(v / 10.0, 1);
}

// Light value in 1024ths.
void AocLightValue(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The low 16 bits are read as signed, so 0xFC00 gives -1024 / 1024 = -1.0 and 2560 gives 2.5.
    text = FixedText(static_cast<int16_t>(FirstValue(ctx, e)) / 1024.0, 1);
}

// A signed byte in degrees Celsius.
void AocTemperature(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // One byte is requested. An empty result leaves the text unset rather than reading past it.
    const std::string b = ValueBytes(ctx, e, 1);
    // The byte is read as signed: 0xF6 gives "-10 ℃" and 0x1E gives "30 ℃". The row accepts TIFF
    // type 6 (signed byte) as well as plain bytes.
    if (!b.empty()) text = std::to_string(static_cast<int8_t>(b[0])) + Sj(" ℃");
}

// The date as stored: the year in two bytes, most significant first whatever
// the note's byte order, then the month and the day: "2008:03:02".
void AocDate(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // The bytes are taken in stored order, so the year is read big-endian even in an Intel-ordered
    // note.
    const std::string b = ValueBytes(ctx, e, 4);
    // A count other than exactly 4, or fewer than 4 bytes read, leaves the text unset.
    if (e.Count != 4 || b.size() < 4) return;
    const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(b[i])); };
    // For bytes 07 D8 03 02, the year is 7 * 256 + 216 = 2008, giving "2008:03:02".
    text = Fmt("%04u:%02u:%02u", byte(0) * 256 + byte(1), byte(2), byte(3));
}

// The time as stored: hours, minutes and seconds, a byte each (some bodies
// add a fourth byte): "12:01:23".
void AocTime(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::string b = ValueBytes(ctx, e, 3);
    // Only counts 3 and 4 are accepted. A fourth byte is ignored in the text.
    if (e.Count < 3 || e.Count > 4 || b.size() < 3) return;
    const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(b[i])); };
    // Bytes 0C 01 17 give "12:01:23". Each field is padded to two digits.
    text = Fmt("%02u:%02u:%02u", byte(0), byte(1), byte(2));
}

// A firmware version: four bytes stored with every bit inverted, the first
// two the version: "1.30.00.18".
void AocFirmware(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::string b = ValueBytes(ctx, e, 4);
    // Exactly four bytes are required, as for the date.
    if (e.Count != 4 || b.size() < 4) return;
    // XOR with 0xFF undoes the bit inversion. For example, 0xE1 becomes 0x1E = 30.
    const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(b[i]) ^ 0xFFu); };
    text = Fmt("%u.%02u.%02u.%02u", byte(0), byte(1), byte(2), byte(3));
}

// Four bytes taken as one number, most significant first; a shorter value
// is padded with zero bytes.
uint32_t BigEndianWord(std::string_view bytes) noexcept {
    // The value starts at zero so that missing bytes shift in as zeros.
    uint32_t v = 0;
    // Missing bytes pad at the low end: "\x01\x02" gives 0x01020000. Bytes beyond the fourth are
    // ignored.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u);
    return v;
}

// The shutter count, stored as a four-byte number (most significant first)
// combined with the note's date and time entries: count = stored ^ date ^
// ~time, each of those read as a four-byte number.  Without both entries the
// count cannot be read, and the row says so.
void AocShutterCount(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Four bytes of the count are requested. Their number is checked only after the scan below.
    const std::string stored = ValueBytes(ctx, e, 4);
    std::string date, time;
    // The note's own directory is reopened from the context's file, byte order, origin and
    // position so that the date and time entries can be read from within this row's formatter.
    const TiffDirectory dir(ctx.File, ctx.Intel, ctx.Origin, ctx.DirPos);
    // The scan is capped at 500 entries, however many the directory reports.
    for (uint32_t i = 0; i < std::min<uint32_t>(dir.WholeEntries(), 500); ++i) {
        const TiffEntry entry = dir.Entry(i);
        // The date counts only with exactly 4 bytes. A later matching entry overwrites an earlier
        // one.
        if (entry.Tag == 0x0006 && entry.Count == 4) {
            date.assign(entry.Field.begin(), entry.Field.end());
        } else if (entry.Tag == 0x0007 && (entry.Count == 3 || entry.Count == 4)) {
            // Only the first Count bytes of the time are kept. With 3 bytes, BigEndianWord pads a
            // zero low byte, which the inversion below turns into 0xFF.
            time.assign(entry.Field.begin(), entry.Field.begin() + entry.Count);
        }
    }
    // All three parts must be present. Otherwise the count cannot be recovered and the text stays
    // unset.
    if (e.Count != 4 || stored.size() < 4 || date.empty() || time.empty()) {
        // The row is renamed so that the output shows the count was present but still encoded.
        e.Name = Sj("シャッター回数 (符号化)");
        return;
    }
    // The count is stored ^ date ^ ~time. For example, time bytes 0C 01 17 give 0x0C011700, which
    // inverts to 0xF3FEE8FF.
    text = std::to_string(BigEndianWord(stored) ^ BigEndianWord(date) ^ ~BigEndianWord(time));
}

// The lens record: its first two bytes are the lens type, chosen among the
// lenses of that type by the focal length of the shot.
void AocLens(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    // Two bytes are enough for the key. Any further bytes of the lens record are not used here.
    const std::string bytes = ValueBytes(ctx, e, 2);
    if (bytes.size() < 2) return;
    // The first byte is the high part: bytes 03 FF give 3 * 256 + 255 = 1023.
    const int key = static_cast<uint8_t>(bytes[0]) * 256 + static_cast<uint8_t>(bytes[1]);
    // The key is looked up in the Pentax lens table. A null result means the type is not listed.
    const ValueText* lens = FindValue(PentaxLensNames(), key);
    if (lens == nullptr) {
        // An unlisted type shows both bytes, for example "Unknown (3 255)" for key 1023.
        text = Fmt("Unknown (%d %d)", key >> 8, key & 0xFF);
        return;
    }
    // The focal lengths set by AocFocalLength pick among the lenses sharing this type.
    text = Sj(ChooseLens(lens->Text, ctx.Result.LensShortFocal, ctx.Result.LensLongFocal));
}

// Key rows: model, quality, focus, white balance, lens, shutter count and
// the drive mode; every other labelled row is secondary.
constexpr NoteTag kPentaxAoc[] = {
    {0x0000, "メーカーノートのバージョン", 0, nullptr, true},
    {0x0001, "機種の種類", 0, nullptr, true},
    {0x0002, "プレビュー画像サイズ", 0, nullptr, true},
    {0x0003, "プレビュー画像の長さ", 0, nullptr, true},
    {0x0004, "プレビュー画像の位置", 0, nullptr, true},
    {0x0005, "機種ID", kLong, AocModel, true},
    {0x0006, "日付", kUndefined, AocDate, true},
    {0x0007, "時刻", kUndefined, AocTime, true},
    {0x0008, "画質モード", kShort, FromTable<kAocQuality>},
    {0x0009, "画像サイズ", 0, nullptr, true},
    {0x000B, "撮影モード", 0, nullptr, true},
    {0x000C, "フラッシュモード", 0, nullptr, true},
    {0x000D, "フォーカスモード", kShort, FromTable<kAocFocusMode>},
    {0x000E, "選択したAFポイント", 0, nullptr, true},
    {0x000F, "合焦したAFポイント", 0, nullptr, true},
    {0x0010, "フォーカス位置", 0, nullptr, true},
    {0x0012, "露出時間", kLong, AocExposureTime, true},
    {0x0013, "F値", kShort, AocFNumber, true},
    {0x0014, "ISO感度", 0, nullptr, true},
    {0x0015, "測光値", 0, nullptr, true},
    {0x0016, "露出補正", kShort, AocExposureCompensation, true},
    {0x0017, "測光方式", kShort, FromTable<kAocMetering>, true},
    {0x0018, "オートブラケット", 0, nullptr, true},
    {0x0019, "ホワイトバランス", kShort, FromTable<kAocWhiteBalance>},
    {0x001A, "ホワイトバランスモード", 0, nullptr, true},
    {0x001B, "青のバランス", 0, nullptr, true},
    {0x001C, "赤のバランス", 0, nullptr, true},
    {0x001D, "焦点距離", kLong, AocFocalLength, true},
    {0x001E, "デジタルズーム", 0, nullptr, true},
    {0x001F, "彩度", 0, nullptr, true},
    {0x0020, "コントラスト", 0, nullptr, true},
    {0x0021, "シャープネス", 0, nullptr, true},
    {0x0022, "ワールドタイム", kShort, FromTable<kAocWorldTime>, true},
    {0x0023, "ホームの都市", 0, nullptr, true},
    {0x0024, "目的地の都市", 0, nullptr, true},
    {0x0025, "ホームの夏時間", kShort, FromTable<kNoYes>, true},
    {0x0026, "目的地の夏時間", kShort, FromTable<kNoYes>, true},
    {0x0027, "DSPファームウェアのバージョン", kUndefined, AocFirmware, true},
    {0x0028, "CPUファームウェアのバージョン", kUndefined, AocFirmware, true},
    {0x0029, "フレーム番号", 0, nullptr, true},
    {0x002D, "実効LV", kShort, AocLightValue, true},
    {0x0032, "画像編集", 0, nullptr, true},
    {0x0033, "撮影モード2", 0, nullptr, true},
    {0x0034, "ドライブモード"},
    {0x0035, "センサーサイズ", 0, nullptr, true},
    {0x0037, "色空間", kShort, FromTable<kAocColourSpace>, true},
    {0x0038, "画像領域の位置", 0, nullptr, true},
    {0x0039, "RAW画像サイズ", 0, nullptr, true},
    {0x003C, "合焦したAFポイント2", 0, nullptr, true},
    {0x003D, "データの倍率", 0, nullptr, true},
    {0x003E, "プレビュー画像の余白", 0, nullptr, true},
    {0x003F, "レンズ", kByte | kUndefined, AocLens},
    {0x0040, "感度調整", 0, nullptr, true},
    {0x0041, "画像編集回数", 0, nullptr, true},
    {0x0047, "カメラの温度", TypeBit(6) | kByte, AocTemperature, true},
    {0x0048, "AEロック", kShort, FromTable<kOffOn>, true},
    {0x0049, "ノイズリダクション", kShort, FromTable<kOffOn>, true},
    {0x004D, "フラッシュ露出補正", 0, nullptr, true},
    {0x004F, "カスタムイメージ", kShort, FromTable<kAocImageTone>},
    {0x0050, "色温度", 0, nullptr, true},
    {0x005C, "手ぶれ補正情報"},
    {0x005D, "シャッター回数", kUndefined, AocShutterCount},
    {0x0060, "顔検出情報", 0, nullptr, true},
    {0x0062, "RAW現像処理の版", 0, nullptr, true},
    {0x0067, "色相", 0, nullptr, true},
    {0x0068, "AWB情報", 0, nullptr, true},
    {0x0069, "ダイナミックレンジ拡大", 0, nullptr, true},
    {0x006B, "時刻情報", 0, nullptr, true},
    {0x006C, "ハイ/ローキー調整", 0, nullptr, true},
    {0x006D, "ハイライトのコントラスト", 0, nullptr, true},
    {0x006E, "シャドウのコントラスト", 0, nullptr, true},
    {0x006F, "ハイライト/シャドウ調整", 0, nullptr, true},
    {0x0073, "モノクロのフィルター効果", kShort, FromTable<kAocMonochromeFilter>, true},
    {0x0074, "モノクロの調色", kShort, FromTable<kAocMonochromeToning>, true},
    {0x007B, "クロスプロセス", kByte, FromTable<kAocCrossProcess>, true},
    {0x0200, "黒レベル", 0, nullptr, true},
    {0x0201, "白レベル", 0, nullptr, true},
    {0x0203, "色変換行列A", 0, nullptr, true},
    {0x0204, "色変換行列B", 0, nullptr, true},
    {0x0205, "カメラ設定", 0, nullptr, true},
    {0x0206, "AE情報", 0, nullptr, true},
    {0x0207, "レンズ情報", 0, nullptr, true},
    {0x0208, "フラッシュ情報", 0, nullptr, true},
    {0x0209, "AE測光分割値", 0, nullptr, true},
    {0x020A, "フラッシュ測光分割値", 0, nullptr, true},
    {0x020B, "スレーブフラッシュ測光分割値", 0, nullptr, true},
    {0x020D, "WBレベル (太陽光)", 0, nullptr, true},
    {0x020E, "WBレベル (日陰)", 0, nullptr, true},
    {0x020F, "WBレベル (曇天)", 0, nullptr, true},
    {0x0210, "WBレベル (白熱灯)", 0, nullptr, true},
    {0x0211, "WBレベル (昼光色蛍光灯)", 0, nullptr, true},
    {0x0212, "WBレベル (昼白色蛍光灯)", 0, nullptr, true},
    {0x0213, "WBレベル (白色蛍光灯)", 0, nullptr, true},
    {0x0214, "WBレベル (フラッシュ)", 0, nullptr, true},
    {0x0215, "カメラ情報", 0, nullptr, true},
    {0x0216, "バッテリー情報", 0, nullptr, true},
    {0x021C, "色変換行列A2", 0, nullptr, true},
    {0x021D, "色変換行列B2", 0, nullptr, true},
    {0x021F, "AF情報", 0, nullptr, true},
    {0x0221, "色温度別WB", 0, nullptr, true},
    {0x0222, "色情報", 0, nullptr, true},
    {0x0224, "EVステップ情報", 0, nullptr, true},
    {0x0226, "撮影情報", 0, nullptr, true},
    {0x0227, "顔の位置", 0, nullptr, true},
    {0x0228, "顔のサイズ", 0, nullptr, true},
    {0x0229, "シリアル番号", kAscii, PlainText},
    {0x022A, "フィルター情報", 0, nullptr, true},
    {0x022B, "水準器情報", 0, nullptr, true},
    {0x022D, "WBレベル", 0, nullptr, true},
    {0x022E, "作成者", kAscii, PlainText, true},
    {0x022F, "著作権", kAscii, PlainText, true},
    {0x0230, "ファームウェアのバージョン", kAscii, PlainText, true},
    {0x03FF, "温度情報", 0, nullptr, true},
    {0x0E00, "PrintIM IFD", kUndefined, PrintIMAfterEntry},
};
// The order check covers the whole current vocabulary, including the rows in the 0x0200 range.
static_assert(StrictlyAscending(kPentaxAoc, &NoteTag::Tag));

}  // namespace

// The older Pentax vocabulary. The span views static storage.
std::span<const NoteTag> PentaxNoteTags() noexcept { return kPentax; }
// The vocabulary for the current note, with its date, time, firmware, lens and shutter-count
// formatters.
std::span<const NoteTag> PentaxAocNoteTags() noexcept { return kPentaxAoc; }
// The two-row Kyocera vocabulary defined in this file.
std::span<const NoteTag> KyoceraNoteTags() noexcept { return kKyocera; }

}  // namespace varnel
