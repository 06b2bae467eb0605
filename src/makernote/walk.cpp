#include "makernote/makernote.h"

namespace varnel {

bool IsWalkedMakerCode(int32_t) { return false; }
void DecodeMakerNote(Reader&, bool, int32_t, int32_t, int32_t, TMakerResult& result) { result.Count = 0; }
void DecodePrintIM(Reader&, bool, int32_t, TMakerResult& result, const std::string&, int32_t, int32_t) {
    result.Count = 0;
}
void DecodeToshibaNote(const std::string&, TMakerResult& result) { result.Count = 0; }

}  // namespace varnel
