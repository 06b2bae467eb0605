// The display options of the window and their stored form in the settings
// store: the store's own flags and rules, named for the window's code.
#pragma once

#include "analysis/analysis.h"
#include "core/settings.h"

namespace varnel::app {

using varnel::DisplayOptions;

// Reads the options from the stored values; anything but the one value
// that changes an option keeps its default.
inline DisplayOptions OptionsFromSettings(const Settings& settings) { return settings.Options(); }
// Writes the options into the stored values.
inline void StoreOptions(const DisplayOptions& options, Settings& settings) { settings.SetOptions(options); }

}  // namespace varnel::app
