#include "exif/directory.h"

namespace varnel {

void DecodeDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t& makerCode, TempData& temp,
                     TSubIFDResult& result) {
    (void)intel, (void)base, (void)makerCode, (void)temp;
    result.Count = 0;
    f.Seek(dirPos);
}

}  // namespace varnel
