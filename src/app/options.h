// The six display options and their stored form in the settings store.
#pragma once

#include "analysis/analysis.h"
#include "core/settings.h"

namespace varnel::app {

struct DisplayOptions {
    bool Abridged = false;     // "省略表示" (else "すべて表示")
    bool ShowIPTC = true;      // "IPTC情報表示"
    bool ShowPIM = true;       // "PIM情報表示"
    bool Colouring = true;     // "情報を色分け"
    bool ShowPanel = true;     // "サムネイルパネルを表示"
    bool ShowToolbar = true;   // "ツールバーを表示"

    ViewOptions View() const;
    bool operator==(const DisplayOptions&) const = default;
};

// Reads the options from the stored values; anything but the one value
// that changes an option keeps its default.
DisplayOptions OptionsFromSettings(const Settings& settings);
// Writes the options into the stored values.
void StoreOptions(const DisplayOptions& options, Settings& settings);

}  // namespace varnel::app
