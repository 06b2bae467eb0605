// Sigma maker notes (code 33).  Every entry keeps the generic text of its
// type; the note's ASCII texts are read without NULs and blanks.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_rules.h"

namespace varnel {
namespace {

constexpr NoteTag kSigma[] = {
    {0x0002, "シリアル番号"},
    {0x0003, "ドライブモード"},
    {0x0004, "解像度"},
    {0x0005, "AFモード"},
    {0x0006, "フォーカスモード"},
    {0x0007, "ホワイトバランス"},
    {0x0008, "撮影モード"},
    {0x0009, "測光モード"},
    {0x000A, "レンズ焦点範囲"},
    {0x000B, "カラースペース"},
    {0x000C, "露出"},
    {0x000D, "コントラスト"},
    {0x000E, "シャドウ"},
    {0x000F, "ハイライト"},
    {0x0010, "彩度"},
    {0x0011, "シャープネス"},
    {0x0012, "X3 Fill Light"},
    {0x0014, "カラー調整"},
    {0x0015, "調整モード"},
    {0x0016, "画質"},
    {0x0017, "ファームウェア"},
    {0x0018, "ソフトウェア"},
    {0x0019, "オートブラケット"},
};
static_assert(StrictlyAscending(kSigma, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> SigmaNoteTags() noexcept { return kSigma; }

}  // namespace varnel
