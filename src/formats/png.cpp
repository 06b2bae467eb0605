// PNG chunks.
//
// After the 8-byte signature, every chunk is a 32-bit big-endian data
// length, a four-letter type, the data and a CRC-32 of the type and the
// data.  The walk ends at IEND, at the end of the file, or after
// kMaxChunks chunks.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "formats/decompress.h"
#include "formats/chunk_list.h"
#include "formats/pictures.h"

namespace varnel {

namespace {

// The eight bytes IsPng compares with the start of the file; the length is given so the view
// covers exactly those bytes.
constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
// Bounds the walk so a file of endless small chunks still ends; each chunk takes at least 12
// bytes, so only files over 120000 bytes can reach this limit.
constexpr int kMaxChunks = 10000;
// The longest text one item takes from a chunk.
constexpr int64_t kMaxItemText = 64 * 1024;
// Image data chunks are many and large: their CRCs are not checked.
bool IsImageData(std::string_view type) { return type == "IDAT" || type == "fdAT"; }

// Takes each byte as a Latin-1 code point, makes UTF-8 of it, then converts to CP932: bytes below
// 0x80 stay as they are, others become two bytes, 0xE9 giving 0xC3 0xA9.
std::string Latin1ToCp932(std::string_view text) {
    std::string utf8;
    for (unsigned char c : text) {
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return Utf8ToCp932(utf8);
}

// Keeps at most the first kMaxItemText bytes; a shorter text is copied whole.
std::string Capped(std::string_view text) {
    return std::string(text.substr(0, static_cast<size_t>(kMaxItemText)));
}

// The CRC-32 of a chunk's type and data, read from the file in pieces.
uint32_t ChunkCrc(Reader& f, int64_t typePos, int64_t length) {
    f.Seek(typePos);
    uint32_t crc = 0;
    // The CRC covers the 4 type bytes and the data, so length + 4 bytes are read starting at
    // typePos.
    int64_t left = length + 4;
    while (left > 0 && !f.AtEnd()) {
        // Read in pieces of at most 64 KiB; the end of the file or an empty piece stops the loop,
        // so a chunk cut short gets the CRC of only the bytes the file holds.
        std::string_view piece = f.Take(std::min<int64_t>(left, 64 * 1024));
        if (piece.empty()) break;
        crc = UpdateCrc32(crc, piece);
        left -= static_cast<int64_t>(piece.size());
    }
    return crc;
}

// nullptr for a colour type with no text, so the caller shows the number through UnknownText
// instead.
const char* ColourTypeText(uint8_t type) {
    switch (type) {
        case 0: return "グレースケール";
        case 2: return "RGB";
        case 3: return "パレット";
        case 4: return "グレースケール+アルファ";
        case 6: return "RGB+アルファ";
        default: return nullptr;
    }
}

// IHDR at fixed offsets: width at 0 and height at 4 (both big-endian), bit depth at 8, colour type
// at 9, interlace at 12; data under 13 bytes adds no item.
void Header(std::string_view d, TMakerResult& result) {
    if (d.size() < 13) return;
    auto u32 = [&](size_t at) {
        return (uint32_t{uint8_t(d[at])} << 24) | (uint32_t{uint8_t(d[at + 1])} << 16) |
               (uint32_t{uint8_t(d[at + 2])} << 8) | uint8_t(d[at + 3]);
    };
    AddItem(result, Sj("画像の幅"), std::to_string(u32(0)));
    AddItem(result, Sj("画像の高さ"), std::to_string(u32(4)));
    AddItem(result, Sj("ビットの深さ"), std::to_string(uint8_t(d[8])));
    const char* colour = ColourTypeText(uint8_t(d[9]));
    AddItem(result, Sj("カラータイプ"), colour != nullptr ? Sj(colour) : UnknownText(uint8_t(d[9])));
    // Only 0 and 1 have texts; any other interlace value shows through UnknownText.
    const uint8_t interlace = uint8_t(d[12]);
    AddItem(result, Sj("インターレース"),
            interlace == 0 ? Sj("なし") : interlace == 1 ? std::string("Adam7") : UnknownText(interlace));
}

// Returns 0 instead of reading past the view when fewer than 4 bytes remain at `at`.
uint32_t BigEndianAt(std::string_view d, size_t at) {
    if (d.size() < at + 4) return 0;
    return (uint32_t{uint8_t(d[at])} << 24) | (uint32_t{uint8_t(d[at + 1])} << 16) |
           (uint32_t{uint8_t(d[at + 2])} << 8) | uint8_t(d[at + 3]);
}

// With unit byte 1 the values are pixels per metre, also shown per inch to one decimal: 2835 ×
// 0.0254 × 10 = 720.09, which rounds to 720 and divided by 10 gives 72. Any other unit byte shows
// the two values as an aspect ratio.
void Density(std::string_view d, TMakerResult& result) {
    if (d.size() < 9) return;
    const uint32_t x = BigEndianAt(d, 0), y = BigEndianAt(d, 4);
    if (d[8] == 1) {
        // Pixels per metre, shown also per inch.
        AddItem(result, Sj("解像度"),
                Fmt("%u x %u /m (%s x %s dpi)", x, y, GeneralText(RoundHalfEven(x * 0.0254 * 10) / 10.0).c_str(),
                    GeneralText(RoundHalfEven(y * 0.0254 * 10) / 10.0).c_str()));
    } else {
        AddItem(result, Sj("画素の縦横比"), Fmt("%u:%u", x, y));
    }
}

// cHRM holds eight values stored times 100000, white x and y first, then red, green and blue;
// 31270 shows as 0.3127. Data under 32 bytes adds no item.
void Chromaticities(std::string_view d, TMakerResult& result) {
    if (d.size() < 32) return;
    auto v = [&](size_t i) { return GeneralText(BigEndianAt(d, i * 4) / 100000.0); };
    AddItem(result, Sj("色度"),
            Sj("白 ") + v(0) + "," + v(1) + Sj(" 赤 ") + v(2) + "," + v(3) + Sj(" 緑 ") + v(4) + "," + v(5) +
                Sj(" 青 ") + v(6) + "," + v(7));
}

const char* IntentText(uint8_t intent) {
    switch (intent) {
        case 0: return "知覚的";
        case 1: return "相対的な色域を維持";
        case 2: return "彩度";
        case 3: return "絶対的な色域を維持";
        default: return nullptr;
    }
}

// A hex profile text ("\nexif\n    1234\n4578...") as its bytes; the
// "Exif\0\0" prefix of an APP1 profile is dropped.
std::string HexProfile(std::string_view text) {
    // Skips leading newlines, then the profile name up to its newline; text with no newline after
    // the name yields no bytes.
    size_t at = 0;
    while (at < text.size() && text[at] == '\n') ++at;
    at = text.find('\n', at);  // after the profile name
    if (at == std::string_view::npos) return {};
    while (at < text.size() && (text[at] == '\n' || text[at] == ' ')) ++at;
    uint64_t length = 0;
    // The decimal byte count; its parsing stops once it reaches kMaxDecompressed, and it is then
    // limited to half the text length, since each byte takes two hex digits.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && length < kMaxDecompressed)
        length = length * 10 + static_cast<uint64_t>(text[at++] - '0');
    length = std::min<uint64_t>(length, text.size() / 2);
    std::string bytes;
    int high = -1;
    // Pairs hex digits into bytes, skipping any other character such as the line breaks: "a" then
    // "F" give 10 × 16 + 15 = 175. It stops once `length` bytes are made, and a last digit without
    // a partner is dropped.
    for (; at < text.size() && bytes.size() < length; ++at) {
        const char c = text[at];
        int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    // The six-byte prefix is removed only when the bytes start with it.
    if (bytes.rfind(std::string_view("Exif\0\0", 6), 0) == 0) bytes.erase(0, 6);
    return bytes;
}

// The most bytes all compressed texts of one file inflate to together: many
// small bombs must not add up to minutes of work.
constexpr size_t kMaxInflatedPerFile = 4 * kMaxDecompressed;

// State shared by the chunk handlers of one DecodePng call; Inflated totals the output of every
// compressed text, so Inflate can hold all of them to kMaxInflatedPerFile.
struct Walk {
    Reader& File;
    TMakerResult& Result;
    BlockList& Blocks;
    PictureFindings& Found;
    size_t Inflated = 0;  // bytes the compressed texts gave so far

    Decompressed Inflate(std::string_view packed) {
        // `left` is what the per-file budget still allows, and each call is limited to the smaller
        // of that and kMaxDecompressed; after four texts that each inflate to the full
        // kMaxDecompressed, `left` is 0.
        const size_t left = kMaxInflatedPerFile - std::min(Inflated, kMaxInflatedPerFile);
        Decompressed out = InflateZlib(packed, std::min(kMaxDecompressed, left));
        Inflated += out.Bytes.size();
        return out;
    }
};

// One text: the keyword's item, or the block or Exif structure it holds.
void Text(Walk& w, std::string_view keyword, std::string_view text, bool utf8, const Decompressed* inflated) {
    std::string name = Latin1ToCp932(keyword);
    // These two keywords hold a hex profile, not text: only bytes starting with "II" or "MM" count
    // as TIFF, and only the first such profile is kept in ExifBytes.
    if (keyword == "Raw profile type exif" || keyword == "Raw profile type APP1") {
        std::string bytes = HexProfile(text);
        const bool tiff = bytes.rfind("II", 0) == 0 || bytes.rfind("MM", 0) == 0;
        if (tiff && w.Found.ExifBytes.empty()) w.Found.ExifBytes = bytes;
        AddItem(w.Result, name, tiff ? Fmt("Exif (%zuBytes)", bytes.size()) : Sj("Exif情報が見つかりません"));
        return;
    }
    // The text is capped before it is converted, so the limit counts source bytes; iTXt texts are
    // UTF-8, tEXt and zTXt ones Latin-1.
    std::string value = utf8 ? Utf8ToCp932(Capped(text)) : Latin1ToCp932(Capped(text));
    AddItem(w.Result, name, value);
    // A capped or damaged inflation adds a second item under the same keyword; Capped is tested
    // first, so a text that is both shows only the cap.
    if (inflated != nullptr && inflated->Capped)
        AddItem(w.Result, name, Fmt("(%zu", inflated->Bytes.size()) + Sj("Bytesで打ち切り)"));
    else if (inflated != nullptr && inflated->Damaged)
        AddItem(w.Result, name, Sj("(圧縮データが破損)"));
}

void TextChunk(Walk& w, std::string_view d) {
    const size_t nul = d.find('\0');
    // tEXt data without a NUL becomes the keyword, with an empty text.
    if (nul == std::string_view::npos) return Text(w, d, {}, false, nullptr);
    Text(w, d.substr(0, nul), d.substr(nul + 1), false, nullptr);
}

void CompressedTextChunk(Walk& w, std::string_view d) {
    const size_t nul = d.find('\0');
    // The byte after the NUL is the compression method and is skipped; data that ends before that
    // byte is ignored.
    if (nul == std::string_view::npos || nul + 2 > d.size()) return;
    Decompressed text = w.Inflate(d.substr(nul + 2));
    Text(w, d.substr(0, nul), text.Bytes, false, &text);
}

// iTXt: keyword, NUL, compression flag, method, language, NUL, translated
// keyword, NUL, text (UTF-8).
void InternationalTextChunk(Walk& w, std::string_view d, int64_t dataPos) {
    const size_t nul = d.find('\0');
    // Needs the NUL, the compression flag and the method byte; the language tag starts at nul + 3.
    if (nul == std::string_view::npos || nul + 3 > d.size()) return;
    const bool compressed = d[nul + 1] != 0;
    const size_t language = d.find('\0', nul + 3);
    const size_t translated = language == std::string_view::npos ? language : d.find('\0', language + 1);
    if (translated == std::string_view::npos) return;
    const std::string_view keyword = d.substr(0, nul);
    const std::string_view raw = d.substr(translated + 1);
    // An uncompressed packet is reported at its file position, dataPos plus its offset inside the
    // chunk; a compressed one does not lie as plain bytes in the file, so it gets only the size
    // item.
    if (keyword == "XML:com.adobe.xmp") {
        if (!compressed) w.Blocks.Add(BlockKind::Xmp, dataPos + static_cast<int64_t>(translated) + 1,
                                      static_cast<int64_t>(raw.size()));
        AddItem(w.Result, "XMP", Fmt("%zuBytes", raw.size()));
        return;
    }
    if (!compressed) return Text(w, keyword, raw, true, nullptr);
    Decompressed text = w.Inflate(raw);
    Text(w, keyword, text.Bytes, true, &text);
}

}  // namespace

bool IsPng(Reader& f) {
    f.Seek(0);
    return ReadRaw(f, 8) == kSignature;
}

// The walk starts after the 8-byte signature; a chunk is read only when its 12 bytes of length,
// type and CRC fit in the file.
void DecodePng(Reader& f, TMakerResult& result, BlockList& blocks, PictureFindings& found) {
    Walk w{f, result, blocks, found};
    ChunkList chunks;
    std::vector<std::string> crcErrors;
    int frames = 0;
    int64_t pos = 8;
    for (int i = 0; i < kMaxChunks && pos + 12 <= f.Size(); ++i) {
        f.Seek(pos);
        const int64_t length = ReadBigEndian(f, 4);
        const std::string type = ReadRaw(f, 4);
        const int64_t dataPos = pos + 8;
        // A length that runs past the file adds an item and ends the walk, since the next chunk's
        // position would not be known.
        if (length > f.Size() - dataPos) {
            AddItem(result, Sj("チャンク"), type + Sj(": 長さがファイルを超える"));
            break;
        }
        chunks.Add(type);
        if (!IsImageData(type)) {
            // The stored CRC follows the data; mismatching types are listed, at most 20 of them.
            const uint32_t crc = ChunkCrc(f, pos + 4, length);
            f.Seek(dataPos + length);
            if (ReadBigEndian(f, 4) != crc && crcErrors.size() < 20) crcErrors.push_back(type);
        }
        if (type == "fcTL") ++frames;
        std::string data;
        // Image data and IEND are not read into memory, since no handler below uses their bytes.
        if (!IsImageData(type) && type != "IEND") {
            f.Seek(dataPos);
            data = ReadRaw(f, length);
        }
        std::string_view d = data;
        if (type == "IHDR") {
            Header(d, result);
        } else if (type == "pHYs") {
            Density(d, result);
        } else if (type == "gAMA" && d.size() >= 4 && BigEndianAt(d, 0) != 0) {
            AddItem(result, Sj("ガンマ"), GeneralText(RoundHalfEven(100000.0 / BigEndianAt(d, 0) * 1000) / 1000.0));
        } else if (type == "cHRM") {
            Chromaticities(d, result);
        } else if (type == "sRGB" && !d.empty()) {
            const char* intent = IntentText(uint8_t(d[0]));
            AddItem(result, "sRGB", intent != nullptr ? Sj(intent) : UnknownText(uint8_t(d[0])));
        } else if (type == "iCCP") {
            AddItem(result, Sj("ICCプロファイル"), Latin1ToCp932(BeforeNul(d)));
        } else if (type == "tIME" && d.size() >= 7) {
            AddItem(result, Sj("更新日時"),
                    Fmt("%04u:%02u:%02u %02u:%02u:%02u", (uint8_t(d[0]) << 8) | uint8_t(d[1]), uint8_t(d[2]),
                        uint8_t(d[3]), uint8_t(d[4]), uint8_t(d[5]), uint8_t(d[6])));
        } else if (type == "acTL" && d.size() >= 8) {
            const uint32_t plays = BigEndianAt(d, 4);
            AddItem(result, Sj("アニメーション"),
                    Fmt("%u", BigEndianAt(d, 0)) + Sj("フレーム, ") +
                        (plays == 0 ? Sj("無限に繰り返す") : Fmt("%u", plays) + Sj("回再生")));
        } else if (type == "eXIf") {
            blocks.Add(BlockKind::Exif, dataPos, length);
            AddItem(result, "eXIf", Fmt("Exif (%lldBytes)", static_cast<long long>(length)));
        } else if (type == "tEXt") {
            TextChunk(w, d);
        } else if (type == "zTXt") {
            CompressedTextChunk(w, d);
        } else if (type == "iTXt") {
            InternationalTextChunk(w, d, dataPos);
        } else if (type == "IEND") {
            break;
        }
        // The next chunk follows 8 bytes of length and type, the data and 4 bytes of CRC: an IHDR
        // of length 13 at position 8 puts the next chunk at 8 + 8 + 13 + 4 = 33.
        pos = dataPos + length + 4;
    }
    // The count of fcTL chunks, added only when the file has any.
    if (frames > 0) AddItem(result, Sj("フレーム数"), std::to_string(frames));
    AddItem(result, Sj("チャンク"), chunks.Text());
    // CRC errors come after the chunk list, one item for each recorded type.
    for (const std::string& type : crcErrors) AddItem(result, Sj("CRCエラー"), type);
}

}  // namespace varnel
