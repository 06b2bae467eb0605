// What the user chose to see in the list.
#pragma once

namespace varnel {

struct ViewOptions {
    bool Abridged = false;  // "省略表示"
    bool ShowIPTC = true;   // "IPTC情報表示"
    bool ShowPIM = true;    // "PIM情報表示"
};

}  // namespace varnel
