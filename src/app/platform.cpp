#include "app/platform.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace varnel::app {

AnalysisResult Platform::Analyse(const AnalysisRequest& request) { return varnel::Analyse(request); }

QString Platform::ChooseOpenFile(QWidget* parent, const QString& folder) {
    const QString filters = QStringLiteral(
        "Exif Files (*.jpg,*.tif,*.nef,*.orf;*.mrw;*.psd,*.raf,*.pef;*.avi,*.srf,*.cr2,*.erf) "
        "(*.jpeg *.jpg *.tiff *.tif *.nef *.orf *.mrw *.psd *.crw *.raf *.mov *.pef *.avi *.srf *.cr2 *.erf *.dng);;"
        "Exif JPEG (*.jpg,*.jpeg) (*.jpeg *.jpg);;"
        "Exif TIFF (*.tif,*.tiff) (*.tiff *.tif);;"
        "CCDRAW (*.nef,*.orf;*.mrw,*.crw,*.ref,*.pef,*.srf,*.cr2,*.erf) "
        "(*.nef *.orf *.mrw *.crw *.raf *.pef *.srf *.cr2 *.erf *.dng);;"
        "PhotoshopImage(*.psd) (*.psd);;"
        "Quicktime Movie(*.mov) (*.mov);;"
        "AVI Movie(*.avi) (*.avi)");
    // Several files may be chosen; only the first is taken.
    const QStringList files = QFileDialog::getOpenFileNames(parent, QStringLiteral("Open Exif"), folder, filters);
    return files.isEmpty() ? QString() : files.first();
}

QString Platform::ChooseExportFile(QWidget* parent, const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save CSV"), proposed,
                                        QStringLiteral("Text (*.txt);;CSV (*.csv)"));
}

QString Platform::ChooseThumbnailFile(QWidget* parent, const QString& folder) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Thumbnail"), folder,
                                        QStringLiteral("JPEG (*.jpg)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool Platform::AskUrl(QWidget* parent, QString& url) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("URLを開く"), QStringLiteral("URL:"),
                                               QLineEdit::Normal, url, &ok);
    if (ok) url = text;
    return ok;
}

void Platform::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Varnel"), text, QMessageBox::Ok, parent);
    box.exec();
}

void Platform::OpenUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

void Platform::StartProgram(const QString& program, const QStringList& arguments) {
    QProcess::startDetached(program, arguments);
}

int Platform::RunModal(QWidget* dialog) {
    auto* d = qobject_cast<QDialog*>(dialog);
    return d ? d->exec() : 0;
}

}  // namespace varnel::app
