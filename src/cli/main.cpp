// Placeholder until the command line lands.
#include <cstdio>

#include "core/analysis.h"
#include "core/text.h"

int main(int argc, char** argv) {
    if (argc < 2) return 0;
    varnel::AnalysisRequest request;
    request.FileText = argv[argc - 1];
    varnel::AnalysisResult result = varnel::Analyse(request);
    for (const auto& row : result.Rows)
        std::printf("%d\t%s\t%s\n", row.Kind, varnel::Cp932ToUtf8(row.Name).c_str(),
                    varnel::Cp932ToUtf8(row.Info).c_str());
    return 0;
}
