// Copy and save, the thumbnail, the picture view, the maps and the help
// commands.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>

#include "app/about_box.h"
#include "app/desktop_files.h"
#include "app/jpeg_decode.h"
#include "app/media_pictures.h"
#include "app/main_window.h"
#include "app/picture_view.h"
#include "app/placement.h"
#include "app/presentation.h"
#include "app/row_model.h"
#include "app/thumbnail_file.h"
#include "app/thumbnail_panel.h"
#include "core/export.h"
#include "core/escaped_text.h"
#include "core/text.h"

namespace varnel::app {

namespace {

// Pictures larger than this are not read for the picture view.
constexpr qint64 kMaxPictureFile = qint64(1) << 30;

QString FromLocal(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::vector<int> MainWindow::SelectedRows() const {
    std::vector<int> rows;
    // Rows the filter hides are not copied, even inside a selected range.
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        if (!list_->isRowHidden(index.row())) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::string MainWindow::FileNameCp932() const { return Utf8ToCp932(FileNamePart(fileText_.toStdString())); }

void MainWindow::InfoListViewClick() {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) return;
    const Row& row = model_->Rows()[static_cast<size_t>(selected.front())];
    if (row.Kind == kSection) return;  // the panel keeps what it showed
    panel_->SetDetail(QStringLiteral(" ▼") + ListText(row.Name), ListText(row.Info, true));
}

// Every copy command replaces the clipboard's plain text.  The HTML table
// goes over as its markup, as plain text and as text/html, so that editors
// which take HTML paste a table.
void MainWindow::SetClipboard(const std::string& cp932) {
    QApplication::clipboard()->setText(FromLocal(RowTextToUtf8(cp932)));
}

// The selected rows in the text layout, with the HTML table beside it for
// editors that paste tables.
void MainWindow::MCopy2Click() {
    const std::vector<int> selected = SelectedRows();
    auto* data = new QMimeData;
    data->setText(FromLocal(Cp932ToUtf8(CopySelectedText(model_->Rows(), selected))));
    data->setHtml(FromLocal(Cp932ToUtf8(CopySelectedHtml(model_->Rows(), selected))));
    QApplication::clipboard()->setMimeData(data);
}

void MainWindow::CopySelectedNames() { CopySelectedColumn(true); }
void MainWindow::CopySelectedInfos() { CopySelectedColumn(false); }

void MainWindow::CopySelectedColumn(bool names) {
    QStringList lines;
    for (int index : SelectedRows()) {
        const Row& row = model_->Rows()[size_t(index)];
        lines << DisplayText(names ? row.Name : row.Info);
    }
    if (!lines.isEmpty()) QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}
void MainWindow::MCopyAllClick() { SetClipboard(CopyAllText(model_->Rows(), FileNameCp932())); }
void MainWindow::MCopyAllNameClick() { SetClipboard(CopyAllNames(model_->Rows())); }
void MainWindow::MCopyAllInfoClick() { SetClipboard(CopyAllInfos(model_->Rows(), FileNameCp932())); }
void MainWindow::MCopyHTML2Click() {
    const QString markup = FromLocal(Cp932ToUtf8(CopySelectedHtml(model_->Rows(), SelectedRows())));
    auto* data = new QMimeData;
    data->setText(markup);
    data->setHtml(markup);
    QApplication::clipboard()->setMimeData(data);
}

void MainWindow::MSaveCSVClick() { SaveFile(true, true); }
void MainWindow::MSaveTextClick() { SaveFile(true, false); }

void MainWindow::SaveFile(bool withDialog, bool csv) {
    QString path = FromLocal(ExportPathFor(fileText_.toStdString()));
    if (withDialog) {
        path = platform_->ChooseExportFile(this, path);
        if (path.isEmpty()) return;
    }
    const std::string bytes =
        BuildExport(model_->Rows(), FileNameCp932(), csv ? ExportFormat::Csv : ExportFormat::Text);
    std::string error;
    if (!WriteFileBytes(QFile::encodeName(path).toStdString(), bytes, error))
        platform_->ShowMessage(this, FromLocal(error));
}

void MainWindow::SaveButtonClick() {
    if (thumbOffset_ == 0 || thumbLength_ == 0) return;
    const QString target = platform_->ChooseThumbnailFile(this, FromLocal(FolderPart(fileText_.toStdString())));
    if (target.isEmpty()) return;
    // Failures end the command silently.
    SaveByteRange(QFile::encodeName(AnalysedPath()).toStdString(), thumbOffset_, thumbLength_,
                  QFile::encodeName(target).toStdString());
}

bool MainWindow::LoadMediaPicture(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    std::optional<DecodedPicture> decoded;
    if (IsHeifFile(file))
        decoded = DecodeHeifPicture(file);
    else
        decoded = DecodeCr3Preview(file);
    if (!decoded) return false;
    const RgbImage& rgb = decoded->Image;
    QImage image(rgb.Pixels.data(), rgb.Width, rgb.Height, rgb.Width * 3, QImage::Format_RGB888);
    picture_->SetPicture(image.copy(), QSize(decoded->NaturalWidth, decoded->NaturalHeight));
    return true;
}

void MainWindow::LoadPicture() {
    // In internet mode the whole resource replaces the fetched beginning.
    if (internetMode_) GetExifFromInternet(fileText_, FetchMode::Full);
    const QString path = AnalysedPath();
    const QString ext = internetMode_ ? QStringLiteral("jpg") : QFileInfo(fileText_).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFile) return;
        const QByteArray bytes = file.readAll();
        auto decoded = DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        if (!decoded) return;
        const RgbImage& rgb = decoded->Image;
        QImage image(rgb.Pixels.data(), rgb.Width, rgb.Height, rgb.Width * 3, QImage::Format_RGB888);
        picture_->SetPicture(image.copy(), QSize(decoded->NaturalWidth, decoded->NaturalHeight));
    } else if (options_.ShowExtended && IsRawWithPreview(fileText_) && thumbLength_ > 0) {
        // The raw file's embedded preview, as the thumbnail panel has it.
        QFile file(path);
        if (thumbLength_ > kMaxPictureFile || !file.open(QIODevice::ReadOnly) || !file.seek(thumbOffset_)) return;
        const QByteArray bytes = file.read(thumbLength_);
        auto decoded = DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        if (!decoded) return;
        const RgbImage& rgb = decoded->Image;
        QImage image(rgb.Pixels.data(), rgb.Width, rgb.Height, rgb.Width * 3, QImage::Format_RGB888);
        picture_->SetPicture(image.copy(), QSize(decoded->NaturalWidth, decoded->NaturalHeight));
    } else if (options_.ShowExtended && LoadMediaPicture(path)) {
        // A HEIF, AVIF or CR3 picture.
    } else if (ext == QLatin1String("bmp") || ext == QLatin1String("ico") ||
               (options_.ShowExtended && IsPluginPicture(fileText_))) {
        QImageReader reader(path);
        reader.setAllocationLimit(256);
        const QImage image = reader.read();
        if (!image.isNull()) picture_->SetPicture(image, image.size());
    }
}

void MainWindow::ZoomButtonClick() {
    if (fetching_) return;
    if (PictureShowing()) {
        client_->setCurrentWidget(list_);
        panel_->ShowZoom(false);
        return;
    }
    if (!pictureLoaded_) {
        picture_->Clear();
        LoadPicture();
    }
    pictureLoaded_ = true;
    client_->setCurrentWidget(picture_);
    panel_->ShowZoom(true);
    panel_->ZoomSlider()->setValue(kZoomDefault);
    picture_->SetZoom(kZoomDefault);
}

void MainWindow::ShowMapClick() {
    if (!mapUrl_.empty()) platform_->OpenUrl(FromLocal(mapUrl_));
}

void MainWindow::ShowOsmClick() {
    if (!osmUrl_.isEmpty()) platform_->OpenUrl(osmUrl_);
}

void MainWindow::MApfanClick() {
    // The map client is not available on this desktop.
    platform_->ShowMessage(this, QStringLiteral("Mapfan.netが見つかりません"));
}

void MainWindow::newwindowClick() {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("varnel-gui"));
    QStringList arguments;
    if (!fileText_.isEmpty()) arguments << fileText_;
    // The second window opens one step below and to the right of this one.
    const QRect here = normalGeometry().isValid() ? normalGeometry() : geometry();
    platform_->StartProgram(program, arguments,
                            {QString::fromLatin1(kOpenedFromVariable) + QLatin1Char('=') + OpenedFromValue(here)});
}

// With no home page of its own in the settings, the help command opens this
// installation's README.
void MainWindow::H1Click() {
    const QString url = settings_.HomePageURL.empty() ? DocumentationUrl() : FromLocal(settings_.HomePageURL);
    if (!url.isEmpty()) platform_->OpenUrl(url);
}

void MainWindow::MAboutClick() {
    std::array<QString, 4> lines;
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = FromLocal(settings_.AboutLines[i]);
    // An empty last line names where the documentation is.
    if (lines[3].isEmpty() && !DocumentationPath().isEmpty()) lines[3] = DocumentationPath();
    AboutBox box(this, QStringLiteral("デジタルカメラデータ解析ツール"), lines);
    platform_->RunModal(&box);
}

void MainWindow::MOpenClick() {
    const QString path = platform_->ChooseOpenFile(this, FromLocal(FolderPart(fileText_.toStdString())));
    if (!path.isEmpty()) OpenLocalFile(path);
}

void MainWindow::MExitClick() { close(); }

}  // namespace varnel::app
