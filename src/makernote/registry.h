// The maker registry: one row per maker code, stating every fact the walk
// and the analysis need about that code's note.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/reader.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "makernote/maker_codes.h"

namespace varnel {

struct NoteTag;

// Where the stored value offsets of a note count from.
enum class ValueOffsets : uint8_t {
    Stored,      // the stored offset, relative to the walk's base
    NoteHeader,  // from the note's own header, 8 bytes before the directory
    Fujifilm,    // from the note's start, 12 bytes before the directory
    NoteStart,   // from the note's start, always 12 bytes before the directory
};

// The byte order a note is walked in.
enum class NoteOrder : uint8_t {
    File,            // the file's own order
    Intel,           // always little-endian
    Marked,          // as recognition marked the note: "MM" big-endian,
                     // "II" little-endian, else the file's order
};

// The byte order of a PrintIM block that the note points to.
enum class PrintIMOrder : uint8_t {
    File,                  // the file's own order
    Motorola,              // always big-endian
    MotorolaUnlessDimageX, // big-endian, except notes of the DiMAGE X family
};

// Keys that the analysis lists after every other item of the note; the
// first of them is shown as a section row.
struct LateKeys {
    int32_t First = 0;
    int32_t Last = -1;
    bool Contains(int32_t key) const { return key >= First && key <= Last; }
};

using NoteTableFn = std::span<const NoteTag> (*)() noexcept;
// A note that is not a directory, decoded from the text recognition left.
using TextNoteFn = void (*)(const std::string& noteText, TMakerResult& result);
// A note that is not a directory, decoded from the file at its absolute
// position.
using FileNoteFn = void (*)(Reader& f, int64_t notePos, TMakerResult& result);

struct MakerInfo {
    int32_t Code = 0;
    std::string_view Name;
    int32_t KeyCode = 0;            // the key prefix is KeyCode << 16
    bool Walked = false;            // the analysis walks notes of this code
    ValueOffsets Offsets = ValueOffsets::Stored;
    NoteOrder Order = NoteOrder::File;
    PrintIMOrder PrintIM = PrintIMOrder::File;
    bool AsciiNoBlank = false;        // ASCII entries read without NULs and blanks
    bool LongShortsAsOffset = false;  // SHORT entries of more than 100 values show their offset
    bool StopOnLargeType = false;     // an entry type above 30 ends the walk
    bool OriginTrailer = false;       // the note ends with "II*\0"/"MM\0*" and its first offset
    NoteTableFn Table = nullptr;      // labels and rules of the tags, sorted by tag
    // The table used instead of Table while the extended vocabulary is on
    // (the classic rows with the newer tags added); none: Table serves both.
    NoteTableFn ExtendedTable = nullptr;
    TextNoteFn TextNote = nullptr;    // the note is decoded from its text instead of walked
    FileNoteFn FileNote = nullptr;    // the note is decoded from the file instead of walked
    std::string_view NestedCaption;   // the section text when walked as a nested directory (UTF-8)
    // As a nested directory: labelled items are key rows and the others are
    // left out of the abridged view (otherwise every item is a secondary row).
    bool NestedFiltered = false;
    // A note whose entries are mostly undocumented (phones, some compacts):
    // only its named entries are listed, not a screen of unnamed numbers.
    bool NamedOnly = false;
    LateKeys Late;
    // Above 0: the stored value offsets count from the note's own start,
    // this many bytes before its directory (the walk is given that start as
    // its base).
    int32_t HeaderSize = 0;
};

// The row of a maker code; codes outside the registry get a plain row keyed
// by the code itself.
const MakerInfo& MakerInfoFor(int32_t code) noexcept;
// Every row, indexed by code.
std::span<const MakerInfo> Makers() noexcept;
// The tags of the table that serves a code's keys (empty when none): the
// extended table while the extended vocabulary is on and the maker has one,
// the classic table otherwise.
std::span<const NoteTag> NoteTagsFor(const MakerInfo& maker) noexcept;

// The byte order a note of this maker is walked in.
bool NoteIntel(const MakerInfo& maker, bool fileIntel, const std::string& makerNoteText) noexcept;
// The byte order of the PrintIM block of a file with this maker code.
bool PrintIMIntel(const MakerInfo& maker, bool fileIntel, const std::string& modelSideText) noexcept;

}  // namespace varnel
