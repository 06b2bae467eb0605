#include "app/presentation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numbers.h"

namespace varnel::app {

namespace {

struct KindColours {
    int Kind;
    RowColours Colours;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kLightYellow{255, 255, 185};
constexpr Rgb kDarkBlue{0, 0, 160};
constexpr Rgb kLightGreen{242, 254, 226};

constexpr std::array<KindColours, 4> kKindColours = {{
    {1, {kBlack, kLightYellow}},
    {2, {kGrey, kWhite}},
    {3, {kWhite, kDarkBlue}},
    {4, {kBlack, kWhite}},
}};
// Kind 0 and every other value.
constexpr RowColours kOtherColours{kBlack, kLightGreen};

// The same kinds told apart on a dark palette: dark backgrounds of the
// same hues, each with a light text chosen for it.
constexpr std::array<KindColours, 4> kDarkKindColours = {{
    {1, {{255, 240, 170}, {70, 62, 20}}},
    {2, {{170, 170, 170}, {32, 32, 32}}},
    {3, {kWhite, {40, 60, 150}}},
    {4, {{230, 230, 230}, {30, 30, 30}}},
}};
constexpr RowColours kDarkOtherColours{{220, 240, 210}, {25, 55, 30}};

// High contrast: the kinds keep their hues, every text at least 7:1 on its
// background.  On a dark palette the backgrounds are black and the kinds
// are told apart by their texts' colours.
constexpr std::array<KindColours, 4> kHighContrastKindColours = {{
    {1, {kBlack, {255, 255, 150}}},
    {2, {{45, 45, 45}, kWhite}},
    {3, {kWhite, {0, 0, 120}}},
    {4, {kBlack, kWhite}},
}};
constexpr RowColours kHighContrastOtherColours{kBlack, {215, 255, 215}};
constexpr std::array<KindColours, 4> kHighContrastDarkKindColours = {{
    {1, {{255, 255, 0}, kBlack}},
    {2, {{200, 200, 200}, kBlack}},
    {3, {kWhite, {0, 0, 120}}},
    {4, {kWhite, kBlack}},
}};
constexpr RowColours kHighContrastDarkOtherColours{{150, 255, 150}, kBlack};
constexpr int kSectionKind = 3;

}  // namespace

std::optional<RowColours> ColoursForKind(int kind, bool colouring, bool dark, bool highContrast) noexcept {
    if (!colouring && kind != kSectionKind) return std::nullopt;
    const auto& kinds = highContrast ? (dark ? kHighContrastDarkKindColours : kHighContrastKindColours)
                                     : (dark ? kDarkKindColours : kKindColours);
    for (const KindColours& k : kinds)
        if (k.Kind == kind) return k.Colours;
    if (highContrast) return dark ? kHighContrastDarkOtherColours : kHighContrastOtherColours;
    return dark ? kDarkOtherColours : kOtherColours;
}

double ContrastRatio(const Rgb& a, const Rgb& b) noexcept {
    auto luminance = [](const Rgb& c) {
        auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.R) + 0.7152 * channel(c.G) + 0.0722 * channel(c.B);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ZoomLabel(int zoom) { return std::to_string(zoom) + "%"; }

int ZoomedSide(int side, int zoom) noexcept {
    // side * zoom is exact, so halves are recognised as halves.
    return static_cast<int>(RoundHalfEven(static_cast<double>(side) * zoom / 100.0));
}

}  // namespace varnel::app
