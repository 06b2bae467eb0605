// The maker recognition the directory decoder hands the Make, Model and
// MakerNote entries to.  The maker-note family supplies it through the
// analysis, so that the directory decoder does not depend on that family.
#pragma once

#include <cstdint>
#include <string>

#include "core/reader.h"

namespace varnel {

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

}  // namespace varnel
