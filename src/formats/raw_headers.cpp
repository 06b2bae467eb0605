/*
 * Reads the fixed-position header fields of FUJIFILM RAF and Minolta MRW raw files into result
 * items. Each decoder clears the decoder fields, checks a signature at a fixed offset and returns
 * false before adding any item when it differs, then seeks to absolute offsets and reads
 * big-endian numbers. The RAF decoder also stores the embedded JPEG's offset in ExifPos.
 */
#include "formats/raw_headers.h"

#include <string>

#include "core/text.h"

namespace varnel {

namespace {

std::string Decimal(uint32_t v) { return std::to_string(v); }

}  // namespace

bool DecodeRafHeader(Reader& f, TMakerResult& result) {
    ClearDecoderFields(result);
    f.Seek(0);
    // All 16 bytes must match, the trailing space included.
    if (ReadRaw(f, 16) != "FUJIFILMCCD-RAW ") return false;
    AddItem(result, Sj("バージョン"), ReadRaw(f, 4));
    AddItem(result, "Unknown", ReadRaw(f, 8));
    AddItem(result, Sj("機種"), ReadTextNoNul(f, 32));
    AddItem(result, "Unknown", ReadTextNoNul(f, 4));
    // An absolute seek: the 20 bytes after the second Unknown field (offsets 64 to 83) are not
    // read.
    f.Seek(84);
    const uint32_t jpegPos = ReadBigEndian(f, 4);
    AddItem(result, "JPEG Offset", Decimal(jpegPos));
    result.ExifPos = static_cast<int32_t>(jpegPos);
    AddItem(result, "JPEG Size", Decimal(ReadBigEndian(f, 4)));
    AddItem(result, Sj("パラメータ Offset"), Decimal(ReadBigEndian(f, 4)));
    AddItem(result, Sj("パラメータ Size"), Decimal(ReadBigEndian(f, 4)));
    AddItem(result, "RAW Offset", Decimal(ReadBigEndian(f, 4)));
    AddItem(result, "RAW Size", Decimal(ReadBigEndian(f, 4)));
    return true;
}

bool DecodeMrwHeader(Reader& f, TMakerResult& result) {
    ClearDecoderFields(result);
    // Byte 0 is not checked; only bytes 1 to 3 must read "MRM".
    f.Seek(1);
    if (ReadRaw(f, 3) != "MRM") return false;
    f.Seek(4);
    // Shown in hexadecimal, at least four digits.
    AddItem(result, "Image Data Offset", Fmt("%04X", ReadBigEndian(f, 4)));
    f.Seek(24);
    AddItem(result, "Image Width", Decimal(ReadBigEndian(f, 2)));
    AddItem(result, "Image Height", Decimal(ReadBigEndian(f, 2)));
    f.Seek(44);
    AddItem(result, "Minolta Offset", Fmt("%04X", ReadBigEndian(f, 4)));
    return true;
}

}  // namespace varnel
