// Apple maker notes (read with the extended vocabulary).
#include <gtest/gtest.h>

#include "support/maker_fixtures.h"
#include "support/note_rows.h"

namespace varnel {
namespace {

using namespace test;
using namespace std::string_literals;

constexpr int32_t kApple = 40;

TEST(Apple, Values) {
    ExpectNoteTexts(kApple, false,
                    {
                        {"version", Typed(0x0001, 9, 1, {0, 0, 0, 4}), "メーカーノートのバージョン", "4"},
                        {"AE stable", Typed(0x0004, 9, 1, {0, 0, 0, 1}), "AE安定", "はい"},
                        {"AF not stable", Typed(0x0007, 9, 1, {0, 0, 0, 0}), "AF安定", "いいえ"},
                        {"HDR original", Typed(0x000A, 9, 1, {0, 0, 0, 4}), "HDR画像の種類", "元画像"},
                        {"HDR unknown", Typed(0x000A, 9, 1, {0, 0, 0, 9}), "HDR画像の種類", "Unknown (9)"},
                        {"stabilisation", Typed(0x000F, 9, 1, {0, 0, 0, 2}), "光学手ぶれ補正モード", "2"},
                        {"front camera", Typed(0x0045, 9, 1, {0, 0, 0, 1}), "前面カメラ", "はい"},
                        {"lens unit current", Typed(0x000D, 9, 1, {0, 0, 0, 20}), "手ぶれ補正ユニットの平均電流",
                         "20"},
                        {"capture type", Typed(0x0014, 9, 1, {0, 0, 0, 5}), "撮影の種類", "5"},
                        {"undocumented", Typed(0x0009, 9, 1, {0, 0, 0, 20}), "Unknown (0009)9,1", "20"},
                    });
}

// A whole phone picture: the note is found after its header only with the
// extended vocabulary, and its offsets count from the note's start.
TEST(Apple, SampleFile) {
    if (CorpusDir().empty()) GTEST_SKIP() << "sample corpus absent";
    AnalysisRequest request;
    request.FileText = CorpusDir() + "/Apple.jpg";
    EXPECT_TRUE(NoteRows(Analyse(request)).empty());
    request.Options.ShowExtended = true;
    const std::vector<NamedText> rows = NoteRows(Analyse(request), false);
    // Checked by hand against an independent metadata reader.
    const std::vector<NamedText> expected = {
        {"メーカーノートのバージョン", "4"}, {"AE安定", "はい"},         {"AE目標値", "177"},
        {"AE平均値", "185"},                 {"AF安定", "はい"},         {"光学手ぶれ補正モード", "2"},
        {"合焦距離の範囲", "69/128,175/256"},
    };
    for (const NamedText& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first;
    // The property list the first value offset points to.
    EXPECT_NE(std::find(rows.begin(), rows.end(), NamedText{"AE測光マトリクス", "Offset:188"}), rows.end());
}

}  // namespace
}  // namespace varnel
