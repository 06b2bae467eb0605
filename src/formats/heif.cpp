// HEIF, HEIC and AVIF pictures.
//
// The "meta" box lists the items of the file ("iinf"), where their data lies
// ("iloc", from the file or from the "idat" box), how they refer to each
// other ("iref": a thumbnail of, a description of) and their properties
// ("iprp": "ipco" holds the properties, "ipma" ties them to the items).
#include "formats/heif.h"

#include <algorithm>
#include <limits>

#include "core/text.h"
#include "formats/boxes.h"

namespace varnel {

namespace {

// Caps the properties gathered from "ipco"; an "ipma" index past the last one kept is ignored.
constexpr size_t kMaxProperties = 1024;
// Extents past this count are still read, so the reader stays in step with the box, but they are
// not stored.
constexpr int kMaxExtents = 64;
// Bounds the item name and content type each read takes, whatever room the box leaves.
constexpr int64_t kMaxItemTextBytes = 256;

// One property box of "ipco": its type and the absolute positions where its body starts and the
// box ends, so ApplyProperty can seek back to it later.
struct Property {
    std::string Type;
    int64_t Body = 0;
    int64_t End = 0;
};

// State shared by the box readers of one "meta" box. IdatBody and IdatEnd stay -1 without an
// "idat" box, so they must be set before "iloc" is read.
struct MetaParse {
    Reader& F;
    HeifFile& Out;
    int64_t IdatBody = -1, IdatEnd = -1;
    std::vector<Property> Properties;

    // Finds the item with this id or appends a new one. Once the list holds kMaxHeifItems, an
    // unknown id gets a thread-local scratch item cleared on every call, so what is written to it
    // is dropped.
    HeifItem& Item(uint32_t id) {
        for (HeifItem& item : Out.Items)
            if (item.Id == id) return item;
        if (Out.Items.size() >= kMaxHeifItems) {
            static thread_local HeifItem discarded;
            discarded = {};
            return discarded;
        }
        Out.Items.push_back({});
        Out.Items.back().Id = id;
        return Out.Items.back();
    }
};

// An unsigned field of 0, 1, 2, 4 or 8 bytes.
uint64_t ReadField(Reader& f, int size) {
    // Size 8 is read as two big-endian halves, high half first: bytes 00 00 00 01 00 00 00 02 give
    // 0x100000002.
    if (size == 8) return (uint64_t{ReadBigEndian(f, 4)} << 32) | ReadBigEndian(f, 4);
    if (size <= 0) return 0;
    return ReadBigEndian(f, std::min(size, 4));
}

// Item ids are 32 bits wide when `wide`, else 16.
uint32_t ReadId(Reader& f, bool wide) { return ReadBigEndian(f, wide ? 4 : 2); }

// A NUL-ended text that ends by `end`; the reader moves past its NUL.
std::string ReadCString(Reader& f, int64_t end) {
    // Reads no further than the bytes left before `end`, nor past kMaxItemTextBytes.
    return ReadTextToNul(f, std::min(end - f.Position(), kMaxItemTextBytes));
}

// Versions 0 and 1 have a 16-bit id and a content type but no item type; version 2 has a 16-bit
// id, version 3 a 32-bit one, and both a four-byte type, with a content type only for "mime". The
// name is read only to reach the content type.
void ReadItemInfoEntry(MetaParse& p, const Box& box) {
    Reader& f = p.F;
    const FullBoxHeader h = ReadFullBoxHeader(f);
    HeifItem& item = p.Item(h.Version < 2 ? ReadBigEndian(f, 2) : ReadId(f, h.Version >= 3));
    f.Skip(2);  // protection index
    if (h.Version >= 2) item.Type = ReadRaw(f, 4);
    ReadCString(f, box.End());  // the item's name
    if (h.Version < 2 || item.Type == "mime") item.ContentType = ReadCString(f, box.End());
}

// The entry count is 16 bits in version 0, else 32. Every child box counts toward it, "infe" or
// not, and the walk stops once that many were seen.
void ReadItemInfo(MetaParse& p, const Box& box) {
    Reader& f = p.F;
    const FullBoxHeader h = ReadFullBoxHeader(f);
    const uint32_t count = ReadBigEndian(f, h.Version == 0 ? 2 : 4);
    const int64_t first = f.Position();
    uint32_t seen = 0;
    ForEachBox(f, first, box.End(), [&](const Box& entry) {
        if (seen++ >= count) return false;
        if (entry.Type == "infe") ReadItemInfoEntry(p, entry);
        return true;
    });
}

// Versions above 2 are left unread. The four nibbles of `sizes` give the byte widths of offset,
// length, base offset and extent index: 0x4400 gives 4, 4, 0 and 0.
void ReadItemLocations(MetaParse& p, const Box& box) {
    Reader& f = p.F;
    const FullBoxHeader h = ReadFullBoxHeader(f);
    if (h.Version > 2) return;
    const uint32_t sizes = ReadBigEndian(f, 2);
    const int offsetSize = static_cast<int>(sizes >> 12) & 0xF;
    const int lengthSize = static_cast<int>(sizes >> 8) & 0xF;
    const int baseSize = static_cast<int>(sizes >> 4) & 0xF;
    const int indexSize = h.Version >= 1 ? static_cast<int>(sizes & 0xF) : 0;
    const uint32_t count = ReadBigEndian(f, h.Version < 2 ? 2 : 4);
    for (uint32_t i = 0; i < count && f.Position() < box.End() && p.Out.Items.size() <= kMaxHeifItems; ++i) {
        const uint32_t id = ReadId(f, h.Version == 2);
        int method = 0;
        // Construction method, versions 1 and 2 only: 0 places data in the file, 1 in the "idat"
        // body.
        if (h.Version >= 1) method = static_cast<int>(ReadBigEndian(f, 2) & 0xF);
        f.Skip(2);  // data reference index
        const uint64_t base = ReadField(f, baseSize);
        const uint32_t extents = ReadBigEndian(f, 2);
        HeifItem& item = p.Item(id);
        // An id listed twice keeps only the extents of its last listing.
        item.Extents.clear();
        for (uint32_t e = 0; e < extents && f.Position() < box.End(); ++e) {
            if (indexSize > 0) ReadField(f, indexSize);
            const uint64_t offset = ReadField(f, offsetSize);
            const uint64_t length = ReadField(f, lengthSize);
            if (static_cast<int>(item.Extents.size()) >= kMaxExtents) continue;
            int64_t origin = 0, limit = f.Size();
            if (method == 1) {
                if (p.IdatBody < 0) continue;
                origin = p.IdatBody;
                limit = p.IdatEnd;
            } else if (method != 0) {
                continue;  // data made of other items' data is not followed
            }
            // Base and offset are checked against the region separately, so their sum cannot
            // overflow or leave it.
            const uint64_t room = static_cast<uint64_t>(limit - origin);
            if (base > room || offset > room - base) continue;
            const int64_t pos = origin + static_cast<int64_t>(base + offset);
            const int64_t left = limit - pos;
            // A length of 0, or one past the region, runs to the region's end: origin 100, limit
            // 200, base 30, offset 50 give position 180 and 20 bytes for any length of 0 or above
            // 20.
            const int64_t len = length == 0 || length > static_cast<uint64_t>(left) ? left : static_cast<int64_t>(length);
            item.Extents.push_back({pos, len});
        }
    }
}

// Each child box is one reference whose type names its kind. Only the first target is kept; the
// others are read only to move on.
void ReadItemReferences(MetaParse& p, const Box& box) {
    Reader& f = p.F;
    const FullBoxHeader h = ReadFullBoxHeader(f);
    const bool wide = h.Version >= 1;
    ForEachBox(f, f.Position(), box.End(), [&](const Box& ref) {
        const uint32_t from = ReadId(f, wide);
        const uint32_t count = ReadBigEndian(f, 2);
        for (uint32_t i = 0; i < count && f.Position() < ref.End(); ++i) {
            const uint32_t to = ReadId(f, wide);
            if (i > 0) continue;
            if (ref.Type == "thmb") p.Item(from).ThumbnailOf = to;
            if (ref.Type == "cdsc") p.Item(from).Describes = to;
        }
        return true;
    });
}

// Later properties overwrite earlier ones on the same item. "ispe" and "pixi" begin with a
// four-byte version and flags.
void ApplyProperty(MetaParse& p, HeifItem& item, const Property& prop) {
    Reader& f = p.F;
    f.Seek(prop.Body);
    if (prop.Type == "ispe") {
        f.Skip(4);
        item.Width = ReadBigEndian(f, 4);
        item.Height = ReadBigEndian(f, 4);
    } else if (prop.Type == "irot") {
        // The low two bits count anticlockwise quarter turns.
        item.Rotation = ReadByte(f) & 3;
    } else if (prop.Type == "imir") {
        item.Mirror = ReadByte(f) & 1;
    } else if (prop.Type == "colr") {
        // Only the four-byte colour type is kept.
        item.Colour = ReadRaw(f, 4);
    } else if (prop.Type == "pixi") {
        // One depth byte per channel, joined by commas: three channels of 8 bits give "8,8,8".
        f.Skip(4);
        const int channels = ReadByte(f);
        std::string depth;
        for (int i = 0; i < channels && f.Position() < prop.End; ++i) {
            if (i > 0) depth += ',';
            depth += std::to_string(ReadByte(f));
        }
        item.Depth = depth;
    }
}

// First gathers all "ipco" properties in order, since "ipma" refers to them by 1-based index, then
// reads every "ipma" box.
void ReadItemProperties(MetaParse& p, const Box& box) {
    Reader& f = p.F;
    Box ipco;
    if (FindBox(f, box.Body(), box.End(), "ipco", ipco)) {
        ForEachBox(f, ipco.Body(), ipco.End(), [&](const Box& prop) {
            if (p.Properties.size() >= kMaxProperties) return false;
            p.Properties.push_back({prop.Type, prop.Body(), prop.End()});
            return true;
        });
    }
    ForEachBox(f, box.Body(), box.End(), [&](const Box& ipma) {
        if (ipma.Type != "ipma") return true;
        const FullBoxHeader h = ReadFullBoxHeader(f);
        const uint32_t entries = ReadBigEndian(f, 4);
        for (uint32_t i = 0; i < entries && f.Position() < ipma.End(); ++i) {
            const uint32_t id = ReadId(f, h.Version >= 1);
            const int associations = ReadByte(f);
            std::vector<uint32_t> indices;
            for (int a = 0; a < associations && f.Position() < ipma.End(); ++a)
                indices.push_back((h.Flags & 1) != 0 ? ReadBigEndian(f, 2) & 0x7FFF : ReadByte(f) & 0x7F);
            // ApplyProperty moves the reader, so the indices are read first and the position is
            // restored before the next entry.
            const int64_t resume = f.Position();
            HeifItem& item = p.Item(id);
            for (uint32_t index : indices)
                if (index >= 1 && index <= p.Properties.size()) ApplyProperty(p, item, p.Properties[index - 1]);
            f.Seek(resume);
        }
        return true;
    });
}

void ReadMeta(MetaParse& p, const Box& meta) {
    Reader& f = p.F;
    // "meta" is a full box, so its children start four bytes into its body.
    const int64_t children = meta.Body() + 4;  // after the version and flags
    Box idat;
    if (FindBox(f, children, meta.End(), "idat", idat)) {
        p.IdatBody = idat.Body();
        p.IdatEnd = idat.End();
    }
    // The item list first, then what refers to its items.
    Box box;
    if (FindBox(f, children, meta.End(), "iinf", box)) ReadItemInfo(p, box);
    if (FindBox(f, children, meta.End(), "pitm", box)) {
        const FullBoxHeader h = ReadFullBoxHeader(f);
        // The primary item id is 32 bits from version 1 on.
        p.Out.Primary = ReadId(f, h.Version >= 1);
    }
    if (FindBox(f, children, meta.End(), "iloc", box)) ReadItemLocations(p, box);
    if (FindBox(f, children, meta.End(), "iref", box)) ReadItemReferences(p, box);
    if (FindBox(f, children, meta.End(), "iprp", box)) ReadItemProperties(p, box);
}

std::string SizeText(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// One quarter turn gives "90".
std::string RotationText(int quarterTurns) {
    return std::to_string(quarterTurns * 90) + Sj("度 (反時計回り)");
}

// The position of the first extent and the length of all extents together, even when they do not
// follow each other; 0 and 0 when there are none.
std::string PlaceText(const HeifItem& item) {
    int64_t length = 0;
    for (const ItemExtent& e : item.Extents) length += e.Length;
    const int64_t pos = item.Extents.empty() ? 0 : item.Extents.front().Position;
    return "Offset:" + std::to_string(pos) + "  " + std::to_string(length) + "bytes";
}

// The data of an item when it lies in one piece (extents that follow each
// other count as one).
bool ContiguousData(const HeifItem& item, int64_t& pos, int64_t& length) {
    // Extents (100, 50) and (150, 20) give position 100 and length 70; (100, 50) and (160, 20)
    // give false.
    if (item.Extents.empty()) return false;
    pos = item.Extents.front().Position;
    length = 0;
    for (const ItemExtent& e : item.Extents) {
        if (e.Position != pos + length) return false;
        length += e.Length;
    }
    return length > 0;
}

bool IsXmp(const HeifItem& item) {
    // A prefix test, so a content type with parameters after it still counts.
    return item.Type == "mime" && item.ContentType.rfind("application/rdf+xml", 0) == 0;
}

}  // namespace

const HeifItem* HeifFile::Find(uint32_t id) const {
    for (const HeifItem& item : Items)
        if (item.Id == id) return &item;
    return nullptr;
}

// "ftyp" is only read as the box at offset 0: the major brand, a skipped minor version, then up to
// 64 compatible brands of four bytes each.
HeifFile ReadHeif(Reader& f) {
    HeifFile heif;
    Box ftyp;
    if (ReadBoxHeader(f, 0, f.Size(), ftyp) && ftyp.Type == "ftyp") {
        heif.MajorBrand = ReadRaw(f, 4);
        f.Skip(4);
        while (f.Position() + 4 <= ftyp.End() && heif.Brands.size() < 64) heif.Brands.push_back(ReadRaw(f, 4));
    }
    MetaParse p{f, heif, -1, -1, {}};
    Box meta;
    // Without a "meta" box the file gives only its brands.
    if (FindBox(f, 0, f.Size(), "meta", meta)) ReadMeta(p, meta);
    return heif;
}

// Properties of the primary item are listed only when set; a JPEG primary in one piece is also
// offered as the preview.
void DecodeHeif(Reader& f, const HeifFile& heif, TMakerResult& result, BlockList& blocks) {
    ClearDecoderFields(result);
    AddItem(result, Sj("ブランド"), FourCcText(heif.MajorBrand));
    std::string brands;
    for (const std::string& b : heif.Brands) {
        if (!brands.empty()) brands += ", ";
        brands += FourCcText(b);
    }
    AddItem(result, Sj("互換ブランド"), brands);
    const HeifItem* primary = heif.Find(heif.Primary);
    AddItem(result, Sj("主画像"),
            std::to_string(heif.Primary) + (primary ? " (" + FourCcText(primary->Type) + ")" : std::string()));
    if (primary != nullptr) {
        if (primary->Width != 0) AddItem(result, Sj("画像サイズ"), SizeText(primary->Width, primary->Height));
        if (primary->Rotation >= 0) AddItem(result, Sj("回転"), RotationText(primary->Rotation));
        // Mirror 0 gives the first label, any other value the second.
        if (primary->Mirror >= 0) AddItem(result, Sj("反転"), primary->Mirror == 0 ? Sj("左右") : Sj("上下"));
        if (!primary->Depth.empty()) AddItem(result, Sj("ビット深度"), primary->Depth);
        if (!primary->Colour.empty()) AddItem(result, Sj("色情報"), FourCcText(primary->Colour));
        if (primary->Type == "jpeg") {
            int64_t pos = 0, length = 0;
            if (ContiguousData(*primary, pos, length)) blocks.Add(BlockKind::Preview, pos, length);
        }
    }
    AddItem(result, Sj("項目数"), std::to_string(heif.Items.size()));
    for (const HeifItem& item : heif.Items) {
        int64_t pos = 0, length = 0;
        const bool whole = ContiguousData(item, pos, length);
        // A thumbnail is listed only as a thumbnail, even when its type is "Exif" or it holds XMP.
        if (item.ThumbnailOf != 0) {
            std::string text = std::to_string(item.Id) + " (" + FourCcText(item.Type) + ")";
            if (item.Width != 0) {
                text += ' ';
                text += SizeText(item.Width, item.Height);
            }
            AddItem(result, Sj("サムネイル"), text);
            if (item.Type == "jpeg" && whole) blocks.Add(BlockKind::Thumbnail, pos, length);
        } else if (item.Type == "Exif") {
            AddItem(result, "Exif", PlaceText(item));
            // Four bytes give the distance from their end to the TIFF header.
            if (!whole || length < 4) continue;
            f.Seek(pos);
            const uint32_t skip = ReadBigEndian(f, 4);
            // Keeps the TIFF data inside the item: with the item at 1000, length 500 and a
            // distance of 6, the block starts at 1010 and holds 490 bytes.
            if (skip > static_cast<uint64_t>(length - 4)) continue;
            blocks.Add(BlockKind::Exif, pos + 4 + skip, length - 4 - skip);
        } else if (IsXmp(item)) {
            AddItem(result, "XMP", PlaceText(item));
            if (whole) blocks.Add(BlockKind::Xmp, pos, length);
        }
    }
}

}  // namespace varnel
