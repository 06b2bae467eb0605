// The list as a photographer uses it: the filter box above it (which rows
// a few words leave, the count beside the box, its keys), the copy
// commands of its context menu, and its colours on a dark palette.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include "app/main_window.h"
#include "app/row_filter.h"
#include "app/row_model.h"
#include "app_fixtures.h"
#include "core/text.h"

namespace varnel::app {
namespace {

// Rows 0, 3 and 6 are section captions and the others are items under them; the tests below name
// rows by these indices.
std::vector<Row> CameraRows() {
    return {
        {Sj("▼メイン情報"), "", kSection},
        {Sj("メーカー名"), "Canon", kBasic},
        {Sj("機種"), Sj("カメラ PowerShot"), kBasic},
        {Sj("▼サブ情報"), "", kSection},
        {Sj("ISO感度"), "200", kKey},
        {Sj("露出時間"), "1/60", kKey},
        {Sj("▼GPS情報"), "", kSection},
        {Sj("緯度"), "N 35.39", kSecondary},
    };
}

// Each case lists the row indices left shown. Matching a word in an item also keeps that item's
// section caption: "iso" matches row 4 and brings in row 3. A caption matched by itself, as with
// "情報", is shown without its items.
TEST(RowFilter, WordsFindNamesAndTextsAndKeepTheirSections) {
    struct Case {
        const char* Filter;
        std::vector<int> Shown;
    };
    for (const Case& c : {
             Case{"", {0, 1, 2, 3, 4, 5, 6, 7}},
             Case{"   ", {0, 1, 2, 3, 4, 5, 6, 7}},
             Case{"iso", {3, 4}},                // case-insensitive
             Case{"ｶﾒﾗ", {0, 2}},                // half-width katakana finds full width
             Case{"ＣＡＮＯＮ", {0, 1}},          // full-width letters find ASCII
             Case{"canon カメラ", {}},           // every word in the same row
             Case{"カメラ powershot", {0, 2}},
             Case{"情報", {0, 3, 6}},             // sections match by themselves
             Case{"1/60", {3, 5}},
             Case{"nothing", {}},
         }) {
        // RowsShown gives one flag per row in the order of the rows it was given, which the loop
        // turns into the indices compared with the case.
        const std::vector<bool> shown = RowsShown(CameraRows(), QString::fromUtf8(c.Filter));
        std::vector<int> indices;
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]) indices.push_back(int(i));
        EXPECT_EQ(indices, c.Shown) << c.Filter;
    }
    // The count reads as shown rows, a slash, then all rows.
    EXPECT_EQ(FilterCount(12, 240), "12 / 240 行");
}

// Every analysis returns CameraRows, and the one path given makes the window run a single analysis
// while it is constructed.
class FilterBoxTest : public ::testing::Test {
protected:
    FilterBoxTest() : platform_(std::make_shared<test::FakePlatform>()) {
        platform_->Result = [](const AnalysisRequest&) {
            AnalysisResult r;
            r.Rows = CameraRows();
            return r;
        };
        window_ = std::make_unique<MainWindow>(QStringList{"/pics/IMG_0001.JPG"}, platform_);
    }
    // Filtering hides rows in the view and leaves them in the model, so the visible rows are those
    // the table does not hide.
    std::vector<int> Visible() const {
        std::vector<int> rows;
        for (int i = 0; i < window_->Model()->rowCount(); ++i)
            if (!window_->List()->isRowHidden(i)) rows.push_back(i);
        return rows;
    }

    // The settings store is declared before the window, so it exists before the window is built
    // and is destroyed only after it.
    test::FreshSettings store_;
    std::shared_ptr<test::FakePlatform> platform_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(FilterBoxTest, TypingFiltersTheListAndEscClearsIt) {
    MainWindow& w = *window_;
    w.show();
    // The window must be shown and exposed before key clicks, or focus changes would not take
    // effect.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // With no filter words the count label is empty.
    EXPECT_EQ(w.FilterCountLabel()->text(), "");

    // Ctrl+F from the list puts the focus in the box.
    w.List()->setFocus();
    QTest::keyClick(w.List(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.FilterEdit());
    QTest::keyClicks(w.FilterEdit(), "iso");
    EXPECT_EQ(Visible(), (std::vector<int>{3, 4}));
    // Two of the eight rows stay visible: ISO感度 and its section caption.
    EXPECT_EQ(w.FilterCountLabel()->text(), "2 / 8 行");

    // A new analysis keeps the words and filters its rows.
    w.Button2Click();
    // The reanalysis replaces the rows but keeps the box's text and applies it to the new rows.
    EXPECT_EQ(Visible(), (std::vector<int>{3, 4}));

    // Esc in the box clears the words, every row is shown again and the label empties.
    QTest::keyClick(w.FilterEdit(), Qt::Key_Escape);
    EXPECT_EQ(w.FilterEdit()->text(), "");
    EXPECT_EQ(Visible().size(), 8u);
    EXPECT_EQ(w.FilterCountLabel()->text(), "");
}

TEST_F(FilterBoxTest, CopyTakesTheShownSelectedRowsAsTextHtmlNamesOrTexts) {
    MainWindow& w = *window_;
    w.FilterEdit()->setText("canon");
    // A selection over the whole list: the hidden rows are not copied.
    w.List()->selectAll();
    // Only rows 0 and 1 are shown under "canon", so only they are copied even though the whole
    // list is selected.
    w.MCopy2Click();
    QClipboard* clipboard = QApplication::clipboard();
    // In the text layout a section caption stands alone, an item is name, " : ", text, and each
    // line ends in CRLF.
    EXPECT_EQ(clipboard->text(), "▼メイン情報\r\nメーカー名 : Canon\r\n");
    ASSERT_TRUE(clipboard->mimeData()->hasHtml());
    // In the HTML layout a section caption fills one cell spanning both columns.
    EXPECT_EQ(clipboard->mimeData()->html(),
              "<table>\r\n<tr><td colspan=2>▼メイン情報</td></tr>\r\n<tr><td>メーカー名</td><td>Canon</td></tr>\r\n"
              "</table>\r\n");

    w.FilterEdit()->clear();
    // With the filter cleared every row is visible again, and the old selection is dropped before
    // rows 1 and 4 are picked.
    w.List()->selectionModel()->clearSelection();
    for (int row : {1, 4})
        w.List()->selectionModel()->select(w.Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.Action("項目名をコピー")->trigger();
    // Names alone are joined by a bare LF with no line break after the last, unlike the CRLF
    // layouts above.
    EXPECT_EQ(clipboard->text(), "メーカー名\nISO感度");
    w.Action("情報をコピー")->trigger();
    EXPECT_EQ(clipboard->text(), "Canon\n200");
    // The copy actions are attached to the table itself, which is where its context menu takes
    // them from.
    EXPECT_TRUE(w.List()->actions().contains(w.Action("項目名をコピー")));
}

TEST_F(FilterBoxTest, TheRowColoursFollowADarkPalette) {
    MainWindow& w = *window_;
    // The original palette is kept so it can be restored at the end; the QApplication is shared by
    // every test in the program.
    const QPalette light = QApplication::palette();
    auto background = [&](int row) {
        return w.Model()->data(w.Model()->index(row, 1), Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_FALSE(w.Model()->DarkPalette());
    // On the light palette an item row is expected to have a light background.
    EXPECT_GT(background(1).lightness(), 200);

    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    // Processing events delivers the palette change to the window before the model is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w.Model()->DarkPalette());
    // Every row, section captions included, is expected to have a dark background on the dark
    // palette.
    for (int row = 0; row < w.Model()->rowCount(); ++row) EXPECT_LT(background(row).lightness(), 100) << row;

    // Putting the light palette back makes the model report a light palette again.
    QApplication::setPalette(light);
    QApplication::processEvents();
    EXPECT_FALSE(w.Model()->DarkPalette());
}

}  // namespace
}  // namespace varnel::app
