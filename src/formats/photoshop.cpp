#include "formats/photoshop.h"

namespace varnel {

void DecodePsdHeader(Reader&, bool, int32_t, TMakerResult& result) { result.Count = 0; }
void DecodePhotoshopResources(Reader&, bool, int32_t, TMakerResult& result, bool, int32_t) { result.Count = 0; }
std::string ReadTextToDoubleNul(Reader&) { return {}; }

}  // namespace varnel
