// Samsung cameras and phones (code 45, by Make and the note's first entry,
// the version "0100"): a plain directory at the note's start.  Read only
// with the extended vocabulary.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// Device-type codes for tag 0x0002, looked up through FromTable. The rows are kept in ascending
// order of value, as the assertion below demands. A code with no row here gets none of these
// labels.
constexpr ValueText kDeviceType[] = {
    {0x1000, "コンパクトデジタルカメラ"}, {0x2000, "NXカメラ"},   {0x3000, "HXMビデオカメラ"},
    {0x12000, "携帯電話"},                {0x300000, "SMXビデオカメラ"},
};

// Model IDs that name one model (or one family); IDs that many models share
// are left as numbers.
constexpr ValueText kModelId[] = {
    {0x100101C, "NX10"},
    {0x1001226, "HMX-S10BP / HMX-S15BP"},
    {0x1001233, "HMX-Q10"},
    {0x1001234, "HMX-H300 / HMX-H304"},
    {0x100130C, "NX100"},
    {0x1001327, "NX11"},
    {0x170104B, "ES65, ES67 / VLUU ES65, ES67 / SL50"},
    {0x170104E, "ES70, ES71 / VLUU ES70, ES71 / SL600"},
    {0x1701052, "ES73 / VLUU ES73 / SL605"},
    {0x1701055, "ES25, ES27 / VLUU ES25, ES27 / SL45"},
    {0x1701300, "ES28 / VLUU ES28"},
    {0x1701303, "ES74, ES75, ES78 / VLUU ES75, ES78"},
    {0x2001046, "PL150 / VLUU PL150 / TL210 / PL151"},
    {0x2001048, "PL100 / TL205 / VLUU PL100 / PL101"},
    {0x2001311, "PL120, PL121 / VLUU PL120, PL121"},
    {0x2001315, "PL170, PL171 / VLUU PL170, PL171"},
    {0x200131E, "PL210, PL211 / VLUU PL210, PL211"},
    {0x2701317, "PL20, PL21 / VLUU PL20, PL21"},
    {0x2A0001B, "WP10 / VLUU WP10 / AQ100"},
    {0x400101F, "ST1000 / ST1100 / VLUU ST1000 / CL65"},
    {0x4001022, "ST550 / VLUU ST550 / TL225"},
    {0x400103E, "VLUU ST5500, ST5500, CL80"},
    {0x4001041, "VLUU ST5000, ST5000, TL240"},
    {0x4001043, "ST70 / VLUU ST70 / ST71"},
    {0x400130E, "ST90, ST91 / VLUU ST90, ST91"},
    {0x4001313, "VLUU ST95, ST95"},
    {0x4A00015, "VLUU ST60"},
    {0x4A0135B, "ST30, ST65 / VLUU ST65 / ST67"},
    {0x500103A, "WB650 / VLUU WB650 / WB660"},
    {0x500103C, "WB600 / VLUU WB600 / WB610"},
    {0x500133E, "WB150 / WB150F / WB152 / WB152F / WB151"},
    {0x5A0000F, "WB5000 / HZ25W"},
    {0x5A0001E, "WB5500 / VLUU WB5500 / HZ50W"},
    {0x6001036, "EX1"},
    {0x700131C, "VLUU SH100, SH100"},
    {0x27127002, "SMX-C20N"},
};

// Lens types for tag 0xA003 (SHORT). Value 0 is a built-in or manual lens. Values 16 to 19 have no
// row, so such a value gets whatever FromTable gives for an unlisted value rather than a lens
// name.
constexpr ValueText kLensType[] = {
    {0, "内蔵またはマニュアルレンズ"},
    {1, "Samsung NX 30mm F2 Pancake"},
    {2, "Samsung NX 18-55mm F3.5-5.6 OIS"},
    {3, "Samsung NX 50-200mm F4-5.6 ED OIS"},
    {4, "Samsung NX 20-50mm F3.5-5.6 ED"},
    {5, "Samsung NX 20mm F2.8 Pancake"},
    {6, "Samsung NX 18-200mm F3.5-6.3 ED OIS"},
    {7, "Samsung NX 60mm F2.8 Macro ED OIS SSA"},
    {8, "Samsung NX 16mm F2.4 Pancake"},
    {9, "Samsung NX 85mm F1.4 ED SSA"},
    {10, "Samsung NX 45mm F1.8"},
    {11, "Samsung NX 45mm F1.8 2D/3D"},
    {12, "Samsung NX 12-24mm F4-5.6 ED"},
    {13, "Samsung NX 16-50mm F2-2.8 S ED OIS"},
    {14, "Samsung NX 10mm F3.5 Fisheye"},
    {15, "Samsung NX 16-50mm F3.5-5.6 Power Zoom ED OIS"},
    {20, "Samsung NX 50-150mm F2.8 S ED OIS"},
    {21, "Samsung NX 300mm F2.8 ED OIS"},
};
// If ValuesAscending rejects any of the three value tables, the build stops. A new model ID or
// lens therefore goes in its place by number, not at the end; for example, kModelId's row
// 0x27127002 is the largest value and must stay last.
static_assert(ValuesAscending(kDeviceType) && ValuesAscending(kModelId) && ValuesAscending(kLensType));

// The serial numbers and the lens are key rows.
constexpr NoteTag kSamsung[] = {
    {0x0001, "メーカーノートのバージョン", kUndefined | kAscii, PlainText, true},
    {0x0002, "デバイスの種類", kLong, FromTable<kDeviceType>, true},
    {0x0003, "機種ID", kLong, FromTable<kModelId>, true},
    {0x0043, "カメラの温度", 0, nullptr, true},
    {0xA001, "ファームウェア名", kAscii, PlainText, true},
    {0xA002, "シリアル番号", kAscii, PlainText},
    {0xA003, "レンズの種類", kShort, FromTable<kLensType>},
    {0xA004, "レンズのファームウェア", kAscii, PlainText, true},
    {0xA005, "レンズの内部シリアル番号", kAscii, PlainText},
    {0xA013, "露出補正", 0, nullptr, true},
    {0xA014, "ISO感度", 0, nullptr, true},
    {0xA018, "露出時間", 0, nullptr, true},
    {0xA019, "F値", 0, nullptr, true},
    {0xA01A, "35mm換算焦点距離", 0, nullptr, true},
};
// The tags must be strictly ascending, which also rules out two rows for one tag. Rows whose fifth
// field is true are secondary; the three without it (0xA002, 0xA003, 0xA005) are the key rows.
// Rows with type 0 and no rule carry only a label.
static_assert(StrictlyAscending(kSamsung, &NoteTag::Tag));

}  // namespace

// Matches NoteTableFn, so it can serve as a registry row's Table. The span views the static array,
// which lives for the whole program, and no extended table is defined here.
std::span<const NoteTag> SamsungNoteTags() noexcept { return kSamsung; }

}  // namespace varnel
