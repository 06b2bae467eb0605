// The main window under the offscreen platform: options and their
// persistence, colours, the detail panel, copy and save, the commands of
// the help menu, and the command-line arguments.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <csignal>

#include "app/desktop_files.h"
#include "app/main_window.h"
#include "app/placement.h"
#include "app/termination.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"
#include "app_fixtures.h"
#include "core/text.h"

namespace varnel::app {
namespace {

// Every analysis returns SampleRows unless a test sets another Result, and each test gets its own
// empty settings folder.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : platform_(std::make_shared<test::FakePlatform>()) {
        platform_->Result = [](const AnalysisRequest&) {
            AnalysisResult r;
            r.Rows = test::SampleRows();
            return r;
        };
    }
    std::unique_ptr<MainWindow> Make(const QStringList& arguments = {}) {
        return std::make_unique<MainWindow>(arguments, platform_);
    }
    // Rows are selected whole; the order given does not make one row first, as the detail panel
    // test shows.
    void Select(MainWindow& w, std::initializer_list<int> rows) {
        w.List()->selectionModel()->clearSelection();
        for (int row : rows)
            w.List()->selectionModel()->select(w.Model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reading back through LoadSettings shows what the window wrote when it closed.
    static Settings Stored() { return LoadSettings(); }
    // The first start's client area is 780 by 520 below the menu bar.
    static QSize DesignSize(MainWindow& w) { return QSize(780, 520 + w.menuBar()->sizeHint().height()); }

    // The store is declared first, so it outlives the platform and every window a test makes.
    test::FreshSettings store_;
    std::shared_ptr<test::FakePlatform> platform_;
};

// With no arguments and an empty store, the window takes the design state.
TEST_F(MainWindowTest, AFirstStartShowsTheDesignState) {
    auto w = Make();
    EXPECT_EQ(w->windowTitle(), "Varnel");
    // The design position, kept on the screen when the screen is too small.
    const QRect design(QPoint(205, 28), DesignSize(*w));
    // The expected geometry is the design rectangle passed through KeepWithin, so the test also
    // holds on a screen too small for it.
    EXPECT_EQ(w->geometry(), KeepWithin(design, AvailableAreaFor(design)));
    w->show();
    EXPECT_EQ(w->size(), DesignSize(*w));
    // The client area below the menu bar is 520 high.
    EXPECT_EQ(w->height() - w->menuBar()->height(), 520);
    EXPECT_EQ(w->List()->columnWidth(0), 140);
    EXPECT_EQ(w->Panel()->width(), 181);
    EXPECT_EQ(w->ToolBar()->height(), 29);
    EXPECT_EQ(w->PositionText(), "1/1");
    EXPECT_EQ(w->Options(), DisplayOptions{});
    EXPECT_TRUE(w->Action("すべて表示")->isChecked());
    EXPECT_FALSE(w->Action("省略表示")->isChecked());
    for (const char* caption : {"IPTC情報表示", "PIM情報表示", "ツールバーを表示", "サムネイルパネルを表示", "情報を色分け"})
        EXPECT_TRUE(w->Action(caption)->isChecked()) << caption;
    EXPECT_FALSE(w->Action("マピオンで地図を表示(&M)")->isEnabled());
    EXPECT_FALSE(w->Action("MapFan.netで地図を表示")->isEnabled());
    EXPECT_FALSE(w->Panel()->SaveButton()->isEnabled());
    EXPECT_FALSE(w->Panel()->PictureButton()->isEnabled());
    EXPECT_TRUE(w->Action("サムネイルの保存(&T)")->isEnabled());
    // No argument means no analysis.
    EXPECT_TRUE(platform_->Requests.empty());
    // The temporary file for downloads lives as long as the window.
    const QString temp = w->TempFileName();
    EXPECT_TRUE(QFile::exists(temp));
    // Destroying the window removes its temporary download file.
    w.reset();
    EXPECT_FALSE(QFile::exists(temp));
}

TEST_F(MainWindowTest, MenusHoldEveryCommandWithItsShortcut) {
    auto w = Make();
    for (const char* caption :
         {"ファイル(&F)", "URLを開く(&U)", "情報(&I)", "選択項目をコピー", "すべてコピー", "項目名のみすべてコピー",
          "情報のみすべてコピー", "CSV形式で保存", "テキスト形式で保存", "サムネイルの保存(&T)", "ヘルプ(&H)",
          "ホームページ(&H)", "バージョン情報(&A)", "HTML形式でコピー", "開く"})
        EXPECT_NE(w->Action(caption), nullptr) << caption;
    // Each caption must exist and carry exactly this key sequence.
    const std::pair<const char*, const char*> shortcuts[] = {
        {"新しいウィンドウ", "Ctrl+N"}, {"ファイルを開く(&O)...", "Ctrl+O"}, {"前のファイル", "Alt+Left"},
        {"次のファイル", "Alt+Right"},  {"終了(&X)", "Ctrl+Q"},              {"コピー", "Ctrl+C"}};
    for (const auto& [caption, keys] : shortcuts) {
        QAction* action = w->Action(caption);
        ASSERT_NE(action, nullptr) << caption;
        EXPECT_EQ(action->shortcut(), QKeySequence(keys)) << caption;
    }
}

// A first window closed with the defaults writes them. AutoHide and ColorMode are then stored
// empty while ShowIPTC and ShowToolbar are "on"; the window placement is written complete.
TEST_F(MainWindowTest, OptionsAreWrittenOnCloseAndReadAtStart) {
    {
        auto w = Make();
        w->close();
    }
    Settings s = Stored();
    EXPECT_EQ(s.AutoHide, "");
    EXPECT_EQ(s.ColorMode, "");
    EXPECT_EQ(s.ShowIPTC, "on");
    EXPECT_EQ(s.ShowToolbar, "on");
    ASSERT_TRUE(s.Window.State.has_value());
    EXPECT_TRUE(s.Window.Complete());

    {
        auto w = Make();
        // Each command is toggled once from its default.
        w->MShowMinClick();
        w->MColorModeClick();
        w->PIMClick();
        w->MShowToolbarClick();
        w->MHighContrastClick();
        EXPECT_TRUE(w->Model()->HighContrast());
        w->close();
    }
    s = Stored();
    EXPECT_EQ(s.HighContrast, "on");
    // A toggled option is stored as "on", or "off" when its default was on. ColorMode "on" means
    // colouring is switched off, as the reopened window shows.
    EXPECT_EQ(s.AutoHide, "on");
    EXPECT_EQ(s.ColorMode, "on");
    EXPECT_EQ(s.ShowPIM, "off");
    EXPECT_EQ(s.ShowToolbar, "off");
    EXPECT_EQ(s.ShowPanel, "on");

    auto w = Make();
    EXPECT_TRUE(w->Action("省略表示")->isChecked());
    EXPECT_FALSE(w->Action("情報を色分け")->isChecked());
    EXPECT_FALSE(w->Action("ツールバーを表示")->isChecked());
    EXPECT_FALSE(w->ToolBar()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Model()->Colouring());
    EXPECT_TRUE(w->Action("ハイコントラスト")->isChecked());
    EXPECT_TRUE(w->Model()->HighContrast());
    // A single toggle shows the toolbar again, so the stored state and the action agree.
    w->MShowToolbarClick();  // one click shows it again
    EXPECT_TRUE(w->ToolBar()->isVisibleTo(w.get()));
}

// "On" in a different case is not taken as "on", so Abridged keeps its default, while "off" in the
// expected case hides the panel.
TEST_F(MainWindowTest, StoredValuesInAnotherCaseAreNotRecognised) {
    store_.Write("[General]\nAutoHide=On\nShowPanel=off\n");
    auto w = Make();
    EXPECT_FALSE(w->Options().Abridged);
    EXPECT_TRUE(w->Action("すべて表示")->isChecked());
    EXPECT_FALSE(w->Options().ShowPanel);
    EXPECT_FALSE(w->Panel()->isVisibleTo(w.get()));
}

// The view options change what the analysis produces, so each toggle analyses the same file again
// with the new flag in the request.
TEST_F(MainWindowTest, ViewOptionsAnalyseAgainAndDisplayOptionsDoNot) {
    auto w = Make({"a.jpg"});
    ASSERT_EQ(platform_->Requests.size(), 1u);
    w->MShowMinClick();
    ASSERT_EQ(platform_->Requests.size(), 2u);
    EXPECT_TRUE(platform_->Requests.back().Options.Abridged);
    w->MShowIPTCClick();
    EXPECT_FALSE(platform_->Requests.back().Options.ShowIPTC);
    w->PIMClick();
    EXPECT_FALSE(platform_->Requests.back().Options.ShowPIM);
    w->MShowAllClick();
    ASSERT_EQ(platform_->Requests.size(), 5u);
    EXPECT_FALSE(platform_->Requests.back().Options.Abridged);
    EXPECT_EQ(platform_->Requests.back().FileText, "a.jpg");

    // The display options change only the window, so the request count stays at 5.
    w->MColorModeClick();
    w->MShowPanelClick();
    w->MShowToolbarClick();
    EXPECT_EQ(platform_->Requests.size(), 5u);
    EXPECT_FALSE(w->Panel()->isVisibleTo(w.get()));
    w->MShowPanelClick();
    EXPECT_TRUE(w->Panel()->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, RowsAreColouredByKindAndColouringCanBeSwitchedOff) {
    auto w = Make({"a.jpg"});
    const RowModel& m = *w->Model();
    auto background = [&](int row) { return m.data(m.index(row, 1), Qt::BackgroundRole); };
    auto foreground = [&](int row) { return m.data(m.index(row, 0), Qt::ForegroundRole); };
    // The section caption is white on dark blue; row 1 and row 2 get their own backgrounds, row 3
    // grey text and row 4 a white background, following the kinds of SampleRows.
    EXPECT_EQ(background(0).value<QBrush>().color(), QColor(0, 0, 160));
    EXPECT_EQ(foreground(0).value<QBrush>().color(), QColor(255, 255, 255));
    EXPECT_EQ(background(1).value<QBrush>().color(), QColor(242, 254, 226));
    EXPECT_EQ(background(2).value<QBrush>().color(), QColor(255, 255, 185));
    EXPECT_EQ(foreground(3).value<QBrush>().color(), QColor(128, 128, 128));
    EXPECT_EQ(background(4).value<QBrush>().color(), QColor(255, 255, 255));

    // With colouring off, section captions keep their colours while items give no brush, so the
    // view's own palette applies.
    w->MColorModeClick();
    EXPECT_EQ(background(0).value<QBrush>().color(), QColor(0, 0, 160));
    for (int row : {1, 2, 3, 4}) {
        EXPECT_FALSE(background(row).isValid()) << row;
        EXPECT_FALSE(foreground(row).isValid()) << row;
    }
}

// The rows are CP932 (Sj converts the literals); the list decodes them and cuts the text at its
// first NUL, so "Adobe\0d\0\0" shows as "Adobe".
TEST_F(MainWindowTest, TheListShowsUnicodeUpToTheFirstNul) {
    platform_->Result = [](const AnalysisRequest&) {
        AnalysisResult r;
        r.Rows = {{"JFIF_APP14", std::string("Adobe\0d\0\0", 9), 2}, {Sj("撮影日時"), Sj("２００４年"), 1}};
        return r;
    };
    auto w = Make({"a.jpg"});
    const RowModel& m = *w->Model();
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "Adobe");
    EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), "撮影日時");
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), "２００４年");
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "項目名");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "情報");
}

// Before any click the panel shows its heading " 项目名" with a leading space.
TEST_F(MainWindowTest, TheDetailPanelShowsItemsAndIgnoresSectionRows) {
    auto w = Make({"a.jpg"});
    EXPECT_EQ(w->Panel()->DetailName(), " 項目名");
    Select(*w, {2});
    w->InfoListViewClick();
    // A selected item's name is shown with a leading space and "▼", and its text below.
    EXPECT_EQ(w->Panel()->DetailName(), " ▼撮影日時");
    EXPECT_EQ(w->Panel()->DetailText(), "2004:01:01 12:00:00");
    Select(*w, {0});
    // Clicking a section caption leaves the previous detail in place.
    w->InfoListViewClick();
    EXPECT_EQ(w->Panel()->DetailName(), " ▼撮影日時");
    // Several rows: the first one counts.
    Select(*w, {4, 1});
    w->InfoListViewClick();
    // Rows 4 and 1 are selected and the panel shows row 1, so the lowest selected row counts, not
    // the first one picked.
    EXPECT_EQ(w->Panel()->DetailName(), " ▼メーカー名");
    // A new analysis resets the panel.
    w->Button2Click();
    // A new analysis clears the text and puts the heading back.
    EXPECT_EQ(w->Panel()->DetailName(), " 項目名");
    EXPECT_EQ(w->Panel()->DetailText(), "");
}

TEST_F(MainWindowTest, CopyCommandsPutTheLayoutsOnTheClipboard) {
    auto w = Make({"/pics/IMG_0001.JPG"});
    QClipboard* clipboard = QApplication::clipboard();
    // Rows are copied in list order whatever the order of selection, so the caption in row 0 comes
    // first.
    Select(*w, {2, 0});
    w->MCopy2Click();
    EXPECT_EQ(clipboard->text(), "▼メイン情報\r\n撮影日時 : 2004:01:01 12:00:00\r\n");
    w->MCopyAllNameClick();
    // The all-names copy begins with the file name's caption. The all-texts copy gives the bare
    // file name first and an empty line for the section caption.
    EXPECT_EQ(clipboard->text(), "ファイル名\r\n▼メイン情報\r\nメーカー名\r\n撮影日時\r\nUnknown (0x1234)\r\nAtom\r\n");
    w->MCopyAllInfoClick();
    EXPECT_EQ(clipboard->text(), "IMG_0001.JPG\r\n\r\nCanon\r\n2004:01:01 12:00:00\r\n7\r\nmoov\r\n");
    w->MCopyAllClick();
    EXPECT_TRUE(clipboard->text().startsWith("ファイル名 : IMG_0001.JPG\r\n▼メイン情報\r\nメーカー名 : Canon\r\n"));
    // The HTML copy puts its markup on the clipboard as plain text as well as text/html.
    w->MCopyHTML2Click();
    const QString html = "<table>\r\n<tr><td colspan=2>▼メイン情報</td></tr>\r\n"
                         "<tr><td>撮影日時</td><td>2004:01:01 12:00:00</td></tr>\r\n</table>\r\n";
    EXPECT_EQ(clipboard->text(), html);
    // The same markup is offered as text/html too.
    ASSERT_TRUE(clipboard->mimeData()->hasHtml());
    EXPECT_EQ(clipboard->mimeData()->html(), html);
    Select(*w, {});
    w->MCopyHTML2Click();
    // An empty selection still yields the table's opening and closing tags.
    EXPECT_EQ(clipboard->text(), "<table>\r\n</table>\r\n");
}

TEST_F(MainWindowTest, RecentFilesAndTheNameColumnAreRemembered) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 12; ++i) {
        // Names with "&" check that the recent-files menu escapes it.
        paths << dir.filePath(QStringLiteral("p%1 & co.jpg").arg(i));
        ASSERT_TRUE(test::WriteBytes(paths.back(), {0xFF, 0xD8}));
    }
    {
        auto w = Make();
        for (const QString& path : paths) w->OpenLocalFile(path);
        // Reopening a listed file moves it to the front instead of adding it twice.
        w->OpenLocalFile(paths[3]);                     // again: first, once
        w->OpenLocalFile(dir.filePath("missing.jpg"));  // no file: not listed
        w->List()->setColumnWidth(0, 230);
        // Section captions take the whole row; items keep two columns.
        EXPECT_EQ(w->List()->columnSpan(0, 0), 2);
        EXPECT_EQ(w->List()->columnSpan(1, 0), 1);
        w->close();
    }
    const Settings stored = Stored();
    // Twelve distinct files leave the ten most recent: paths[3], reopened last, then paths[11] and
    // back from there.
    ASSERT_EQ(stored.RecentFiles.size(), 10u);
    EXPECT_EQ(stored.RecentFiles[0], paths[3].toStdString());
    EXPECT_EQ(stored.RecentFiles[1], paths[11].toStdString());
    EXPECT_EQ(stored.Window.NameColumn, 230);

    auto w = Make();
    EXPECT_EQ(w->List()->columnWidth(0), 230);
    // The menu is rebuilt when it is about to show, so the signal is emitted to fill it.
    emit w->RecentMenu()->aboutToShow();
    const QList<QAction*> items = w->RecentMenu()->actions();
    ASSERT_EQ(items.size(), 10);
    // Items get an "&1"-style accelerator, and each "&" in the path is doubled so it is shown
    // rather than taken as an accelerator.
    EXPECT_EQ(items[0]->text(), "&1 " + QString(paths[3]).replace("&", "&&"));
    items[1]->trigger();
    // Choosing an item analyses that file and moves it to the front of the list.
    EXPECT_EQ(platform_->Requests.back().FileText, paths[11].toStdString());
    EXPECT_EQ(w->RecentFiles().front(), paths[11].toStdString());
}

TEST_F(MainWindowTest, SavingTheListWritesTheChosenFile) {
    QTemporaryDir dir;
    auto w = Make({"/pics/IMG_0001.JPG"});
    platform_->ExportAnswer = dir.filePath("out.csv");
    w->MSaveCSVClick();
    // The proposed name is the picture's own with a .txt extension, even for the CSV export.
    EXPECT_EQ(platform_->ProposedExport, "/pics/IMG_0001.txt");
    const auto csv = test::ReadBytes(platform_->ExportAnswer);
    const std::string text(csv.begin(), csv.end());
    // The CSV is CP932 with quoted fields; only its first two lines, up to the second CRLF, are
    // compared.
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2),
              Sj("\"ファイル名\",\"IMG_0001.JPG\"\r\n\"▼メイン情報\"\r\n"));
    // A cancelled dialog writes nothing; a file that cannot be created is
    // reported.
    platform_->ExportAnswer.clear();
    // An empty answer stands for a cancelled dialog: nothing is written and no message is shown.
    w->MSaveTextClick();
    EXPECT_TRUE(platform_->Messages.isEmpty());
    platform_->ExportAnswer = dir.filePath("no/such/folder/out.txt");
    w->MSaveTextClick();
    EXPECT_EQ(platform_->Messages.size(), 1);
}

TEST_F(MainWindowTest, HelpMapAndNewWindowCommands) {
    auto w = Make();
    w->newwindowClick();
    // The new window is this program started again; with nothing open it gets no arguments.
    EXPECT_TRUE(platform_->Program.endsWith("/varnel-gui"));
    EXPECT_TRUE(platform_->Arguments.isEmpty());  // nothing open: an empty window

    platform_->Result = [](const AnalysisRequest&) {
        AnalysisResult r;
        r.MapURL = "http://www.mapion.co.jp/c/f?nl=35/39/29.000&el=139/44/28.000";
        r.MapEnabled = true;
        return r;
    };
    w->OpenLocalFile("/pics/a b.jpg");
    w->newwindowClick();
    // The open file is passed as one argument, space included.
    EXPECT_EQ(platform_->Arguments, QStringList{"/pics/a b.jpg"});
    EXPECT_TRUE(w->Action("マピオンで地図を表示(&M)")->isEnabled());
    w->ShowMapClick();
    EXPECT_EQ(platform_->OpenedUrls, QStringList{"http://www.mapion.co.jp/c/f?nl=35/39/29.000&el=139/44/28.000"});
    w->MApfanClick();
    // The MapFan command only shows a message here and opens nothing.
    EXPECT_EQ(platform_->Messages, QStringList{"Mapfan.netが見つかりません"});

    // The next file has no position: both commands go off again.
    platform_->Result = nullptr;
    w->OpenLocalFile("/pics/b.jpg");
    EXPECT_FALSE(w->Action("マピオンで地図を表示(&M)")->isEnabled());
    EXPECT_FALSE(w->Action("MapFan.netで地図を表示")->isEnabled());
    // The map command, now disabled, opens nothing, so the count stays 1.
    w->ShowMapClick();
    EXPECT_EQ(platform_->OpenedUrls.size(), 1);

    w->H1Click();
    EXPECT_EQ(platform_->OpenedUrls.last(), DocumentationUrl());
    w->MAboutClick();
    // The About box is run through the platform's modal call, which the fake counts.
    EXPECT_EQ(platform_->Modals, 1);
}

TEST_F(MainWindowTest, ArgumentsAreAnalysedInTurn) {
    // The empty argument is skipped, so four arguments give three analyses. "-Csv" differs in case
    // from the switch and is taken as a file name.
    auto w = Make({"a.jpg", "", "-Csv", "dir/b.jpg"});
    EXPECT_FALSE(w->Finished());
    ASSERT_EQ(platform_->Requests.size(), 3u);
    EXPECT_EQ(platform_->Requests[0].FileText, "a.jpg");
    EXPECT_EQ(platform_->Requests[1].FileText, "-Csv");  // no switch: a file name
    EXPECT_EQ(platform_->Requests[2].FileText, "dir/b.jpg");
    // The title and file text follow the last file analysed.
    EXPECT_EQ(w->windowTitle(), "Varnel - b.jpg");
    EXPECT_EQ(w->FileText(), "dir/b.jpg");
}

TEST_F(MainWindowTest, OpenDialogAnalysesTheChosenFile) {
    auto w = Make();
    // The fake's open answer starts empty, which the window treats as a cancel.
    w->MOpenClick();  // cancelled
    EXPECT_TRUE(platform_->Requests.empty());
    platform_->OpenAnswer = "/pics/c.jpg";
    w->MOpenClick();
    ASSERT_EQ(platform_->Requests.size(), 1u);
    EXPECT_EQ(platform_->Requests[0].FileText, "/pics/c.jpg");
    // A file chosen in the dialog is analysed as a local file, not in internet mode.
    EXPECT_FALSE(platform_->Requests[0].InternetMode);
}

TEST(OpenDialog, ShowsTheFilterCaptionsExactly) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureOpenDialog(dialog, QDir::tempPath());
    EXPECT_EQ(dialog.windowTitle(), "Open Exif");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    const QStringList expected = {
        "Exif Files (*.jpg,*.tif,*.nef,*.orf;*.mrw;*.psd,*.raf,*.pef;*.avi,*.srf,*.cr2,*.erf)",
        "Exif JPEG (*.jpg,*.jpeg)",
        "Exif TIFF (*.tif,*.tiff)",
        "CCDRAW (*.nef,*.orf;*.mrw,*.crw,*.ref,*.pef,*.srf,*.cr2,*.erf)",
        "PhotoshopImage(*.psd)",
        "Quicktime Movie(*.mov)",
        "AVI Movie(*.avi)",
        "PNG, WebP, JPEG XL (*.png,*.webp,*.jxl)",
        "RAW (*.arw,*.rw2,*.orf,*.srw,*.nrw,*.iiq,...)",
        "HEIF/AVIF (*.heic,*.heif,*.avif)",
        "Canon CR3 (*.cr3)",
        "MP4 Movie (*.mp4,*.m4v,*.3gp)",
        "すべてのファイル"};
    QStringList shown;
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    // The captions are compared exactly as the dialog shows them, separators included.
    EXPECT_EQ(shown, expected);
    // The first filter lists every kind the analysis reads, those the
    // classic list left out (X3F, JPEG 2000, DICOM) among them.
    const QStringList patterns = dialog.nameFilters().first().section('(', 2).chopped(1).split(' ');
    for (const std::string& extension : ReadableExtensions())
        EXPECT_TRUE(patterns.contains("*" + QString::fromStdString(extension))) << extension;
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.tif", "*.x3f", "*.jp2", "*.dcm", "*.nef", "*.dng", "*.png"})
        EXPECT_TRUE(patterns.contains(pattern)) << pattern;
    // The last filter gains "(*)" to match every file.
    EXPECT_EQ(dialog.nameFilters().last(), "すべてのファイル (*)");
}

TEST_F(MainWindowTest, WindowPlacementIsRestored) {
    store_.Write("[Window]\nState=0\nMinX=-1\nMinY=-1\nMaxX=-1\nMaxY=-1\n"
                 "NormalLeft=50\nNormalTop=60\nNormalRight=750\nNormalBottom=560\n");
    {
        auto w = Make();
        // The stored edges give the geometry: 750 - 50 = 700 wide and 560 - 60 = 500 high.
        EXPECT_EQ(w->geometry(), QRect(50, 60, 700, 500));
        w->ShowAsStored();
        EXPECT_FALSE(w->isMaximized());
        w->close();
    }
    Settings s = Stored();
    // Closing writes the placement back with the same state and edges.
    EXPECT_EQ(s.Window.State, 0);
    EXPECT_EQ(s.Window.NormalLeft, 50);
    EXPECT_EQ(s.Window.NormalRight, 750);

    // Only some of the values: none applies.  A damaged rectangle neither.
    for (const char* store : {"[Window]\nNormalLeft=50\nNormalTop=60\n",
                              "[Window]\nMinX=0\nMinY=0\nMaxX=0\nMaxY=0\nNormalLeft=500\nNormalTop=60\n"
                              "NormalRight=100\nNormalBottom=-99999\n"}) {
        store_.Write(store);
        auto w = Make();
        // Placement from the store applies only when every value is present and the rectangle is
        // whole; otherwise the window keeps its design size.
        EXPECT_EQ(w->size(), DesignSize(*w)) << store;
    }
}

TEST_F(MainWindowTest, ATerminateSignalClosesTheWindowAsTheUserWould) {
    QObject owner;
    // The handler is tied to owner, which lives to the end of the test.
    ASSERT_TRUE(CloseWindowsOnTermination(&owner));
    QString temp;
    {
        auto w = Make({"a.jpg"});
        temp = w->TempFileName();
        w->MShowMinClick();
        w->show();
        std::raise(SIGTERM);
        // Events are processed in steps of up to 10 ms, at most 100 times, until the window has
        // closed in response to the signal.
        for (int i = 0; i < 100 && w->isVisible(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(Stored().AutoHide, "on");  // the options were saved
    }
    // Leaving the block destroys the window, which removes its temporary file.
    EXPECT_FALSE(QFile::exists(temp));
    // The default handlers are put back so that a later signal in the same program is not turned
    // into closing windows.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
}

TEST_F(MainWindowTest, AWindowClosedMaximisedOpensMaximised) {
    {
        auto w = Make();
        w->showMaximized();
        w->close();
    }
    // A window closed maximised stores state 2.
    EXPECT_EQ(Stored().Window.State, 2);
    auto w = Make();
    w->ShowAsStored();
    // ShowAsStored applies the stored state, so the window opens maximised again.
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
}

}  // namespace
}  // namespace varnel::app
