// Labels of the Photoshop image resources and the PSD colour modes.
#include <array>
#include <string_view>

#include "core/sorted_table.h"
#include "core/text.h"
#include "core/vocabulary.h"
#include "formats/photoshop.h"

namespace varnel {

namespace {

// One row of a label table: the tables below are looked up by Code, and a found Label is passed
// through Sj before it is returned.
struct LabelRow {
    int32_t Code;
    std::string_view Label;  // UTF-8
};

// The main resource labels, used whatever the vocabulary setting; the array size is written out,
// so adding or removing a row means changing 47 as well.
constexpr std::array<LabelRow, 47> kResources{{
    {1001, "Macintosh print manager print info"},
    {1005, "DisplayInfo"},
    {1007, "Name of the Alpha channels"},
    {1009, "BorderInformation"},
    {1010, "BackgroundColor"},
    {1011, "PrintFlags"},
    {1012, "Grayscale and multichannel halftoning information"},
    {1013, "Color halftoning information"},
    {1014, "Duotone halftoning information"},
    {1015, "Grayscale and multichannel transfer function"},
    {1016, "Color transfer functions"},
    {1017, "Duotone tranfer functions"},
    {1018, "Duotone image information"},
    {1021, "EPS Options"},
    {1022, "QuickMask Information"},
    {1024, "Layer state information"},
    {1025, "Working path"},
    {1026, "Layers group information"},
    {1028, "IPTC-NAA"},
    {1029, "ImageMode(RAW)"},
    {1030, "JPEG quality"},
    {1032, "Grid and Guides information"},
    {1033, "ThumbnailResource"},
    {1034, "CopyrightFlag"},
    {1035, "URL"},
    {1036, "ThumbnailResource"},
    {1037, "GlobalAngle"},
    {1038, "Color samplers resource"},
    {1039, "ICC Profile"},
    {1040, "Watermark"},
    {1041, "ICC Untagged"},
    {1042, "Effects visible"},
    {1043, "Sopt Haldtone"},
    {1044, "Document specific IDs"},
    {1045, "Unicode Alpha Names"},
    {1046, "Indexed Color Table Count"},
    {1047, "Tansparent Index"},
    {1049, "Global Altitude"},
    {1050, "Slices"},
    {1051, "Workflow URL"},
    {1052, "Jump To XPEP"},
    {1053, "Alpha Identifiers"},
    {1054, "URL List"},
    {1057, "Version Info"},
    {1058, "Exif"},
    {2999, "Name of clipping path"},
    {10000, "Print flags"},
}};
// Stops the build unless the codes are strictly ascending, which also rules out a repeated code;
// FindSorted is given these tables in that order.
static_assert(StrictlyAscending(kResources, &LabelRow::Code));

// PSD colour modes by number; 5 and 6 have no row, so they come out through UnknownText.
constexpr std::array<LabelRow, 8> kColourModes{{
    {0, "ビットマップ"},
    {1, "グレースケール"},
    {2, "インデックスカラー"},
    {3, "RGB"},
    {4, "CMYK"},
    {7, "マルチチャンネル"},
    {8, "Duotone"},
    {9, "Lab"},
}};
static_assert(StrictlyAscending(kColourModes, &LabelRow::Code));

// Resources of later Photoshop versions, named with the extended
// information only.
constexpr std::array<LabelRow, 29> kExtendedResources{{
    {1048, "Global Altitude"},
    {1052, "Unicode Alpha Names"},
    {1059, "Exif data 3"},
    {1060, "XMP metadata"},
    {1061, "Caption digest"},
    {1062, "Print scale"},
    {1064, "Pixel Aspect Ratio"},
    {1065, "Layer Comps"},
    {1066, "Alternate Duotone Colors"},
    {1067, "Alternate Spot Colors"},
    {1069, "Layer Selection ID(s)"},
    {1070, "HDR Toning information"},
    {1071, "Print info"},
    {1072, "Layer Group(s) Enabled ID"},
    {1073, "Color samplers resource"},
    {1074, "Measurement Scale"},
    {1075, "Timeline Information"},
    {1076, "Sheet Disclosure"},
    {1077, "DisplayInfo (CS3)"},
    {1078, "Onion Skins"},
    {1080, "Count Information"},
    {1082, "Print Information"},
    {1083, "Print Style"},
    {1084, "Macintosh NSPrintInfo"},
    {1085, "Windows DEVMODE"},
    {1086, "Auto Save File Path"},
    {1087, "Auto Save Format"},
    {1088, "Path Selection State"},
    {8000, "Lightroom workflow"},
}};
// The same order check for the extended table; it may share codes with kResources because the two
// tables are searched separately.
static_assert(StrictlyAscending(kExtendedResources, &LabelRow::Code));

// The shared lookup for all three tables: a found row gives its label through Sj, and a missing
// code gives UnknownText of that code, as mode 5 does in kColourModes.
template <size_t N>
std::string LabelOrUnknown(const std::array<LabelRow, N>& rows, int32_t code) noexcept {
    const LabelRow* row = FindSorted(rows, code, &LabelRow::Code);
    return row != nullptr ? Sj(row->Label) : UnknownText(code);
}

}  // namespace

// The extended table is searched only when extended vocabulary is on and kResources has no row, so
// a code in both tables always takes the main label; 1060, for one, gives "XMP metadata" with
// extended vocabulary and UnknownText(1060) without it.
std::string PhotoshopResourceLabel(int32_t number) noexcept {
    if (ExtendedVocabulary() && FindSorted(kResources, number, &LabelRow::Code) == nullptr)
        return LabelOrUnknown(kExtendedResources, number);
    return LabelOrUnknown(kResources, number);
}
std::string PsdColourModeText(int32_t mode) noexcept { return LabelOrUnknown(kColourModes, mode); }

}  // namespace varnel
