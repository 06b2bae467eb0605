// Result records shared by every decoder and the analysis driver.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace varnel {

// Most items a result record holds; the directory decoder stops at 100.
inline constexpr int kMaxItems = 101;

struct TIFDItem {
    int32_t Tag = 0;
    std::string Name;  // CP932 bytes
    std::string Info;  // CP932 bytes
};

using ItemArray = std::array<TIFDItem, kMaxItems>;

// Result of one TIFF directory.
struct TSubIFDResult {
    int32_t InteropOffset = 0;
    int32_t MakerNoteOffset = 0;
    std::string MakerNoteText;
    int32_t Count = 0;  // -1 when the entry count is unreadable
    std::string VersionText;
    int32_t ExifOffset = 0;
    int32_t NextOffset = 0;
    int32_t JpegLength = 0;
    int32_t JpegOffset = 0;
    int32_t GPSOffset = 0;
    std::string ModelText;
    ItemArray Items;
};

// A directory that a maker note points to, walked after the note with the
// table of its own maker code.
struct NestedDirectory {
    int32_t Code = 0;
    int32_t Origin = 0;  // absolute position its value offsets count from
    int32_t DirPos = 0;  // absolute position of the directory
};

// Result of every decoder other than the directory decoder.
struct TMakerResult {
    static constexpr int kMaxNested = 4;
    int32_t Count = 0;
    ItemArray Items;
    int32_t PreviewPos = 0;
    int32_t PreviewLength = 0;
    int32_t PrintIMOffset = 0;
    int32_t ThumbIFDOffset = 0;
    int32_t SubOffset = 0;
    int32_t SubValue = 0;
    std::array<std::string, 10> Texts;
    double LensShortFocal = 0;
    double LensLongFocal = 0;
    int32_t ExifPos = 0;
    int32_t NestedCount = 0;
    std::array<NestedDirectory, kMaxNested> Nested{};
};

// Side results of the directory decoder that outlive one directory.
struct TempData {
    static constexpr int kMaxSubIFDs = 26;
    int32_t ImageWidth = 0;
    int32_t ImageLength = 0;
    int32_t StripOffset = 0;
    int32_t StripByteCount = 0;
    uint8_t Photometric = 0;
    uint16_t Compression = 0;  // 0 when the directory does not say
    int32_t SubIFDCount = 0;
    std::array<int32_t, kMaxSubIFDs> SubIFDOffsets{};
    std::array<std::string, kMaxSubIFDs> SubIFDNames;
    int32_t PhotoshopPos = 0;
    int32_t PhotoshopLength = 0;
    int32_t IPTCPos = 0;
    int32_t IPTCLength = 0;
    int32_t CameraInfoOffset = 0;
    int32_t DngPrivatePos = 0;  // the DNG private data block, where a converter keeps the maker note
    int32_t DngPrivateLength = 0;
};

// Clears the fields a decoder owns before it fills them; the preview
// position and length and the sub-value keep what they held.
inline void ClearDecoderFields(TMakerResult& result) noexcept {
    result.Count = 0;
    result.PrintIMOffset = 0;
    result.ThumbIFDOffset = 0;
    result.SubOffset = 0;
    result.NestedCount = 0;
    result.LensShortFocal = 0;
    result.LensLongFocal = 0;
}

// Records a nested directory while fewer than kMaxNested are held; otherwise
// does nothing.
inline void AddNested(TMakerResult& result, int32_t code, int64_t origin, int64_t dirPos) noexcept {
    if (result.NestedCount < 0) result.NestedCount = 0;
    if (result.NestedCount >= TMakerResult::kMaxNested) return;
    result.Nested[static_cast<size_t>(result.NestedCount++)] = {code, static_cast<int32_t>(origin),
                                                                static_cast<int32_t>(dirPos)};
}

// Appends an item while fewer than kMaxItems are held; otherwise does nothing.
inline void AddItem(TMakerResult& result, std::string name, std::string text, int32_t tag = 0) {
    if (result.Count < 0) result.Count = 0;
    if (result.Count >= kMaxItems) return;
    TIFDItem& item = result.Items[static_cast<size_t>(result.Count)];
    item.Tag = tag;
    item.Name = std::move(name);
    item.Info = std::move(text);
    ++result.Count;
}

}  // namespace varnel
