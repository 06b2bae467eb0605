// The directory decoder hands the Make, Model and MakerNote entries to the
// recognition steps its caller gives it.
#include <gtest/gtest.h>

#include "exif/directory.h"
#include "support/directory_fixtures.h"

namespace varnel {
namespace {

using test::Ascii;
using test::Bytes;
using test::Undefined;

// What the recording steps were given.
struct Seen {
    // These fields are filled by the recording steps below and checked after each decode.
    std::string Make, Model, NoteBytes;
    int32_t NoteCount = 0;
};
// The steps are free functions, so they report through this shared object, which each case resets
// before decoding.
Seen seen;

void RecordMake(const std::string& make, int32_t& code) {
    seen.Make = make;
    // The make step assigns 7, and the model and note steps add 10 and 100. The total 117 holds
    // only if the make step ran before the other two; had it run later, the code would be 7.
    code = 7;
}
void RecordModel(const std::string& model, int32_t& code, std::string& noteText) {
    seen.Model = model;
    code += 10;
    noteText = "from model";
}
std::string RecordNote(Reader& f, bool, int32_t, int32_t, int32_t count, int32_t& code, int32_t& noteOffset,
                       std::string&) {
    seen.NoteCount = count;
    // The step reads count bytes from wherever the reader stands, so the check on these bytes
    // shows where the decoder left it.
    seen.NoteBytes = ReadRaw(f, count);
    code += 100;
    noteOffset = 1234;
    return "note text";
}

TEST(MakerRecognitionHandOver, StepsGetTheEntriesOrNothingHappens) {
    const MakerRecognition recording{RecordMake, RecordModel, RecordNote};
    const MakerRecognition partial{RecordMake, nullptr, nullptr};
    struct Case {
        const MakerRecognition* Recognition;
        int32_t Code;
        const char* NoteItem;
        int32_t NoteOffset;
        const char* NoteText;
    };
    const Case cases[] = {
        {&recording, 117, "note text", 1234, "from model"},
        {&partial, 7, "12 Bytes", 0, ""},
        {nullptr, 0, "12 Bytes", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.NoteItem);
        seen = {};
        Bytes b(true);
        test::AppendTiffHeader(b);
        const uint32_t dir = test::AppendDirectory(
            b, 0, {Ascii(0x010F, "Maker  "), Ascii(0x0110, "Model 1"), Undefined(0x927C, "NOTE\1\2\3\4\5\6\7\x08")});
        Reader f = b.MakeReader();
        TSubIFDResult result;
        TempData temp;
        int32_t code = 0;
        DecodeDirectory(f, true, 0, static_cast<int32_t>(dir), code, temp, result, c.Recognition);
        // Without a note step, the MakerNote row shows its length, "12 Bytes", and the note offset
        // and note text keep their defaults. With the step, the row takes the text the step
        // returns.
        ASSERT_EQ(result.Count, 3);
        EXPECT_EQ(result.Items[0].Info, "Maker");
        EXPECT_EQ(result.Items[1].Info, "Model 1");
        EXPECT_EQ(result.ModelText, "Model 1");
        EXPECT_EQ(result.Items[2].Info, c.NoteItem);
        EXPECT_EQ(code, c.Code);
        EXPECT_EQ(result.MakerNoteOffset, c.NoteOffset);
        EXPECT_EQ(result.MakerNoteText, c.NoteText);
        if (c.Recognition == &recording) {
            EXPECT_EQ(seen.Make, "Maker");
            EXPECT_EQ(seen.Model, "Model 1");
            EXPECT_EQ(seen.NoteCount, 12);
            EXPECT_EQ(seen.NoteBytes, std::string("NOTE\1\2\3\4\5\6\7\x08", 12)) << "the file stands at the note";
        } else if (c.Recognition == &partial) {
            EXPECT_EQ(seen.Make, "Maker");
            EXPECT_EQ(seen.Model, "");
        }
    }
}

}  // namespace
}  // namespace varnel
