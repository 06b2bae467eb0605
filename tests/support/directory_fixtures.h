// Helpers for tests of the directory decoder: build a TIFF structure around
// a list of entries, decode one directory and look its items up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/text.h"
#include "exif/directory.h"
#include "makernote/makernote.h"
#include "support/bytes.h"

namespace varnel::test {

// The maker recognition the application hands the directory decoder.
inline constexpr MakerRecognition kMakerRecognition{MakerFromMake, MakerFromModel, RecogniseMakerNote};

struct DecodedDirectory {
    TSubIFDResult Result;
    TempData Temp;
    int32_t MakerCode = 0;
    int64_t PositionAfter = 0;

    // The item of a tag (the first one), or nullptr.
    const TIFDItem* Find(uint16_t tag) const {
        for (int32_t i = 0; i < Result.Count; ++i)
            if (Result.Items[static_cast<size_t>(i)].Tag == tag) return &Result.Items[static_cast<size_t>(i)];
        return nullptr;
    }
    // Name and text of a tag's item as UTF-8 ("<missing>" when absent).
    std::string Name(uint16_t tag) const { return Find(tag) ? Cp932ToUtf8(Find(tag)->Name) : "<missing>"; }
    std::string Info(uint16_t tag) const { return Find(tag) ? Cp932ToUtf8(Find(tag)->Info) : "<missing>"; }
};

// Decodes the directory at base + offset of the bytes.
inline DecodedDirectory DecodeBytes(const Bytes& b, int32_t base, int32_t dirPos, DecodedDirectory d = {}) {
    Reader f = b.MakeReader();
    DecodeDirectory(f, b.Intel(), base, dirPos, d.MakerCode, d.Temp, d.Result, &kMakerRecognition);
    d.PositionAfter = f.Position();
    return d;
}

// A TIFF structure whose header sits `base` bytes into the file (after
// filler bytes), with one directory of the given entries; decodes it.
inline DecodedDirectory DecodeEntries(bool intel, const std::vector<Entry>& entries, size_t base = 0,
                                      uint32_t next = 0) {
    Bytes b(intel);
    b.Zeros(base);
    AppendTiffHeader(b);
    uint32_t dir = AppendDirectory(b, base, entries, next);
    return DecodeBytes(b, static_cast<int32_t>(base), static_cast<int32_t>(base + dir));
}

}  // namespace varnel::test
