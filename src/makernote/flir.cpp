// FLIR thermal cameras (code 43, by Make): a plain directory at the note's
// start.  Read only with the extended vocabulary.  Only the image's
// temperature range and the emissivity are known; the temperatures carry no
// unit (the camera's setting decides it).
#include "core/numbers.h"
#include "core/sorted_table.h"
#include "core/text.h"
#include "makernote/maker_tables.h"
#include "makernote/note_table.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

// A signed rational as a decimal number ("" for a zero denominator).
template <int Decimals>
void SignedDecimal(NoteContext& ctx, NoteEntry& e, std::string& text) noexcept {
    const SignedRational r = FirstSignedRational(ctx, e);
    text = r.Denominator == 0 ? std::string() : FixedText(static_cast<double>(r.Numerator) / r.Denominator, Decimals);
}

constexpr NoteTag kFlir[] = {
    {0x0001, "画像の最高温度", kRational | kSRational, SignedDecimal<1>, true},
    {0x0002, "画像の最低温度", kRational | kSRational, SignedDecimal<1>, true},
    {0x0003, "放射率", kRational | kSRational, SignedDecimal<2>, true},
    {0x0005, "温度範囲の上限", kRational | kSRational, SignedDecimal<1>, true},
    {0x0006, "温度範囲の下限", kRational | kSRational, SignedDecimal<1>, true},
};
static_assert(StrictlyAscending(kFlir, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> FlirNoteTags() noexcept { return kFlir; }

}  // namespace varnel
