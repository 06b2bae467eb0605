// Motorola phones (code 47, "MOT\0"): a directory after the eight-byte
// header, its offsets counting from the note's start.  Read only with the
// extended vocabulary; most of its many entries have no known meaning.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"
#include "makernote/note_table.h"

namespace varnel {
namespace {

// The serial number and the drive mode are key rows.
constexpr NoteTag kMotorola[] = {
    {0x5500, "ビルド番号", kAscii, PlainText, true},
    {0x5501, "シリアル番号", kAscii, PlainText},
    {0x6420, "カスタム画像処理", kAscii, PlainText, true},
    {0x64D0, "ドライブモード", kAscii, PlainText},
    {0x665E, "センサー", kAscii, PlainText, true},
    {0x6705, "製造日", kAscii, PlainText, true},
};
static_assert(StrictlyAscending(kMotorola, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> MotorolaNoteTags() noexcept { return kMotorola; }

}  // namespace varnel
