// The main window: the tool bar, the thumbnail panel, and the result list
// or the picture view in the client area.  It holds the window state that
// an analysis reads and sets, and runs every command of the menus.
//
// The sources are split by responsibility:
//   main_window.cpp      construction, layout, the analysis and its result
//   main_menus.cpp       the menus and the option commands
//   main_commands.cpp    copy, save, thumbnail, picture view, maps, help
//   main_navigation.cpp  the previous and next commands, file drops
//   main_internet.cpp    URL downloads: the dialog, link drops, the timer
//   main_settings.cpp    the options and window placement in the store
#pragma once

#include <QMainWindow>
#include <memory>
#include <utility>
#include <vector>

#include "app/folder_list.h"
#include "app/options.h"
#include "app/platform.h"
#include "core/settings.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTimer;
class QTableView;
class QToolBar;
class QToolButton;
class QUrl;

namespace varnel::app {

class DownloadPanel;
class OpenUrlDialog;
class PictureView;
class RowModel;
class ThumbnailPanel;

// The http or https URL that a drop carries: the first such URL of its
// list, else its text when that is one; empty when there is none.
QString DroppedLink(const QList<QUrl>& urls, const QString& text);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name.
    // A null platform means the desktop's own.
    explicit MainWindow(const QStringList& arguments = {}, std::shared_ptr<Platform> platform = nullptr);
    ~MainWindow() override;

    // Shows the window maximised when the stored state says so.
    void ShowAsStored();
    // True when a command-line switch has done its work (an export written,
    // a map opened): the program ends without showing the window.
    bool Finished() const { return finished_; }

    // The analysis of the file named by the file-name text.
    void Button2Click();
    // Sets the file-name text to a local file and analyses it.
    void OpenLocalFile(const QString& path);
    // Files dropped on the window; false when the first is not a local file.
    bool WMDropFiles(const QList<QUrl>& urls);
    // A link dropped on the window: an http or https URL waits for the
    // timer.  Ignored while a download runs.
    void DropURLTarget1Drop(const QString& url);
    // The one-shot timer: fetches the waiting URL and analyses it.
    void InternetTimerTimer();
    // Downloads `url` into the temporary file with the download panel
    // shown; false when there is no temporary file or a download already
    // runs.
    bool GetExifFromInternet(const QString& url, FetchMode mode);
    void CancelClick();

    // Commands.
    void MOpenClick();
    void MExitClick();
    void URLU1Click();
    void newwindowClick();
    void ButtonLeftClick();
    void ButtonRightClick();
    void MCopy2Click();
    void MCopyAllClick();
    void MCopyAllNameClick();
    void MCopyAllInfoClick();
    void MCopyHTML2Click();
    void MSaveCSVClick();
    void MSaveTextClick();
    void SaveButtonClick();
    void ZoomButtonClick();
    void ShowMapClick();
    void MApfanClick();
    // Opens the GPS position on OpenStreetMap in the browser.
    void ShowOsmClick();
    void MShowAllClick();
    void MShowMinClick();
    void MShowIPTCClick();
    void PIMClick();
    void MShowExtendedClick();
    void MShowToolbarClick();
    void MShowPanelClick();
    void MColorModeClick();
    void MHighContrastClick();
    void H1Click();
    void MAboutClick();
    void InfoListViewClick();

    // State, for the commands and for tests.
    const QString& FileText() const { return fileText_; }
    bool InternetMode() const { return internetMode_; }
    const QString& TempFileName() const { return tempFileName_; }
    const QString& PendingURL() const { return pendingUrl_; }
    bool Fetching() const { return fetching_; }
    const FolderNavigation& Folder() const { return folder_; }
    QString PositionText() const;
    const DisplayOptions& Options() const { return options_; }
    int64_t ThumbOffset() const { return thumbOffset_; }
    int64_t ThumbLength() const { return thumbLength_; }
    const std::string& MapURL() const { return mapUrl_; }
    bool PictureShowing() const;

    RowModel* Model() const { return model_; }
    QTableView* List() const { return list_; }
    ThumbnailPanel* Panel() const { return panel_; }
    PictureView* Picture() const { return picture_; }
    DownloadPanel* Download() const { return download_; }
    OpenUrlDialog* UrlDialog() const { return urlDialog_; }
    QTimer* InternetTimer() const { return internetTimer_; }
    QWidget* ClientPage() const;  // the list, the picture view or the download panel
    QToolBar* ToolBar() const { return toolBar_; }
    QAction* Action(const QString& caption) const;  // a menu item by its caption
    QToolButton* LeftButton() const { return leftButton_; }
    QToolButton* RightButton() const { return rightButton_; }
    QLineEdit* FilterEdit() const { return filterEdit_; }
    QLabel* FilterCountLabel() const { return filterCount_; }
    // Shows only the rows the filter box's words find (see RowsShown).
    void ApplyFilter();
    // The files opened last, newest first (File menu, "最近使ったファイル").
    const std::vector<std::string>& RecentFiles() const { return settings_.RecentFiles; }
    QMenu* RecentMenu() const { return recentMenu_; }
    // Copies the names or the texts of the selected rows, one a line.
    void CopySelectedNames();
    void CopySelectedInfos();

protected:
    // A palette change (a dark theme turned on) picks the row colours.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildLayout();
    void BuildToolBar();
    void BuildMenus();
    void BuildListMenu();
    void BuildFilterBar();
    void FillRecentMenu();
    void SpanSectionRows();
    void FollowPalette();
    void CopySelectedColumn(bool names);
    void BuildInternet();
    void SetFetchControlsEnabled(bool enabled);
    void SyncOptionActions();
    void ApplyOptions();
    void ApplyResult(const AnalysisResult& result);
    void UpdateListClick();
    void ShowPositionLabel(const QString& text);
    void SaveFile(bool withDialog, bool csv);
    void SetClipboard(const std::string& cp932);
    std::vector<int> SelectedRows() const;
    std::string FileNameCp932() const;
    QString AnalysedPath() const;
    // The picture of a HEIF, AVIF or CR3 file into the picture view; false
    // when the file is none of those or cannot be decoded.
    bool LoadMediaPicture(const QString& path);
    void LoadPicture();
    void ProcessArguments(const QStringList& arguments);
    // Settings glue.
    void LoadStoredSettings();
    void RestoreWindowPlacement();
    void RestoreListColumns();
    void KeepOnScreen();
    void SaveStoredSettings();
    void CreateTempFile();
    void DeleteTempFile();

    std::shared_ptr<Platform> platform_;
    Settings settings_;
    DisplayOptions options_;
    bool startMaximised_ = false;
    bool finished_ = false;

    // Window state.
    QString fileText_;
    bool internetMode_ = false;
    QString tempFileName_;
    QString pendingUrl_;
    bool fetching_ = false;
    bool cancelRequested_ = false;
    bool closing_ = false;
    FolderNavigation folder_;
    int64_t thumbOffset_ = 0;
    int64_t thumbLength_ = 0;
    std::string mapUrl_, mapX_, mapY_;
    QString osmUrl_;
    bool pictureLoaded_ = false;

    // Widgets.
    QToolBar* toolBar_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QToolButton* leftButton_ = nullptr;
    QToolButton* rightButton_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    ThumbnailPanel* panel_ = nullptr;
    QWidget* spacer_ = nullptr;
    QStackedWidget* client_ = nullptr;
    QTableView* list_ = nullptr;
    RowModel* model_ = nullptr;
    PictureView* picture_ = nullptr;
    DownloadPanel* download_ = nullptr;
    OpenUrlDialog* urlDialog_ = nullptr;
    QTimer* internetTimer_ = nullptr;
    QWidget* filterBar_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    QLabel* filterCount_ = nullptr;
    QWidget* pageBeforeFetch_ = nullptr;
    std::vector<std::pair<QAction*, bool>> disabledByFetch_;

    // Menus and menu items.
    QMenu* fileMenu_ = nullptr;
    QMenu* infoMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* mapionAction_ = nullptr;
    QAction* mapfanAction_ = nullptr;
    QAction* osmAction_ = nullptr;
    QAction* showAllAction_ = nullptr;
    QAction* showMinAction_ = nullptr;
    QAction* iptcAction_ = nullptr;
    QAction* pimAction_ = nullptr;
    QAction* extendedAction_ = nullptr;
    QAction* toolbarAction_ = nullptr;
    QAction* panelAction_ = nullptr;
    QAction* colourAction_ = nullptr;
    QAction* contrastAction_ = nullptr;
};

}  // namespace varnel::app
