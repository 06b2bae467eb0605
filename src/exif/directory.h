// One TIFF directory -> labelled, formatted items.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"
#include "core/records.h"

namespace varnel {

// The maker recognition the caller hands the decoder: the steps that the
// Make, Model and MakerNote entries are passed to as they are met.
struct MakerRecognition {
    // Updates the maker code from the Make text.
    void (*FromMake)(const std::string& make, int32_t& code) = nullptr;
    // Updates the maker code and the maker-note text from the Model text.
    void (*FromModel)(const std::string& model, int32_t& code, std::string& makerNoteText) = nullptr;
    // Recognises the note whose value lies at valueOffset from base (the
    // file stands there); returns the MakerNote item's text.
    std::string (*FromNote)(Reader& f, bool intel, int32_t base, int32_t valueOffset, int32_t count, int32_t& code,
                            int32_t& makerNoteOffset, std::string& makerNoteText) = nullptr;
};

// Decodes the directory at the absolute position dirPos of the TIFF
// structure whose header is at `base`.  Hands the Make, Model and MakerNote
// entries to `recognition`, which updates makerCode; without it (or without
// one of its steps) they are listed as any other entry.  Reports the link to
// the next directory in result.NextOffset and leaves the file at it
// (dirPos + 2 + 12 * entry count).
void DecodeDirectory(Reader& f, bool intel, int32_t base, int32_t dirPos, int32_t& makerCode, TempData& temp,
                     TSubIFDResult& result, const MakerRecognition* recognition = nullptr);

}  // namespace varnel
