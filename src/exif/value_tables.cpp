// Value tables of the coded SHORT tags.
#include <array>
#include <span>

#include "core/sorted_table.h"
#include "core/value_table.h"
#include "exif/tags.h"

namespace varnel {

namespace {

// Values are looked up by exact match, and the static_assert below requires each table's values to
// strictly ascend, so a new row must go in numeric order: 32766 after 10, for instance.
constexpr auto kCompression = std::to_array<ValueText>({
    {1, "非圧縮"},
    {2, "CCITT 1D"},
    {3, "Group 3 Fax"},
    {4, "Group 4 Fax"},
    {5, "LZW"},
    {6, "OLDJPEG"},
    {7, "JPEG"},
    {8, "ADOBE-ZIP"},
    {9, "JBIG, per T.85"},
    {10, "JBIG, per T.43"},
    {32766, "NeXT 2-bit"},
    {32771, "CCITTRLE_W"},
    {32773, "PackBits"},
    {32809, "ThunderScan 4-bit"},
    {32946, "ZIP"},
    {32947, "Kodak DCS"},
    {34661, "ISO JBIG"},
    {34676, "SGI 32-bit Log Luminance"},
    {34677, "SGI 24-bit Log Luminance"},
});

constexpr auto kPhotometric = std::to_array<ValueText>({
    {0, "白黒(WhiteIsZero)"},
    {1, "白黒(BlackIsZero)"},
    {2, "RGB"},
    {3, "RGBPALETTE"},
    {4, "TRANSPMASK"},
    {5, "CMYK"},
    {6, "YCbCr"},
    {8, "CIELAB"},
    {9, "ICCLAB"},
    {10, "ITULAB"},
    {32803, "CFA"},
    {32844, "CIE L"},
    {32845, "CIE Luv"},
});

// 5, 6 and 7 repeat the texts of 1 and 3 on purpose.
constexpr auto kOrientation = std::to_array<ValueText>({
    {1, "左上"},
    {2, "右上"},
    {3, "右下"},
    {4, "左下"},
    {5, "左上"},
    {6, "右下"},
    {7, "右下"},
    {8, "左下(縦位置)"},
    {9, "未定義"},
});

// Reached from two tags, 0x011C in kValueTables and no other, so its rows serve only that tag.
constexpr auto kPlanar = std::to_array<ValueText>({
    {1, "点順次フォーマット"},
    {2, "面順次フォーマット"},
});

// Shared by tags 0x0128 and 0xA210, so a change to these rows changes the texts of both.
constexpr auto kResolutionUnit = std::to_array<ValueText>({
    {1, "単位定義なし"},
    {2, "インチ"},
    {3, "センチメートル"},
    {4, "ミリメートル"},
    {5, "マイクロメートル"},
});

constexpr auto kYCbCrPositioning = std::to_array<ValueText>({
    {1, "中心"},
    {2, "一致"},
});

constexpr auto kExposureProgram = std::to_array<ValueText>({
    {1, "マニュアル設定"},
    {2, "プログラムAE"},
    {3, "絞り優先AE"},
    {4, "シャッター速度優先AE"},
    {5, "Creative プログラム"},
    {6, "Action プログラム"},
    {7, "ポートレートモード"},
    {8, "風景モード"},
});

constexpr auto kMeteringMode = std::to_array<ValueText>({
    {1, "平均測光"},
    {2, "中央重点測光"},
    {3, "スポット測光"},
    {4, "マルチスポット測光"},
    {5, "分割測光"},
    {6, "部分測光"},
});

constexpr auto kLightSource = std::to_array<ValueText>({
    {0, "不明"},
    {1, "昼光"},
    {2, "蛍光灯"},
    {3, "白熱電球"},
    {4, "フラッシュ"},
    {9, "晴天"},
    {10, "曇天"},
    {11, "日陰"},
    {12, "昼光色蛍光灯"},
    {13, "昼白色蛍光灯"},
    {14, "冷白色蛍光灯"},
    {15, "白色蛍光灯"},
    {17, "標準光源 A"},
    {18, "標準光源 B"},
    {19, "標準光源 C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO studio tungsten"},
    {255, "その他"},
});

// Looked up by the whole value, not bit by bit.
constexpr auto kFlash = std::to_array<ValueText>({
    {0, "オフ"},
    {1, "発光"},
    {4, "オフ・リターン不検出"},
    {5, "発光・リターン不検出"},
    {7, "発光・リターン検出"},
    {9, "発光"},
    {13, "強制発光・リターン不検出"},
    {15, "強制発光・リターン検出"},
    {16, "発光禁止"},
    {24, "オフ(自動)"},
    {25, "発光(自動)"},
    {29, "発光(自動)・リターン不検出"},
    {31, "発光(自動)・リターン検出"},
    {32, "オフ"},
    {65, "発光(赤目軽減)"},
    {69, "発光(赤目軽減)・リターン不検出"},
    {71, "発光(赤目軽減)・リターン検出"},
    {73, "強制発光(赤目軽減)"},
    {77, "強制発光(赤目軽減)・リターン不検出"},
    {79, "強制発光(赤目軽減)・リターン検出"},
    {88, "オフ(自動・赤目軽減)"},
    {89, "発光(自動・赤目軽減)"},
    {93, "発光(自動・赤目軽減)・リターン不検出"},
    {95, "発光(自動・赤目軽減)・リターン検出"},
});

// Shared by tags 0x9217 and 0xA217; editing one text edits both.
constexpr auto kSensingMethod = std::to_array<ValueText>({
    {1, "モノクロームエリアセンサー"},
    {2, "１チップカラーエリアセンサー"},
    {3, "２チップカラーエリアセンサー"},
    {4, "３チップカラーエリアセンサー"},
    {5, "カラーシーケンシャルエリアセンサー"},
    {6, "モノクロームリニアセンサー"},
    {7, "トリリニアセンサー"},
    {8, "カラーシーケンシャルリニアセンサー"},
});

constexpr auto kColorSpace = std::to_array<ValueText>({
    {1, "sRGB"},
    {65535, "sRGB以外"},
});

constexpr auto kCustomRendered = std::to_array<ValueText>({
    {0, "通常処理"},
    {1, "カスタム処理"},
});

constexpr auto kExposureMode = std::to_array<ValueText>({
    {0, "オート"},
    {1, "マニュアル"},
    {2, "オートブラケット"},
});

constexpr auto kWhiteBalance = std::to_array<ValueText>({
    {0, "オート"},
    {1, "マニュアル"},
});

constexpr auto kSceneCaptureType = std::to_array<ValueText>({
    {0, "標準"},
    {1, "風景"},
    {2, "ポートレート"},
    {3, "夜景"},
});

constexpr auto kGainControl = std::to_array<ValueText>({
    {0, "なし"},
    {1, "Low gain up"},
    {2, "High gain up"},
    {3, "Low gain down"},
    {4, "High gain down"},
});

// Contrast and sharpness.
constexpr auto kSoftHard = std::to_array<ValueText>({
    {0, "標準"},
    {1, "Soft"},
    {2, "Hard"},
});

constexpr auto kSaturation = std::to_array<ValueText>({
    {0, "標準"},
    {1, "Low"},
    {2, "High"},
});

constexpr auto kSubjectDistanceRange = std::to_array<ValueText>({
    {0, "不明"},
    {1, "マクロ"},
    {2, "近景"},
    {3, "遠景"},
});

// One tag and the rows it is read with; Values views one of the constexpr arrays above, which live
// for the whole program, so the span never dangles.
struct TagTable {
    uint16_t Tag;
    std::span<const ValueText> Values;
};

// Rows must strictly ascend by tag and each tag may appear once, as the static_assert below
// checks; kResolutionUnit, kSensingMethod and kSoftHard are each listed under two tags. All 23
// tags here are the only ones HasValueTable accepts.
constexpr auto kValueTables = std::to_array<TagTable>({
    {0x0103, kCompression},
    {0x0106, kPhotometric},
    {0x0112, kOrientation},
    {0x011C, kPlanar},
    {0x0128, kResolutionUnit},
    {0x0213, kYCbCrPositioning},
    {0x8822, kExposureProgram},
    {0x9207, kMeteringMode},
    {0x9208, kLightSource},
    {0x9209, kFlash},
    {0x9217, kSensingMethod},
    {0xA001, kColorSpace},
    {0xA210, kResolutionUnit},
    {0xA217, kSensingMethod},
    {0xA401, kCustomRendered},
    {0xA402, kExposureMode},
    {0xA403, kWhiteBalance},
    {0xA406, kSceneCaptureType},
    {0xA407, kGainControl},
    {0xA408, kSoftHard},
    {0xA409, kSaturation},
    {0xA40A, kSoftHard},
    {0xA40C, kSubjectDistanceRange},
});
// A row put out of order, such as 0x9209 before 0x9208, or a duplicate tag stops the build here
// instead of breaking the lookup at run time.
static_assert(StrictlyAscending(kValueTables, &TagTable::Tag), "value tables must be sorted by tag");

// Runs at compile time over every table, so a value table with a misplaced or repeated value also
// fails the build rather than giving a wrong text.
constexpr bool AllValueTablesSorted() {
    for (const TagTable& t : kValueTables)
        if (!ValuesAscending(t.Values)) return false;
    return true;
}
static_assert(AllValueTablesSorted(), "values must be sorted and unique within each table");

// Gives nullptr when the tag has no table; the search relies on the tag order asserted above.
const TagTable* FindTable(uint16_t tag) noexcept {
    return FindSorted(kValueTables, tag, &TagTable::Tag);
}

}  // namespace

bool HasValueTable(uint16_t tag) noexcept { return FindTable(tag) != nullptr; }

std::string TagValueText(uint16_t tag, uint32_t value) {
    const TagTable* table = FindTable(tag);
    // A tag without a table is passed as an empty span rather than null, so ValueTableText always
    // gets a span to search.
    return ValueTableText(table != nullptr ? table->Values : std::span<const ValueText>(), value);
}

}  // namespace varnel
