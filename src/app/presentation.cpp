#include "app/presentation.h"

#include <array>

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
constexpr int kSectionKind = 3;

}  // namespace

std::optional<RowColours> ColoursForKind(int kind, bool colouring) noexcept {
    if (!colouring && kind != kSectionKind) return std::nullopt;
    for (const KindColours& k : kKindColours)
        if (k.Kind == kind) return k.Colours;
    return kOtherColours;
}

std::string ZoomLabel(int zoom) { return std::to_string(zoom) + "%"; }

int ZoomedSide(int side, int zoom) noexcept {
    // side * zoom is exact, so halves are recognised as halves.
    return static_cast<int>(RoundHalfEven(static_cast<double>(side) * zoom / 100.0));
}

}  // namespace varnel::app
