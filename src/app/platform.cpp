/*
 * Gives the window its desktop services through Qt: the open and save dialogs, message boxes, the
 * default URL handler, detached program starts, background downloads, and the analysis call. Every
 * member is virtual, so a substitute can replace any one of them. ConfigureOpenDialog builds the
 * open dialog's filter list, widening the first filter with every extension that
 * ReadableExtensions reports.
 */
#include "app/platform.h"

#include "app/background_fetch.h"
#include "app/url_dialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace varnel::app {

AnalysisResult Platform::Analyse(const AnalysisRequest& request) { return varnel::Analyse(request); }

void ConfigureOpenDialog(QFileDialog& dialog, const QString& folder) {
    // Each filter is its caption followed by its patterns; the patterns are
    // not shown, so the captions read exactly as they stand.
    static const QStringList kFilters = {
        QStringLiteral("Exif Files (*.jpg,*.tif,*.nef,*.orf;*.mrw;*.psd,*.raf,*.pef;*.avi,*.srf,*.cr2,*.erf) "
                       "(*.jpeg *.jpg *.tiff *.tif *.nef *.orf *.mrw *.psd *.crw *.raf *.mov *.pef *.avi *.srf "
                       "*.cr2 *.erf *.dng *.heic *.heif *.hif *.avif *.cr3 *.mp4 *.m4v *.3gp *.3g2)"),
        QStringLiteral("Exif JPEG (*.jpg,*.jpeg) (*.jpeg *.jpg)"),
        QStringLiteral("Exif TIFF (*.tif,*.tiff) (*.tiff *.tif)"),
        QStringLiteral("CCDRAW (*.nef,*.orf;*.mrw,*.crw,*.ref,*.pef,*.srf,*.cr2,*.erf) "
                       "(*.nef *.orf *.mrw *.crw *.raf *.pef *.srf *.cr2 *.erf *.dng)"),
        QStringLiteral("PhotoshopImage(*.psd) (*.psd)"),
        QStringLiteral("Quicktime Movie(*.mov) (*.mov)"),
        QStringLiteral("AVI Movie(*.avi) (*.avi)"),
        QStringLiteral("PNG, WebP, JPEG XL (*.png,*.webp,*.jxl) (*.png *.webp *.jxl)"),
        QStringLiteral("RAW (*.arw,*.rw2,*.orf,*.srw,*.nrw,*.iiq,...) "
                       "(*.arw *.sr2 *.srw *.nrw *.rw2 *.rwl *.orf *.3fr *.iiq *.mos *.mef *.kdc *.fff *.raw)"),
        QStringLiteral("HEIF/AVIF (*.heic,*.heif,*.avif) (*.heic *.heif *.hif *.avif)"),
        QStringLiteral("Canon CR3 (*.cr3) (*.cr3)"),
        QStringLiteral("MP4 Movie (*.mp4,*.m4v,*.3gp) (*.mp4 *.m4v *.3gp *.3g2)"),
    };
    // The first filter's patterns are every kind the analysis reads; the
    // last one takes any file, which is then read by its contents.
    QStringList filters = kFilters;
    // The caption itself contains a '(', so the text after the second '(' is the pattern list;
    // chopped(1) drops its closing ')'.
    QStringList every = filters.first().section(QLatin1Char('('), 2).chopped(1).split(QLatin1Char(' '));
    // Each reported extension is prefixed with '*' and added only when it is not already listed,
    // so no pattern repeats.
    for (const std::string& extension : ReadableExtensions())
        if (!every.contains(QLatin1Char('*') + QString::fromStdString(extension)))
            every << QLatin1Char('*') + QString::fromStdString(extension);
    // Sections 0 and 1 keep the caption together with its own parenthesis. The widened pattern
    // list is then put back in a fresh pair of parentheses.
    filters.first() = filters.first().section(QLatin1Char('('), 0, 1) + QLatin1Char('(') + every.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    // This is appended after the fixed filters, so the catch-all is always the last one.
    filters << QStringLiteral("すべてのファイル (*)");
    dialog.setWindowTitle(QStringLiteral("Open Exif"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files may be chosen; only the first is taken.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    dialog.setSizeGripEnabled(true);
    // An empty folder leaves the dialog's own starting directory.
    if (!folder.isEmpty()) dialog.setDirectory(folder);
}

QString Platform::ChooseOpenFile(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    ConfigureOpenDialog(dialog, folder);
    // A cancelled dialog returns an empty string.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString Platform::ChooseExportFile(QWidget* parent, const QString& proposed) {
    // ";;" separates the two filters.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save CSV"), proposed,
                                        QStringLiteral("Text (*.txt);;CSV (*.csv)"));
}

QString Platform::ChooseThumbnailFile(QWidget* parent, const QString& folder) {
    // With DontConfirmOverwrite the dialog itself asks nothing when the chosen file exists.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Thumbnail"), folder,
                                        QStringLiteral("JPEG (*.jpg)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

// Accepted is the only result that counts as a choice.
bool Platform::AskUrl(OpenUrlDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

FetchResult Platform::Fetch(const std::string& url, const std::string& path, FetchMode mode,
                            const FetchProgress& progress) {
    return FetchInBackground(url, path, mode, progress);
}

void Platform::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Varnel"), text, QMessageBox::Ok, parent);
    box.exec();
}

void Platform::OpenUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

void Platform::StartProgram(const QString& program, const QStringList& arguments,
                            const QStringList& environment) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program gets this process's environment, and a listed entry replaces any variable with
    // the same name.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        variables.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(variables);
    // A detached start keeps the program running after the local QProcess is destroyed.
    process.startDetached();
}

int Platform::RunModal(QWidget* dialog) {
    // A widget that is not a QDialog is not shown, and 0 is returned.
    auto* d = qobject_cast<QDialog*>(dialog);
    return d ? d->exec() : 0;
}

}  // namespace varnel::app
