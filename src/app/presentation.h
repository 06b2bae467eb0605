// Small pure rules of the window: row colours, the zoom and its label.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnel::app {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

struct RowColours {
    Rgb Text;
    Rgb Background;
    bool operator==(const RowColours&) const = default;
};

// The colours of a row of the given kind; nothing when the list's own
// colours apply.  Section rows keep white on dark blue with colouring off.
// `dark` picks the set made for a dark palette (light texts on dark
// backgrounds of the same hues); `highContrast` the set for people who need
// more contrast (at least 7:1 for every pair, on a light or dark palette).
std::optional<RowColours> ColoursForKind(int kind, bool colouring, bool dark = false,
                                         bool highContrast = false) noexcept;
// The contrast ratio of two colours (1 to 21), as readability guidelines
// for text measure it.
double ContrastRatio(const Rgb& a, const Rgb& b) noexcept;

// The zoom track bar.
constexpr int kZoomMin = 20;
constexpr int kZoomMax = 200;
constexpr int kZoomStep = 20;
constexpr int kZoomDefault = 100;

// "100%".
std::string ZoomLabel(int zoom);
// A side of the picture at the zoom: side * zoom / 100, rounded half to even.
int ZoomedSide(int side, int zoom) noexcept;

}  // namespace varnel::app
