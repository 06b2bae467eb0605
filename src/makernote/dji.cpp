// DJI drones (code 44, by Make): a plain directory at the note's start with
// the drone's speed and attitude and the camera's (gimbal's) attitude, as
// FLOAT values.  Read only with the extended vocabulary.
#include <cstring>

#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"

namespace varnel {
namespace {

inline constexpr uint16_t kFloat = TypeBit(11);

// The first FLOAT with its sign and two decimals: "+1.50".
void SignedFloat(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const std::vector<uint32_t> bits = ReadValues(ctx, e, 4, 1);
    if (bits.empty()) {
        text.clear();
        return;
    }
    float value;
    std::memcpy(&value, &bits[0], sizeof value);
    text = Fmt("%+.2f", static_cast<double>(value));
}

constexpr NoteTag kDji[] = {
    {0x0001, "メーカー名", kAscii, PlainText, true},
    {0x0003, "速度X", kFloat, SignedFloat, true},
    {0x0004, "速度Y", kFloat, SignedFloat, true},
    {0x0005, "速度Z", kFloat, SignedFloat, true},
    {0x0006, "ピッチ", kFloat, SignedFloat, true},
    {0x0007, "ヨー", kFloat, SignedFloat, true},
    {0x0008, "ロール", kFloat, SignedFloat, true},
    {0x0009, "カメラのピッチ", kFloat, SignedFloat, true},
    {0x000A, "カメラのヨー", kFloat, SignedFloat, true},
    {0x000B, "カメラのロール", kFloat, SignedFloat, true},
};
static_assert(StrictlyAscending(kDji, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> DjiNoteTags() noexcept { return kDji; }

}  // namespace varnel
