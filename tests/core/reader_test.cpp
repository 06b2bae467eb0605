#include "core/reader.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace varnel {
namespace {

TEST(Reader, WordInBothOrders) {
    Reader f(std::vector<uint8_t>{0x34, 0x12});
    EXPECT_EQ(ReadWord(f, true), 0x1234);
    f.Seek(0);
    EXPECT_EQ(ReadWord(f, false), 0x3412);
}

}  // namespace
}  // namespace varnel
