// Maker recognition and the maker-note walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// Recognition, called by the directory decoder as it meets the entries.
void MakerFromMake(const std::string& make, int32_t& code);
void MakerFromModel(const std::string& model, int32_t& code, std::string& makerNoteText);
// The file is positioned at the MakerNote value; valueOffset is relative to
// base.  Returns the item text of the MakerNote entry.
std::string RecogniseMakerNote(Reader& f, bool intel, int32_t base, int32_t valueOffset, int32_t count,
                               int32_t& code, int32_t& makerNoteOffset, std::string& makerNoteText);

// Walks the maker directory at the absolute position dirPos.
void DecodeMakerNote(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t code, TMakerResult& result);

// The PrintIM block at base + offset.
void DecodePrintIM(Reader& f, bool intel, int32_t base, TMakerResult& result, const std::string& modelSideText,
                   int32_t code, int32_t offset);

// A maker note held as a hexadecimal dump (maker code 10).
void DecodeToshibaNote(const std::string& hexText, TMakerResult& result);

// The "QVCI" segment some Casio cameras write instead of Exif: quality, date,
// model and manufacture numbers, from the segment's data at `pos` (its
// "QVCI" identifier) of `length` bytes.
void DecodeCasioQvci(Reader& f, int64_t pos, int64_t length, TMakerResult& result);

// A Kodak "KDK INFO" note held as its bytes (code 42, extended vocabulary).
void DecodeKodakInfoNote(const std::string& note, TMakerResult& result);
// An HP PhotoSmart record note held as its bytes (code 51, extended vocabulary).
void DecodeHpNote(const std::string& note, TMakerResult& result);

// The camera information of the "FFF" structure that a FLIR camera's
// "FLIR" APP1 segments carry (their data joined, code 52, extended
// vocabulary).
void DecodeFlirCameraInfo(std::string_view fff, TMakerResult& result);

// The camera settings of a GoPro "GoPro\0" APP6 segment: the `length`
// bytes after its identifier at `pos` (code 41, extended vocabulary).
void DecodeGoProSettings(Reader& f, int64_t pos, int64_t length, TMakerResult& result);

// The Phase One note at the absolute position `notePos` (code 53, extended
// vocabulary); IsPhaseOneHeader tells its first eight bytes.
void DecodePhaseOneNote(Reader& f, int64_t notePos, TMakerResult& result);
bool IsPhaseOneHeader(std::string_view header) noexcept;

// True for the maker codes whose note directory is walked.
bool IsWalkedMakerCode(int32_t code);

// The row kind of a maker-note item: secondary for items without a label
// and for the rows the maker's table marks so, key items otherwise.
int NoteItemKind(const TIFDItem& item) noexcept;

// The code a directory of a Kodak Meta segment is walked with, by its name.
int32_t KodakMetaCode(const std::string& directoryName) noexcept;

}  // namespace varnel
