// The vocabulary of XMP: the usual prefix of each common namespace, the
// Japanese labels of the properties people look for, and the Exif and TIFF
// tag each exif:, exifEX: and tiff: property carries.
#include <array>
#include <string_view>

#include "core/sorted_table.h"
#include "formats/xmp.h"

namespace varnel {

namespace {

// Pairs a namespace URI with the prefix XMP writers usually bind to it; XmpUsualPrefix searches
// these rows by Uri and returns Prefix.
struct Namespace {
    std::string_view Uri;
    // Every Prefix points to a string literal, so the pointer XmpUsualPrefix returns stays valid
    // for the whole run and is never freed by the caller.
    const char* Prefix;
};

constexpr auto kNamespaces = std::to_array<Namespace>({
    {"adobe:ns:meta/", "x"},
    {"http://cipa.jp/exif/1.0/", "exifEX"},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/", "Iptc4xmpCore"},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/", "Iptc4xmpExt"},
    {"http://ns.adobe.com/camera-raw-settings/1.0/", "crs"},
    {"http://ns.adobe.com/exif/1.0/", "exif"},
    {"http://ns.adobe.com/exif/1.0/aux/", "aux"},
    {"http://ns.adobe.com/lightroom/1.0/", "lr"},
    {"http://ns.adobe.com/pdf/1.3/", "pdf"},
    {"http://ns.adobe.com/photoshop/1.0/", "photoshop"},
    {"http://ns.adobe.com/tiff/1.0/", "tiff"},
    {"http://ns.adobe.com/xap/1.0/", "xmp"},
    {"http://ns.adobe.com/xap/1.0/bj/", "xmpBJ"},
    {"http://ns.adobe.com/xap/1.0/g/img/", "xmpGImg"},
    {"http://ns.adobe.com/xap/1.0/mm/", "xmpMM"},
    {"http://ns.adobe.com/xap/1.0/rights/", "xmpRights"},
    {"http://ns.adobe.com/xap/1.0/sType/Dimensions#", "stDim"},
    {"http://ns.adobe.com/xap/1.0/sType/Job#", "stJob"},
    {"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#", "stEvt"},
    {"http://ns.adobe.com/xap/1.0/sType/ResourceRef#", "stRef"},
    {"http://ns.adobe.com/xap/1.0/t/pg/", "xmpTPg"},
    {"http://ns.adobe.com/xmp/1.0/DynamicMedia/", "xmpDM"},
    {"http://ns.adobe.com/xmp/note/", "xmpNote"},
    {"http://ns.adobe.com/xmp/sType/Area#", "stArea"},
    {"http://ns.google.com/photos/1.0/panorama/", "GPano"},
    {"http://ns.useplus.org/ldf/xmp/1.0/", "plus"},
    {"http://purl.org/dc/elements/1.1/", "dc"},
    {"http://www.metadataworkinggroup.com/schemas/keywords/", "mwg-kw"},
    {"http://www.metadataworkinggroup.com/schemas/regions/", "mwg-rs"},
    {"http://www.w3.org/1999/02/22-rdf-syntax-ns#", "rdf"},
    {"http://www.w3.org/XML/1998/namespace", "xml"},
});
// The assertion is checked at compile time, so a row added out of order or added twice stops the
// build. FindSorted is given this same table and member.
static_assert(StrictlyAscending(kNamespaces, &Namespace::Uri));

// A label row keyed by the full "prefix:Name" string that Joined builds, so one search covers
// every namespace at once.
struct Label {
    std::string_view Name;  // "prefix:Name"
    // Several rows may share one text. For example, crs:Clarity and crs:Clarity2012 get the same
    // label, and so do x:xaptk and x:xmptk. Only Name has to be unique.
    const char* Text;       // UTF-8
};

// Ordered by byte value, so capitalised prefixes such as "GPano" and "Iptc4xmpCore" come before
// lowercase "aux" and "crs". Keys differ by case, so "dc:Title" is not the same key as "dc:title".
constexpr auto kLabels = std::to_array<Label>({
    {"GPano:CroppedAreaImageHeightPixels", "切り出し高さ"},
    {"GPano:CroppedAreaImageWidthPixels", "切り出し幅"},
    {"GPano:CroppedAreaLeftPixels", "切り出し位置(左)"},
    {"GPano:CroppedAreaTopPixels", "切り出し位置(上)"},
    {"GPano:FullPanoHeightPixels", "パノラマ全体の高さ"},
    {"GPano:FullPanoWidthPixels", "パノラマ全体の幅"},
    {"GPano:InitialHorizontalFOVDegrees", "初期表示の水平画角"},
    {"GPano:InitialViewHeadingDegrees", "初期表示の方位"},
    {"GPano:InitialViewPitchDegrees", "初期表示のピッチ角"},
    {"GPano:PoseHeadingDegrees", "撮影方位"},
    {"GPano:PosePitchDegrees", "撮影ピッチ角"},
    {"GPano:PoseRollDegrees", "撮影ロール角"},
    {"GPano:ProjectionType", "投影方式"},
    {"GPano:SourcePhotosCount", "合成元の写真の数"},
    {"GPano:StitchingSoftware", "合成ソフトウェア"},
    {"GPano:UsePanoramaViewer", "パノラマ表示"},
    {"Iptc4xmpCore:CountryCode", "国コード"},
    {"Iptc4xmpCore:CreatorContactInfo", "作成者の連絡先"},
    {"Iptc4xmpCore:IntellectualGenre", "ジャンル"},
    {"Iptc4xmpCore:Location", "地域"},
    {"Iptc4xmpCore:Scene", "シーン"},
    {"Iptc4xmpCore:SubjectCode", "サブジェクトコード"},
    {"Iptc4xmpExt:DigitalSourceType", "デジタルソースの種類"},
    {"Iptc4xmpExt:Event", "イベント"},
    {"Iptc4xmpExt:LocationCreated", "撮影場所"},
    {"Iptc4xmpExt:LocationShown", "写っている場所"},
    {"Iptc4xmpExt:PersonInImage", "写っている人物"},
    {"aux:ApproximateFocusDistance", "おおよその撮影距離"},
    {"aux:Firmware", "ファームウェア"},
    {"aux:FlashCompensation", "調光補正"},
    {"aux:ImageNumber", "画像番号"},
    {"aux:Lens", "レンズ"},
    {"aux:LensID", "レンズID"},
    {"aux:LensInfo", "レンズ情報"},
    {"aux:LensSerialNumber", "レンズのシリアル番号"},
    {"aux:OwnerName", "所有者名"},
    {"aux:SerialNumber", "シリアル番号"},
    {"crs:AlreadyApplied", "適用済み"},
    {"crs:AutoLateralCA", "色収差の除去"},
    {"crs:Blacks2012", "黒レベル"},
    {"crs:Brightness", "明るさ"},
    {"crs:CameraProfile", "カメラプロファイル"},
    {"crs:Clarity", "明瞭度"},
    {"crs:Clarity2012", "明瞭度"},
    {"crs:ColorNoiseReduction", "カラーノイズ軽減"},
    {"crs:Contrast", "コントラスト"},
    {"crs:Contrast2012", "コントラスト"},
    {"crs:ConvertToGrayscale", "白黒"},
    {"crs:CropAngle", "切り抜きの角度"},
    {"crs:CropBottom", "切り抜き(下)"},
    {"crs:CropLeft", "切り抜き(左)"},
    {"crs:CropRight", "切り抜き(右)"},
    {"crs:CropTop", "切り抜き(上)"},
    {"crs:Dehaze", "かすみの除去"},
    {"crs:Exposure", "露光量"},
    {"crs:Exposure2012", "露光量"},
    {"crs:HasCrop", "切り抜き"},
    {"crs:HasSettings", "現像設定"},
    {"crs:Highlights2012", "ハイライト"},
    {"crs:LensProfileEnable", "レンズプロファイル補正"},
    {"crs:LuminanceSmoothing", "輝度ノイズ軽減"},
    {"crs:ParametricDarks", "トーンカーブ(ダーク)"},
    {"crs:ParametricHighlights", "トーンカーブ(ハイライト)"},
    {"crs:ParametricLights", "トーンカーブ(ライト)"},
    {"crs:ParametricShadows", "トーンカーブ(シャドウ)"},
    {"crs:ProcessVersion", "処理バージョン"},
    {"crs:RawFileName", "RAWファイル名"},
    {"crs:Saturation", "彩度"},
    {"crs:ShadowTint", "シャドウの色かぶり"},
    {"crs:Shadows", "シャドウ"},
    {"crs:Shadows2012", "シャドウ"},
    {"crs:Sharpness", "シャープ"},
    {"crs:Temperature", "色温度"},
    {"crs:Texture", "テクスチャ"},
    {"crs:Tint", "色かぶり補正"},
    {"crs:ToneCurve", "トーンカーブの点"},
    {"crs:ToneCurveName", "トーンカーブ"},
    {"crs:ToneCurveName2012", "トーンカーブ"},
    {"crs:ToneCurvePV2012", "トーンカーブの点"},
    {"crs:Version", "Camera Raw バージョン"},
    {"crs:Vibrance", "自然な彩度"},
    {"crs:VignetteAmount", "周辺光量補正"},
    {"crs:WhiteBalance", "ホワイトバランス"},
    {"crs:Whites2012", "白レベル"},
    {"dc:contributor", "協力者"},
    {"dc:coverage", "範囲"},
    {"dc:creator", "作成者"},
    {"dc:date", "日付"},
    {"dc:description", "説明"},
    {"dc:format", "形式"},
    {"dc:identifier", "識別子"},
    {"dc:language", "言語"},
    {"dc:publisher", "発行者"},
    {"dc:relation", "関連"},
    {"dc:rights", "著作権"},
    {"dc:source", "出典"},
    {"dc:subject", "キーワード"},
    {"dc:title", "タイトル"},
    {"dc:type", "種類"},
    {"lr:hierarchicalSubject", "階層キーワード"},
    {"lr:privateRTKInfo", "非公開のキーワード情報"},
    {"mwg-kw:Keywords", "キーワード階層"},
    {"mwg-rs:Regions", "領域"},
    {"pdf:Keywords", "PDFキーワード"},
    {"pdf:PDFVersion", "PDFバージョン"},
    {"pdf:Producer", "PDF作成ソフトウェア"},
    {"photoshop:AuthorsPosition", "作成者の役職"},
    {"photoshop:CaptionWriter", "説明の記入者"},
    {"photoshop:Category", "カテゴリ"},
    {"photoshop:City", "市区町村"},
    {"photoshop:ColorMode", "カラーモード"},
    {"photoshop:Country", "国"},
    {"photoshop:Credit", "クレジット"},
    {"photoshop:DateCreated", "作成日"},
    {"photoshop:DocumentAncestors", "元の文書"},
    {"photoshop:Headline", "見出し"},
    {"photoshop:History", "履歴"},
    {"photoshop:ICCProfile", "ICCプロファイル"},
    {"photoshop:Instructions", "指示"},
    {"photoshop:Source", "ソース"},
    {"photoshop:State", "都道府県・州"},
    {"photoshop:SupplementalCategories", "補助カテゴリ"},
    {"photoshop:TransmissionReference", "転送参照"},
    {"photoshop:Urgency", "緊急度"},
    {"plus:CopyrightOwner", "著作権者"},
    {"plus:ImageCreator", "画像の作成者"},
    {"plus:ImageSupplier", "画像の提供者"},
    {"plus:ImageSupplierImageID", "提供者の画像ID"},
    {"plus:LicenseID", "ライセンスID"},
    {"plus:Licensee", "ライセンス取得者"},
    {"plus:Licensor", "ライセンス供与者"},
    {"plus:ModelReleaseStatus", "モデルリリースの状態"},
    {"plus:PropertyReleaseStatus", "プロパティリリースの状態"},
    {"plus:Version", "PLUSバージョン"},
    {"x:xaptk", "XMPツールキット"},
    {"x:xmptk", "XMPツールキット"},
    {"xmp:BaseURL", "基準URL"},
    {"xmp:CreateDate", "作成日時"},
    {"xmp:CreatorTool", "作成ソフトウェア"},
    {"xmp:Identifier", "識別子"},
    {"xmp:Label", "ラベル"},
    {"xmp:MetadataDate", "メタデータ更新日時"},
    {"xmp:ModifyDate", "更新日時"},
    {"xmp:Nickname", "略称"},
    {"xmp:Rating", "レーティング"},
    {"xmp:Thumbnails", "サムネイル"},
    {"xmpBJ:JobRef", "ジョブ"},
    {"xmpMM:DerivedFrom", "派生元"},
    {"xmpMM:DocumentID", "文書ID"},
    {"xmpMM:History", "編集履歴"},
    {"xmpMM:Ingredients", "素材"},
    {"xmpMM:InstanceID", "インスタンスID"},
    {"xmpMM:Manifest", "構成要素"},
    {"xmpMM:OriginalDocumentID", "元の文書ID"},
    {"xmpMM:PreservedFileName", "元のファイル名"},
    {"xmpNote:HasExtendedXMP", "拡張XMP"},
    {"xmpRights:Certificate", "証明書"},
    {"xmpRights:Marked", "著作権保護"},
    {"xmpRights:Owner", "権利者"},
    {"xmpRights:UsageTerms", "使用条件"},
    {"xmpRights:WebStatement", "著作権情報URL"},
});
// This compile-time check keeps the order of kLabels and the uniqueness of every name that the
// lookup in XmpPropertyLabel is given.
static_assert(StrictlyAscending(kLabels, &Label::Name));

// This row type is shared by two tables. In kExifProperties, Name is "prefix:Name" and Tag is an
// Exif or TIFF tag. In kGpsProperties, Name is the bare property name and Tag is a GPS tag.
struct ExifProperty {
    std::string_view Name;  // "prefix:Name"
    uint16_t Tag;
};

// Holds rows for exif:, exifEX: and tiff: only. "exif:" rows precede "exifEX:" rows because ':'
// sorts below 'E'. Two rows carry 0x8827 (exif:ISOSpeedRatings and
// exifEX:PhotographicSensitivity), so both properties yield the same tag number. GPS properties
// are absent, so XmpExifTag("exif", "GPSLatitude") returns 0.
constexpr auto kExifProperties = std::to_array<ExifProperty>({
    {"exif:ApertureValue", 0x9202},
    {"exif:BrightnessValue", 0x9203},
    {"exif:ColorSpace", 0xA001},
    {"exif:ComponentsConfiguration", 0x9101},
    {"exif:CompressedBitsPerPixel", 0x9102},
    {"exif:Contrast", 0xA408},
    {"exif:CustomRendered", 0xA401},
    {"exif:DateTimeDigitized", 0x9004},
    {"exif:DateTimeOriginal", 0x9003},
    {"exif:DigitalZoomRatio", 0xA404},
    {"exif:ExifVersion", 0x9000},
    {"exif:ExposureBiasValue", 0x9204},
    {"exif:ExposureIndex", 0xA215},
    {"exif:ExposureMode", 0xA402},
    {"exif:ExposureProgram", 0x8822},
    {"exif:ExposureTime", 0x829A},
    {"exif:FNumber", 0x829D},
    {"exif:FileSource", 0xA300},
    {"exif:Flash", 0x9209},
    {"exif:FlashEnergy", 0xA20B},
    {"exif:FlashpixVersion", 0xA000},
    {"exif:FocalLength", 0x920A},
    {"exif:FocalLengthIn35mmFilm", 0xA405},
    {"exif:FocalPlaneResolutionUnit", 0xA210},
    {"exif:FocalPlaneXResolution", 0xA20E},
    {"exif:FocalPlaneYResolution", 0xA20F},
    {"exif:GainControl", 0xA407},
    {"exif:ISOSpeedRatings", 0x8827},
    {"exif:ImageUniqueID", 0xA420},
    {"exif:LightSource", 0x9208},
    {"exif:MaxApertureValue", 0x9205},
    {"exif:MeteringMode", 0x9207},
    {"exif:PixelXDimension", 0xA002},
    {"exif:PixelYDimension", 0xA003},
    {"exif:RelatedSoundFile", 0xA004},
    {"exif:Saturation", 0xA409},
    {"exif:SceneCaptureType", 0xA406},
    {"exif:SceneType", 0xA301},
    {"exif:SensingMethod", 0xA217},
    {"exif:Sharpness", 0xA40A},
    {"exif:ShutterSpeedValue", 0x9201},
    {"exif:SpectralSensitivity", 0x8824},
    {"exif:SubjectArea", 0x9214},
    {"exif:SubjectDistance", 0x9206},
    {"exif:SubjectDistanceRange", 0xA40C},
    {"exif:SubjectLocation", 0xA214},
    {"exif:UserComment", 0x9286},
    {"exif:WhiteBalance", 0xA403},
    {"exifEX:BodySerialNumber", 0xA431},
    {"exifEX:CameraOwnerName", 0xA430},
    {"exifEX:Gamma", 0xA500},
    {"exifEX:LensMake", 0xA433},
    {"exifEX:LensModel", 0xA434},
    {"exifEX:LensSerialNumber", 0xA435},
    {"exifEX:LensSpecification", 0xA432},
    {"exifEX:PhotographicSensitivity", 0x8827},
    {"exifEX:RecommendedExposureIndex", 0x8832},
    {"exifEX:SensitivityType", 0x8830},
    {"tiff:Artist", 0x013B},
    {"tiff:BitsPerSample", 0x0102},
    {"tiff:Compression", 0x0103},
    {"tiff:Copyright", 0x8298},
    {"tiff:DateTime", 0x0132},
    {"tiff:ImageDescription", 0x010E},
    {"tiff:ImageLength", 0x0101},
    {"tiff:ImageWidth", 0x0100},
    {"tiff:Make", 0x010F},
    {"tiff:Model", 0x0110},
    {"tiff:Orientation", 0x0112},
    {"tiff:PhotometricInterpretation", 0x0106},
    {"tiff:PlanarConfiguration", 0x011C},
    {"tiff:PrimaryChromaticities", 0x013F},
    {"tiff:ReferenceBlackWhite", 0x0214},
    {"tiff:ResolutionUnit", 0x0128},
    {"tiff:SamplesPerPixel", 0x0115},
    {"tiff:Software", 0x0131},
    {"tiff:TransferFunction", 0x012D},
    {"tiff:WhitePoint", 0x013E},
    {"tiff:XResolution", 0x011A},
    {"tiff:YCbCrCoefficients", 0x0211},
    {"tiff:YCbCrPositioning", 0x0213},
    {"tiff:YCbCrSubSampling", 0x0212},
    {"tiff:YResolution", 0x011B},
});
// The same compile-time order check, here for the joined "prefix:Name" keys that XmpExifTag
// searches.
static_assert(StrictlyAscending(kExifProperties, &ExifProperty::Name));

// The GPS properties of the exif: namespace and their GPS tags.
constexpr auto kGpsProperties = std::to_array<ExifProperty>({
    {"GPSAltitude", 0x06},
    {"GPSAltitudeRef", 0x05},
    {"GPSAreaInformation", 0x1C},
    {"GPSDOP", 0x0B},
    {"GPSDestBearing", 0x18},
    {"GPSDestBearingRef", 0x17},
    {"GPSDestDistance", 0x1A},
    {"GPSDestDistanceRef", 0x19},
    {"GPSDestLatitude", 0x14},
    {"GPSDestLongitude", 0x16},
    {"GPSDifferential", 0x1E},
    {"GPSImgDirection", 0x11},
    {"GPSImgDirectionRef", 0x10},
    {"GPSLatitude", 0x02},
    {"GPSLongitude", 0x04},
    {"GPSMapDatum", 0x12},
    {"GPSMeasureMode", 0x0A},
    {"GPSProcessingMethod", 0x1B},
    {"GPSSatellites", 0x08},
    {"GPSSpeed", 0x0D},
    {"GPSSpeedRef", 0x0C},
    {"GPSStatus", 0x09},
    {"GPSTimeStamp", 0x07},
    {"GPSTrack", 0x0F},
    {"GPSTrackRef", 0x0E},
    {"GPSVersionID", 0x00},
});
// These keys carry no "exif:" part, so the order is that of the bare names. For example, "GPSDOP"
// comes before "GPSDestBearing" because 'O' sorts below 'e'.
static_assert(StrictlyAscending(kGpsProperties, &ExifProperty::Name));

// "prefix:name" in a small buffer, for the lookups.
std::string Joined(std::string_view prefix, std::string_view name) {
    // The key is built fresh on each call. The lookups keep no cache, so each call to
    // XmpPropertyLabel or XmpExifTag allocates one string.
    std::string key;
    // Reserving the exact length lets the three appends fill the string with no regrowth. For "dc"
    // and "title", that is 2 + 1 + 5 = 8 bytes.
    key.reserve(prefix.size() + 1 + name.size());
    // No trimming or case folding is done: "dc" and "title" give "dc:title". An empty name gives
    // "dc:", which matches no row.
    key.append(prefix).append(":").append(name);
    return key;
}

}  // namespace

// Any prefix is accepted, with no check against the namespaces. For example, ("crs",
// "Clarity2012") builds "crs:Clarity2012" and finds the same text as "crs:Clarity".
const char* XmpPropertyLabel(std::string_view prefix, std::string_view name) {
    const std::string key = Joined(prefix, name);
    // The string_view over the local key lives through the search. The Text handed back points
    // into the static table, not into key, so it outlives key.
    const Label* row = FindSorted(kLabels, std::string_view(key), &Label::Name);
    // A missing row gives nullptr rather than an empty string, so the caller has to test for null
    // before using the label.
    return row != nullptr ? row->Text : nullptr;
}

// The URI is searched as given, with no key to build. Any URI not in kNamespaces, including one
// that differs only in its trailing character, yields nullptr.
const char* XmpUsualPrefix(std::string_view uri) {
    const Namespace* row = FindSorted(kNamespaces, uri, &Namespace::Uri);
    return row != nullptr ? row->Prefix : nullptr;
}

uint16_t XmpExifTag(std::string_view prefix, std::string_view name) {
    // Returning early skips building a key for namespaces the table never holds. The result would
    // be 0 either way, but without the allocation.
    if (prefix != "exif" && prefix != "exifEX" && prefix != "tiff") return 0;
    const std::string key = Joined(prefix, name);
    const ExifProperty* row = FindSorted(kExifProperties, std::string_view(key), &ExifProperty::Name);
    // Here 0 stands for "no tag". No row in kExifProperties holds tag 0, so a real tag is never
    // mistaken for absence.
    return row != nullptr ? row->Tag : 0;
}

int XmpGpsTag(std::string_view prefix, std::string_view name) {
    // Only the exif prefix carries GPS properties in this lookup. For example, ("exifEX",
    // "GPSLatitude") or ("tiff", "GPSLatitude") gives -1.
    if (prefix != "exif") return -1;
    // The name is searched bare, without Joined, because the GPS keys have no prefix. This call
    // therefore builds no string.
    const ExifProperty* row = FindSorted(kGpsProperties, name, &ExifProperty::Name);
    // -1 rather than 0 marks absence because GPSVersionID is tag 0x00, so 0 is a real answer here.
    // The int return type holds both that tag and -1.
    return row != nullptr ? row->Tag : -1;
}

}  // namespace varnel
