// ISO-2022-JP and shift-coded JIS X 0208 text to Shift-JIS.
#include "core/jis.h"

namespace varnel {

namespace {
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kShiftOut = 0x0E;
constexpr uint8_t kShiftIn = 0x0F;

void AppendPair(std::string& out, uint8_t j1, uint8_t j2) {
    auto [s1, s2] = JisToShiftJis(j1, j2);
    out.push_back(static_cast<char>(s1));
    out.push_back(static_cast<char>(s2));
}
}  // namespace

std::pair<uint8_t, uint8_t> JisToShiftJis(uint8_t first, uint8_t second) {
    // Row pairs share a lead byte; the odd row takes the lower trail range.
    unsigned lead = (first + 1u) / 2u + (first < 0x5F ? 0x70u : 0xB0u);
    unsigned trail;
    if (first % 2 == 0)
        trail = second + 0x7Eu;
    else
        trail = second + (second <= 0x5F ? 0x1Fu : 0x20u);
    return {static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
}

std::string DecodeJisEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool doubleByte = false;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (b == kEscape) {
            if (i + 1 >= n) break;  // cut short: nothing more to read
            char kind = text[i + 1];
            if (kind == '$')
                doubleByte = true;
            else if (kind == '(')
                doubleByte = false;
            i += 3;  // ESC and the two bytes after it
            continue;
        }
        if (doubleByte) {
            if (i + 1 >= n) break;  // half a code at the end
            AppendPair(out, b, static_cast<uint8_t>(text[i + 1]));
            i += 2;
        } else {
            out.push_back(static_cast<char>(b));
            ++i;
        }
    }
    return out;
}

std::string DecodeJisShifts(Reader& f, int64_t n) {
    std::string out;
    bool doubleByte = false;
    int64_t count = 0;
    while (count < n && !f.AtEnd()) {
        uint8_t b = f.Get();
        if (b == kShiftOut) {
            doubleByte = true;
            ++count;
        } else if (b == kShiftIn) {
            doubleByte = false;
            ++count;
        } else if (doubleByte) {
            if (f.AtEnd()) break;  // the second byte is not in the file
            AppendPair(out, b, f.Get());
            count += 2;
        } else {
            if (b != 0) out.push_back(static_cast<char>(b));
            ++count;
        }
    }
    return out;
}

}  // namespace varnel
