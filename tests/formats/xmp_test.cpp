// The XMP decoder: the RDF forms flattened into rows, the texts, and the
// packets it refuses or stops in.
#include "formats/xmp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/escaped_text.h"
#include "core/text.h"

namespace varnel {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Tests DecodeXmp by wrapping small RDF bodies in a full packet, turning each decoded item's Name
// and Info into a UTF-8 pair, and comparing the pairs with the expected rows in order. kNamespaces
// declares every prefix the cases use, so bodies can mix vocabulary properties with the my prefix,
// which has no labels and so keeps its prefix:name form. The cases cover the RDF forms, the text
// encodings and length caps, the caller's Exif dictionary, and the static lookup tables. They also
// cover the limits and refusals that stop decoding while keeping the rows read before the fault.
constexpr const char* kNamespaces =
    " xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
    " xmlns:dc='http://purl.org/dc/elements/1.1/'"
    " xmlns:xmp='http://ns.adobe.com/xap/1.0/'"
    " xmlns:exif='http://ns.adobe.com/exif/1.0/'"
    " xmlns:mwg-rs='http://www.metadataworkinggroup.com/schemas/regions/'"
    " xmlns:stArea='http://ns.adobe.com/xmp/sType/Area#'"
    " xmlns:Iptc4xmpCore='http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/'"
    " xmlns:xmpNote='http://ns.adobe.com/xmp/note/'"
    " xmlns:my='http://example.com/my/'";

// A packet whose rdf:Description carries `attributes` and holds `body`.
std::string Packet(const std::string& body, const std::string& attributes = "") {
    // The begin attribute holds the three bytes of a UTF-8 byte-order mark, and the junk case
    // finds "begin='" and edits exactly these bytes, so that test depends on this wrapper.
    // `attributes` lands right after rdf:about='', so each one must start with a space.
    return std::string("<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>") +
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF" + kNamespaces + "><rdf:Description rdf:about=''" +
           attributes + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
}

// Leaves Items, Fault and the other fields in `r` for the caller, and returns the items in order
// as UTF-8 pairs. Without `tags` there is no Exif dictionary, so exif properties keep their names.
// The tests reuse one XmpResult across calls and expect only the latest packet's items.
Rows Decode(std::string_view packet, XmpResult& r, const XmpTagVocabulary* tags = nullptr) {
    DecodeXmp(packet, tags, r);
    Rows rows;
    for (const XmpItem& item : r.Items) rows.emplace_back(RowTextToUtf8(item.Name), RowTextToUtf8(item.Info));
    return rows;
}

// Meant for packets that should decode cleanly: a non-empty fault fails the test and prints the
// packet, but the rows are still returned so the row comparison also runs.
Rows Decode(std::string_view packet) {
    XmpResult r;
    Rows rows = Decode(packet, r);
    EXPECT_EQ(r.Fault, "") << packet;
    return rows;
}

// Expected orders: attributes come before child elements; an empty Bag gives no row; Bag and Seq
// items are joined with ", ". In an Alt, x-default comes first under the bare label and the other
// languages follow in document order, suffixed with [lang]. A structure's fields are named by '/'
// paths, and Bag items that are structures are numbered from 1. rdf:value gives the parent's own
// row. A nodeID is resolved whether the array comes earlier or later, and one that is never
// defined gives no row. A known namespace under an odd prefix still gets its label, while an
// unknown one keeps the packet's prefix.
TEST(Xmp, RdfFormsFlattenInDocumentOrder) {
    struct Case {
        const char* name;
        std::string packet;
        Rows rows;
    } cases[] = {
        {"attributes, then elements",
         Packet("<dc:format>image/jpeg</dc:format><my:Thing>x</my:Thing>", " xmp:Rating='3' xmp:Label='Red'"),
         {{"レーティング", "3"}, {"ラベル", "Red"}, {"形式", "image/jpeg"}, {"my:Thing", "x"}}},
        {"bag and seq items joined",
         Packet("<dc:subject><rdf:Bag><rdf:li>one</rdf:li><rdf:li>two, three</rdf:li></rdf:Bag></dc:subject>"
                "<dc:creator><rdf:Seq><rdf:li>A</rdf:li></rdf:Seq></dc:creator><dc:type><rdf:Bag/></dc:type>"),
         {{"キーワード", "one, two, three"}, {"作成者", "A"}}},
        {"alt: x-default first, then the languages",
         Packet("<dc:title><rdf:Alt><rdf:li xml:lang='ja'>題</rdf:li><rdf:li xml:lang='x-default'>Title</rdf:li>"
                "<rdf:li xml:lang='fr'>Titre</rdf:li></rdf:Alt></dc:title>"),
         {{"タイトル", "Title"}, {"タイトル [ja]", "題"}, {"タイトル [fr]", "Titre"}}},
        {"parseType Resource structure, and one in short form",
         Packet("<Iptc4xmpCore:CreatorContactInfo rdf:parseType='Resource'><Iptc4xmpCore:CiAdrCity>Kyoto"
                "</Iptc4xmpCore:CiAdrCity><Iptc4xmpCore:CiEmailWork>a@b</Iptc4xmpCore:CiEmailWork>"
                "</Iptc4xmpCore:CreatorContactInfo><my:Size my:w='4' my:h='3'/>"),
         {{"作成者の連絡先/Iptc4xmpCore:CiAdrCity", "Kyoto"},
          {"作成者の連絡先/Iptc4xmpCore:CiEmailWork", "a@b"},
          {"my:Size/my:w", "4"},
          {"my:Size/my:h", "3"}}},
        {"face regions: structures in a bag of structures",
         Packet("<mwg-rs:Regions rdf:parseType='Resource'><mwg-rs:RegionList><rdf:Bag>"
                "<rdf:li><rdf:Description mwg-rs:Name='Ann' mwg-rs:Type='Face'><mwg-rs:Area stArea:x='0.5' "
                "stArea:y='0.25'/></rdf:Description></rdf:li>"
                "<rdf:li rdf:parseType='Resource'><mwg-rs:Name>Bob</mwg-rs:Name></rdf:li>"
                "</rdf:Bag></mwg-rs:RegionList></mwg-rs:Regions>"),
         {{"領域/mwg-rs:RegionList[1]/mwg-rs:Name", "Ann"},
          {"領域/mwg-rs:RegionList[1]/mwg-rs:Type", "Face"},
          {"領域/mwg-rs:RegionList[1]/mwg-rs:Area/stArea:x", "0.5"},
          {"領域/mwg-rs:RegionList[1]/mwg-rs:Area/stArea:y", "0.25"},
          {"領域/mwg-rs:RegionList[2]/mwg-rs:Name", "Bob"}}},
        {"rdf:value with a qualifier, rdf:resource, an empty value",
         Packet("<my:Weight rdf:parseType='Resource'><rdf:value>12</rdf:value><my:unit>kg</my:unit></my:Weight>"
                "<my:Link rdf:resource='http://example.com/'/><my:Empty/>"),
         {{"my:Weight", "12"}, {"my:Weight/my:unit", "kg"}, {"my:Link", "http://example.com/"}, {"my:Empty", ""}}},
        {"arrays named by rdf:nodeID, referred to before and after",
         "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF" + std::string(kNamespaces) +
             "><rdf:Bag rdf:nodeID='k'><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag>"
             "<rdf:Description rdf:about=''><dc:subject rdf:nodeID='k'/><dc:creator rdf:nodeID='late'/>"
             "<dc:type rdf:nodeID='none'/></rdf:Description>"
             "<rdf:Seq rdf:nodeID='late'><rdf:li>c</rdf:li></rdf:Seq></rdf:RDF></x:xmpmeta>",
         {{"キーワード", "a, b"}, {"作成者", "c"}}},
        {"a prefix the packet chose is replaced by the usual one",
         "<x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk='Kit 1.0'><rdf:RDF "
         "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
         "xmlns:d='http://purl.org/dc/elements/1.1/' xmlns:z='urn:z' d:format='text/plain' z:a='b'/>"
         "</rdf:RDF></x:xmpmeta>",
         {{"XMPツールキット", "Kit 1.0"}, {"形式", "text/plain"}, {"z:a", "b"}}},
    };
    // Each case goes through the checking Decode, so a fault also fails it; the case name labels
    // any mismatch.
    for (const Case& c : cases) EXPECT_EQ(Decode(c.packet), c.rows) << c.name;
}

TEST(Xmp, TextsEncodingsAndExtendedGuid) {
    // UTF-16 with a byte-order mark, as some writers store it.
    std::string utf16be("\xFE\xFF", 2);
    // A zero byte before each byte of the packet gives big-endian UTF-16 code units for its ASCII
    // text, after the FE FF mark.
    for (char c : Packet("<dc:format>image/png</dc:format>")) {
        utf16be.push_back('\0');
        utf16be.push_back(c);
    }
    EXPECT_EQ(Decode(utf16be), (Rows{{"形式", "image/png"}}));
    // A control character where the wrapper should hold a byte-order mark.
    std::string junk = Packet("<dc:format>a</dc:format>");
    // Adding 7 skips "begin='" and points at the first mark byte; for example, if the attribute
    // started at 10, bom is 17, and bytes 17 to 19 held the mark.
    const size_t bom = junk.find("begin='") + 7;
    junk[bom] = '\x1A';
    // Erasing the two following bytes leaves a single control byte as the whole begin value, so
    // the decoder must not rely on a real mark there.
    junk.erase(bom + 1, 2);
    EXPECT_EQ(Decode(junk), (Rows{{"形式", "a"}}));
    // Characters outside CP932 are kept; a long value is cut with its length.
    XmpResult r;
    Decode(Packet("<my:a>Zoë 😀</my:a><my:long>" + std::string(kMaxXmpValue + 10, 'x') + "</my:long>"), r);
    ASSERT_EQ(r.Items.size(), 2u);
    // Characters with no CP932 form come back as hexadecimal character references once the stored
    // text is converted.
    EXPECT_EQ(Cp932ToUtf8(r.Items[0].Info), "Zo&#xEB; &#x1F600;");
    // The value is cut to kMaxXmpValue bytes and followed by its original length, here
    // kMaxXmpValue + 10.
    EXPECT_EQ(Cp932ToUtf8(r.Items[1].Info), std::string(kMaxXmpValue, 'x') + Fmt("... (%zu bytes)", kMaxXmpValue + 10));
    // Rating and label are the key rows.
    Decode(Packet("", " xmp:Rating='5' xmp:CreatorTool='T'"), r);
    ASSERT_EQ(r.Items.size(), 2u);
    EXPECT_TRUE(r.Items[0].Key);
    EXPECT_FALSE(r.Items[1].Key);
    // The GUID of the extended packet.
    Decode(Packet("", " xmpNote:HasExtendedXMP='0123456789ABCDEF0123456789ABCDEF'"), r);
    EXPECT_EQ(r.ExtendedGuid, "0123456789ABCDEF0123456789ABCDEF");
}

TEST(Xmp, ExifPropertiesUseTheCallersDictionary) {
    XmpTagVocabulary tags;
    // An empty label means the dictionary has none, so the property name stays.
    tags.Label = [](uint16_t tag) { return tag == 0x829A ? std::string("ExposureTimeLabel") : std::string(); };
    // An empty coded text keeps the packet's raw value, which is why FNumber and GPSLatitude show
    // their text unchanged.
    tags.Value = [](uint16_t tag, std::string_view text) {
        std::string coded;
        if (tag == 0x829A) coded.append("[").append(text).append("]");
        return coded;
    };
    tags.GpsLabel = [](uint16_t tag) { return tag == 2 ? std::string("LatitudeLabel") : std::string(); };
    XmpResult r;
    // GPSLatitude is labelled through GpsLabel with tag 2, not through Label; the structure field
    // inside exif:Flash keeps its plain path.
    Rows rows = Decode(Packet("<exif:Flash rdf:parseType='Resource'><exif:Fired>True</exif:Fired></exif:Flash>",
                              " exif:ExposureTime='1/125' exif:FNumber='28/10' exif:NotATag='1'"
                              " exif:GPSLatitude='35,40.5N'"),
                       r, &tags);
    EXPECT_EQ(rows, (Rows{{"ExposureTimeLabel", "[1/125]"},
                          {"exif:FNumber", "28/10"},  // the dictionary has no label: the name stays
                          {"exif:NotATag", "1"},
                          {"LatitudeLabel", "35,40.5N"},
                          {"exif:Flash/exif:Fired", "True"}}));
}

// What the decoder refuses and where it stops: the rows before the fault
// stay, and the fault says where.
TEST(Xmp, HostilePacketsStopWithTheRowsSoFar) {
    // Nested entity declarations in an internal DTD; the decoder refuses any DTD, so no row is
    // produced and the fault names the DTD.
    const std::string laughs =
        "<?xml version='1.0'?><!DOCTYPE lolz [<!ENTITY lol 'lol'><!ENTITY lol2 '&lol;&lol;&lol;&lol;&lol;'>"
        "<!ENTITY lol3 '&lol2;&lol2;&lol2;&lol2;&lol2;'>]>" +
        Packet("<my:a>&lol3;</my:a>");
    // An entity declared as an external file: also refused at the DTD, before any property.
    const std::string external =
        "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY ext SYSTEM 'file:///etc/passwd'>]>" + Packet("<my:a>&ext;</my:a>");
    std::string deep = "<my:deep rdf:parseType='Resource'>";
    std::string close = "</my:deep>";
    // The outer structure plus kMaxXmpDepth nested ones opens more levels than the limit allows,
    // so the depth fault comes while opening.
    for (int i = 0; i < kMaxXmpDepth; ++i) {
        deep += "<my:n rdf:parseType='Resource'>";
        close += "</my:n>";
    }
    struct Case {
        const char* name;
        std::string packet;
        Rows rows;
        const char* fault;  // a part of the fault text
    } cases[] = {
        {"billion laughs", laughs, {}, "DTD"},
        {"external entity", external, {}, "DTD"},
        {"undeclared entity", Packet("<my:a>ok</my:a><my:b>&nope;</my:b>"), {{"my:a", "ok"}}, "undefined entity"},
        {"cut short", Packet("<my:a>ok</my:a><dc:subject><rdf:Bag><rdf:li>k1</rdf:li><rdf:li>k2").substr(0, 700),
         {{"my:a", "ok"}, {"キーワード", "k1"}}, "XMPの読み取りを中断"},
        {"mismatched tag", Packet("<my:a>ok</my:a><my:b>x</my:c>"), {{"my:a", "ok"}}, "mismatched tag"},
        {"nested too deep", Packet("<my:a>ok</my:a>" + deep + close), {{"my:a", "ok"}}, "nest too deep"},
        {"not XML", "\x00\x01garbage", {}, "1行"},
        {"larger than the limit", Packet("<my:a>ok</my:a><my:b>" + std::string(kMaxXmpPacket, 'x') + "</my:b>"),
         {{"my:a", "ok"}}, "パケットが大きすぎます"},
    };
    // Each case checks the rows kept before the stop and that the fault, converted from CP932,
    // contains the expected fragment; a cut-short Bag still yields its finished item k1.
    for (const Case& c : cases) {
        XmpResult r;
        EXPECT_EQ(Decode(c.packet, r), c.rows) << c.name;
        EXPECT_NE(Cp932ToUtf8(r.Fault).find(c.fault), std::string::npos) << c.name << ": " << Cp932ToUtf8(r.Fault);
    }
    // Too many properties: the first ones, then the fault.
    std::string many;
    // i runs from 0 to kMaxXmpItems inclusive, which gives one more property than the cap:
    // kMaxXmpItems rows are kept, then the fault.
    for (size_t i = 0; i <= kMaxXmpItems; ++i) many += "<my:p>" + std::to_string(i) + "</my:p>";
    XmpResult capped;
    Decode(Packet(many), capped);
    EXPECT_EQ(capped.Items.size(), kMaxXmpItems);
    EXPECT_NE(capped.Fault.find("too many properties"), std::string::npos);
    // Names are cut in paths, so deep structures of long names stay small.
    const std::string name = "my:" + std::string(1000, 'n');
    // Each path segment of 1000 characters is cut to the prefix plus 128 characters, so the nested
    // field gives one row whose name is two cut segments.
    Decode(Packet("<" + name + " rdf:parseType='Resource'><" + name + ">v</" + name + "></" + name + ">"), capped);
    ASSERT_EQ(capped.Items.size(), 1u);
    EXPECT_EQ(capped.Items[0].Name, "my:" + std::string(128, 'n') + "/my:" + std::string(128, 'n'));
    // Padding after the packet's end, as writers leave it, is no fault.
    XmpResult r;
    // Spaces and zero bytes after the closing xpacket must neither add rows nor set a fault.
    EXPECT_EQ(Decode(Packet("<my:a>ok</my:a>") + std::string(64, ' ') + std::string(3, '\0'), r), (Rows{{"my:a", "ok"}}));
    EXPECT_EQ(r.Fault, "");
}

// XmpPropertyLabel and XmpUsualPrefix return nullptr for unknown entries. XmpExifTag answers only
// for the exif, exifEX and tiff prefixes and gives 0 otherwise, even for a known property name.
TEST(Xmp, VocabularyTablesAnswer) {
    EXPECT_STREQ(XmpPropertyLabel("dc", "title"), "タイトル");
    EXPECT_STREQ(XmpPropertyLabel("xmp", "Rating"), "レーティング");
    EXPECT_EQ(XmpPropertyLabel("dc", "nothing"), nullptr);
    EXPECT_STREQ(XmpUsualPrefix("http://purl.org/dc/elements/1.1/"), "dc");
    EXPECT_EQ(XmpUsualPrefix("urn:none"), nullptr);
    EXPECT_EQ(XmpExifTag("exif", "ExposureTime"), 0x829A);
    EXPECT_EQ(XmpExifTag("exifEX", "LensModel"), 0xA434);
    EXPECT_EQ(XmpExifTag("tiff", "Orientation"), 0x0112);
    EXPECT_EQ(XmpExifTag("dc", "ExposureTime"), 0);
}

}  // namespace
}  // namespace varnel
