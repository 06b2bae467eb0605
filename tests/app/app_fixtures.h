// Fixtures for the front end's tests: small JPEG pictures, a platform that
// records what the window asks of the desktop, and a fresh settings store.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/platform.h"
#include "analysis/analysis.h"

namespace varnel::app {
class MainWindow;
}

namespace varnel::test {

// A baseline JPEG of the given size filled with one colour (grey when
// `components` is 1).
std::vector<uint8_t> MakeJpeg(int width, int height, int components = 3, uint8_t r = 200, uint8_t g = 40,
                              uint8_t b = 20);
// A progressive JPEG of the given size.
std::vector<uint8_t> MakeProgressiveJpeg(int width, int height);
// Rewrites the size that the frame header claims.
void SetFrameSize(std::vector<uint8_t>& jpeg, int width, int height);

// Writes bytes to a file; false on failure.
bool WriteBytes(const QString& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const QString& path);

// Points the settings store at a new empty folder for the life of the
// object.
class FreshSettings {
public:
    FreshSettings();
    ~FreshSettings();
    QString Folder() const { return dir_.path(); }
    // The stored file, for writing a prepared store.
    QString File() const;
    void Write(const std::string& text) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Records the analyses and answers the dialogs as told.
class FakePlatform : public app::Platform {
public:
    AnalysisResult Analyse(const AnalysisRequest& request) override;
    QString ChooseOpenFile(QWidget*, const QString&) override { return OpenAnswer; }
    QString ChooseExportFile(QWidget*, const QString& proposed) override {
        ProposedExport = proposed;
        return ExportAnswer;
    }
    QString ChooseThumbnailFile(QWidget*, const QString&) override {
        ++ThumbnailDialogs;
        return ThumbnailAnswer;
    }
    // Records the URL box as the dialog opens; `TypedUrl`, when set, is
    // typed into it, and `AcceptUrl` says whether OK is pressed.
    bool AskUrl(app::OpenUrlDialog& dialog) override;
    // Records the fetch and runs `FetchAction` (by default nothing: the
    // temporary file keeps what a test wrote into it).
    FetchResult Fetch(const std::string& url, const std::string& path, FetchMode mode,
                      const FetchProgress& progress) override;
    void ShowMessage(QWidget*, const QString& text) override { Messages << text; }
    void OpenUrl(const QString& url) override { OpenedUrls << url; }
    void StartProgram(const QString& program, const QStringList& arguments,
                      const QStringList& environment) override {
        Program = program;
        Arguments = arguments;
        Environment = environment;
        ++Started;
    }
    int RunModal(QWidget*) override { return ++Modals; }

    // The result every analysis gives; the request is recorded.
    std::function<AnalysisResult(const AnalysisRequest&)> Result;
    std::vector<AnalysisRequest> Requests;
    QString OpenAnswer, ExportAnswer, ThumbnailAnswer, ProposedExport, AskedUrl;
    QStringList Messages, OpenedUrls, Arguments, Environment;
    QString Program;
    int ThumbnailDialogs = 0, Started = 0, Modals = 0, UrlDialogs = 0;
    QString TypedUrl;
    bool AcceptUrl = false;

    struct FetchCall {
        std::string Url, Path;
        FetchMode Mode;
    };
    std::vector<FetchCall> Fetches;
    std::function<FetchResult(const FetchCall&, const FetchProgress&)> FetchAction;
};

// A recording platform whose analyses are the real ones.
class RealAnalysisPlatform : public FakePlatform {
public:
    AnalysisResult Analyse(const AnalysisRequest& request) override { return app::Platform::Analyse(request); }
};

// Presses the window's save button with the thumbnail dialog answered by
// `path`, and returns what the file then holds.
std::vector<uint8_t> SaveThumbnail(app::MainWindow& window, FakePlatform& platform, const QString& path);

// A few rows of every kind, with CP932 names.
std::vector<Row> SampleRows();

}  // namespace varnel::test
