/*
 * Converts DisplayOptions to and from the settings' string flags. Reading changes an option only
 * when its flag holds the one value that differs from the default; writing stores each flag in the
 * form that reading expects back.
 */
#include "app/options.h"

namespace varnel::app {

namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

ViewOptions DisplayOptions::View() const {
    ViewOptions v;
    v.Abridged = Abridged;
    v.ShowIPTC = ShowIPTC;
    v.ShowPIM = ShowPIM;
    return v;
}

DisplayOptions OptionsFromSettings(const Settings& s) {
    DisplayOptions o;
    // Any value other than "on" here, or "off" in the lines below, leaves that option at the
    // default it has in DisplayOptions.
    if (s.AutoHide == "on") o.Abridged = true;
    // ColorMode is inverted: "on" turns the row colouring off.
    if (s.ColorMode == "on") o.Colouring = false;
    if (s.ShowIPTC == "off") o.ShowIPTC = false;
    if (s.ShowPIM == "off") o.ShowPIM = false;
    if (s.ShowPanel == "off") o.ShowPanel = false;
    if (s.ShowToolbar == "off") o.ShowToolbar = false;
    return o;
}

void StoreOptions(const DisplayOptions& o, Settings& s) {
    // AutoHide and ColorMode are written as "on" or empty. Reading tests only for "on", so an
    // empty value reads back as the default.
    s.AutoHide = o.Abridged ? "on" : "";
    s.ColorMode = o.Colouring ? "" : "on";
    s.ShowIPTC = OnOff(o.ShowIPTC);
    s.ShowPIM = OnOff(o.ShowPIM);
    s.ShowPanel = OnOff(o.ShowPanel);
    s.ShowToolbar = OnOff(o.ShowToolbar);
}

}  // namespace varnel::app
