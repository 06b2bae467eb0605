// What the window asks of the desktop: dialogs, message boxes, the
// browser, starting a program, downloads, and the analysis itself.  The default
// implementation uses Qt; tests put in their own.
#pragma once

#include <QString>
#include <QStringList>

#include "analysis/analysis.h"
#include "core/download.h"

class QFileDialog;
class QWidget;

namespace varnel::app {

class OpenUrlDialog;

class Platform {
public:
    virtual ~Platform() = default;

    virtual AnalysisResult Analyse(const AnalysisRequest& request);
    // The open dialog: one existing file, or empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& folder);
    // The export save dialog, proposing `proposed`; empty when cancelled.
    virtual QString ChooseExportFile(QWidget* parent, const QString& proposed);
    // The thumbnail save dialog; empty when cancelled.
    virtual QString ChooseThumbnailFile(QWidget* parent, const QString& folder);
    // Shows the open-URL dialog modally; false when cancelled.
    virtual bool AskUrl(OpenUrlDialog& dialog);
    // Downloads a URL into a file (see FetchToFile) on a worker thread;
    // `progress` runs on the window's thread (see FetchInBackground).
    virtual FetchResult Fetch(const std::string& url, const std::string& path, FetchMode mode,
                              const FetchProgress& progress);
    // A message box with the caption "Varnel" and an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text);
    // Opens a URL with the user's default handler, without waiting.
    virtual void OpenUrl(const QString& url);
    // Starts a program with an argument list (never through a shell), with
    // `environment` ("NAME=value" entries) added to this program's own.
    virtual void StartProgram(const QString& program, const QStringList& arguments,
                              const QStringList& environment);
    // Shows a modal dialog; returns its result.
    virtual int RunModal(QWidget* dialog);
};

// Sets up the open dialog: its title, its filters and the choice of
// several files.
void ConfigureOpenDialog(QFileDialog& dialog, const QString& folder);

}  // namespace varnel::app
