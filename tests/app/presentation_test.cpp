/*
 * Tests the display helpers as plain functions, with no window built: the text and background pair
 * chosen for each row kind under colouring on or off, light or dark palettes and high contrast,
 * the contrast ratio between two colours, the zoom label and zoomed side lengths, and the
 * conversion between stored setting strings and DisplayOptions in both directions. Each test
 * compares returned values against fixed numbers or against the output of another helper.
 */
#include "app/presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/options.h"

namespace varnel::app {
namespace {

// Kinds 5 and -1 lie outside 0 to 4 and are expected to get the same pair as kind 0.
TEST(RowColours, ColouringOnGivesEachKindItsPair) {
    struct Case {
        int Kind;
        RowColours Expected;
    };
    const Case cases[] = {
        {0, {{0, 0, 0}, {242, 254, 226}}},   {1, {{0, 0, 0}, {255, 255, 185}}},
        {2, {{128, 128, 128}, {255, 255, 255}}}, {3, {{255, 255, 255}, {0, 0, 160}}},
        {4, {{0, 0, 0}, {255, 255, 255}}},   {5, {{0, 0, 0}, {242, 254, 226}}},
        {-1, {{0, 0, 0}, {242, 254, 226}}},
    };
    for (const Case& c : cases) {
        const auto colours = ColoursForKind(c.Kind, true);
        ASSERT_TRUE(colours.has_value()) << c.Kind;
        EXPECT_EQ(*colours, c.Expected) << c.Kind;
    }
}

// The fourth argument turns on the high-contrast set. Each kind from 0 to 4 must reach 7:1 in both
// palettes and differ from every earlier kind, which makes ten pair comparisons per palette.
TEST(RowColours, HighContrastSetsReachSevenToOneAndKeepTheKindsApart) {
    for (bool dark : {false, true}) {
        std::vector<RowColours> pairs;
        for (int kind : {0, 1, 2, 3, 4}) {
            const auto colours = ColoursForKind(kind, true, dark, true);
            ASSERT_TRUE(colours.has_value()) << kind;
            EXPECT_GE(ContrastRatio(colours->Text, colours->Background), 7.0) << kind << " dark " << dark;
            // Whole pairs are compared, so two kinds may share a background as long as their text
            // colours differ.
            for (const RowColours& other : pairs) EXPECT_FALSE(other == *colours) << kind << " dark " << dark;
            pairs.push_back(*colours);
        }
        // With colouring off only the section rows keep their colours.
        EXPECT_FALSE(ColoursForKind(1, false, dark, true).has_value());
        ASSERT_TRUE(ColoursForKind(3, false, dark, true).has_value());
    }
}

TEST(RowColours, ColouringOffKeepsOnlySectionRows) {
    // Kind 9, like any kind other than 3, gets no colours when colouring is off.
    for (int kind : {0, 1, 2, 4, 9}) EXPECT_FALSE(ColoursForKind(kind, false).has_value()) << kind;
    const auto section = ColoursForKind(3, false);
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(*section, (RowColours{{255, 255, 255}, {0, 0, 160}}));
}

// Lightness is the HSL midpoint (max+min)/2 of the background. Kind 0's light background
// {242,254,226} gives (254+226)/2 = 240, so the below-100 bound is checked on the dark palette
// only.
TEST(RowColours, EveryPairIsReadableOnLightAndDarkPalettes) {
    // The classic set as it was (its grey on white is the weakest pair);
    // the dark set keeps each kind apart with text well readable on it.
    for (bool dark : {false, true}) {
        std::vector<Rgb> backgrounds;
        for (int kind : {-1, 0, 1, 2, 3, 4, 5}) {
            for (bool colouring : {true, false}) {
                const auto colours = ColoursForKind(kind, colouring, dark);
                if (!colours) continue;
                EXPECT_GE(ContrastRatio(colours->Text, colours->Background), dark ? 4.5 : 3.9)
                    << kind << " dark " << dark;
                const int lightness = (std::max({colours->Background.R, colours->Background.G, colours->Background.B}) +
                                       std::min({colours->Background.R, colours->Background.G, colours->Background.B})) /
                                      2;
                if (dark) {
                    EXPECT_LT(lightness, 100) << kind;
                }
            }
            // Only kinds 0 to 4 are gathered, because -1 and 5 reuse kind 0's pair. Index 2 and
            // index 4 are kinds 2 and 4, which both have a white background in the light set.
            if (kind >= 0 && kind <= 4) backgrounds.push_back(ColoursForKind(kind, true, dark)->Background);
        }
        for (size_t i = 0; i < backgrounds.size(); ++i)
            for (size_t j = i + 1; j < backgrounds.size(); ++j)
                if (!(i == 2 && j == 4 && !dark)) {  // the classic set shares white
                    EXPECT_FALSE(backgrounds[i] == backgrounds[j]) << i << j << dark;
                }
    }
    // These are the two ends of the ratio's range: 21 for black on white and 1 for any colour on
    // itself.
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({128, 128, 128}, {128, 128, 128}), 1.0, 1e-9);
}

TEST(Zoom, LabelAndSides) {
    EXPECT_EQ(ZoomLabel(20), "20%");
    EXPECT_EQ(ZoomLabel(100), "100%");
    EXPECT_EQ(ZoomLabel(200), "200%");
    struct Case {
        int Side, Zoom, Expected;
    };
    // Halves round to the even neighbour: 50 at 25% is 12.5 and gives 12, 150 is 37.5 and gives
    // 38, 1003 at 50% is 501.5 and gives 502, and 1001 is 500.5 and gives 500.
    for (const Case& c : {Case{640, 20, 128}, Case{640, 200, 1280}, Case{640, 100, 640}, Case{50, 25, 12},
                          Case{150, 25, 38}, Case{1003, 50, 502}, Case{1001, 50, 500}, Case{0, 200, 0}})
        EXPECT_EQ(ZoomedSide(c.Side, c.Zoom), c.Expected) << c.Side << " at " << c.Zoom;
}

// An empty Settings, as on a first start, must give the default options. AutoHide "on" maps to
// Abridged, and ColorMode "on" turns colouring off.
TEST(Options, ReadFromStoredValues) {
    Settings s;
    EXPECT_EQ(OptionsFromSettings(s), DisplayOptions{});  // a first start

    s.AutoHide = "on";
    s.ColorMode = "on";
    s.ShowIPTC = s.ShowPIM = s.ShowPanel = s.ShowToolbar = "off";
    const DisplayOptions off = OptionsFromSettings(s);
    EXPECT_TRUE(off.Abridged);
    EXPECT_FALSE(off.Colouring);
    EXPECT_FALSE(off.ShowIPTC);
    EXPECT_FALSE(off.ShowPIM);
    EXPECT_FALSE(off.ShowPanel);
    EXPECT_FALSE(off.ShowToolbar);

    // Values are compared exactly: anything else keeps the default.
    s.AutoHide = "On";
    s.ColorMode = "ON";
    s.ShowIPTC = s.ShowPIM = s.ShowPanel = s.ShowToolbar = "Off";
    EXPECT_EQ(OptionsFromSettings(s), DisplayOptions{});
}

TEST(Options, WrittenValues) {
    Settings s;
    // The defaults store AutoHide and ColorMode as empty strings, not as "off", while each Show
    // value is written as "on".
    StoreOptions(DisplayOptions{}, s);
    EXPECT_EQ(s.AutoHide, "");
    EXPECT_EQ(s.ColorMode, "");
    EXPECT_EQ(s.ShowIPTC, "on");
    EXPECT_EQ(s.ShowPIM, "on");
    EXPECT_EQ(s.ShowPanel, "on");
    EXPECT_EQ(s.ShowToolbar, "on");

    DisplayOptions o;
    o.Abridged = true;
    o.Colouring = false;
    o.ShowIPTC = o.ShowPIM = o.ShowPanel = o.ShowToolbar = false;
    StoreOptions(o, s);
    EXPECT_EQ(s.AutoHide, "on");
    EXPECT_EQ(s.ColorMode, "on");  // "on" means colouring off
    EXPECT_EQ(s.ShowIPTC, "off");
    EXPECT_EQ(s.ShowPIM, "off");
    EXPECT_EQ(s.ShowPanel, "off");
    EXPECT_EQ(s.ShowToolbar, "off");
    // Reading back what was stored gives the same options, so the two conversions are inverses for
    // these values.
    EXPECT_EQ(OptionsFromSettings(s), o);

    // View() carries over only Abridged, ShowIPTC and ShowPIM of the display options.
    const ViewOptions view = o.View();
    EXPECT_TRUE(view.Abridged);
    EXPECT_FALSE(view.ShowIPTC);
    EXPECT_FALSE(view.ShowPIM);
}

}  // namespace
}  // namespace varnel::app
