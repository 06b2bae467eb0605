/*
 * Tests the download code from several sides: finding a JPEG frame header in a byte buffer, the
 * "KB Loaded." progress text, and FetchToFile run against local test servers in Header and Full
 * modes. The progress callback receives a status text, the bytes so far and the bar maximum, and
 * returning false from it cancels the fetch. An atomic flag set from another thread cancels as
 * well. Every fetch target is first filled with three bytes by TempPath, so the expected sizes
 * show that a fetch replaces the file rather than adding to it. JpegWithFrameAt places the frame
 * header at an exact offset, so the chunk that holds it can be predicted.
 */
#include "core/download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/bytes.h"
#include "support/http_server.h"

namespace varnel {
namespace {

using test::HttpServer;

// A JPEG whose frame header starts `frameAt` bytes in, padded to `size`.
std::vector<uint8_t> JpegWithFrameAt(size_t frameAt, size_t size) {
    test::Bytes b(false);
    // The start-of-image marker takes bytes 0 and 1, so the filler below starts counting at 2.
    b.U16(0xFFD8);
    // Comment segments of at most 65533 data bytes fill the space up to the frame.
    while (b.Size() + 4 < frameAt) {
        // The cap of 60000 keeps room + 2 inside the 16-bit length field.
        size_t room = std::min<size_t>(frameAt - b.Size() - 4, 60000);
        // The length field counts its own two bytes plus the data, hence room + 2.
        b.U16(0xFFFE).U16(static_cast<uint32_t>(room + 2)).Zeros(room);
    }
    // When too few bytes are left for a segment, padding closes the gap so the frame marker still
    // lands exactly at frameAt.
    b.PadTo(frameAt);
    // A baseline frame header: marker 0xFFC0, then length 11, which covers the length field itself
    // and the nine bytes that follow (precision 8, a 1 by 1 image, and one component with sampling
    // 0x11 and table 0). That is 13 bytes in all, which is why the tests ask for a size of frameAt
    // + 13.
    b.U16(0xFFC0).U16(11).Raw({8, 0, 1, 0, 1, 1, 1, 0x11, 0});
    b.PadTo(size);
    return b.Data();
}

// Reads the whole file as bytes; a path that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pre-fills the target with three bytes, so a later size or emptiness check shows the fetch
// truncated it.
std::string TempPath(const char* name) { return test::WriteTempFile(name, {'o', 'l', 'd'}); }

TEST(Download, FrameHeaderTest) {
    EXPECT_TRUE(ContainsStartOfFrame(test::Jpeg({{0xFFE1, "Exif"}, {0xFFDB, "tables"}})));
    EXPECT_TRUE(ContainsStartOfFrame(JpegWithFrameAt(20000, 20013)));
    std::vector<uint8_t> cut = JpegWithFrameAt(20000, 20013);
    // The 0xFFC0 marker sits at bytes 20000 and 20001, so cutting at 20002 leaves it without its
    // length and data, and that must not count as a frame.
    cut.resize(20002);  // the marker without its length
    EXPECT_FALSE(ContainsStartOfFrame(cut));
    std::vector<uint8_t> progressive = test::Jpeg({});
    // With no other segments, the frame marker follows the start-of-image marker, so byte 3 is its
    // low byte. Setting it to 0xC2 makes a progressive frame, which also counts.
    progressive[3] = 0xC2;
    EXPECT_TRUE(ContainsStartOfFrame(progressive));
    // 100 segments without a frame: not found.
    std::vector<std::pair<uint16_t, std::string>> many(100, {0xFFE5, "x"});
    // The search is bounded: the frame is missed behind 100 APP5 segments but found behind 99.
    EXPECT_FALSE(ContainsStartOfFrame(test::Jpeg(many)));
    many.pop_back();
    EXPECT_TRUE(ContainsStartOfFrame(test::Jpeg(many)));
    // An empty buffer holds no frame.
    EXPECT_FALSE(ContainsStartOfFrame({}));
}

// Bytes are shown in KB rounded half to even: 1536 is 1.5 and gives 2, 2560 is 2.5 and also gives
// 2, and 3584 is 3.5 and gives 4.
TEST(Download, LoadedTextRoundsHalvesToEven) {
    EXPECT_EQ(LoadedText(0), "0 KB Loaded.");
    EXPECT_EQ(LoadedText(1536), "2 KB Loaded.");
    EXPECT_EQ(LoadedText(2560), "2 KB Loaded.");
    EXPECT_EQ(LoadedText(3584), "4 KB Loaded.");
    EXPECT_EQ(LoadedText(66560), "65 KB Loaded.");
}

TEST(Download, HeaderFetchStopsAfterTheFrameHeader) {
    // The frame header sits at 20 KB of a 3 MB body, so a header fetch must end long before the
    // body does.
    HttpServer server(JpegWithFrameAt(20 * 1024, 3 * 1024 * 1024));
    std::string path = TempPath("header.tmp");
    std::vector<std::string> statuses;
    std::vector<int64_t> totals;
    FetchResult r = FetchToFile(server.Url("/big.jpg"), path, FetchMode::Header,
                                [&](const std::string& status, int64_t total, int64_t maximum) {
                                    statuses.push_back(status);
                                    totals.push_back(total);
                                    // Header mode reports a fixed bar maximum of 32768 on every
                                    // call.
                                    EXPECT_EQ(maximum, 32768);
                                    return true;
                                });
    EXPECT_TRUE(r.Opened);
    EXPECT_FALSE(r.Cancelled);
    EXPECT_EQ(r.Bytes, 21 * 1024);  // the chunk holding the frame header is the last
    EXPECT_EQ(ReadFile(path).size(), 21u * 1024);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Connecting..");
    // Data arrive in 1 KB chunks, so the first report after connecting is for 1 KB. The frame
    // header at bytes 20480 to 20492 lies in the 21st chunk, and that chunk ends the fetch without
    // a further report, so the last total seen is 20 KB.
    EXPECT_EQ(statuses[1], "1 KB Loaded.");
    EXPECT_EQ(totals.back(), 20 * 1024);
    // The request must carry a User-Agent header of Varnel.
    EXPECT_NE(server.LastRequest().find("User-Agent: Varnel\r\n"), std::string::npos);
}

TEST(Download, HeaderFetchEndsAfter64KB) {
    // The frame header lies at 200 KB, past the point where a header fetch gives up.
    HttpServer server(JpegWithFrameAt(200 * 1024, 300 * 1024));
    std::string path = TempPath("late.tmp");
    int64_t lastProgress = 0;
    FetchResult r = FetchToFile(server.Url("/late.jpg"), path, FetchMode::Header,
                                [&](const std::string&, int64_t total, int64_t) {
                                    lastProgress = total;
                                    return true;
                                });
    // 66560 bytes are 65 chunks of 1 KB, the first chunk beyond 64 KB, so the fetch stops there
    // without having seen the frame.
    EXPECT_EQ(r.Bytes, 66560);
    EXPECT_EQ(ReadFile(path).size(), 66560u);
    EXPECT_EQ(lastProgress, 32768);  // the bar stops at its maximum
}

TEST(Download, FullFetchWithAndWithoutALength) {
    std::vector<uint8_t> body = JpegWithFrameAt(1000, 50000);
    for (bool withLength : {true, false}) {
        // Runs once with the body length sent and once without it. With the length, the bar
        // maximum is the 50000-byte body; without it, the maximum falls back to 4194304.
        HttpServer server(body, withLength);
        std::string path = TempPath("full.tmp");
        int64_t maximum = 0;
        FetchResult r = FetchToFile(server.Url("/p.jpg"), path, FetchMode::Full,
                                    [&](const std::string&, int64_t, int64_t max) {
                                        maximum = max;
                                        return true;
                                    });
        EXPECT_TRUE(r.Opened);
        EXPECT_EQ(ReadFile(path), body) << withLength;
        EXPECT_EQ(maximum, withLength ? 50000 : 4194304);
    }
}

TEST(Download, CancelStopsBeforeTheNextRead) {
    HttpServer server(JpegWithFrameAt(60 * 1024, 100 * 1024));
    std::string path = TempPath("cancel.tmp");
    int calls = 0;
    FetchResult r = FetchToFile(server.Url("/c.jpg"), path, FetchMode::Header,
                                [&](const std::string&, int64_t, int64_t) { return ++calls < 4; });
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(ReadFile(path).size(), 3u * 1024);  // "Connecting.." then three chunks

    // Refusing the very first report cancels before any data are read, and the 3 KB left at the
    // same path by the previous fetch are emptied too.
    FetchResult early = FetchToFile(server.Url("/c.jpg"), path, FetchMode::Header,
                                    [](const std::string&, int64_t, int64_t) { return false; });
    EXPECT_TRUE(early.Cancelled);
    EXPECT_TRUE(ReadFile(path).empty());
}

TEST(Download, ACancelFromAnotherThreadEndsEveryPhase) {
    using Phase = test::StallingServer::Phase;
    // The head of a picture whose frame header has not arrived yet: two
    // whole chunks are written before the server stalls.
    std::vector<uint8_t> head = JpegWithFrameAt(60 * 1024, 61 * 1024);
    // 2500 bytes are two whole 1 KB chunks plus 452 bytes. Header mode keeps only the 2048 bytes
    // of whole chunks, while full mode keeps all 2500.
    head.resize(2500);
    struct Case {
        Phase Stalled;
        FetchMode Mode;
        size_t Kept;  // bytes in the file afterwards
    };
    for (const Case& c : {Case{Phase::Connect, FetchMode::Header, 0}, Case{Phase::FirstByte, FetchMode::Header, 0},
                          Case{Phase::Body, FetchMode::Header, 2048}, Case{Phase::FirstByte, FetchMode::Full, 0},
                          Case{Phase::Body, FetchMode::Full, 2500}}) {
        // Folds phase and mode into one number, so a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.Stalled) * 10 + static_cast<int>(c.Mode));
        test::StallingServer server(c.Stalled, head);
        std::string path = TempPath("stalled.tmp");
        std::atomic<bool> cancel{false};
        FetchResult r;
        // No callback is passed, so the atomic flag is the only way this fetch can be cancelled.
        std::thread fetch([&] { r = FetchToFile(server.Url("/s.jpg"), path, c.Mode, {}, &cancel); });
        ASSERT_TRUE(server.WaitUntilStalled());
        // In the body phase, the bytes sent before the stall must reach the file before the
        // cancel, or Kept would race the write. The wait is bounded at 200 rounds of 10 ms.
        if (c.Stalled == Phase::Body) {
            // Until the stalled data have been handed on.
            for (int i = 0; i < 200 && ReadFile(path).size() < c.Kept; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            // In the other phases, the fetch is given time to block inside connecting or waiting
            // for the first byte.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The flag is set while the fetch is blocked, so it must be noticed without any new data
        // arriving.
        cancel = true;
        fetch.join();
        // The download ended on the cancel, not on a time-out or the server.
        EXPECT_TRUE(server.Stalling());
        EXPECT_TRUE(r.Cancelled);
        EXPECT_TRUE(r.Error.empty()) << r.Error;
        EXPECT_EQ(ReadFile(path).size(), c.Kept);
    }
}

TEST(Download, OnlyWebAddressesAreFetched) {
    std::string secret = test::WriteTempFile("secret.txt", {'s', 'e', 'c', 'r', 'e', 't'});
    std::string path = TempPath("scheme.tmp");
    // A file address, another scheme and a bare path must each be refused, with an error and an
    // emptied target.
    for (std::string url : {"file://" + secret, std::string("ftp://127.0.0.1/x.jpg"), std::string("/etc/passwd")}) {
        FetchResult r = FetchToFile(url, path, FetchMode::Full);
        EXPECT_FALSE(r.Opened) << url;
        EXPECT_FALSE(r.Error.empty()) << url;
        EXPECT_TRUE(ReadFile(path).empty()) << url;  // emptied, never filled
    }
    EXPECT_TRUE(IsFetchableUrl("http://a/b.jpg"));
    EXPECT_TRUE(IsFetchableUrl("https://a/b.jpg"));
    // The scheme check is case-sensitive: only lower-case http and https pass.
    EXPECT_FALSE(IsFetchableUrl("HTTP://a/b.jpg"));
    EXPECT_FALSE(IsFetchableUrl("photo.jpg"));
}

TEST(Download, UnreachableServerLeavesTheFileEmpty) {
    int port = 0;
    {
        HttpServer server({});
        port = std::stoi(server.Url("").substr(17));
    }  // closed again: nothing listens there now
    std::string path = TempPath("unreachable.tmp");
    FetchResult r = FetchToFile("http://127.0.0.1:" + std::to_string(port) + "/x.jpg", path, FetchMode::Header);
    EXPECT_FALSE(r.Opened);
    EXPECT_FALSE(r.Error.empty());
    EXPECT_TRUE(ReadFile(path).empty());
}

TEST(Download, TemporaryFilesAreNewAndEmpty) {
    // Two calls with the same prefix must create two distinct, already existing empty files whose
    // names contain the prefix; both are removed afterwards.
    std::string a = MakeTempFileName("ExF");
    std::string b = MakeTempFileName("ExF");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::file_size(a), 0u);
    EXPECT_NE(std::filesystem::path(a).filename().string().find("ExF"), std::string::npos);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

}  // namespace
}  // namespace varnel
