/*
 * Builds the main window's widgets and runs one analysis at a time of the named file or URL,
 * filling the row list, the thumbnail panel and the map actions from its result. The constructor
 * builds the layout, menus and download parts, then loads the settings and placement and applies
 * the options, and only then handles the command-line arguments, each of which goes through
 * Button2Click. Button2Click resets whatever the previous analysis left, fetches a typed URL into
 * the temporary file when needed, asks the platform to analyse and passes the result to
 * ApplyResult. The filter hides rows without removing them from the model, so every refill of the
 * model must be followed by new spans and a new filter pass.
 */
#include "app/main_window.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/desktop_files.h"
#include "app/download_panel.h"
#include "app/jpeg_decode.h"
#include "app/media_pictures.h"
#include "app/picture_view.h"
#include "app/presentation.h"
#include "app/row_filter.h"
#include "app/row_model.h"
#include "app/thumbnail_panel.h"
#include "app/tiff_decode.h"
#include "cli/command_line.h"
#include "cli/export_target.h"
#include "core/export.h"
#include "core/text.h"

namespace varnel::app {

namespace {

// The first start's client area: room for the filter box and for the
// longer texts of today's cameras (the classic window was 621 by 383).
constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 520;
// Starting width in pixels of the name column; the last column stretches to take the rest of the
// list's width.
constexpr int kNameColumnWidth = 140;

// A function-local static is built once on first use, so the returned reference stays valid for
// the whole run; it is the panel's name when a result brings none.
const QString& DefaultDetailName() {
    static const QString name = QStringLiteral(" 項目名");
    return name;
}

// Wraps the buffer as RGB888 with a row stride of Width*3 and returns a deep copy, so the image
// does not depend on `rgb` living on. A short buffer gives a null image: 160 by 120 needs 57,600
// bytes.
QImage ToImage(const RgbImage& rgb) {
    if (rgb.Empty() || rgb.Pixels.size() < size_t(rgb.Width) * rgb.Height * 3) return {};
    QImage image(rgb.Pixels.data(), rgb.Width, rgb.Height, rgb.Width * 3, QImage::Format_RGB888);
    return image.copy();  // own the pixels
}

}  // namespace

// A null platform is replaced by a default-constructed one, so platform_ is never null.
MainWindow::MainWindow(const QStringList& arguments, std::shared_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_shared<Platform>()) {
    setWindowTitle(QStringLiteral("Varnel"));
    setWindowIcon(ApplicationIcon());
    // FollowPalette reads model_, which BuildLayout creates, so the layout has to come first.
    BuildLayout();
    BuildMenus();
    BuildInternet();
    FollowPalette();
    // The design size is that of the client area, below the menu bar.
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
    // A fixed starting position; RestoreWindowPlacement runs later, so any position it sets
    // replaces this one.
    move(205, 28);

    // The temporary file must exist before the arguments are handled, because a URL argument is
    // fetched into it.
    CreateTempFile();
    LoadStoredSettings();
    RestoreWindowPlacement();
    KeepOnScreen();
    ApplyOptions();
    folder_ = FolderNavigation{};
    thumbOffset_ = thumbLength_ = 0;
    // Arguments run last, after ApplyOptions, because each analysis reads options_ for its
    // request.
    ProcessArguments(arguments);
    setAcceptDrops(true);
}

MainWindow::~MainWindow() { DeleteTempFile(); }

void MainWindow::BuildLayout() {
    BuildToolBar();

    // spacer_ is a 3-pixel gap between the thumbnail panel and the list side.
    panel_ = new ThumbnailPanel;
    spacer_ = new QWidget;
    spacer_->setFixedWidth(3);

    // The model is parented to the window, so the window deletes it; the view does not take
    // ownership.
    model_ = new RowModel(this);
    list_ = new QTableView;
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(false);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height of the font height plus 4, so a 15-pixel font gives 19-pixel rows;
    // Fixed mode keeps that height instead of sizing each row.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setColumnWidth(0, kNameColumnWidth);
    // The selection stays visible when the list loses the focus.
    QPalette p = list_->palette();
    // Copies the active highlight colours into the inactive group.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    list_->setPalette(p);
    connect(list_, &QTableView::clicked, this, [this] { InfoListViewClick(); });
    BuildListMenu();

    picture_ = new PictureView;
    // The stack holds the list, the picture view and the download panel in that order; ClientPage
    // returns whichever one is current.
    client_ = new QStackedWidget;
    client_->addWidget(list_);
    client_->addWidget(picture_);
    download_ = new DownloadPanel;
    client_->addWidget(download_);

    BuildFilterBar();
    auto* listSide = new QVBoxLayout;
    listSide->setContentsMargins(0, 0, 0, 0);
    listSide->setSpacing(0);
    listSide->addWidget(filterBar_);
    // Stretch factor 1 gives the stack all spare height, while the filter bar keeps its own
    // height.
    listSide->addWidget(client_, 1);
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_);
    layout->addWidget(spacer_);
    // The list side takes all spare width; the panel and spacer keep their own widths.
    layout->addLayout(listSide, 1);
    setCentralWidget(central);
    // The filter belongs to the list; the picture view has the room.
    connect(client_, &QStackedWidget::currentChanged, this,
            [this] { filterBar_->setVisible(client_->currentWidget() != picture_); });

    connect(panel_->SaveButton(), &QToolButton::clicked, this, [this] { SaveButtonClick(); });
    connect(panel_->PictureButton(), &QToolButton::clicked, this, [this] { ZoomButtonClick(); });
    // Each slider value sets the picture view's zoom and the label text that ZoomLabel builds for
    // it.
    connect(panel_->ZoomSlider(), &QSlider::valueChanged, this, [this](int zoom) {
        picture_->SetZoom(zoom);
        panel_->ZoomLabel()->setText(QString::fromStdString(ZoomLabel(zoom)));
    });
}

void MainWindow::BuildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("ツールバー"), this);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(29);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Hiding the toggle action and turning off the window's context menu leave no menu from which
    // the tool bar could be hidden.
    toolBar_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    openAction_ = new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("開く"), this);
    connect(openAction_, &QAction::triggered, this, [this] { MOpenClick(); });
    toolBar_->addAction(openAction_);

    // The edit only shows fileText_, which Button2Click copies in; ClickFocus keeps Tab from
    // stopping on it.
    fileEdit_ = new QLineEdit;
    fileEdit_->setReadOnly(true);
    fileEdit_->setFrame(false);
    fileEdit_->setFocusPolicy(Qt::ClickFocus);
    toolBar_->addWidget(fileEdit_);

    // A fixed 112-pixel group keeps the previous and next buttons and the 47-pixel position label
    // together.
    auto* group = new QWidget;
    group->setFixedWidth(112);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    leftButton_ = new QToolButton;
    leftButton_->setText(QStringLiteral("<"));
    leftButton_->setToolTip(QStringLiteral("前のファイル"));
    leftButton_->setAutoRaise(true);
    rightButton_ = new QToolButton;
    rightButton_->setText(QStringLiteral(">"));
    rightButton_->setToolTip(QStringLiteral("次のファイル"));
    rightButton_->setAutoRaise(true);
    positionLabel_ = new QLabel(QStringLiteral("1/1"));
    positionLabel_->setFixedWidth(47);
    positionLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(leftButton_);
    layout->addWidget(positionLabel_);
    layout->addWidget(rightButton_);
    toolBar_->addWidget(group);
    connect(leftButton_, &QToolButton::clicked, this, [this] { ButtonLeftClick(); });
    connect(rightButton_, &QToolButton::clicked, this, [this] { ButtonRightClick(); });
}

void MainWindow::BuildFilterBar() {
    filterBar_ = new QWidget;
    filterEdit_ = new QLineEdit;
    filterEdit_->setPlaceholderText(QStringLiteral("絞り込み (Ctrl+F)"));
    filterEdit_->setClearButtonEnabled(true);
    filterEdit_->setToolTip(QStringLiteral("項目名か情報に語を含む行だけを表示します (Escで解除)"));
    filterCount_ = new QLabel;
    auto* layout = new QHBoxLayout(filterBar_);
    layout->setContentsMargins(2, 2, 4, 2);
    layout->addWidget(filterEdit_, 1);
    layout->addWidget(filterCount_);
    // Each change of the text runs the filter again, so the list follows every keystroke.
    connect(filterEdit_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });

    // Owned by the edit with WidgetShortcut, so Escape clears the box only while it has the focus;
    // clearing sends textChanged, which shows every row again.
    auto* clear = new QAction(filterEdit_);
    clear->setShortcut(QKeySequence(Qt::Key_Escape));
    clear->setShortcutContext(Qt::WidgetShortcut);
    connect(clear, &QAction::triggered, filterEdit_, &QLineEdit::clear);
    filterEdit_->addAction(clear);
    // The standard Find key works anywhere in the window; selecting the old text lets new typing
    // replace it.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] {
        filterEdit_->setFocus(Qt::ShortcutFocusReason);
        filterEdit_->selectAll();
    });
    addAction(find);
}

// A section caption ("▼メーカー独自情報" and longer ones) takes both
// columns instead of being cut at the name column's edge.
void MainWindow::SpanSectionRows() {
    // Spans are set by row index, so the old ones are cleared before the rows of a new result are
    // spanned.
    list_->clearSpans();
    // Only section rows whose info, cut by BeforeNul, is empty span columns 0 and 1.
    const std::vector<Row>& rows = model_->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Kind == kSection && BeforeNul(rows[i].Info).empty()) list_->setSpan(int(i), 0, 1, 2);
}

void MainWindow::ApplyFilter() {
    const std::vector<Row>& rows = model_->Rows();
    // RowsShown gives one flag per row; rows are hidden, not removed, so view rows keep the
    // model's indices.
    const std::vector<bool> shown = RowsShown(rows, filterEdit_->text());
    int count = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        list_->setRowHidden(int(i), !shown[i]);
        count += shown[i] ? 1 : 0;
    }
    // Filter text of only spaces counts as empty and leaves the label blank; otherwise FilterCount
    // gets the shown count and the total, for example 12 and 80.
    filterCount_->setText(filterEdit_->text().trimmed().isEmpty() ? QString()
                                                                  : FilterCount(count, int(rows.size())));
}

void MainWindow::FollowPalette() {
    // Lightness runs from 0 to 255, so a base colour of #202020, lightness 32, counts as dark.
    model_->SetDarkPalette(palette().color(QPalette::Base).lightness() < 128);
}

void MainWindow::changeEvent(QEvent* event) {
    // The base class handles the event first; both a window and an application palette change
    // re-pick the row colours.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) FollowPalette();
}

QString MainWindow::PositionText() const { return positionLabel_->text(); }

void MainWindow::ShowPositionLabel(const QString& text) { positionLabel_->setText(text); }

bool MainWindow::PictureShowing() const { return client_->currentWidget() == picture_; }

QWidget* MainWindow::ClientPage() const { return client_->currentWidget(); }

// In internet mode the analysis reads the temporary file, so decoders that open a file must use it
// rather than the URL text.
QString MainWindow::AnalysedPath() const { return internetMode_ ? tempFileName_ : fileText_; }

void MainWindow::Button2Click() {
    // The temporary file is being written: no analysis may read it now.
    if (fetching_) return;
    // Preparation: everything the previous analysis left is reset.
    model_->SetRows({});
    list_->clearSpans();
    // The empty model leaves nothing hidden, and the filter pass blanks or resets the count label.
    ApplyFilter();
    mapUrl_.clear();
    osmUrl_.clear();
    // The map items stay disabled until ApplyResult enables them from the new result.
    osmAction_->setEnabled(false);
    mapionAction_->setEnabled(false);
    mapfanAction_->setEnabled(false);
    picture_->Clear();
    // Cleared so the picture view loads the new file's picture instead of keeping the old one.
    pictureLoaded_ = false;
    fileEdit_->setText(fileText_);
    if (!internetMode_ && IsFetchableUrl(fileText_.toStdString())) {
        // A URL typed as a file name: its beginning is fetched, and the
        // analysis reads whatever the temporary file then holds.
        GetExifFromInternet(fileText_, FetchMode::Header);
        // The window can be closed while the fetch runs; nothing further is done then.
        if (closing_) return;
        internetMode_ = true;
    }
    if (internetMode_) {
        // A URL has no folder to step through: the position shows "--" and both step buttons are
        // disabled.
        folder_.FolderPath = FolderPart(fileText_.toStdString());
        folder_.Index = 0;
        ShowPositionLabel(QStringLiteral("--"));
        leftButton_->setEnabled(false);
        rightButton_->setEnabled(false);
        setWindowTitle(QStringLiteral("Varnel - ") + fileText_);
    } else {
        setWindowTitle(QStringLiteral("Varnel - ") + QString::fromStdString(FileNamePart(fileText_.toStdString())));
        UpdateListClick();
    }
    panel_->SetDetail(DefaultDetailName(), QString());
    panel_->SaveButton()->setEnabled(false);
    panel_->PictureButton()->setEnabled(true);
    if (PictureShowing()) ZoomButtonClick();
    panel_->SetThumbnail({});
    thumbOffset_ = thumbLength_ = 0;

    AnalysisRequest request;
    request.FileText = fileText_.toStdString();
    // OpenPath is set only in internet mode, to the temporary file that holds the fetched bytes.
    request.OpenPath = internetMode_ ? tempFileName_.toStdString() : std::string();
    request.InternetMode = internetMode_;
    request.Options = options_.View();
    request.MapionHost = settings_.MapionHost;
    // The platform object carries out the analysis, so a platform passed to the constructor
    // decides the result.
    const AnalysisResult result = platform_->Analyse(request);
    ApplyResult(result);
    // A PNG or WebP picture without a thumbnail of its own shows itself,
    // reduced by Qt's image plugins.
    if (options_.ShowExtended && !internetMode_ && result.ThumbJpeg.empty() && result.RgbThumb.Empty() &&
        IsPluginPicture(fileText_)) {
        QImageReader reader(fileText_);
        // Qt counts this limit in megabytes: a picture that would need more than 256 is not read
        // and leaves no thumbnail.
        reader.setAllocationLimit(256);
        const QSize size = reader.size();
        // The picture is read already scaled to fit 160 by 160 with its proportions kept, so 4000
        // by 3000 becomes 160 by 120; an unknown size reads at full size.
        if (size.isValid()) reader.setScaledSize(size.scaled(QSize(160, 160), Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (!image.isNull()) panel_->SetThumbnail(image);
    }
}

void MainWindow::ApplyResult(const AnalysisResult& result) {
    // Spans and filter flags are set by row index, so both must follow the new rows in this order.
    model_->SetRows(result.Rows);
    SpanSectionRows();
    ApplyFilter();
    // The detail is set only when either text is present; an empty name falls back to the default.
    if (!result.NameEdit.empty() || !result.Memo.empty())
        panel_->SetDetail(result.NameEdit.empty() ? DefaultDetailName() : DisplayText(result.NameEdit),
                          DisplayText(result.Memo));
    // The uncompressed picture comes first (from the main directory); a JPEG
    // thumbnail found later replaces it.  A JPEG that cannot be decoded
    // replaces nothing, and its bytes can still be saved.
    if (!result.RgbThumb.Empty()) panel_->SetThumbnail(ToImage(result.RgbThumb));
    if (result.CompressedRgbStrip) {
        // The compressed strip is decoded from the analysed file itself; a decode that fails keeps
        // the previous thumbnail.
        const QImage picture = DecodeTiffThumbnail(AnalysedPath());
        if (!picture.isNull()) panel_->SetThumbnail(picture);
    }
    if (!result.ThumbJpeg.empty()) {
        if (auto decoded = DecodeJpeg(result.ThumbJpeg.data(), result.ThumbJpeg.size()))
            panel_->SetThumbnail(ToImage(decoded->Image));
    }
    // HEIF and AVIF pictures hold no JPEG thumbnail: libheif decodes theirs.
    if (options_.ShowExtended && result.ThumbJpeg.empty() && result.RgbThumb.Empty()) {
        // encodeName converts the path to the local 8-bit file-name encoding that libheif's file
        // path expects.
        const std::string path = QFile::encodeName(AnalysedPath()).toStdString();
        if (IsHeifFile(path)) {
            if (auto decoded = DecodeHeifThumbnail(path)) panel_->SetThumbnail(ToImage(decoded->Image));
        }
    }
    thumbOffset_ = result.ThumbOffset;
    thumbLength_ = result.ThumbLength;
    panel_->SaveButton()->setEnabled(result.SaveEnabled);
    panel_->PictureButton()->setEnabled(result.ZoomEnabled);
    mapUrl_ = result.MapURL;
    // mapUrl_ is always replaced, but the coordinates change only when the result enables the map,
    // so a result without a map leaves the previous ones.
    if (result.MapEnabled) {
        mapX_ = result.MapX;
        mapY_ = result.MapY;
    }
    mapionAction_->setEnabled(result.MapEnabled);
    mapfanAction_->setEnabled(result.MapEnabled);
    osmUrl_ = QString::fromStdString(result.OsmURL);
    osmAction_->setEnabled(!osmUrl_.isEmpty());
}

void MainWindow::ProcessArguments(const QStringList& arguments) {
    // The switches read as `varnel` reads them: each file argument is
    // analysed in turn; a pending export or map ends the program, and the
    // window shows the last file otherwise.
    std::vector<std::string> plain;
    // PlanArguments takes standard strings, so each argument is converted.
    for (const QString& argument : arguments) plain.push_back(argument.toStdString());
    for (const cli::Step& step : cli::PlanArguments(plain)) {
        fileText_ = QString::fromStdString(step.File);
        // Each step starts in file mode, so a URL step does not carry into the next file;
        // Button2Click turns internet mode on by itself for a URL.
        internetMode_ = false;
        Button2Click();
        if (step.Pending == cli::Mode::Map) {
            ShowMapClick();
            finished_ = true;
        } else if (step.Pending != cli::Mode::None) {
            // No dialog; a file that cannot be written is reported and the
            // window is shown after all.
            const std::string bytes = BuildExport(model_->Rows(), FileNameCp932(),
                                                  step.Pending == cli::Mode::Csv ? ExportFormat::Csv
                                                                                 : ExportFormat::Text);
            std::string error;
            // finished_ is set only when the write succeeds; a failed write shows the error, and
            // the window is shown.
            if (WriteFileBytes(cli::ExportPathForArgument(step.File), bytes, error))
                finished_ = true;
            else
                platform_->ShowMessage(this, QString::fromStdString(error));
        }
    }
}

}  // namespace varnel::app
