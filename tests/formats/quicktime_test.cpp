/*
 * Builds QuickTime atoms and JPEG 2000 boxes as byte strings and checks what DecodeQuickTime,
 * ListBoxes and the movie date, length and millisecond helpers make of them. Small builders nest
 * one string inside another to form whole files. Decode runs the walk on a fresh TMakerResult, and
 * Items turns its CP932 names and texts into UTF-8 pairs for comparison. The tests fix several
 * behaviours: which atoms are listed with their offsets and sizes, how damaged sizes, size 0 and
 * the hundred-atom and item limits end the walks, how a PICT atom yields the preview position, and
 * how test::AnalyseBytes turns the results into rows and a thumbnail.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "formats/quicktime.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::Bytes;

// One atom: its big-endian size (counting the header), type and contents.
std::string Atom(std::string_view type, const std::string& contents) {
    // The size field counts the 8-byte header too, so Atom("free", "12345678") writes 16 as its
    // size and is 16 bytes long.
    Bytes b(false);
    b.U32(static_cast<uint32_t>(8 + contents.size())).Str(type).Str(contents);
    return std::string(b.Data().begin(), b.Data().end());
}

// An atom header that claims `size` bytes, whatever follows.
std::string Header(uint32_t size, std::string_view type) {
    // Unlike Atom, the size is written exactly as given, so tests can build headers that claim 0,
    // 1, or more bytes than the file holds.
    Bytes b(false);
    b.U32(size).Str(type);
    return std::string(b.Data().begin(), b.Data().end());
}

// The contents are a zero word, four 32-bit fields and 80 zero bytes, 100 bytes in all, so the
// whole atom is 108 bytes.
std::string MovieHeader(uint32_t created, uint32_t modified, uint32_t timeScale, uint32_t duration) {
    Bytes b(false);
    b.U32(0).U32(created).U32(modified).U32(timeScale).U32(duration).Zeros(80);
    return Atom("mvhd", std::string(b.Data().begin(), b.Data().end()));
}

// These are the two user-data types the expectations below name コメント and 動画形式. The first byte is a
// separate literal so that the hex escape cannot swallow the letters after it, as it would swallow
// the f of fmt.
const std::string kComment = "\xA9" "inf";
const std::string kFormat = "\xA9" "fmt";

// A user-data text atom: four bytes of language data, then the text.
std::string TextAtom(const std::string& type, const std::string& text) {
    // The atom holds 4 + text.size() bytes after its header, so TextAtom(kComment, "abcd") is 16
    // bytes long and TextAtom(kComment, "c") is 13.
    return Atom(type, std::string("\x00\x0E\x00\x00", 4) + text);
}

// The camera block: maker (24 bytes), model (8), flag, six (a, b) pairs.
std::string TagsAtom(const std::string& maker, const std::string& model, uint16_t flag,
                     const std::vector<std::pair<int32_t, int32_t>>& pairs) {
    Bytes b(true);
    // PadTo(24) and PadTo(32) put the model at byte 24 and the flag at bytes 32 and 33 of the
    // contents, whatever the lengths of maker and model.
    b.Str(maker).PadTo(24).Str(model).PadTo(32).U16(flag);
    // Each pair takes 8 bytes from byte 34 on, the first value and then the second. The cast to
    // unsigned keeps the bit pattern of negative values such as -3.
    for (const auto& [a, v] : pairs) b.U32(static_cast<uint32_t>(a)).U32(static_cast<uint32_t>(v));
    // Padding to 82 bytes zeroes every pair that is not given, so an empty list yields six (0, 0)
    // pairs. With at most six pairs the block is 82 bytes and the atom 90.
    b.PadTo(34 + 48);
    return Atom("TAGS", std::string(b.Data().begin(), b.Data().end()));
}

Reader ReaderOf(const std::string& bytes) { return Reader(std::vector<uint8_t>(bytes.begin(), bytes.end())); }

// Only the first Count entries are converted, so entries past Count take no part in any
// comparison.
std::vector<std::pair<std::string, std::string>> Items(const TMakerResult& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < r.Count; ++i)
        out.emplace_back(Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Name),
                         Cp932ToUtf8(r.Items[static_cast<size_t>(i)].Info));
    return out;
}

using ItemList = std::vector<std::pair<std::string, std::string>>;

// Every QuickTime test starts from a default TMakerResult and passes the same three trailing
// arguments, so differences in the items come from the file alone.
TMakerResult Decode(const std::string& file) {
    Reader f = ReaderOf(file);
    TMakerResult r;
    DecodeQuickTime(f, false, 0, 0, r);
    return r;
}

TEST(QuickTime, MovieHeaderGivesTheDatesAndTheLength) {
    // 0xBF210B4A and 0xC878A3BF are 2005-08-11 14:03:54 and 2010-07-30 15:43:59.
    TMakerResult r = Decode(Atom("moov", MovieHeader(0xBF210B4A, 0xC878A3BF, 600, 9000)));
    // A duration of 9000 at time scale 600 is 15 seconds, shown as 00:15.00. The items follow the
    // header's fields: creation date, modification date, then length.
    EXPECT_EQ(Items(r), (ItemList{{"撮影日時", "2005/08/11 14:03:54"},
                                  {"更新日時", "2010/07/30 15:43:59"},
                                  {"長さ", "00:15.00(秒)"}}));
    // Tag and PreviewPos stay 0 because this file holds only a movie header and no PICT atom.
    EXPECT_EQ(r.Items[0].Tag, 0);
    EXPECT_EQ(r.PreviewPos, 0);
}

TEST(QuickTime, MovieDates) {
    // Seconds count from 1904/01/01 0:00, so 0 is that day itself. A time of exactly midnight
    // shows the date alone, as the 1970 case also shows.
    const std::vector<std::pair<uint32_t, std::string>> cases{
        {0, "1904/01/01"},                       // midnight: no time part
        {86400 * 366 + 3600 * 9, "1905/01/01 9:00:00"},  // 1904 is a leap year
        {0xBF210B4A, "2005/08/11 14:03:54"},
        {0x7C25B080, "1970/01/01"},
        {0xFFFFFFFF, "2040/02/06 6:28:15"},      // the largest the field holds
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MovieDateText(seconds), text) << seconds;
}

TEST(QuickTime, MovieLengths) {
    struct Case {
        // The expected text is duration / timeScale rounded to whole seconds and then split into
        // minutes and seconds. For example, 1234 / 10 is 123.4 seconds, which gives 2 minutes and
        // 3 seconds.
        uint32_t duration, timeScale;
        const char* text;
    } cases[] = {
        {9000, 600, "00:15.00(秒)"},
        {1234, 10, "02:03.00(秒)"},
        {2980, 600, "00:05.00(秒)"},  // 4.97 seconds, rounded
        {5, 2, "00:02.00(秒)"},       // 2.5: ties go to the even second
        {7, 2, "00:04.00(秒)"},
        {0, 600, "00:00.00(秒)"},
        // Long movies keep their whole minutes.
        {18000, 1, "300:00.00(秒)"},
        {0xFFFFFFFF, 1, "71582788:15.00(秒)"},
        // A zero time scale has no length: the text is empty.
        {9000, 0, ""},
    };
    // MovieLengthText returns CP932 text ending in 秒, hence the conversion. The largest case
    // traces as 4294967295 seconds = 71582788 × 60 + 15.
    for (const Case& c : cases)
        EXPECT_EQ(Cp932ToUtf8(MovieLengthText(c.duration, c.timeScale)), c.text) << c.duration << "/" << c.timeScale;
}

TEST(QuickTime, SplitMilliseconds) {
    struct Case {
        int64_t ms, minutes, seconds, rest;
    } cases[] = {{0, 0, 0, 0}, {15000, 0, 15, 0}, {123456, 2, 3, 456}, {3600000, 60, 0, 0}, {18000000, 300, 0, 0}};
    for (const Case& c : cases) {
        // Minutes are never carried into hours: 3600000 ms splits into 60 minutes, 18000000 ms
        // into 300, and 123456 ms into 2 minutes, 3 seconds and 456 ms.
        MinuteSplit s = SplitMilliseconds(c.ms);
        EXPECT_EQ(s.Minutes, c.minutes) << c.ms;
        EXPECT_EQ(s.Seconds, c.seconds) << c.ms;
        EXPECT_EQ(s.Milliseconds, c.rest) << c.ms;
    }
}

TEST(QuickTime, UserDataTexts) {
    // "moov" and "udta" of size 0: the walks run on to the end of the file.
    const std::string udta = TextAtom(kComment, "abcd") + TextAtom(kFormat, "Digital Camera") +
                             TagsAtom("PENTAX", "Optio", 1, {{1, 60}, {28, 10}, {0, 10}});
    // The user-data atoms take 16 + 26 + 90 = 132 bytes after the two 8-byte headers, so the
    // "skip" atom starts at 148.
    std::string file = Header(0, "moov") + Header(0, "udta") + udta;
    // skip is the offset of the "skip" atom. Its size, 5000 - skip (4852 here), places "free" at
    // exactly 5000, and free's 1000 bytes bring the file to 6000.
    const size_t skip = file.size();
    // The 8 subtracted is the skip atom's own header, so its contents end at byte 5000.
    file += Header(static_cast<uint32_t>(5000 - skip), "skip") + std::string(5000 - skip - 8, '\0');
    file += Header(1000, "free") + std::string(992, 'x');
    ASSERT_EQ(file.size(), 6000u);
    TMakerResult r = Decode(file);
    // The camera block adds maker, model and the three settings that flag 1 allows. The atoms
    // after the user data are listed by offset and size because the udta walk runs on to the end
    // of the file.
    EXPECT_EQ(Items(r), (ItemList{{"コメント", "abcd"},
                                  {"動画形式", "Digital Camera"},
                                  {"メーカー名", "PENTAX"},
                                  {"機種名", "Optio"},
                                  {"シャッタースピード", "1/60秒"},
                                  {"レンズF値", "F2.8"},
                                  {"EV補正値", "±0"},
                                  {"skip", "Offset:" + std::to_string(skip) + "  " + std::to_string(5000 - skip) + "bytes"},
                                  {"free", "Offset:5000  1000bytes"}}));
}

TEST(QuickTime, CameraSettings) {
    struct Case {
        const char* what;
        uint16_t flag;
        std::vector<std::pair<int32_t, int32_t>> pairs;
        // These are the setting rows each case expects. Shutter a/b is shown as 1/(b/a), so 10/384
        // = 1/38.4 appears as 1/38秒. Aperture 40/10 appears as F4.0, and compensation -3/10 as
        // -0.3 with its sign.
        ItemList settings;
    } cases[] = {
        {"plain", 1, {{1, 60}, {28, 10}, {0, 10}}, {{"シャッタースピード", "1/60秒"}, {"レンズF値", "F2.8"}, {"EV補正値", "±0"}}},
        {"negative compensation", 1, {{1, 60}, {28, 10}, {-3, 10}},
         {{"シャッタースピード", "1/60秒"}, {"レンズF値", "F2.8"}, {"EV補正値", "-0.3"}}},
        {"rounded shutter", 1, {{10, 384}, {40, 10}, {7, 10}},
         {{"シャッタースピード", "1/38秒"}, {"レンズF値", "F4.0"}, {"EV補正値", "0.7"}}},
        {"flag 2: no settings", 2, {{1, 60}, {28, 10}, {0, 10}}, {}},
        {"flag 0: no settings", 0, {{1, 60}, {28, 10}, {0, 10}}, {}},
        // A zero divisor leaves that one text empty; the others stay.
        {"zero shutter divisor", 1, {{0, 60}, {28, 10}, {0, 10}},
         {{"シャッタースピード", ""}, {"レンズF値", "F2.8"}, {"EV補正値", "±0"}}},
        {"zero aperture divisor", 1, {{1, 60}, {28, 0}, {0, 0}},
         {{"シャッタースピード", "1/60秒"}, {"レンズF値", ""}, {"EV補正値", "±0"}}},
        {"zero compensation divisor", 1, {{1, 60}, {28, 10}, {-3, 0}},
         {{"シャッタースピード", "1/60秒"}, {"レンズF値", "F2.8"}, {"EV補正値", ""}}},
        {"all zero", 1, {}, {{"シャッタースピード", ""}, {"レンズF値", ""}, {"EV補正値", "±0"}}},
    };
    // Flag 1 alone gives the settings; flags 0 and 2 give none but keep maker and model. A zero
    // first value gives ±0 even with a zero divisor, as "all zero" shows, while -3/0 leaves the
    // compensation text empty.
    for (const Case& c : cases) {
        // The atom after the camera block is still listed.
        TMakerResult r = Decode(Atom("moov", Atom("udta", TagsAtom("MAKER", "MODEL", c.flag, c.pairs) +
                                                              TextAtom(kFormat, "AVI"))));
        // The expected list is rebuilt per case: maker and model first, then that case's settings,
        // then the format text from the atom after the block.
        ItemList expected{{"メーカー名", "MAKER"}, {"機種名", "MODEL"}};
        expected.insert(expected.end(), c.settings.begin(), c.settings.end());
        expected.emplace_back("動画形式", "AVI");
        EXPECT_EQ(Items(r), expected) << c.what;
    }
}

TEST(QuickTime, AZeroTimeScaleKeepsTheOtherItems) {
    // The file is created at the 1904 epoch and modified 86400 seconds (one day) later. A zero
    // time scale empties only the length text; the udta comment after the movie header is still
    // read.
    TMakerResult r = Decode(Atom("moov", MovieHeader(0, 86400, 0, 9000) + Atom("udta", TextAtom(kComment, "x"))));
    EXPECT_EQ(Items(r), (ItemList{{"撮影日時", "1904/01/01"},
                                  {"更新日時", "1904/01/02"},
                                  {"長さ", ""},
                                  {"コメント", "x"}}));
}

TEST(QuickTime, WalksGoOnPastTheAtomThatHoldsThem) {
    // "udta" ends before "mdat"; its walk lists "mdat" and the walks above
    // it visit "mdat" again without listing it.
    std::string file = Atom("moov", Atom("trak", Atom("udta", "ignored")) + Atom("udta", TextAtom(kComment, "c"))) +
                       Atom("mdat", "data") + Atom("wide", "");
    TMakerResult r = Decode(file);
    // Sizes traced: udta("ignored") is 15 bytes, trak 23, the comment atom 13 and its udta 21, so
    // moov is 8 + 23 + 21 = 52. mdat therefore starts at 52 and wide at 64. Nothing from the udta
    // inside trak is listed.
    const size_t mdat = file.size() - 12 - 8;
    EXPECT_EQ(Items(r), (ItemList{{"コメント", "c"},
                                  {"mdat", "Offset:" + std::to_string(mdat) + "  12bytes"},
                                  {"wide", "Offset:" + std::to_string(mdat + 12) + "  8bytes"}}));
}

// A "PICT" atom: 148 bytes from its start the compressor type, then an image
// description that ends in 0xFF 0xFF, then the picture to the atom's end.
std::string PictAtom(const std::string& type, const std::string& picture, const std::string& description) {
    // The 140 zero bytes plus the 8-byte header put the type 148 bytes from the atom's start. The
    // description follows the type, and the picture follows the description.
    std::string contents(140, '\0');
    contents += type + description + picture;
    return Atom("PICT", contents);
}

// kPicture is 13 bytes long, the PreviewLength the tests expect.
const std::string kPicture = "\xFF\xD8\xFF\xE0picture\xFF\xD9";
// These 24 bytes end in the 0xFF 0xFF pair, so the picture starts 148 + 4 + 24 = 176 bytes into
// the PICT atom.
const std::string kDescription = std::string(20, '\0') + std::string("\x00\x18\xFF\xFF", 4);

TEST(QuickTime, PictThumbnail) {
    // The 16-byte free atom moves PICT to offset 16, so the preview starts at 16 + 176 = 192.
    std::string before = Atom("free", "12345678");
    std::string file = before + PictAtom("jpeg", kPicture, kDescription) + Atom("moov", MovieHeader(0, 0, 1, 1));
    TMakerResult r = Decode(file);
    const int32_t start = static_cast<int32_t>(before.size() + 148 + 4 + kDescription.size());
    EXPECT_EQ(r.PreviewPos, start);
    EXPECT_EQ(r.PreviewLength, static_cast<int32_t>(kPicture.size()));
    EXPECT_EQ(file.substr(static_cast<size_t>(r.PreviewPos), kPicture.size()), kPicture);
    // The three items are the movie header's two dates and its length; the top-level walk lists
    // neither the free atom nor PICT.
    EXPECT_EQ(r.Count, 3);  // the walk goes on to "moov"
}

TEST(QuickTime, PictWithoutAPicture) {
    struct Case {
        const char* what;
        std::string file;
    };
    std::string pict = PictAtom("jpeg", kPicture, kDescription);
    std::string shortAtom = pict;
    // The size field's low byte becomes 100 while its upper bytes stay 0 (the atom is 189 bytes).
    // The atom therefore ends before the type at byte 148.
    shortAtom[3] = 100;  // the atom ends before its compressor type
    // Here the description inside the atom has no 0xFF pair; the only pair lies in bytes appended
    // after the atom, and the test expects no preview from it.
    std::string pairOutside = PictAtom("jpeg", "", std::string(20, '\0'));
    pairOutside += "\xFF\xFF\xFF\xD8";  // after the atom
    // The pair is the atom's last two bytes, which leaves no room for a picture.
    std::string endsOnPair = PictAtom("jpeg", "", std::string(20, '\0') + "\xFF\xFF");
    std::vector<Case> cases{
        {"another compressor", PictAtom("rle ", kPicture, kDescription)},
        {"no 0xFF pair before the end of the file", PictAtom("jpeg", "", std::string(64, '\x01'))},
        {"pair after the atom", pairOutside},
        {"pair at the atom's last byte", endsOnPair},
        {"atom shorter than its description", shortAtom},
        {"cut at the type", pict.substr(0, 150)},
        {"size 0", Header(0, "PICT") + pict.substr(8)},
    };
    // Each case, whichever check rejects it, must leave both preview fields at 0.
    for (const Case& c : cases) {
        TMakerResult r = Decode(c.file);
        EXPECT_EQ(r.PreviewPos, 0) << c.what;
        EXPECT_EQ(r.PreviewLength, 0) << c.what;
    }
}

TEST(QuickTime, DamagedSizesEndTheWalkWithTheItemsSoFar) {
    // comment is 13 bytes: an 8-byte header, 4 language bytes and "c".
    const std::string comment = TextAtom(kComment, "c");
    struct Case {
        const char* what;
        std::string udta;
        ItemList items;
    };
    // With size 1, the next header is read from offset 17: bytes 00 00 01 and 'o' give size 0x16F
    // = 367, and the type is the three letters left, ne!.
    std::vector<Case> cases{
        {"size 0 is handled, then ends", comment + Header(0, "zero") + comment,
         {{"コメント", "c"}, {"zero", "Offset:" + std::to_string(16 + comment.size()) + "  0bytes"}}},
        // Size 1 moves on by one byte: the next header read is garbage.
        {"size 1", Header(1, "one!"), {{"one!", "Offset:16  1bytes"}, {"ne!", "Offset:17  367bytes"}}},
        {"size beyond the file", Header(0x7FFFFFFF, "huge") + comment,
         {{"huge", "Offset:16  2147483647bytes"}}},
        {"size 0xFFFFFFFF", Header(0xFFFFFFFF, "huge") + comment, {{"huge", "Offset:16  4294967295bytes"}}},
        // The next atom starts inside this one; what is left of the file
        // reads as an atom of size 0 without a type.
        {"text atom shorter than its header", Header(9, kComment) + std::string(3, '\0'),
         {{"コメント", ""}, {"", "Offset:25  0bytes"}}},
        {"text beyond the file", Header(0x10000000, kComment) + std::string("\0\0\0\0abc", 7),
         {{"コメント", "abc"}}},
        {"camera block cut short", Header(100, "TAGS") + "CAM", {{"メーカー名", "CAM"}, {"機種名", ""}}},
        {"cut inside a header", comment + std::string(2, '\0'), {{"コメント", "c"}, {"", "Offset:29  0bytes"}}},
    };
    // The two size-0 headers take 16 bytes, so the first user-data atom is at 16. After a 13-byte
    // comment the next atom is at 29, and a size-9 text atom at 16 is followed by one at 25 with
    // only 2 bytes left.
    for (const Case& c : cases) {
        std::string udta = c.udta;
        TMakerResult r = Decode(Header(0, "moov") + Header(0, "udta") + udta);
        EXPECT_EQ(Items(r), c.items) << c.what;
    }
}

TEST(QuickTime, AWalkVisitsAtMostOneHundredAtoms) {
    std::string udta;
    // This makes 150 empty free atoms of 8 bytes each, all inside one udta.
    for (int i = 0; i < 150; ++i) udta += Atom("free", "");
    TMakerResult r = Decode(Atom("moov", Atom("udta", udta)));
    // The "moov" walk stops after 100 atoms too, so the "udta" walk starts
    // once: 100 of the 150 atoms are listed.
    EXPECT_EQ(r.Count, 100);
    // Items beyond 101 are dropped.
    r = Decode(Atom("moov", MovieHeader(0, 0, 1, 1) + Atom("udta", udta)));
    // The movie header's three items come first, so 3 + 100 atoms exceed the limit. Count stops at
    // kMaxItems, and the last item kept is still a free atom.
    EXPECT_EQ(r.Count, kMaxItems);
    EXPECT_EQ(Cp932ToUtf8(r.Items[kMaxItems - 1].Name), "free");
}

TEST(QuickTime, NestedWalksOverManyAtomsEnd) {
    // Every top-level atom is a "moov" whose walk meets a hundred "udta"
    // atoms, each starting a walk over a hundred more: the walks are bounded
    // and the texts are read only while the record has room.
    std::string file;
    // Each 8-byte moov has no contents, so its walk continues over the headers that follow. The
    // 100 comment atoms hold 64 KiB each.
    for (int i = 0; i < 100; ++i) file += Header(8, "moov");
    for (int i = 0; i < 100; ++i) file += Header(8, "udta");
    for (int i = 0; i < 100; ++i) file += Header(1 << 16, kComment) + std::string((1 << 16) - 8, 'a');
    TMakerResult r = Decode(file);
    EXPECT_EQ(r.Count, kMaxItems);
}

TEST(QuickTime, TextsAreCutAtSixtyFourKilobytes) {
    // The comment atom claims 200012 bytes: an 8-byte header, 4 language bytes and 200000 text
    // bytes. Only the first 65536 text bytes are kept.
    TMakerResult r = Decode(Header(0, "moov") + Header(0, "udta") + Header(12 + 200000, kComment) + std::string(4, '\0') +
                            std::string(200000, 'a'));
    ASSERT_EQ(r.Count, 1);
    EXPECT_EQ(r.Items[0].Info.size(), 64u * 1024);
}

TEST(Jpeg2000, ListsTheTopLevelBoxes) {
    // Each box is listed with its size as text: "jP  " holds 4 bytes and so is 12, ftyp is 20,
    // jp2h 45 and jp2c 108.
    std::string file = Atom("jP  ", "\x0D\x0A\x87\x0A") + Atom("ftyp", std::string("jp2 \0\0\0\0jp2 ", 12)) +
                       Atom("jp2h", std::string(37, '\x01')) + Atom("jp2c", std::string(100, '\x02'));
    Reader f = ReaderOf(file);
    TMakerResult r;
    // Count and SubOffset are preset so the test can show that ListBoxes starts the list afresh
    // and sets SubOffset to 0.
    r.Count = 7;
    r.SubOffset = 9;
    ListBoxes(f, false, 0, 0, r);
    EXPECT_EQ(Items(r), (ItemList{{"jP  ", "12"}, {"ftyp", "20"}, {"jp2h", "45"}, {"jp2c", "108"}}));
    EXPECT_EQ(r.SubOffset, 0);
}

TEST(Jpeg2000, DamagedBoxes) {
    struct Case {
        const char* what;
        std::string file;
        ItemList items;
    } cases[] = {
        {"a box of size 0 is listed, then ends", Atom("jP  ", "1234") + Header(0, "jp2c") + Atom("xml ", ""),
         {{"jP  ", "12"}, {"jp2c", "0"}}},
        {"a box beyond the file", Header(0x80000000, "jp2c") + Atom("xml ", ""), {{"jp2c", "2147483648"}}},
        // The next box starts inside the header: its type is read as the size.
        {"a box smaller than its header", Header(4, "abcd") + Atom("xml ", ""),
         {{"abcd", "4"}, {"\x08", "1633837924"}}},
        {"a type cut short", std::string("\0\0\0\x09jp", 6), {{"jp", "9"}}},
        {"empty file", "", {}},
    };
    // In "smaller than its header" the next box starts at byte 4, so "abcd" is read as size
    // 0x61626364 = 1633837924, and the xml box's size bytes become the type. An empty file lists
    // nothing.
    for (const Case& c : cases) {
        Reader f = ReaderOf(c.file);
        TMakerResult r;
        ListBoxes(f, false, 0, 0, r);
        EXPECT_EQ(Items(r), c.items) << c.what;
    }
    // Two hundred boxes: the first hundred are listed.
    std::string many;
    // These are 200 empty boxes of 8 bytes each; ListBoxes stops after 100, as the QuickTime walks
    // do.
    for (int i = 0; i < 200; ++i) many += Atom("free", "");
    Reader f = ReaderOf(many);
    TMakerResult r;
    ListBoxes(f, false, 0, 0, r);
    EXPECT_EQ(r.Count, 100);
}

TEST(QuickTimeRouting, MovieItemsAreKeyRowsAndThePictureIsTheThumbnail) {
    std::string file = PictAtom("jpeg", kPicture, kDescription) + Atom("moov", MovieHeader(0, 0, 600, 9000));
    AnalysisResult out = test::AnalyseBytes("movie.mov", std::vector<uint8_t>(file.begin(), file.end()));
    EXPECT_EQ(test::Listing(out), (test::Rows{{3, "▼QuickTime Movie", ""},
                                              {1, "撮影日時", "1904/01/01"},
                                              {1, "更新日時", "1904/01/01"},
                                              {1, "長さ", "00:15.00(秒)"}}));
    // With nothing in front of PICT, the picture starts 176 bytes into the file.
    const int64_t start = 148 + 4 + static_cast<int64_t>(kDescription.size());
    EXPECT_EQ(out.ThumbOffset, start);
    EXPECT_EQ(out.ThumbLength, static_cast<int64_t>(kPicture.size()));
    EXPECT_EQ(std::string(out.ThumbJpeg.begin(), out.ThumbJpeg.end()), kPicture);
    // The thumbnail bytes are the picture itself, and in these two cases saving is enabled only
    // when a picture was found.
    EXPECT_TRUE(out.SaveEnabled);

    // Without a picture nothing is offered for saving.
    file = Atom("moov", MovieHeader(0, 0, 600, 9000));
    // A movie without a picture gives 4 rows (the section row and three items), ThumbLength 0 and
    // saving off.
    out = test::AnalyseBytes("plain.MOV", std::vector<uint8_t>(file.begin(), file.end()));
    EXPECT_EQ(out.Rows.size(), 4u);
    EXPECT_EQ(out.ThumbLength, 0);
    EXPECT_FALSE(out.SaveEnabled);
}

TEST(QuickTimeRouting, Jpeg2000BoxesAreKeyRows) {
    std::string file = Atom("jP  ", "\x0D\x0A\x87\x0A") + Atom("jp2c", "");
    AnalysisResult out = test::AnalyseBytes("picture.jp2", std::vector<uint8_t>(file.begin(), file.end()));
    // The listed values are the box sizes: 12 for "jP  " and 8 for the empty jp2c.
    EXPECT_EQ(test::Listing(out), (test::Rows{{3, "▼JPEG2000", ""}, {1, "jP  ", "12"}, {1, "jp2c", "8"}}));
}

}  // namespace
}  // namespace varnel
