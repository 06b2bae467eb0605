// Blocks that one decoder finds inside a file and another reads: an XMP
// packet in a PNG text chunk, an Exif block inside a HEIF item, an ICC
// profile in a WebP chunk.  Decoders report where each lies; the analysis
// reads the list and hands each block to the decoder of its kind.  A new
// kind of block is a new kind here, not a new field of the result records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnel {

enum class BlockKind : uint8_t {
    Exif,       // a TIFF structure (Position is its "II"/"MM" header)
    Xmp,        // an XMP packet
    Icc,        // an ICC colour profile
    Iptc,       // IPTC-NAA records
    Photoshop,  // Photoshop image resources
    Preview,    // a JPEG picture larger than the thumbnail
    Thumbnail,  // a JPEG thumbnail
};

struct EmbeddedBlock {
    BlockKind Kind = BlockKind::Exif;
    int64_t Position = 0;  // absolute position in the file
    int64_t Length = 0;
};

// The blocks of one analysis, in the order they were found.  Bounded, so
// that a hostile file cannot grow it without end.
class BlockList {
public:
    static constexpr size_t kMaxBlocks = 256;

    // Records a block; a block with no bytes, or one past the limit, is
    // dropped.
    void Add(BlockKind kind, int64_t position, int64_t length) {
        if (length <= 0 || position < 0 || blocks_.size() >= kMaxBlocks) return;
        blocks_.push_back({kind, position, length});
    }
    // The first block of a kind, or nullptr.
    const EmbeddedBlock* Find(BlockKind kind) const {
        for (const EmbeddedBlock& b : blocks_)
            if (b.Kind == kind) return &b;
        return nullptr;
    }
    std::span<const EmbeddedBlock> All() const { return blocks_; }
    void Clear() { blocks_.clear(); }

private:
    std::vector<EmbeddedBlock> blocks_;
};

}  // namespace varnel
