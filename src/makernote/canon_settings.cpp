#include "makernote/canon_settings.h"

namespace varnel {

void DecodeCanonSettings(Reader&, bool, TMakerResult&, int32_t, int32_t, int32_t) {}
void DecodeCanonCustomFunctions(Reader&, bool, const std::string&, TMakerResult&, int32_t, int32_t) {}

}  // namespace varnel
