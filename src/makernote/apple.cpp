// Apple maker notes (code 40, "Apple iOS\0"): the phone's exposure, focus
// and stabilisation state at the moment of the shot.  Read only with the
// extended vocabulary.
#include "core/sorted_table.h"
#include "makernote/maker_tables.h"
#include "makernote/note_table.h"
#include "makernote/note_values.h"
#include "makernote/value_rules.h"

namespace varnel {
namespace {

constexpr ValueText kNoYes[] = {{0, "いいえ"}, {1, "はい"}};
constexpr ValueText kHdrImage[] = {{3, "HDR画像"}, {4, "元画像"}};
static_assert(ValuesAscending(kNoYes) && ValuesAscending(kHdrImage));

// Labels only where the generic text of the entry's type says enough; the
// stabilisation mode is the one key row.
constexpr NoteTag kApple[] = {
    {0x0001, "メーカーノートのバージョン", 0, nullptr, true},
    {0x0002, "AE測光マトリクス", 0, nullptr, true},
    {0x0003, "経過時間情報", 0, nullptr, true},
    {0x0004, "AE安定", kSLong | kLong, FromTable<kNoYes>, true},
    {0x0005, "AE目標値", 0, nullptr, true},
    {0x0006, "AE平均値", 0, nullptr, true},
    {0x0007, "AF安定", kSLong | kLong, FromTable<kNoYes>, true},
    {0x0008, "加速度ベクトル", 0, nullptr, true},
    {0x000A, "HDR画像の種類", kSLong | kLong, FromTable<kHdrImage>, true},
    {0x000B, "連写UUID", 0, nullptr, true},
    {0x000C, "合焦距離の範囲", 0, nullptr, true},
    // The state of the stabilised lens unit, as the phone names it.
    {0x000D, "手ぶれ補正ユニットの平均電流", 0, nullptr, true},
    {0x000E, "手ぶれ補正ユニットの動きデータの状態", 0, nullptr, true},
    {0x000F, "光学手ぶれ補正モード"},
    {0x0010, "手ぶれ補正ユニットの状態", 0, nullptr, true},
    {0x0011, "メディアグループUUID", 0, nullptr, true},
    {0x0014, "撮影の種類", 0, nullptr, true},
    {0x0015, "画像固有ID", 0, nullptr, true},
    {0x0017, "Live Photo動画の番号", 0, nullptr, true},
    {0x001D, "輝度ノイズ量", 0, nullptr, true},
    {0x0021, "HDRヘッドルーム", 0, nullptr, true},
    {0x0027, "S/N比", 0, nullptr, true},
    {0x002F, "フォーカス位置", 0, nullptr, true},
    {0x0030, "HDRゲイン", 0, nullptr, true},
    {0x0038, "AF測定深度", 0, nullptr, true},
    {0x003D, "AF信頼度", 0, nullptr, true},
    {0x0040, "フォトグラフスタイル", 0, nullptr, true},
    {0x0041, "フォトグラフスタイルの版", 0, nullptr, true},
    {0x0042, "フォトグラフスタイルのプリセット", 0, nullptr, true},
    {0x0045, "前面カメラ", kSLong | kLong, FromTable<kNoYes>, true},
};
static_assert(StrictlyAscending(kApple, &NoteTag::Tag));

}  // namespace

std::span<const NoteTag> AppleNoteTags() noexcept { return kApple; }

}  // namespace varnel
