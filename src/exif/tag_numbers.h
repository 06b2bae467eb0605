// Numbers of the TIFF field types and the names of the tags that code refers
// to; every named tag has its row in tag_rows.cpp.
#pragma once

#include <cstdint>

namespace varnel {

// The TIFF field type codes, stored in the 16 bits a directory entry gives its type. The code
// compares an entry's type against them; TagLabel, for one, checks kTypeShort to choose between
// the two names of tag 0xC635.
enum FieldType : uint16_t {
    kTypeByte = 1,
    kTypeAscii = 2,
    kTypeShort = 3,
    kTypeLong = 4,
    kTypeRational = 5,
    kTypeSByte = 6,
    kTypeUndefined = 7,
    kTypeSShort = 8,
    kTypeSLong = 9,
    kTypeSRational = 10,
    kTypeFloat = 11,
    // kTypeDouble is the highest code listed. An entry with any other type number still gets a
    // label, because TagLabel prints the raw type in the "Unknown" text.
    kTypeDouble = 12,
};

namespace tag {
// Tag numbers the code refers to by name. AllNamedTagsHaveRows in tag_rows.cpp stops the build
// when a constant in its list has no row in kTagRows. A new constant is checked only once it is
// also added to that list.
inline constexpr uint16_t ImageWidth = 0x0100;
inline constexpr uint16_t ImageLength = 0x0101;
inline constexpr uint16_t Compression = 0x0103;
inline constexpr uint16_t Photometric = 0x0106;
inline constexpr uint16_t Make = 0x010F;
inline constexpr uint16_t Model = 0x0110;
inline constexpr uint16_t StripOffsets = 0x0111;
inline constexpr uint16_t StripByteCounts = 0x0117;
inline constexpr uint16_t SubIFDs = 0x014A;
inline constexpr uint16_t GlobalParameterIFD = 0x0190;
inline constexpr uint16_t JpegOffset = 0x0201;
inline constexpr uint16_t JpegLength = 0x0202;
inline constexpr uint16_t YCbCrSubSampling = 0x0212;
inline constexpr uint16_t XmlMetadata = 0x02BC;
inline constexpr uint16_t KodakCameraInfo = 0x8290;
inline constexpr uint16_t IptcNaa = 0x83BB;
inline constexpr uint16_t PhotoshopResources = 0x8649;
inline constexpr uint16_t ExifPointer = 0x8769;
inline constexpr uint16_t GpsPointer = 0x8825;
inline constexpr uint16_t ExifVersion = 0x9000;
inline constexpr uint16_t ComponentsConfiguration = 0x9101;
inline constexpr uint16_t TiffEpStandardId = 0x9216;
// The MakerNote entry, whose value is handed to MakerRecognition::FromNote rather than formatted
// as plain data.
inline constexpr uint16_t MakerNote = 0x927C;
inline constexpr uint16_t UserComment = 0x9286;
inline constexpr uint16_t FoveonData = 0x9355;
inline constexpr uint16_t FlashpixVersion = 0xA000;
inline constexpr uint16_t InteropPointer = 0xA005;
inline constexpr uint16_t FileSource = 0xA300;
inline constexpr uint16_t SceneType = 0xA301;
inline constexpr uint16_t FocalLengthIn35mmFilm = 0xA405;
inline constexpr uint16_t CameraOwnerId = 0xC353;
inline constexpr uint16_t KodakMetadataVersion = 0xC365;
inline constexpr uint16_t KodakSpecialEffects = 0xC36E;
inline constexpr uint16_t KodakBorders = 0xC36F;
inline constexpr uint16_t PrintIm = 0xC4A5;
inline constexpr uint16_t DngVersion = 0xC612;
inline constexpr uint16_t DngBackwardVersion = 0xC613;
inline constexpr uint16_t CfaPlaneColor = 0xC616;
inline constexpr uint16_t DngLensInfo = 0xC630;
// Has a row in kTagRows but is not in the AllNamedTagsHaveRows list, so that check does not cover
// it.
inline constexpr uint16_t DngPrivateData = 0xC634;
}  // namespace tag

}  // namespace varnel
