// Picture formats beyond the camera files: PNG chunks, WebP chunks, the
// JPEG XL container and codestream header, and the frame of a JPEG picture.
// Each decoder appends its items with AddItem and reports the blocks other
// decoders read (Exif, XMP, ICC) into a block list.
#pragma once

#include <cstdint>
#include <string>

#include "core/blocks.h"
#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// What a picture decoder found beside its items.
struct PictureFindings {
    // A TIFF structure that is not stored as plain bytes of the file (the
    // hex text of a PNG profile, a compressed JPEG XL box): its bytes,
    // starting at the "II"/"MM" header.  Empty when there is none.
    std::string ExifBytes;
};

// True when the file starts with the signature of the format.
bool IsPng(Reader& f);
bool IsWebp(Reader& f);
bool IsJxl(Reader& f);

// PNG: the header, the ancillary chunks and the texts (compressed ones
// inflated, bounded), CRC errors as items.  An eXIf chunk is reported as an
// Exif block; a "Raw profile type exif/APP1" text lands in ExifBytes; the
// XMP packet of an iTXt chunk is reported as an XMP block.
void DecodePng(Reader& f, TMakerResult& result, BlockList& blocks, PictureFindings& found);

// WebP (RIFF "WEBP"): the bitstream kind and size, the VP8X flags, the
// animation, and the ICCP, EXIF and "XMP " chunks as blocks.
void DecodeWebp(Reader& f, TMakerResult& result, BlockList& blocks, PictureFindings& found);

// JPEG XL: the boxes of the container (brotli-compressed "brob" boxes
// decompressed, bounded) or the bare codestream's size header.
void DecodeJxl(Reader& f, TMakerResult& result, BlockList& blocks, PictureFindings& found);

// JPEG: the frame header (kind, size, components, sampling), a quality
// estimate from the luminance quantisation table, and the JFIF density.
// Returns false when the file holds no frame header.
bool DecodeJpegFrame(Reader& f, TMakerResult& result);

}  // namespace varnel
