// Random bytes fed to the recognition and the walk under every maker code:
// nothing may crash or hang, and the record never holds more than it can.
#include <gtest/gtest.h>

#include <random>

#include "support/maker_fixtures.h"

namespace varnel {
namespace {

using namespace test;

// Notes that begin with a known header, a small entry count and then noise,
// so that the walk reaches its value rules with wild types, counts and
// offsets.
std::vector<uint8_t> NoisyNote(std::mt19937& rng, bool intel) {
    static const char* kHeaders[] = {"", "OLYMP\0\1\0", "Nikon\0\2\0\0\0", "FUJIFILM\x0c\0\0\0", "SIGMA\0\0\0\1\0",
                                     "QVC\0\0\0", "KDDI", "AOC\0", "TOSHIBA", "[Ricoh Camera Info]"};
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, std::size(kHeaders) - 1);
    Bytes b(intel);
    b.Zeros(12);
    b.Str(kHeaders[pick(rng)]);
    b.U16(static_cast<uint32_t>(byte(rng) % 40));
    size_t length = 100 + static_cast<size_t>(byte(rng)) * 4;
    while (b.Size() < length) {
        // Favour small tags, known types and small counts now and then.
        int kind = byte(rng) % 4;
        if (kind == 0) {
            b.U16(static_cast<uint32_t>(byte(rng) % 16)).U16(static_cast<uint32_t>(1 + byte(rng) % 12));
            b.U32(static_cast<uint32_t>(byte(rng) % 9)).U32(static_cast<uint32_t>(byte(rng) * 2));
        } else {
            b.U8(static_cast<uint32_t>(byte(rng)));
        }
    }
    return b.Data();
}

TEST(MakerNoteNoise, EveryCodeSurvivesRandomNotes) {
    std::mt19937 rng(20261212);
    for (int round = 0; round < 60; ++round) {
        for (bool intel : {true, false}) {
            std::vector<uint8_t> data = NoisyNote(rng, intel);
            Reader f{std::vector<uint8_t>(data)};
            for (int32_t code = 0; code <= 36; ++code) {
                int32_t recognised = code, offset = 0;
                std::string noteText;
                f.Seek(12);
                std::string text = RecogniseMakerNote(f, intel, 4, 8, static_cast<int32_t>(data.size()) - 12, recognised,
                                                      offset, noteText);
                EXPECT_LE(text.size(), 4 * data.size());

                TMakerResult r;
                DecodeMakerNote(f, intel, 4, 12 + (round % 12), code, r);
                ASSERT_GE(r.Count, 0);
                ASSERT_LE(r.Count, kMaxItems);
                DecodeMakerNote(f, intel, 4, 4 + offset, recognised, r);
                ASSERT_LE(r.Count, kMaxItems);
                DecodePrintIM(f, intel, 4, r, noteText, code, offset);
                ASSERT_LE(r.Count, kMaxItems);
            }
        }
    }
}

}  // namespace
}  // namespace varnel
