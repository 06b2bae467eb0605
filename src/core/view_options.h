// What the user chose to see in the list.
#pragma once

namespace varnel {

struct ViewOptions {
    bool Abridged = false;  // "省略表示"
    bool ShowIPTC = true;   // "IPTC情報表示"
    bool ShowPIM = true;    // "PIM情報表示"
    // "拡張情報を表示": the formats, blocks and names that go beyond the
    // classic rows.  Off here, so that a plain request lists the classic
    // rows; the settings store turns it on unless the user turned it off.
    bool ShowExtended = false;
};

}  // namespace varnel
