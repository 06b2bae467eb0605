// Helpers for maker-note tests: walk a directory built with the byte builder
// and look items up by key, with texts as UTF-8 for readable expectations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/text.h"
#include "makernote/makernote.h"
#include "makernote/registry.h"
#include "support/bytes.h"

namespace varnel::test {

// A note directory placed at `dirAt` in a file whose TIFF base is `base`.
struct NoteFile {
    Bytes Data;
    int32_t Base = 0;
    int32_t DirPos = 0;

    NoteFile(bool intel, const std::vector<Entry>& entries, size_t base = 0, size_t dirAt = 8) : Data(intel) {
        Data.PadTo(dirAt);
        Base = static_cast<int32_t>(base);
        DirPos = static_cast<int32_t>(dirAt);
        AppendDirectory(Data, base, entries);
    }

    // With `extended` the walk uses the makers' extended tables.
    TMakerResult Walk(int32_t code, bool extended = false) const {
        const ExtendedVocabularyScope vocabulary(extended);
        TMakerResult result;
        Reader f = Data.MakeReader();
        DecodeMakerNote(f, Data.Intel(), Base, DirPos, code, result);
        return result;
    }
};


struct Item {
    int32_t Key = 0;
    std::string Name;  // UTF-8
    std::string Info;  // UTF-8
    bool operator==(const Item&) const = default;
};

inline std::vector<Item> Items(const TMakerResult& r) {
    std::vector<Item> items;
    for (int i = 0; i < r.Count; ++i)
        items.push_back({r.Items[i].Tag, Cp932ToUtf8(r.Items[i].Name), Cp932ToUtf8(r.Items[i].Info)});
    return items;
}

// The first item with the key; an item with key -999 when there is none.
inline Item Find(const TMakerResult& r, int32_t key) {
    for (const Item& item : Items(r))
        if (item.Key == key) return item;
    return {-999, "(none)", "(none)"};
}

inline std::ostream& operator<<(std::ostream& os, const Item& item) {
    return os << "{0x" << std::hex << item.Key << std::dec << ", " << item.Name << ", " << item.Info << "}";
}

// One entry walked alone, and the name and text its item must have (UTF-8).
struct NoteCase {
    const char* label;
    Entry entry;
    std::string name;
    std::string text;
};

// Walks each case's entry alone in a note of the given code and byte order.
inline void ExpectNoteTexts(int32_t code, bool intel, std::initializer_list<NoteCase> cases) {
    for (const NoteCase& c : cases) {
        TMakerResult r = NoteFile(intel, {c.entry}).Walk(code);
        ASSERT_EQ(r.Count, 1) << c.label;
        Item item = Items(r)[0];
        EXPECT_EQ(item.Name, c.name) << c.label;
        EXPECT_EQ(item.Info, c.text) << c.label;
    }
}

// What recognition made of a note placed at offset 20 of a TIFF structure at
// 0: its code, directory offset, item text and note text.
struct Recognised {
    int32_t Code = 0;
    int32_t Offset = 0;
    std::string Text;
    std::string NoteText;
};

// Recognises `note` (of `count` bytes, its size by default) with the code
// already set from Make and Model, with or without the extended vocabulary.
inline Recognised RecogniseNote(const std::string& note, bool extended, int32_t code = 0, bool intel = false,
                                int32_t count = -1) {
    const ExtendedVocabularyScope vocabulary(extended);
    Bytes b(intel);
    b.Zeros(20).Str(note).Zeros(16);
    Reader f = b.MakeReader();
    f.Seek(20);
    Recognised out{code, 0, {}, {}};
    out.Text = RecogniseMakerNote(f, intel, 0, 20, count < 0 ? static_cast<int32_t>(note.size()) : count, out.Code,
                                  out.Offset, out.NoteText);
    return out;
}

// Where JpegWithNote puts the maker note in its TIFF structure.
inline constexpr size_t kNoteAt = 160;

// A JPEG whose Exif holds Make (at most 50 bytes) and a maker note that `writeNote` appends to
// the TIFF structure at kNoteAt (offsets it stores count from the TIFF
// header, or from the note's start with AppendDirectory's base kNoteAt).
template <typename WriteNote>
std::vector<uint8_t> JpegWithNote(bool intel, std::string_view make, WriteNote writeNote) {
    Bytes t(intel);
    AppendTiffHeader(t);
    constexpr size_t kExifAt = 96;
    AppendDirectory(t, 0, {Ascii(0x010F, make), Pointer(0x8769, kExifAt)});
    t.PadTo(kExifAt);
    AppendDirectory(t, 0, {AtOffset(0x927C, 7, 0, kNoteAt)});
    t.PadTo(kNoteAt);
    writeNote(t);
    t.PutU32(kExifAt + 2 + 4, static_cast<uint32_t>(t.Size() - kNoteAt));  // the note's byte count
    return Jpeg({{0xFFE1, ExifBody(t)}});
}

}  // namespace varnel::test
