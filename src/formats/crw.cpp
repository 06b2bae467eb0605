// Canon CRW raw files.  After a short header comes the root heap; a heap
// ends with the offset of its record table, and each record either holds
// data of the kind its tag names or is a heap itself.
#include "formats/crw.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "core/vocabulary.h"

namespace varnel {

namespace {

constexpr std::string_view kSignature = "HEAPCCDR";
constexpr uint32_t kInRecordFlag = 0x4000;
constexpr int64_t kRecordSize = 10;
constexpr int64_t kInRecordDataSize = 8;

// What the tag's high byte says about the data.
enum DataKind : uint32_t {
    kText = 0x08,
    kWords = 0x10,
    kLongs = 0x18,
    kBulk = 0x20,
    kHeap = 0x28,
    kHeap2 = 0x30,
};

enum RecordTag : uint32_t {
    kWhiteBalanceTable = 0x0032,
    kMakeModel = 0x080A,
    kShootingMode = 0x100A,
    kBaseIso = 0x101C,
    kIso = 0x1028,
    kFocalLength = 0x1029,
    kShotInfo = 0x102A,
    kColourBalance = 0x102C,
    kCameraSettings = 0x102D,
    kSensorSize = 0x1031,
    kCaptureTime = 0x180E,
    kImageInfo = 0x1810,
    kMainJpeg = 0x2007,
    kThumbnailJpeg = 0x2008,
};

constexpr int32_t kShotInfoKey = 0x80004;
constexpr int32_t kCameraSettingsKey = 0x80001;

// Heaps nest three levels deep in camera files; deeper nesting is not followed.
constexpr int kMaxDepth = 10;

struct LabelRow {
    uint32_t Tag;
    std::string_view Label;  // UTF-8
};

constexpr std::array<LabelRow, 17> kLabels{{
    {0x080A, "カメラ機種"},
    {0x080B, "ファームウェア"},
    {0x080D, "ROM制御モード"},
    {0x0810, "所有者"},
    {0x0815, "イメージの種類"},
    {0x0816, "画像ファイル名"},
    {0x0817, "サムネイルファイル名"},
    {0x100A, "撮影モード"},
    {0x101C, "標準ISO感度"},
    {0x1028, "ISO感度"},
    {0x1029, "レンズ焦点距離"},
    {0x1031, "CCD画像サイズ"},
    {0x180E, "撮影日時"},
    {0x1810, "画像サイズ"},
    {0x2005, "CCDRAW実画像"},
    {0x2007, "同時記録JPEG画像"},
    {0x2008, "サムネイルJPEG画像"},
}};
static_assert(StrictlyAscending(kLabels, &LabelRow::Tag));

// The records named with the extended vocabulary; their texts stay those of
// their kind.
constexpr LabelRow kExtendedLabels[] = {
    {0x0032, "カラー情報1"},
    {0x0805, "コメント"},
    {0x080C, "コンポーネントのバージョン"},
    {0x1010, "シャッターの切り方"},
    {0x1011, "レリーズのタイミング"},
    {0x1016, "レリーズ設定"},
    {0x102C, "カラー情報2"},
    {0x1030, "ホワイトサンプル"},
    {0x1033, "カスタムファンクション"},
    {0x1038, "AF情報"},
    {0x1093, "ファイル情報"},
    {0x10A9, "カラーバランス"},
    {0x10AE, "色温度"},
    {0x10B4, "カラースペース"},
    {0x10B5, "RAW+JPEG情報"},
    {0x1803, "画像形式"},
    {0x1804, "レコードID"},
    {0x1806, "セルフタイマーの時間"},
    {0x1807, "目標距離の設定"},
    {0x1813, "フラッシュ情報"},
    {0x1814, "測定EV値"},
    {0x1817, "ファイル番号"},
    {0x1818, "露出情報"},
    {0x1834, "機種ID"},
    {0x1835, "デコーダーテーブル"},
    {0x183B, "シリアル番号の形式"},
};
static_assert(StrictlyAscending(kExtendedLabels, &LabelRow::Tag));

// One heap on the way from the root to the heap being walked.
struct HeapSpan {
    int64_t Pos;
    int64_t Length;
};

// What one walk shares between its heaps.
struct Walk {
    Reader& File;
    bool Intel;
    int32_t& Width;
    int32_t& Height;
    int32_t& Rotation;
    TMakerResult& Result;
    SettingsArrayDecoder DecodeSettings;
    // Records left to visit.  A file whose heaps do not overlap holds at
    // most one record per 10 bytes; heaps that share their records stop here.
    int64_t RecordsLeft;
    std::vector<HeapSpan> Ancestors;
};

// One record as read from its heap's table.
struct Record {
    uint32_t Tag;
    uint32_t Size;
    int64_t Data;  // absolute position of the data
};

// The quotient a/b in the general form; empty when b is 0.
std::string QuotientText(uint16_t a, uint16_t b) {
    if (b == 0) return {};
    return GeneralText(static_cast<double>(a) / b);
}

// "Red:" and "Blue:" with their quotients; empty when either divisor is 0.
std::string BalanceText(uint16_t redN, uint16_t redD, uint16_t blueN, uint16_t blueD) {
    if (redD == 0 || blueD == 0) return {};
    return "Red:" + QuotientText(redN, redD) + " Blue:" + QuotientText(blueN, blueD) + "  ";
}

std::array<uint16_t, 4> ReadFourWords(Walk& w, int64_t pos) {
    w.File.Seek(pos);
    std::array<uint16_t, 4> v{};
    for (uint16_t& x : v) x = ReadWord(w.File, w.Intel);
    return v;
}

// A value count rounded half to even, cut to the values that lie (at least
// partly) in the file from `pos`.
int64_t HeldCount(const Reader& f, int64_t pos, uint32_t size, int valueSize) {
    const int64_t count = RoundHalfEven(static_cast<double>(size) / valueSize);
    const int64_t held = pos < f.Size() ? (f.Size() - pos + valueSize - 1) / valueSize : 0;
    return std::min(count, held);
}

std::string WordsText(Walk& w, const Record& r) {
    const int64_t n = HeldCount(w.File, r.Data, r.Size, 2);
    w.File.Seek(r.Data);
    std::string text;
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ReadWord(w.File, w.Intel));
    }
    return text;
}

std::string LowWordsText(Walk& w, const Record& r) {
    const int64_t n = HeldCount(w.File, r.Data, r.Size, 4);
    w.File.Seek(r.Data);
    std::string text;
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ReadLong(w.File, w.Intel) & 0xFFFF);
    }
    return text;
}

int32_t ClampedPosition(int64_t pos) {
    return static_cast<int32_t>(std::clamp<int64_t>(pos, 0, std::numeric_limits<int32_t>::max()));
}

void DecodeSettingsArray(Walk& w, const Record& r, int32_t key) {
    if (w.DecodeSettings == nullptr) return;
    w.DecodeSettings(w.File, w.Intel, w.Result, static_cast<int32_t>(r.Size / 2), key, ClampedPosition(r.Data));
}

// The text of a record of 16-bit words; false when the record makes no item.
bool WordRecordText(Walk& w, const Record& r, std::string& text) {
    Reader& f = w.File;
    switch (r.Tag) {
        case kShootingMode: {
            f.Seek(r.Data);
            const uint16_t mode = ReadWord(f, w.Intel);
            text = mode == 0 ? Sj("シングル撮影") : mode == 1 ? Sj("連続撮影") : std::to_string(mode);
            return true;
        }
        case kBaseIso:
        case kIso:
            f.Seek(r.Data);
            text = std::to_string(ReadWord(f, w.Intel));
            return true;
        case kFocalLength: {
            f.Seek(r.Data);
            const uint16_t type = ReadWord(f, w.Intel);
            const uint16_t focal = ReadWord(f, w.Intel);
            text = type != 0 ? std::string("--") : std::to_string(focal) + ".0(mm)";
            return true;
        }
        case kShotInfo:
            DecodeSettingsArray(w, r, kShotInfoKey);
            return false;
        case kCameraSettings:
            DecodeSettingsArray(w, r, kCameraSettingsKey);
            return false;
        case kColourBalance: {
            const auto v = ReadFourWords(w, r.Data + 100);
            text = BalanceText(v[1], v[0], v[2], v[3]);
            return true;
        }
        case kSensorSize: {
            f.Seek(r.Data + 2);
            const uint16_t width = ReadWord(f, w.Intel);
            const uint16_t height = ReadWord(f, w.Intel);
            text = std::to_string(width) + Sj("×") + std::to_string(height);
            return true;
        }
        default:
            text = WordsText(w, r);
            return true;
    }
}

std::string ImageInfoText(Walk& w, const Record& r) {
    Reader& f = w.File;
    f.Seek(r.Data);
    const uint32_t width = ReadLong(f, w.Intel);
    const uint32_t height = ReadLong(f, w.Intel);
    w.Width = static_cast<int32_t>(width);
    w.Height = static_cast<int32_t>(height);
    std::string text = std::to_string(width) + Sj("×") + std::to_string(height);
    if (RoundHalfEven(r.Size / 4.0) > 4) {
        ReadLong(f, w.Intel);  // the pixel aspect ratio
        const uint32_t rotation = ReadLong(f, w.Intel) & 0xFFFF;
        if (rotation != 0) text += " (" + std::to_string(rotation) + Sj("度回転") + ")";
        w.Rotation = static_cast<int32_t>(rotation);
    }
    return text;
}

void WalkHeap(Walk& w, int64_t pos, int64_t length, int depth);

// Lists one record, or walks it when it is a heap.
void DecodeRecord(Walk& w, const Record& r, int depth) {
    const uint32_t kind = r.Tag >> 8;
    std::string label = CrwRecordLabel(r.Tag);
    std::string text;
    int32_t itemTag = kCrwTagBase + static_cast<int32_t>(r.Tag);
    Reader& f = w.File;

    if (r.Tag == kWhiteBalanceTable) {
        const auto v = ReadFourWords(w, r.Data + 72);
        text = BalanceText(v[0], v[1], v[3], v[2]);
    } else if (kind == kHeap || kind == kHeap2) {
        WalkHeap(w, r.Data, r.Size, depth + 1);
        return;
    } else if (kind == kText) {
        f.Seek(r.Data);
        text = ReadCString(f);
        if (r.Tag == kMakeModel) text = ReadCString(f);  // the first is the maker's name
    } else if (kind == kWords) {
        if (!WordRecordText(w, r, text)) return;
    } else if (kind == kBulk) {
        text = std::to_string(r.Size) + "Bytes(offset:" + std::to_string(r.Data) + ")";
        if (r.Tag == kMainJpeg || r.Tag == kThumbnailJpeg) {
            w.Result.PreviewPos = ClampedPosition(r.Data);
            const int64_t held = std::max<int64_t>(f.Size() - r.Data, 0);
            w.Result.PreviewLength = ClampedPosition(std::min<int64_t>(r.Size, held));
        }
    } else if (kind == kLongs) {
        if (r.Tag == kImageInfo) {
            text = ImageInfoText(w, r);
        } else if (r.Tag == kCaptureTime) {
            f.Seek(r.Data);
            text = UnixDateTimeText(ReadLong(f, w.Intel));
            itemTag = kCrwCaptureTimeTag;
        } else {
            text = LowWordsText(w, r);
        }
    } else {
        text = Fmt("%04X", r.Size);
    }
    AddItem(w.Result, std::move(label), std::move(text), itemTag);
}

void WalkHeap(Walk& w, int64_t pos, int64_t length, int depth) {
    if (depth > kMaxDepth) return;
    // A heap inside itself would be walked again and again.
    for (const HeapSpan& a : w.Ancestors)
        if (a.Pos == pos && a.Length == length) return;
    w.Ancestors.push_back({pos, length});

    Reader& f = w.File;
    f.Seek(pos + length - 4);
    const int64_t table = pos + ReadLong(f, w.Intel);
    f.Seek(table);
    const uint16_t count = ReadWord(f, w.Intel);
    int64_t next = f.Position();
    for (uint16_t i = 0; i < count && w.RecordsLeft > 0 && next < f.Size(); ++i) {
        --w.RecordsLeft;
        f.Seek(next);
        Record r{};
        r.Tag = ReadWord(f, w.Intel);
        if (r.Tag >= kInRecordFlag) {
            r.Tag -= kInRecordFlag;
            r.Size = kInRecordDataSize;
            r.Data = f.Position();
        } else {
            r.Size = ReadLong(f, w.Intel);
            r.Data = pos + ReadLong(f, w.Intel);
        }
        next += kRecordSize;
        DecodeRecord(w, r, depth);
    }
    w.Ancestors.pop_back();
}

}  // namespace

std::string CrwRecordLabel(uint32_t tag) {
    if (const LabelRow* row = FindSorted(kLabels, tag, &LabelRow::Tag)) return Sj(row->Label);
    if (ExtendedVocabulary())
        if (const LabelRow* row = FindSorted(std::span<const LabelRow>(kExtendedLabels), tag, &LabelRow::Tag))
            return Sj(row->Label);
    return Fmt("Unknown(%04X)", tag);
}

std::string ReadCString(Reader& f) {
    std::string text;
    while (!f.AtEnd()) {
        const uint8_t c = ReadByte(f);
        if (c == 0) break;
        text += static_cast<char>(c);
    }
    return text;
}

void DecodeCrw(Reader& f, int32_t start, int32_t& width, int32_t& height, int32_t& rotation, TMakerResult& result,
               SettingsArrayDecoder decodeSettings) {
    ClearDecoderFields(result);
    result.PreviewPos = 0;
    result.PreviewLength = 0;

    f.Seek(start);
    const bool intel = ReadBigEndian(f, 2) == 0x4949;
    const uint32_t headerLength = ReadLong(f, intel);
    if (ReadRaw(f, static_cast<int64_t>(kSignature.size())) != kSignature) return;

    Walk w{f, intel, width, height, rotation, result, decodeSettings, f.Size() / kRecordSize + 1, {}};
    WalkHeap(w, headerLength, f.Size() - headerLength, 0);
}

}  // namespace varnel
