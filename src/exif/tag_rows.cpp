// The rows of the TIFF and Exif tags: for each tag its label, its row kinds
// in the main and the Exif sections and its value rule, in one table.
#include <array>
#include <span>
#include <string_view>

#include "core/numbers.h"
#include "core/rows.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "core/value_table.h"
#include "core/vocabulary.h"
#include "exif/tag_numbers.h"
#include "exif/tags.h"
#include "exif/value_format.h"

namespace varnel {

namespace {

// Texts for the values of tag 0x0103. AllValueTablesSorted rejects a table whose values are not
// strictly ascending. A new code therefore has to be inserted in numeric order, for example
// between 10 and 32766.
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

// Used by the 0x0106 row. Codes 7 and 11 to 32802 have no entry, so they get TagValueText's
// unknown text.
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

// Used by the 0x011C row only.
constexpr auto kPlanar = std::to_array<ValueText>({
    {1, "点順次フォーマット"},
    {2, "面順次フォーマット"},
});

// Shared by the 0x0128 and 0xA210 rows, so changing a text here changes both tags.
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

// Used by 0x8822. Code 0 has no entry.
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

// Used by 0x9208. The gaps (5 to 8, 16, 25 to 254) fall through to the unknown text.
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

// Shared by 0x9217 and 0xA217. Code 0 is not listed for either.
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

// 65535 is the only code here beside 1; every other value is reported as unknown.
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

// Used by the 0xA407 row, which is a key row only in the Exif section.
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

// Only 0xA409 uses this table; contrast and sharpness share kSoftHard.
constexpr auto kSaturation = std::to_array<ValueText>({
    {0, "標準"},
    {1, "Low"},
    {2, "High"},
});

// Used by 0xA40C.
constexpr auto kSubjectDistanceRange = std::to_array<ValueText>({
    {0, "不明"},
    {1, "マクロ"},
    {2, "近景"},
    {3, "遠景"},
});

// One tag.  Kinds default to secondary; a value rule applies to the entry
// types it is written for.
struct TagRow {
    // The key that FindRow searches by. Rows are written positionally in field order, so a row
    // that sets only a later field must fill the earlier ones: 0x9201 writes {} and nullptr before
    // its signed rule.
    uint16_t Tag;
    // Passed through Sj by TagLabel before it is returned.
    std::string_view Label;                // UTF-8
    // Returned by MainRowKind; Exif is returned by ExifRowKind. Both fall back to kSecondary for
    // tags with no row.
    RowKind Main = kSecondary;             // row kind in the main section
    RowKind Exif = kSecondary;             // row kind in the Exif section
    // An empty span means the tag has no table. HasValueTable is then false, and TagValueText has
    // nothing to look up.
    std::span<const ValueText> Values{};   // texts of coded SHORT values
    // Returned by RationalRuleOf(tag, false). For example, 0x9204 sets only the signed rule, so an
    // unsigned RATIONAL value of that tag gets no rule and its list is shown as it stands.
    RationalRule Rational = nullptr;       // the text of a RATIONAL value
    RationalRule SignedRational = nullptr; // the text of an SRATIONAL value
};

// Every tag of the TIFF, Exif, TIFF/EP, GeoTIFF, fax, Kodak, PrintIM and DNG
// families that has a name.  0xC635 is listed under its SHORT name; the other
// name is chosen in TagLabel.
constexpr auto kTagRows = std::to_array<TagRow>({
    {0x00FE, "NewSubFileType"},
    {0x00FF, "SubfileType"},
    {0x0100, "画像の幅"},
    {0x0101, "画像の高さ"},
    {0x0102, "画素のビットの深さ"},
    {0x0103, "圧縮の種類", kSecondary, kSecondary, kCompression},
    {0x0106, "画素構成", kSecondary, kSecondary, kPhotometric},
    {0x0107, "Threshholding"},
    {0x0108, "CellWidth"},
    {0x0109, "CellLength"},
    {0x010A, "FillOrder"},
    {0x010D, "DocumentName"},
    {0x010E, "タイトル", kBasic},
    {0x010F, "メーカー名", kBasic},
    {0x0110, "機種", kBasic},
    {0x0111, "StripOffset"},
    {0x0112, "画像方向", kSecondary, kSecondary, kOrientation},
    {0x0115, "コンポーネント数"},
    {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"},
    {0x0118, "MinSampleValue"},
    {0x0119, "MaxSampleValue"},
    {0x011A, "幅の解像度"},
    {0x011B, "高さの解像度"},
    {0x011C, "画像データの並び", kSecondary, kSecondary, kPlanar},
    {0x011D, "PageName"},
    {0x011E, "XPosition"},
    {0x011F, "YPosition"},
    {0x0120, "FreeOffsets"},
    {0x0121, "FreeByteCounts"},
    {0x0122, "GrayResponseUnit"},
    {0x0123, "GrayResponseCurve"},
    {0x0124, "T4Options"},
    {0x0125, "T6Options"},
    {0x0128, "解像度単位", kSecondary, kSecondary, kResolutionUnit},
    {0x0129, "PageNumber"},
    {0x012D, "再生階調カーブ特性"},
    {0x0131, "ソフトウェア", kBasic},
    {0x0132, "変更日時", kKey},
    {0x013B, "アーティスト"},
    {0x013C, "HostComputer"},
    {0x013D, "Predictor"},
    {0x013E, "ホワイトポイント"},
    {0x013F, "原色の色度座標値"},
    {0x0140, "ColorMap"},
    {0x0142, "TileWidth"},
    {0x0143, "TileLength"},
    {0x0144, "TileOffsets"},
    {0x0145, "TileByteCounts"},
    {0x0146, "BadFaxLines"},
    {0x0147, "CleanFaxData"},
    {0x0148, "ConsecutiveBadFaxLines"},
    {0x014A, "SubIFDs"},
    {0x014C, "InkSet"},
    {0x014D, "InkNames"},
    {0x014E, "NumberOfInks"},
    {0x0150, "DotRange"},
    {0x0152, "ExtraSamples"},
    {0x0154, "SMinSampleValue"},
    {0x0155, "SMaxSampleValue"},
    {0x0156, "TransferRange"},
    {0x015A, "Indexed"},
    {0x015B, "JPEGTables"},
    {0x0190, "GlobalParameterIFD"},
    {0x0191, "ProfileType"},
    {0x0192, "FaxProfile"},
    {0x0193, "CodingMethods"},
    {0x0194, "VersionYear"},
    {0x0195, "ModeNumber"},
    {0x01B1, "Decode"},
    {0x01B2, "DefaultImageColor"},
    {0x0200, "JPEGProc"},
    {0x0201, "JPEGInterchangeFormat"},
    {0x0202, "JPEGInterchangeFormatLength"},
    {0x0203, "JPEGRestartInterval"},
    {0x0205, "JPEGLosslessPredictors"},
    {0x0206, "JPEGPointTransforms"},
    {0x0207, "JPEGQTables"},
    {0x0208, "JPEGDCTables"},
    {0x0209, "JPEGACTables"},
    {0x0211, "色変換マトリクス係数"},
    {0x0212, "YCbCrSubSampling"},
    {0x0213, "YCbCrPositioning", kSecondary, kSecondary, kYCbCrPositioning},
    {0x0214, "ReferenceBlackWhite"},
    {0x022F, "StripRowCounts"},
    {0x02BC, "XML Metadata"},
    {0x80A4, "Annotation Data"},
    {0x828D, "CFARepeatPatternDim"},
    {0x828E, "CFAPattern"},
    {0x828F, "BatteryLevel"},
    {0x8290, "KodakCameraInfoIFD"},
    {0x8298, "著作権", kKey},
    {0x829A, "露出時間", kKey, kKey, {}, ExposureTimeText},
    {0x829D, "レンズF値", kKey, kKey, {}, FNumberText},
    {0x830E, "ModelPixelScale"},
    {0x83BB, "IPTC/NAA"},
    {0x8480, "IntergraphMatrix"},
    {0x8482, "ModelTiepoint"},
    {0x85D8, "ModelTransformation"},
    {0x8649, "AdobeResource"},
    {0x8769, "Exif情報オフセット"},
    {0x8773, "ICCProfile"},
    {0x87AC, "ImageLayer"},
    {0x87AF, "GeoKeyDirectoryTag"},
    {0x87B0, "GeoDoubleParams"},
    {0x87B1, "GeoAsciiParams"},
    {0x8822, "露出制御モード", kKey, kKey, kExposureProgram},
    {0x8824, "スペクトル感度"},
    {0x8825, "GPS情報オフセット"},
    {0x8827, "ISO感度", kKey, kKey},
    {0x8828, "OECF"},
    {0x8829, "Interlace"},
    {0x882A, "TimeZoneOffset"},
    {0x882B, "SelfTimerMode"},
    {0x9000, "Exifバージョン", kBasic, kBasic},
    {0x9003, "オリジナル撮影日時", kKey, kKey},
    {0x9004, "デジタル化日時", kBasic, kBasic},
    {0x9101, "各コンポーネントの意味"},
    {0x9102, "画像圧縮率", kBasic, kBasic, {}, BitsPerPixelText},
    {0x9201, "シャッタースピード", kKey, kKey, {}, nullptr, ShutterSpeedText},
    {0x9202, "レンズ絞り値", kKey, kKey, {}, ApexApertureText},
    {0x9203, "対象物の明るさ", kKey, kKey, {}, BrightnessText, SignedBrightnessText},
    {0x9204, "露光補正量", kKey, kKey, {}, nullptr, ExposureBiasText},
    {0x9205, "開放F値", kKey, kKey, {}, ApexApertureText},
    {0x9206, "被写体距離", kKey, kKey, {}, SubjectDistanceText},
    {0x9207, "自動露出測光モード", kKey, kKey, kMeteringMode},
    {0x9208, "光源", kKey, kKey, kLightSource},
    {0x9209, "フラッシュ", kKey, kKey, kFlash},
    {0x920A, "レンズの焦点距離", kKey, kKey, {}, FocalLengthText},
    {0x920B, "FlashEnergy"},
    {0x920C, "SpatialFrequencyResponse"},
    {0x920D, "Noise"},
    {0x920E, "FocalPlaneXResolution"},
    {0x920F, "FocalPlaneYResolution"},
    {0x9210, "FocalPlaneResolutionUnit"},
    {0x9211, "ImageNumber"},
    {0x9212, "SecurityClassification"},
    {0x9213, "ImageHistory"},
    {0x9214, "SubjectLocation"},
    {0x9215, "ExposureIndex"},
    {0x9216, "TIFF/EP StandardID"},
    {0x9217, "SensingMethod", kSecondary, kSecondary, kSensingMethod},
    {0x927C, "カメラの内部情報"},
    {0x9286, "ユーザーコメント", kSecondary, kKey},
    {0x9290, "SubSecTime"},
    {0x9291, "SubSecTimeOriginal"},
    {0x9292, "SubSecTimeDigitized"},
    {0x9355, "Faveon Data"},
    {0x9C41, "送信先"},
    {0x9C42, "送信先番号"},
    {0x9C43, "送信元"},
    {0xA000, "FlashPixのバージョン"},
    {0xA001, "色空間情報", kSecondary, kSecondary, kColorSpace},
    {0xA002, "画像幅", kKey, kKey},
    {0xA003, "画像高さ", kKey, kKey},
    {0xA004, "サウンドファイル名", kBasic, kBasic},
    {0xA005, "ExifR98拡張情報"},
    {0xA20B, "フラッシュ強度"},
    {0xA20C, "SpatialFrequencyResponse"},
    {0xA20E, "CCD画素密度(X)"},
    {0xA20F, "CCD画素密度(Y)"},
    {0xA210, "画素密度の単位", kSecondary, kSecondary, kResolutionUnit},
    {0xA214, "被写体位置"},
    {0xA215, "露出インデックス"},
    {0xA217, "イメージセンサー方式", kSecondary, kSecondary, kSensingMethod},
    {0xA300, "ファイルソース"},
    {0xA301, "シーンタイプ"},
    {0xA302, "CFAPattern"},
    {0xA401, "カスタム画像処理", kSecondary, kSecondary, kCustomRendered},
    {0xA402, "撮影モード", kSecondary, kKey, kExposureMode},
    {0xA403, "ホワイトバランスモード", kSecondary, kKey, kWhiteBalance},
    {0xA404, "デジタルズーム", kSecondary, kKey},
    {0xA405, "レンズの焦点距離(35mm)", kSecondary, kKey, {}, FocalLengthText},
    {0xA406, "シーン撮影タイプ", kSecondary, kKey, kSceneCaptureType},
    {0xA407, "ゲインコントロール", kSecondary, kKey, kGainControl},
    {0xA408, "コントラスト", kSecondary, kKey, kSoftHard},
    {0xA409, "彩度", kSecondary, kKey, kSaturation},
    {0xA40A, "シャープネス", kSecondary, kKey, kSoftHard},
    {0xA40B, "デバイス設定の説明"},
    {0xA40C, "被写体の距離範囲", kSecondary, kKey, kSubjectDistanceRange},
    {0xA420, "画像識別ID"},
    {0xC350, "FilmProductCode"},
    {0xC351, "ImageSource"},
    {0xC352, "Intended Print Area"},
    {0xC353, "CameraOwnerID"},
    {0xC354, "CameraSerialNum"},
    {0xC355, "GroupCaption"},
    {0xC357, "FilmstripIDNumber"},
    {0xC359, "ScanFrameSequenceNumber"},
    {0xC35A, "FilmCategory"},
    {0xC35B, "FilmGenerationCode"},
    {0xC35D, "FilmSize"},
    {0xC363, "ImageRotationStatus"},
    {0xC365, "Metadata VersionNumber"},
    {0xC366, "Edit Tag Array"},
    {0xC367, "Burst/Time Lapse Sequence"},
    {0xC36E, "KodakSpecialEffects IFD"},
    {0xC36F, "KodakBorders IFD"},
    {0xC4A5, "PrintIM IFD"},
    {0xC612, "DNGVersion"},
    {0xC613, "DNGBackwardVersion"},
    {0xC614, "UniqueCameraModel"},
    {0xC615, "LocalizedCameraModel"},
    {0xC616, "CFAPlaneColor"},
    {0xC617, "CFALayout"},
    {0xC618, "LinearizationTable"},
    {0xC619, "BlackLevelRepeatDim"},
    {0xC61A, "BlackLevel"},
    {0xC61B, "BlackLevelDeltaH"},
    {0xC61C, "BlackLevelDeltaV"},
    {0xC61D, "WhiteLevel"},
    {0xC61E, "DefaultScale"},
    {0xC61F, "DefaultCropOrigin"},
    {0xC620, "DefaultCropSize"},
    {0xC621, "ColorMatrix1"},
    {0xC622, "ColorMatrix2"},
    {0xC623, "CameraCalibration1"},
    {0xC624, "CameraCalibration2"},
    {0xC625, "ReductionMatrix1"},
    {0xC626, "ReductionMatrix2"},
    {0xC627, "AnalogBalance"},
    {0xC628, "AsShotNeutral"},
    {0xC629, "AsShotWhiteXY"},
    {0xC62A, "BaselineExposure"},
    {0xC62B, "BaselineNoise"},
    {0xC62C, "BaselineSharpness"},
    {0xC62D, "BayerGreenSplit"},
    {0xC62E, "LinearResponseLimit"},
    {0xC62F, "CameraSerialNumber"},
    {0xC630, "レンズ情報(DNG)", kKey},
    {0xC631, "ChromaBlurRadius"},
    {0xC632, "AntiAliasStrength"},
    {0xC634, "DNGPrivateData"},
    {0xC635, "MakerNoteSafety"},
    {0xC65A, "CalibrationIlluminant1"},
    {0xC65B, "CalibrationIlluminant2"},
});
// Pins the row count, so adding or dropping a row also needs this number changed. TagLabelCount
// reports the same size.
static_assert(kTagRows.size() == 236);
// The build fails at a row out of order or a repeated tag, for example 0x0112 written before
// 0x0111.
static_assert(StrictlyAscending(kTagRows, &TagRow::Tag), "tag rows must be sorted and unique");

// Walks every row, so a table shared by several rows is checked once per row. A value table is
// checked only through a row that points at it.
constexpr bool AllValueTablesSorted() {
    for (const TagRow& row : kTagRows)
        if (!ValuesAscending(row.Values)) return false;
    return true;
}
static_assert(AllValueTablesSorted(), "values must be sorted and unique within each table");

// Every tag that code names has its row.
constexpr bool AllNamedTagsHaveRows() {
    // Only the constants listed here are checked. A tag:: constant left out of this list can lack
    // a row without failing the build.
    constexpr uint16_t kNamed[] = {
        tag::ImageWidth, tag::ImageLength, tag::Compression, tag::Photometric, tag::Make, tag::Model,
        tag::StripOffsets, tag::StripByteCounts, tag::SubIFDs, tag::GlobalParameterIFD, tag::JpegOffset,
        tag::JpegLength, tag::YCbCrSubSampling, tag::XmlMetadata, tag::KodakCameraInfo, tag::IptcNaa,
        tag::PhotoshopResources, tag::ExifPointer, tag::GpsPointer, tag::ExifVersion,
        tag::ComponentsConfiguration, tag::TiffEpStandardId, tag::MakerNote, tag::UserComment,
        tag::FoveonData, tag::FlashpixVersion, tag::InteropPointer, tag::FileSource, tag::SceneType,
        tag::FocalLengthIn35mmFilm, tag::CameraOwnerId, tag::KodakMetadataVersion, tag::KodakSpecialEffects,
        tag::KodakBorders, tag::PrintIm, tag::DngVersion, tag::DngBackwardVersion, tag::CfaPlaneColor,
        tag::DngLensInfo
    };
    // Evaluated at compile time. The first constant with no row makes the function false, and the
    // static_assert below then fails.
    for (uint16_t tag : kNamed)
        if (FindSorted(kTagRows, tag, &TagRow::Tag) == nullptr) return false;
    return true;
}
static_assert(AllNamedTagsHaveRows(), "a named tag lacks its row");

// The one tag whose label depends on the entry type. A SHORT entry takes its row label; any other
// type is named BestQualityScale.
constexpr uint16_t kSafetyOrScale = 0xC635;

// Returns nullptr for a tag with no row. Each lookup below goes through it and treats nullptr as
// "no row".
const TagRow* FindRow(uint16_t tag) noexcept { return FindSorted(kTagRows, tag, &TagRow::Tag); }

// Tags of later Exif and DNG versions, named with the extended information
// only (the classic rows show them as "Unknown").  Their row kinds stay those
// of an unnamed tag.
struct ExtendedLabel {
    uint16_t Tag;
    // UTF-8 like TagRow::Label, and likewise passed through Sj.
    const char* Label;
};
// Consulted only after kTagRows has no row for the tag. A tag that also had a main row would never
// reach this table.
constexpr ExtendedLabel kExtendedLabels[] = {
    {0x8830, "感度種別"},
    {0x8831, "標準出力感度"},
    {0x8832, "推奨露光指数"},
    {0x8833, "ISOスピード"},
    {0x8834, "ISOスピードラチチュードyyy"},
    {0x8835, "ISOスピードラチチュードzzz"},
    {0x9010, "変更日時の時差"},
    {0x9011, "撮影日時の時差"},
    {0x9012, "デジタル化日時の時差"},
    {0x9400, "温度"},
    {0x9401, "湿度"},
    {0x9402, "気圧"},
    {0x9403, "水深"},
    {0x9404, "加速度"},
    {0x9405, "カメラの仰角"},
    {0xA430, "カメラ所有者名"},
    {0xA431, "カメラのシリアル番号"},
    {0xA432, "レンズの仕様"},
    {0xA433, "レンズのメーカー名"},
    {0xA434, "レンズのモデル名"},
    {0xA435, "レンズのシリアル番号"},
    {0xA460, "合成画像"},
    {0xA461, "合成に使った画像の数"},
    {0xA462, "合成に使った画像の露出時間"},
    {0xA500, "ガンマ値"},
    {0xC633, "ShadowScale"},
    {0xC65C, "BestQualityScale"},
    {0xC65D, "RawDataUniqueID"},
    {0xC68B, "OriginalRawFileName"},
    {0xC68C, "OriginalRawFileData"},
    {0xC68D, "ActiveArea"},
    {0xC68E, "MaskedAreas"},
    {0xC68F, "AsShotICCProfile"},
    {0xC6F3, "CameraCalibrationSignature"},
    {0xC6F4, "ProfileCalibrationSignature"},
    {0xC6F6, "AsShotProfileName"},
    {0xC6F7, "NoiseReductionApplied"},
    {0xC6F8, "ProfileName"},
    {0xC6FC, "ProfileToneCurve"},
    {0xC6FD, "ProfileEmbedPolicy"},
    {0xC6FE, "ProfileCopyright"},
    {0xC714, "ForwardMatrix1"},
    {0xC715, "ForwardMatrix2"},
    {0xC716, "PreviewApplicationName"},
    {0xC717, "PreviewApplicationVersion"},
    {0xC718, "PreviewSettingsName"},
    {0xC719, "PreviewSettingsDigest"},
    {0xC71A, "PreviewColorSpace"},
    {0xC71B, "PreviewDateTime"},
    {0xC761, "NoiseProfile"},
};
// Required so that FindSorted over this table finds each tag.
static_assert(StrictlyAscending(kExtendedLabels, &ExtendedLabel::Tag), "extended labels must be sorted and unique");

}  // namespace

// Checks in a fixed order: the 0xC635 special case, then the main row, then the extended labels,
// then the unknown text. For example, 0xC635 with type 4 gives "BestQualityScale" and with type 3
// gives "MakerNoteSafety". A tag with no row, say 0x1234 with type 3 and count 2, gives "Unknown
// (1234)3,2".
std::string TagLabel(uint16_t tag, int type, int32_t count) {
    // The special case must come before FindRow, because 0xC635 has a row and that row would
    // otherwise always win.
    if (tag == kSafetyOrScale && type != kTypeShort) return "BestQualityScale";
    if (const TagRow* row = FindRow(tag)) return Sj(row->Label);
    // When ExtendedVocabulary() is false, tags such as 0xA434 fall through to the unknown text.
    if (ExtendedVocabulary()) {
        if (const ExtendedLabel* row = FindSorted(kExtendedLabels, tag, &ExtendedLabel::Tag)) return Sj(row->Label);
    }
    std::string name = "Unknown (";
    AppendHex(name, tag, 4);
    name += ')';
    AppendDecimal(name, type);
    name += ',';
    AppendDecimal(name, count);
    return name;
}

// Counts only the main rows; the extended labels are not included.
size_t TagLabelCount() noexcept { return kTagRows.size(); }

// False both for a tag with no row and for a row with an empty table, for example 0x0100.
bool HasValueTable(uint16_t tag) noexcept {
    const TagRow* row = FindRow(tag);
    return row != nullptr && !row->Values.empty();
}

// A tag with no row passes an empty span, so ValueTableText produces the unknown text. Value 6 of
// 0x0112 yields the same text as value 3.
std::string TagValueText(uint16_t tag, uint32_t value) {
    const TagRow* row = FindRow(tag);
    return ValueTableText(row != nullptr ? row->Values : std::span<const ValueText>(), value);
}

// Returns nullptr either when there is no row or when the row has no rule for that signedness. For
// example, 0x9203 has both rules, while RationalRuleOf(0x9201, false) is nullptr.
RationalRule RationalRuleOf(uint16_t tag, bool isSigned) noexcept {
    const TagRow* row = FindRow(tag);
    if (row == nullptr) return nullptr;
    return isSigned ? row->SignedRational : row->Rational;
}

// Checks the range before the cast, so a value outside 0 to 0xFFFF returns kSecondary. Without the
// check, 0x10112 would wrap to 0x0112 and take that row's kind.
int MainRowKind(int32_t tag) noexcept {
    const TagRow* row = tag >= 0 && tag <= 0xFFFF ? FindRow(static_cast<uint16_t>(tag)) : nullptr;
    return row != nullptr ? row->Main : kSecondary;
}

// Same range check and fallback as MainRowKind, but reads the row's Exif kind.
int ExifRowKind(int32_t tag) noexcept {
    const TagRow* row = tag >= 0 && tag <= 0xFFFF ? FindRow(static_cast<uint16_t>(tag)) : nullptr;
    return row != nullptr ? row->Exif : kSecondary;
}

}  // namespace varnel
