// The TIFF directory decoder on its own: the input is a TIFF structure ("II"
// or "MM", the first directory's offset at byte 4).  The first directory
// is decoded, then the directories it links to and the sub-directories it
// names (Exif, interoperability, GPS), a bounded number of them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/reader.h"
#include "core/records.h"
#include "core/text.h"
#include "exif/directory.h"
#include "exif/gps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    varnel::Reader f(std::vector<uint8_t>(data, data + size));
    const bool intel = data[0] == 'I';
    f.Seek(4);
    std::vector<int32_t> pending{static_cast<int32_t>(varnel::ReadLong(f, intel))};
    int32_t makerCode = 0;
    auto temp = std::make_unique<varnel::TempData>();
    for (size_t i = 0; i < pending.size() && i < 8; ++i) {
        auto result = std::make_unique<varnel::TSubIFDResult>();
        const int32_t dirPos = pending[i];
        varnel::DecodeDirectory(f, intel, 0, dirPos, makerCode, *temp, *result);
        if (result->Count < 0) continue;
        for (int32_t k = 0; k < result->Count; ++k) {
            const varnel::TIFDItem& item = result->Items[static_cast<size_t>(k)];
            varnel::Cp932ToUtf8(item.Name);
            varnel::Cp932ToUtf8(item.Info);
        }
        const int32_t next = static_cast<int32_t>(varnel::ReadLong(f, intel));
        for (int32_t linked : {next, result->ExifOffset, result->InteropOffset})
            if (linked != 0) pending.push_back(linked);
        if (result->GPSOffset != 0) {
            auto gps = std::make_unique<varnel::TMakerResult>();
            varnel::DecodeGPSDirectory(f, intel, 0, result->GPSOffset, *gps);
        }
        for (int32_t k = 0; k < temp->SubIFDCount && k < varnel::TempData::kMaxSubIFDs; ++k)
            pending.push_back(temp->SubIFDOffsets[static_cast<size_t>(k)]);
        temp->SubIFDCount = 0;
    }
    return 0;
}
