// Canon CRW raw files: the header and the heaps of records behind it.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Decodes `count` 16-bit settings values at the absolute position `position`
// into items of `result`; `key` names the array (0x80001 camera settings,
// 0x80004 shot information).  The caller hands over the Canon decoder, so
// that this format stays apart from the maker-note code.
using SettingsArrayDecoder = void (*)(Reader& f, bool intel, TMakerResult& result, int32_t count, int32_t key,
                                      int32_t position);

// Item tags: records get kCrwTagBase + record tag; the capture time its own.
inline constexpr int32_t kCrwTagBase = 0x220000;
inline constexpr int32_t kCrwCaptureTimeTag = 0x91F002;

// Checks the header at `start` ("II" or "MM", header length, "HEAPCCDR") and
// walks the heaps behind it, one item per record.  The image size comes from
// the image-information record, the rotation from its fourth value; none of
// the three is touched when the file has no such record.  PreviewPos and
// PreviewLength give the last embedded JPEG picture met.  `decodeSettings`
// may be null: the two settings arrays then give no items.
void DecodeCrw(Reader& f, int32_t start, int32_t& width, int32_t& height, int32_t& rotation, TMakerResult& result,
               SettingsArrayDecoder decodeSettings);

// The label of a record tag (without the in-record flag): a Japanese name,
// or "Unknown(XXXX)".  The extended vocabulary names more records.
std::string CrwRecordLabel(uint32_t tag);
// The bytes up to the first NUL byte (consumed, not kept) or the end of the file.
std::string ReadCString(Reader& f);

}  // namespace varnel
