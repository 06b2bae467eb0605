/*
 * Analyse ignores the request and returns a default-constructed result with no rows.
 */
#include "core/analysis.h"

namespace varnel {

AnalysisResult Analyse(const AnalysisRequest&) { return {}; }

}  // namespace varnel
