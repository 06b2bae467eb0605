// The menus, the list's context menu and the option commands.
#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include "app/main_window.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"

namespace varnel::app {

namespace {

// One menu item: its caption, its shortcut (may be empty) and its command.
struct MenuItem {
    // Used with the menu and its translation-free caption as given; read through
    // QString::fromUtf8, so it must be UTF-8 text.
    const char* Caption;
    // Never null: BuildMenus reads its first byte, so an item without a shortcut passes an empty
    // string.
    const char* Shortcut;
    // A member function taking no arguments; BuildMenus calls it on this window when the action
    // fires.
    void (MainWindow::*Command)();
};

}  // namespace

// openAction_ must already exist, since the open item copies its icon; every option action must be
// assigned before the closing SyncOptionActions call, which dereferences them all.
void MainWindow::BuildMenus() {
    // Returns the new action so callers can keep pointers to the items they enable, check or copy
    // from later.
    auto add = [this](QMenu* menu, const MenuItem& item) {
        QAction* action = menu->addAction(QString::fromUtf8(item.Caption));
        if (item.Shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromUtf8(item.Shortcut)));
        // The member pointer is copied out because item is a temporary built at each call site and
        // does not outlive add; the lambda keeps its own copy by value.
        auto command = item.Command;
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };

    // Kept in a member, with infoMenu_ and helpMenu_, so that SetFetchControlsEnabled can silence
    // these menus and their actions during a download.
    fileMenu_ = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QMenu* file = fileMenu_;
    add(file, {"新しいウィンドウ", "Ctrl+N", &MainWindow::newwindowClick});
    QAction* open = add(file, {"ファイルを開く(&O)...", "Ctrl+O", &MainWindow::MOpenClick});
    open->setIcon(openAction_->icon());
    add(file, {"URLを開く(&U)", "", &MainWindow::URLU1Click});
    recentMenu_ = file->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    // Refilled just before each showing, so files added to settings_.RecentFiles after startup
    // appear without rebuilding the menu.
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    // Filled once now as well, so the submenu has an item before it is first opened.
    FillRecentMenu();
    file->addSeparator();
    add(file, {"前のファイル", "Alt+Left", &MainWindow::ButtonLeftClick});
    add(file, {"次のファイル", "Alt+Right", &MainWindow::ButtonRightClick});
    file->addSeparator();
    add(file, {"終了(&X)", "Ctrl+Q", &MainWindow::MExitClick});

    infoMenu_ = menuBar()->addMenu(QStringLiteral("情報(&I)"));
    QMenu* info = infoMenu_;
    add(info, {"選択項目をコピー", "", &MainWindow::MCopy2Click});
    QAction* copyAll = add(info, {"すべてコピー", "", &MainWindow::MCopyAllClick});
    copyAll->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    info->addSeparator();
    add(info, {"項目名のみすべてコピー", "", &MainWindow::MCopyAllNameClick});
    add(info, {"情報のみすべてコピー", "", &MainWindow::MCopyAllInfoClick});
    info->addSeparator();
    add(info, {"CSV形式で保存", "", &MainWindow::MSaveCSVClick});
    add(info, {"テキスト形式で保存", "", &MainWindow::MSaveTextClick});
    add(info, {"サムネイルの保存(&T)", "", &MainWindow::SaveButtonClick});
    info->addSeparator();
    mapionAction_ = add(info, {"マピオンで地図を表示(&M)", "", &MainWindow::ShowMapClick});
    mapfanAction_ = add(info, {"MapFan.netで地図を表示", "", &MainWindow::MApfanClick});
    osmAction_ = add(info, {"OpenStreetMapで地図を表示", "", &MainWindow::ShowOsmClick});
    // The three map commands begin disabled; ShowMapClick and ShowOsmClick also do nothing while
    // their URL is empty.
    mapionAction_->setEnabled(false);
    mapfanAction_->setEnabled(false);
    osmAction_->setEnabled(false);
    info->addSeparator();
    showAllAction_ = add(info, {"すべて表示", "", &MainWindow::MShowAllClick});
    showMinAction_ = add(info, {"省略表示", "", &MainWindow::MShowMinClick});
    auto* radio = new QActionGroup(this);
    // Exclusive, so checking one of the pair unchecks the other; SyncOptionActions then sets both
    // from options_.Abridged.
    radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* a : {showAllAction_, showMinAction_}) {
        a->setCheckable(true);
        radio->addAction(a);
    }
    iptcAction_ = add(info, {"IPTC情報表示", "", &MainWindow::MShowIPTCClick});
    pimAction_ = add(info, {"PIM情報表示", "", &MainWindow::PIMClick});
    extendedAction_ = add(info, {"拡張情報を表示", "", &MainWindow::MShowExtendedClick});
    toolbarAction_ = add(info, {"ツールバーを表示", "", &MainWindow::MShowToolbarClick});
    panelAction_ = add(info, {"サムネイルパネルを表示", "", &MainWindow::MShowPanelClick});
    info->addSeparator();
    colourAction_ = add(info, {"情報を色分け", "", &MainWindow::MColorModeClick});
    contrastAction_ = add(info, {"ハイコントラスト", "", &MainWindow::MHighContrastClick});
    // Checkable actions move their own check mark before their command runs; each command then
    // rewrites every mark from options_.
    for (QAction* a : {iptcAction_, pimAction_, extendedAction_, toolbarAction_, panelAction_, colourAction_, contrastAction_})
        a->setCheckable(true);

    helpMenu_ = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    QMenu* help = helpMenu_;
    add(help, {"ホームページ(&H)", "", &MainWindow::H1Click});
    add(help, {"バージョン情報(&A)", "", &MainWindow::MAboutClick});
    SyncOptionActions();
}

void MainWindow::BuildListMenu() {
    // The list shows its own actions, in the order added, as its context menu.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("コピー"), list_);
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    // Ctrl+C copies only while the list has focus, leaving the shortcut free for other widgets.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { MCopy2Click(); });
    auto* html = new QAction(QStringLiteral("HTML形式でコピー"), list_);
    connect(html, &QAction::triggered, this, [this] { MCopyHTML2Click(); });
    auto* names = new QAction(QStringLiteral("項目名をコピー"), list_);
    connect(names, &QAction::triggered, this, [this] { CopySelectedNames(); });
    auto* infos = new QAction(QStringLiteral("情報をコピー"), list_);
    connect(infos, &QAction::triggered, this, [this] { CopySelectedInfos(); });
    list_->addAction(copy);
    list_->addAction(html);
    list_->addAction(names);
    list_->addAction(infos);
}

void MainWindow::FillRecentMenu() {
    recentMenu_->clear();
    int number = 0;
    for (const std::string& file : settings_.RecentFiles) {
        const QString path = QString::fromStdString(file);
        ++number;
        // Items one to nine get "&1 " to "&9 "; the tenth and any later item all get "1&0 ", with
        // 0 as the key.
        const QString accelerator = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("1&0 ");
        // Each '&' is doubled so it shows literally instead of marking a key: "A&B.jpg" appears as
        // "A&&B.jpg". The copy is needed because replace works in place.
        QAction* item = recentMenu_->addAction(accelerator + QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setData(path);
        // The path is captured by value, so the item keeps working after this loop's string is
        // gone.
        connect(item, &QAction::triggered, this, [this, path] { OpenLocalFile(path); });
    }
    // An empty list still gets one disabled item so the submenu is not blank.
    if (number == 0) recentMenu_->addAction(QStringLiteral("(なし)"))->setEnabled(false);
}

// Linear search over every QAction child; the first exact text match wins, else nullptr. The text
// includes accelerator marks, so a caption such as "ファイルを開く(&O)..." must be given with its "(&O)".
QAction* MainWindow::Action(const QString& caption) const {
    for (QAction* action : findChildren<QAction*>())
        if (action->text() == caption) return action;
    return nullptr;
}

// Only sets the check marks; it changes nothing the options control.
void MainWindow::SyncOptionActions() {
    showAllAction_->setChecked(!options_.Abridged);
    showMinAction_->setChecked(options_.Abridged);
    iptcAction_->setChecked(options_.ShowIPTC);
    pimAction_->setChecked(options_.ShowPIM);
    extendedAction_->setChecked(options_.ShowExtended);
    toolbarAction_->setChecked(options_.ShowToolbar);
    panelAction_->setChecked(options_.ShowPanel);
    colourAction_->setChecked(options_.Colouring);
    contrastAction_->setChecked(options_.HighContrast);
}

void MainWindow::ApplyOptions() {
    SyncOptionActions();
    toolBar_->setVisible(options_.ShowToolbar);
    panel_->setVisible(options_.ShowPanel);
    // The spacer is shown and hidden together with the panel.
    spacer_->setVisible(options_.ShowPanel);
    model_->SetColouring(options_.Colouring);
    model_->SetHighContrast(options_.HighContrast);
}

// Each option command sets its flag (a menu click has already moved the
// check mark; the flag is the truth) and then does its one effect.
void MainWindow::MShowAllClick() {
    // Sets rather than toggles, so clicking the item already checked keeps it checked. The five
    // content options end with Button2Click, the four display options with ApplyOptions instead.
    options_.Abridged = false;
    SyncOptionActions();
    Button2Click();
}

void MainWindow::MShowMinClick() {
    options_.Abridged = true;
    SyncOptionActions();
    Button2Click();
}

void MainWindow::MShowIPTCClick() {
    // Toggled from the flag, not from the action's checked state, so the two cannot drift apart.
    options_.ShowIPTC = !options_.ShowIPTC;
    SyncOptionActions();
    Button2Click();
}

void MainWindow::PIMClick() {
    options_.ShowPIM = !options_.ShowPIM;
    SyncOptionActions();
    Button2Click();
}

void MainWindow::MShowExtendedClick() {
    options_.ShowExtended = !options_.ShowExtended;
    SyncOptionActions();
    Button2Click();
}

void MainWindow::MColorModeClick() {
    options_.Colouring = !options_.Colouring;
    // ApplyOptions begins with SyncOptionActions, so no separate sync is needed here.
    ApplyOptions();
}

void MainWindow::MHighContrastClick() {
    options_.HighContrast = !options_.HighContrast;
    ApplyOptions();
}

void MainWindow::MShowPanelClick() {
    options_.ShowPanel = !options_.ShowPanel;
    ApplyOptions();
}

void MainWindow::MShowToolbarClick() {
    options_.ShowToolbar = !options_.ShowToolbar;
    ApplyOptions();
}

}  // namespace varnel::app
