// The frame of a JPEG picture: what a file without Exif still says about
// its picture.  The markers are walked from the start of image to the first
// scan; every segment length is bounded by the file.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "formats/pictures.h"

namespace varnel {

namespace {

constexpr int kMaxSegments = 100;

// The luminance table the common encoders scale by their quality setting.
constexpr std::array<int, 64> kLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,  14, 13, 16, 24, 40,  57,
    69, 56, 14, 17, 22,  29,  51,  87,  80, 62, 18, 22, 37,  56,  68,  109, 103, 77, 24, 35, 55,  64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

const char* FrameText(uint32_t marker) {
    switch (marker) {
        case 0xFFC0: return "ベースライン";
        case 0xFFC1: return "拡張シーケンシャル";
        case 0xFFC2: return "プログレッシブ";
        case 0xFFC3: return "ロスレス";
        case 0xFFC5: return "差分シーケンシャル";
        case 0xFFC6: return "差分プログレッシブ";
        case 0xFFC7: return "差分ロスレス";
        case 0xFFC9: return "拡張シーケンシャル (算術符号)";
        case 0xFFCA: return "プログレッシブ (算術符号)";
        case 0xFFCB: return "ロスレス (算術符号)";
        case 0xFFCD: return "差分シーケンシャル (算術符号)";
        case 0xFFCE: return "差分プログレッシブ (算術符号)";
        case 0xFFCF: return "差分ロスレス (算術符号)";
        default: return nullptr;
    }
}

bool IsProgressive(uint32_t marker) {
    return marker == 0xFFC2 || marker == 0xFFC6 || marker == 0xFFCA || marker == 0xFFCE;
}

// The usual name of a three-component sampling, from the first component's
// factors against the others' 1x1.
std::string SamplingName(const std::string& factors) {
    if (factors == "1x1,1x1,1x1") return " (4:4:4)";
    if (factors == "2x1,1x1,1x1") return " (4:2:2)";
    if (factors == "2x2,1x1,1x1") return " (4:2:0)";
    if (factors == "1x2,1x1,1x1") return " (4:4:0)";
    if (factors == "4x1,1x1,1x1") return " (4:1:1)";
    return {};
}

struct Frame {
    uint32_t Marker = 0;
    int Precision = 0, Width = 0, Height = 0, Components = 0;
    std::string Sampling;
};

// The estimated quality of a luminance table, by the ratio of its sum to the
// reference table's (the usual encoders scale every value alike).
int QualityEstimate(const std::array<int, 64>& table) {
    const double sum = std::accumulate(table.begin(), table.end(), 0.0);
    const double reference = std::accumulate(kLuminance.begin(), kLuminance.end(), 0.0);
    const double scale = sum * 100.0 / reference;
    const double quality = scale <= 100 ? (200 - scale) / 2 : 5000 / scale;
    return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(quality), 1, 100));
}

}  // namespace

bool DecodeJpegFrame(Reader& f, TMakerResult& result) {
    f.Seek(0);
    if (ReadBigEndian(f, 2) != 0xFFD8) return false;
    Frame frame;
    std::array<int, 64> luminance{};
    bool haveTable = false;
    std::string jfifVersion, density;
    for (int i = 0; i < kMaxSegments && !f.AtEnd(); ++i) {
        if (ReadByte(f) != 0xFF) break;
        uint8_t code = ReadByte(f);
        while (code == 0xFF && !f.AtEnd()) code = ReadByte(f);  // fill bytes
        const uint32_t marker = 0xFF00u | code;
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;  // no length
        if (marker == 0xFFD9 || marker == 0xFFDA) break;
        const int64_t length = ReadBigEndian(f, 2);
        const int64_t data = f.Position();
        if (length < 2 || length - 2 > f.Size() - data) break;
        if (marker == 0xFFE0 && ReadRaw(f, 5) == std::string("JFIF\0", 5)) {
            const uint8_t major = ReadByte(f), minor = ReadByte(f), units = ReadByte(f);
            const uint32_t x = ReadBigEndian(f, 2), y = ReadBigEndian(f, 2);
            jfifVersion = Fmt("%u.%02u", major, minor);
            density = units == 1   ? Fmt("%u x %u dpi", x, y)
                      : units == 2 ? Fmt("%u x %u dpcm", x, y)
                                   : Sj("縦横比 ") + Fmt("%u:%u", x, y);
        } else if (marker == 0xFFDB) {
            // Tables of 64 values of 8 or 16 bits, each after its precision
            // and number; the first table 0 is the luminance table.
            while (f.Position() < data + length - 2) {
                const uint8_t pq = ReadByte(f);
                std::array<int, 64> table{};
                for (int& v : table) v = (pq >> 4) != 0 ? static_cast<int>(ReadBigEndian(f, 2)) : ReadByte(f);
                if ((pq & 0x0F) == 0 && !haveTable) {
                    luminance = table;
                    haveTable = true;
                }
            }
        } else if (FrameText(marker) != nullptr && frame.Marker == 0) {
            frame.Marker = marker;
            frame.Precision = ReadByte(f);
            frame.Height = static_cast<int>(ReadBigEndian(f, 2));
            frame.Width = static_cast<int>(ReadBigEndian(f, 2));
            frame.Components = ReadByte(f);
            for (int c = 0; c < frame.Components && c < 4; ++c) {
                ReadByte(f);  // component id
                const uint8_t hv = ReadByte(f);
                ReadByte(f);  // table number
                if (!frame.Sampling.empty()) frame.Sampling += ',';
                frame.Sampling += Fmt("%ux%u", hv >> 4, hv & 0x0F);
            }
        }
        f.Seek(data + length - 2);
    }
    if (frame.Marker == 0) return false;
    AddItem(result, Sj("フレームの種類"), Sj(FrameText(frame.Marker)) + Fmt(" (SOF%u)", frame.Marker & 0x0F));
    AddItem(result, Sj("画像の幅"), std::to_string(frame.Width));
    AddItem(result, Sj("画像の高さ"), std::to_string(frame.Height));
    AddItem(result, Sj("ビットの深さ"), std::to_string(frame.Precision));
    AddItem(result, Sj("コンポーネント数"), std::to_string(frame.Components));
    if (!frame.Sampling.empty())
        AddItem(result, Sj("サンプリング"), frame.Sampling + (frame.Components == 3 ? SamplingName(frame.Sampling) : ""));
    AddItem(result, Sj("プログレッシブ"), IsProgressive(frame.Marker) ? Sj("はい") : Sj("いいえ"));
    if (haveTable && (frame.Marker == 0xFFC0 || frame.Marker == 0xFFC1 || frame.Marker == 0xFFC2))
        AddItem(result, Sj("推定画質"), std::to_string(QualityEstimate(luminance)));
    if (!jfifVersion.empty()) {
        AddItem(result, Sj("JFIF バージョン"), jfifVersion);
        AddItem(result, Sj("解像度"), density);
    }
    return true;
}

}  // namespace varnel
