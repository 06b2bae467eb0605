// Labels of the IPTC-NAA envelope (1) and application (2) records.
#include <array>
#include <string_view>

#include "core/sorted_table.h"
#include "core/text.h"
#include "core/vocabulary.h"
#include "formats/iptc.h"

namespace varnel {

namespace {

// One labelled dataset. Code is the dataset number within its record, and Form chooses how
// ReadValue turns the data into text.
struct DatasetRow {
    int32_t Code;
    std::string_view Label;  // UTF-8
    IptcValueForm Form;
};

// Short aliases keep every table row on one line.
constexpr IptcValueForm kHex = IptcValueForm::HexDump;
constexpr IptcValueForm kText = IptcValueForm::TextNoNul;
constexpr IptcValueForm kJis = IptcValueForm::JisText;

// The envelope record's rows. FindSorted searches by Code, so the rows must stay in ascending
// order. The static_assert below rejects a misordered row when compiling.
constexpr std::array<DatasetRow, 11> kEnvelope{{
    {0, "モデルバージョン", kHex},
    {5, "送信先", kText},
    {20, "ファイルフォーマット", kHex},
    {22, "ファイルフォーマットバージョン", kHex},
    {30, "サービスID", kText},
    {40, "エンベロープ番号", kText},
    {50, "プロダクトID ", kText},
    {60, "エンベロープ優先度", kText},
    {70, "送信日", kText},
    {80, "送信時間", kText},
    {90, "文字コード定義", kHex},
}};
// Strictly ascending also means that no code appears twice.
static_assert(StrictlyAscending(kEnvelope, &DatasetRow::Code));

// The application record's rows. Every value is read as JIS text except the record version, which
// is shown in hexadecimal.
constexpr std::array<DatasetRow, 32> kApplication{{
    {0, "レコードバージョン", kHex},
    {5, "タイトル", kJis},
    {7, "編集ステータス", kJis},
    {10, "緊急度", kJis},
    {15, "カテゴリー", kJis},
    {20, "補足カテゴリー", kJis},
    {22, "固定識別子", kJis},
    {25, "キーワード", kJis},
    {30, "公開日", kJis},
    {35, "公開時間", kJis},
    {40, "特別指示", kJis},
    {45, "参照サービス", kJis},
    {55, "撮影日", kJis},
    {60, "撮影時間", kJis},
    {65, "生成媒体", kJis},
    {70, "生成プログラムバージョン", kJis},
    {75, "オブジェクトサイクル", kJis},
    {80, "撮影者", kJis},
    {85, "撮影者の肩書", kJis},
    {90, "発信地", kJis},
    {95, "都道府県名", kJis},
    {100, "国コード", kJis},
    {101, "国名", kJis},
    {103, "写真番号", kJis},
    {105, "サブタイトル", kJis},
    {110, "クレジット", kJis},
    {115, "オリジナル所有者", kJis},
    {116, "著作権情報", kJis},
    {120, "キャプション", kJis},
    {122, "キャプション作成者", kJis},
    {130, "イメージタイプ", kJis},
    {135, "言語ID", kJis},
}};
static_assert(StrictlyAscending(kApplication, &DatasetRow::Code));

// Datasets of the application record named with the extended information
// only (the classic rows show them as "Unknown").
constexpr std::array<DatasetRow, 21> kExtendedApplication{{
    {3, "オブジェクトタイプ参照", kJis},
    {4, "オブジェクト属性参照", kJis},
    {8, "編集状況", kJis},
    {12, "サブジェクト参照", kJis},
    {26, "撮影地コード", kJis},
    {27, "撮影地名", kJis},
    {42, "処置の指示", kJis},
    {47, "参照日", kJis},
    {50, "参照番号", kJis},
    {62, "デジタル化日付", kJis},
    {63, "デジタル化時刻", kJis},
    {92, "地域名", kJis},
    {118, "連絡先", kJis},
    {121, "ローカルキャプション", kJis},
    {125, "ラスタ化キャプション", kHex},
    {131, "画像の向き", kJis},
    {150, "音声の種類", kJis},
    {151, "音声のサンプリングレート", kJis},
    {152, "音声のサンプリング分解能", kJis},
    {153, "音声の長さ", kJis},
    {154, "音声の終了キュー", kJis},
}};
// This table is searched only after kApplication misses. A code listed in both tables therefore
// keeps its kApplication row.
static_assert(StrictlyAscending(kExtendedApplication, &DatasetRow::Code));

}  // namespace

// Only records 1 and 2 have tables, so any other record gets no row. For example, with the
// extended vocabulary on, record 2 dataset 26 gives "撮影地コード" as JIS text. With it off, the same
// dataset gets UnknownText(26) and is still read as JIS. Record 3 dataset 0 gets UnknownText(0)
// with the Empty form.
IptcDataset IptcDatasetRule(int record, int dataset) noexcept {
    const DatasetRow* row = nullptr;
    if (record == 1) row = FindSorted(kEnvelope, dataset, &DatasetRow::Code);
    if (record == 2) row = FindSorted(kApplication, dataset, &DatasetRow::Code);
    if (record == 2 && row == nullptr && ExtendedVocabulary())
        row = FindSorted(kExtendedApplication, dataset, &DatasetRow::Code);
    if (row != nullptr) return {Sj(row->Label), row->Form};
    // Record 2 text is converted even without a label; anything else is empty.
    return {UnknownText(dataset), record == 2 ? kJis : IptcValueForm::Empty};
}

}  // namespace varnel
