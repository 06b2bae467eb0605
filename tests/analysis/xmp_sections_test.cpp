// XMP packets through the analysis: where each container keeps them, the
// extended packet of a JPEG, the sidecar, the view options, and the sample
// files' values.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "analysis/analysis.h"
#include "core/escaped_text.h"
#include "core/text.h"
#include "support/analysis_fixtures.h"
#include "support/bytes.h"

namespace varnel {
namespace {

using test::AnalyseBytes;
using test::Bytes;
using test::ExtendedView;
using test::Listing;
using test::Row3;
using test::Rows;

// Builds a whole XMP packet whose one rdf:Description takes the given attributes. The xmp, dc and
// xmpNote prefixes are already declared, so a test can pass prefixed attributes such as xmp:Rating
// or xmpNote:HasExtendedXMP as plain text.
std::string Packet(const std::string& attributes) {
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
           "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:xmpNote='http://ns.adobe.com/xmp/note/' " +
           attributes + "/></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
}

// The explicit length of 29 keeps the NUL that ends the APP1 signature, which the C-string
// constructor alone would drop.
std::string App1Xmp(const std::string& packet) { return std::string("http://ns.adobe.com/xap/1.0/\0", 29) + packet; }

// The rows from the first "▼XMP情報" section on.
Rows XmpRows(const AnalysisResult& r) {
    Rows rows = Listing(r);
    // rfind at position 0 is a prefix test, so both the embedded heading and the "(サイドカー)" heading
    // match. With no XMP section the iterator is end() and the result is empty, which is what the
    // classic-view checks compare against Rows{}.
    auto it = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return std::get<1>(row).rfind("▼XMP情報", 0) == 0;
    });
    return Rows(it, rows.end());
}

// One packet is stored five ways: a JPEG APP1 segment, a Photoshop resource inside APP13, a TIFF
// entry, a PSD resource and a bare .xmp file. Each must yield no XMP rows by default and the same
// three rows in the extended view: the rating as kind 1 and the format as kind 2.
TEST(XmpSections, EachContainerListsItsPacketOnlyInTheExtendedView) {
    const std::string packet = Packet("xmp:Rating='4' dc:format='image/x'");
    const Rows expected{{3, "▼XMP情報", ""}, {1, "レーティング", "4"}, {2, "形式", "image/x"}};

    Bytes tiff(true);
    test::AppendTiffHeader(tiff);
    // The XMP entry is type 1 with one count per packet byte, so the whole packet is the entry's
    // data.
    test::AppendDirectory(tiff, 0,
                          {test::Ascii(0x010F, "Maker"), test::Typed(0x02BC, 1, static_cast<uint32_t>(packet.size()),
                                                                     std::vector<uint8_t>(packet.begin(), packet.end()))});
    Bytes resources(false);
    // A resource block is "8BIM", the ID, an empty Pascal name of two bytes, a 32-bit size and the
    // data. The data is padded to an even length, hence the extra zero byte when the packet's size
    // is odd.
    resources.Str("8BIM").U16(0x0424).U8(0).U8(0).U32(static_cast<uint32_t>(packet.size())).Str(packet);
    if (packet.size() % 2 != 0) resources.U8(0);
    Bytes psd(false);
    // PSD header: signature, version 1, six reserved bytes, 3 channels, 1x1 pixels, depth 8 and
    // colour mode 3. The final U32(0) is an empty colour-mode section, so the resource section
    // length follows directly.
    psd.Str("8BPS").U16(1).Zeros(6).U16(3).U32(1).U32(1).U16(8).U16(3).U32(0);
    psd.U32(static_cast<uint32_t>(resources.Size())).Append(resources.Data());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"xmp-app1.jpg", test::Jpeg({{0xFFE1, App1Xmp(packet)}})},
        {"xmp-app13.jpg", test::Jpeg({{0xFFED, std::string("Photoshop 3.0\0", 14) +
                                                    std::string(resources.Data().begin(), resources.Data().end())}})},
        {"xmp-entry.tif", tiff.Data()},
        {"xmp-resource.psd", psd.Data()},
        {"xmp-alone.xmp", std::vector<uint8_t>(packet.begin(), packet.end())},
    };
    for (const Case& c : cases) {
        // The default view must hide each packet entirely, while the extended view must list
        // exactly the expected rows.
        EXPECT_EQ(XmpRows(AnalyseBytes(c.name, c.bytes)), Rows{}) << c.name;
        EXPECT_EQ(XmpRows(AnalyseBytes(c.name, c.bytes, ExtendedView())), expected) << c.name;
    }
    // In the classic view the segment stays its one row.
    const Rows classic = Listing(AnalyseBytes("xmp-app1.jpg", cases[0].bytes));
    // In the classic view the APP1 packet stays one kind 2 segment row, and its text is only the
    // first characters of the signature.
    EXPECT_NE(std::find(classic.begin(), classic.end(), test::Row3{2, "JFIF_APP1", "http"}), classic.end());
    // An .xmp file in the classic view is a file without Exif, as before.
    EXPECT_EQ(Listing(AnalyseBytes("xmp-alone.xmp", cases[4].bytes)),
              (Rows{{3, "エラー", "Exif情報が見つかりません"}}));
    // The abridged view keeps the rating and the label.
    ViewOptions abridged = ExtendedView();
    // The abridged view drops kind 2 rows, so the format row goes while the kind 1 rating remains.
    abridged.Abridged = true;
    EXPECT_EQ(XmpRows(AnalyseBytes("xmp-app1.jpg", cases[0].bytes, abridged)),
              (Rows{{3, "▼XMP情報", ""}, {1, "レーティング", "4"}}));
}

// An extended chunk: signature, GUID, full length, offset, data.
std::string Chunk(const std::string& guid, uint32_t full, uint32_t offset, const std::string& data) {
    Bytes b(false);
    // A chunk is the 35-byte signature with its NUL, a 32-character GUID, then the full length of
    // the extended packet and this piece's offset in it, both big-endian, then the piece itself.
    b.Str(std::string("http://ns.adobe.com/xmp/extension/\0", 35)).Str(guid).U32BE(full).U32BE(offset).Str(data);
    return std::string(b.Data().begin(), b.Data().end());
}

TEST(XmpSections, ExtendedXmpIsJoinedOnlyWhenWholeAndNamed) {
    const std::string guid = "0123456789ABCDEF0123456789ABCDEF";
    const std::string other = "FEDCBA9876543210FEDCBA9876543210";
    const std::string main = App1Xmp(Packet("xmpNote:HasExtendedXMP='" + guid + "'"));
    const std::string ext = Packet("dc:format='extended'");
    const uint32_t n = static_cast<uint32_t>(ext.size());
    // The extended packet of n bytes is split at byte 100, so the pieces a and b only rebuild it
    // when both are present at offsets 0 and 100.
    const std::string a = ext.substr(0, 100), b = ext.substr(100);
    // Every case begins with the heading and a kind 2 row naming the GUID from HasExtendedXMP;
    // only the rows after it differ.
    const Rows head{{3, "▼XMP情報", ""}, {2, "拡張XMP", guid}};
    const Rows joined{{2, "形式", "extended"}};
    // Order does not matter, and a repeated identical chunk is tolerated. A foreign GUID counts as
    // no chunks at all. A gap reports 100 of n bytes, and an offset of 50 overlaps the first
    // piece. A second total of n + 1 disagrees with the first, and 0x7FFFFFFF is rejected as a
    // length.
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        Rows tail;
    } cases[] = {
        {"in order", {Chunk(guid, n, 0, a), Chunk(guid, n, 100, b)}, joined},
        {"out of order", {Chunk(guid, n, 100, b), Chunk(guid, n, 0, a)}, joined},
        {"a chunk repeated", {Chunk(guid, n, 0, a), Chunk(guid, n, 0, a), Chunk(guid, n, 100, b)}, joined},
        {"another GUID's chunks are not joined",
         {Chunk(other, n, 0, a), Chunk(other, n, 100, b)},
         {{1, "エラー", "拡張XMPのセグメントがありません"}}},
        {"a chunk missing",
         {Chunk(guid, n, 0, a)},
         {{1, "エラー", Fmt("拡張XMPが揃っていません (100 / %u バイト)", n)}}},
        {"overlapping chunks",
         {Chunk(guid, n, 0, a), Chunk(guid, n, 50, ext.substr(50))},
         {{1, "エラー", "拡張XMPのセグメントが重なっています"}}},
        {"lengths that disagree",
         {Chunk(guid, n, 0, a), Chunk(guid, n + 1, 100, b)},
         {{1, "エラー", "拡張XMPのセグメントの長さが食い違っています"}}},
        {"a length past the file",
         {Chunk(guid, 0x7FFFFFFF, 0, a)},
         {{1, "エラー", "拡張XMPの長さが不正です (2147483647)"}}},
    };
    for (const Case& c : cases) {
        // The main packet always comes first, and the chunks follow it in the case's order.
        std::vector<std::pair<uint16_t, std::string>> segments{{0xFFE1, main}};
        for (const std::string& chunk : c.chunks) segments.emplace_back(0xFFE1, chunk);
        Rows expected = head;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(XmpRows(AnalyseBytes("extended.jpg", test::Jpeg(segments), ExtendedView())), expected) << c.name;
    }
    // Without HasExtendedXMP the chunks are not read at all.
    const Rows plain = XmpRows(AnalyseBytes(
        "unnamed.jpg", test::Jpeg({{0xFFE1, App1Xmp(Packet("dc:format='main'"))}, {0xFFE1, Chunk(guid, n, 0, ext)}}),
        ExtendedView()));
    // The chunk holds a complete packet, yet its format never appears, because no GUID was named.
    EXPECT_EQ(plain, (Rows{{3, "▼XMP情報", ""}, {2, "形式", "main"}}));
}

TEST(XmpSections, SidecarBesideTheFileHasItsOwnSection) {
    const std::filesystem::path dir = test::FreshFolder("sidecar");
    const std::vector<uint8_t> jpeg = test::Jpeg({{0xFFE1, App1Xmp(Packet("dc:format='inside'"))}});
    std::ofstream(dir / "pic.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                          static_cast<std::streamsize>(jpeg.size()));
    // A broken sidecar: its rows up to the fault, then where it broke.
    std::string broken = Packet("dc:format='beside' xmp:Label='Blue'");
    // Cutting before the closing "/></rdf:RDF>" leaves the Description start tag open. The
    // appended text closes it and then adds an end tag that does not match its start, so parsing
    // stops after the two attributes.
    broken.resize(broken.find("/></rdf:RDF>"));
    std::ofstream(dir / "pic.xmp", std::ios::binary) << broken << "><dc:x>y</dc:z>";
    AnalysisRequest request;
    request.FileText = (dir / "pic.jpg").string();
    request.Options = ExtendedView();
    Rows rows = XmpRows(Analyse(request));
    // The six rows are the embedded heading and format, the sidecar heading, the two attributes
    // read before the fault, and one error row.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + 5), (Rows{{3, "▼XMP情報", ""},
                                                          {2, "形式", "inside"},
                                                          {3, "▼XMP情報 (サイドカー)", ""},
                                                          {2, "形式", "beside"},
                                                          {1, "ラベル", "Blue"}}));
    EXPECT_EQ(rows[5], (Row3{1, "エラー", std::get<2>(rows[5])}));
    EXPECT_EQ(std::get<2>(rows[5]).rfind("XMPの読み取りを中断 (1行", 0), 0u) << std::get<2>(rows[5]);
    // The classic view does not look beside the file.
    request.Options = ViewOptions{};
    // The same request without the extended view must not read pic.xmp at all.
    EXPECT_EQ(XmpRows(Analyse(request)), Rows{});
}

// Values of the sample files, checked by hand against an independent
// metadata reader.
TEST(XmpSections, SampleFilesListTheirProperties) {
    const std::string corpus = test::CorpusDir();
    // With no corpus directory configured, the test is skipped instead of failing.
    if (corpus.empty()) GTEST_SKIP() << "sample corpus absent";
    struct Case {
        const char* file;
        std::vector<std::pair<std::string, std::string>> rows;  // (name, text) that must be listed
    } cases[] = {
        {"XMP.jpg",
         {{"作成者", "Phil Harvey"},
          {"説明", "UTF-16 (big-endian) encoded XMP"},
          {"キーワード", "ExifTool, Test, XMP"},
          {"タイトル", "Test IPTC picture"},
          {"市区町村", "Kingston"},
          {"作成日", "2004-02-26"},
          {"補助カテゴリ", "amazing, image, utilities"},
          {"ジョブ[1]/stJob:name", "My Job"},
          {"著作権保護", "False"},
          {"著作権情報URL", "https://exiftool.org/"}}},
        {"ExtendedXMP.jpg",
         {{"拡張XMP", "04B9E48040A30A6308713BD1E4223B41"},
          {"pdf:Author", "PhilToo"},
          {"PDF作成ソフトウェア", "Just ExifTool again"},
          {"pdf:Title", "PDF Title"}}},
        {"MWG.jpg",
         {{"作成者", "WRONG1of2-XMP-Creator, WRONG2of2-XMP-Creator"},
          {"著作権", "RIGHT-XMP-Copyright"},
          {"更新日時", "2003-03-03T03:33:33.333+03:00"},
          {"レーティング", "3"}}},
        {"Photoshop.psd",
         {{"説明の記入者", "Me too"}, {"ジョブ[1]/stJob:name", "This isn't a job"}, {"タイトル", "Test Picture"}}},
        {"PhotoMechanic.jpg", {{"国コード", "COD"}, {"市区町村", "kingston"}, {"緊急度", "8"}}},
        {"XMP.xmp",
         {{"著作権", "© Copyright Phil Harvey"},
          {"著作権 [fr]", "© Droit d'auteur Phil Harvey"},
          {"露出時間", "1/2.5秒"},
          {"レンズF値", "F2.8"},
          {"自動露出測光モード", "分割測光"},
          {"機種", "Canon DIGITAL IXUS 40"},
          {"作成ソフトウェア", "Adobe Photoshop CS2 Windows"},
          {"派生元/stRef:documentID", "adobe:docid:photoshop:f481cc67-d8f5-11d9-a31e-a1606d941d83"}}},
        {"PLUS.xmp", {{"著作権", "Copyright © 2016 Phil Harvey"}, {"PLUSバージョン", "1.2.0"}}},
        {"DNG.dng",
         {{"レンズ", "18.0-55.0 mm"}, {"露出時間", "1/15秒"}, {"露出制御モード", "絞り優先AE"},
          {"機種", "Canon EOS 350D DIGITAL"}}},
        {"XMP2.xmp", {{"キーワード", "ExifTool, XMP, nodeID, test"}, {"レンズ", "18.0 - 55.0mm"}}},
        {"PNG.png", {{"作成者", "Phil Harvey"}}},
        {"RIFF.webp", {{"キーワード", "test"}}},
    };
    // Each sample is opened by path in the extended view, so sidecars and extended packets are
    // read as for a real file.
    for (const Case& c : cases) {
        AnalysisRequest request;
        request.FileText = corpus + "/" + c.file;
        request.Options = ExtendedView();
        const AnalysisResult r = Analyse(request);
        std::vector<std::pair<std::string, std::string>> listed;
        // Names and texts are converted to UTF-8 so they compare with the literals below. Each
        // wanted pair only has to appear somewhere; order and extra rows are ignored.
        for (const Row& row : r.Rows) listed.emplace_back(RowTextToUtf8(row.Name), RowTextToUtf8(row.Info));
        for (const auto& want : c.rows)
            EXPECT_NE(std::find(listed.begin(), listed.end(), want), listed.end())
                << c.file << ": " << want.first << " = " << want.second;
    }
}

}  // namespace
}  // namespace varnel
