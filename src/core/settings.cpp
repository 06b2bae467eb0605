#include "core/settings.h"

namespace varnel {

bool WindowPlacement::Complete() const {
    return MinX && MinY && MaxX && MaxY && NormalLeft && NormalTop && NormalRight && NormalBottom;
}

ViewOptions Settings::View() const {
    ViewOptions v;
    v.Abridged = AutoHide == "on";
    v.ShowIPTC = ShowIPTC != "off";
    v.ShowPIM = ShowPIM != "off";
    return v;
}

std::string SettingsPath() { return {}; }
Settings LoadSettings(const std::string&) { return {}; }
bool SaveSettings(const Settings&, const std::string&) { return false; }

}  // namespace varnel
