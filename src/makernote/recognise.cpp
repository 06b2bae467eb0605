#include "makernote/makernote.h"

namespace varnel {

void MakerFromMake(const std::string&, int32_t&) {}
void MakerFromModel(const std::string&, int32_t&, std::string&) {}
std::string RecogniseMakerNote(Reader&, bool, int32_t, int32_t, int32_t, int32_t&, int32_t&, std::string&) {
    return {};
}

}  // namespace varnel
