// GPS directory fixtures for the GPS decoder tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/reader.h"
#include "core/records.h"
#include "core/text.h"
#include "exif/gps.h"
#include "support/bytes.h"

namespace varnel::test {

// A GPS directory behind a 12-byte prefix and a TIFF header, so that the
// base is not the start of the file.
struct GpsFixture {
    static constexpr int32_t kBase = 12;
    Bytes Data;
    int32_t DirPos = 0;

    GpsFixture(bool intel, const std::vector<Entry>& entries) : Data(intel) {
        Data.Str("prefix bytes");
        AppendTiffHeader(Data);
        DirPos = kBase + static_cast<int32_t>(AppendDirectory(Data, kBase, entries));
    }

    TMakerResult Decode() const {
        TMakerResult result;
        Decode(result);
        return result;
    }
    void Decode(TMakerResult& result) const {
        Reader f = Data.MakeReader();
        DecodeGPSDirectory(f, Data.Intel(), kBase, DirPos, result);
    }
};

inline Entry Bytes8(uint16_t tag, std::vector<uint8_t> values) {
    Entry e;
    e.Tag = tag;
    e.Type = 1;
    e.Count = static_cast<uint32_t>(values.size());
    e.Value = std::move(values);
    return e;
}

// Degrees, minutes, seconds as three rationals.
inline Entry Position(uint16_t tag, std::pair<uint32_t, uint32_t> d, std::pair<uint32_t, uint32_t> m,
                      std::pair<uint32_t, uint32_t> s, bool intel) {
    return Rationals(tag, {d, m, s}, intel);
}

inline std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

}  // namespace varnel::test
