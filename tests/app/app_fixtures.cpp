/*
 * Supplies inputs and doubles for the application tests. libjpeg encodes solid-colour JPEGs, a
 * byte patch rewrites their frame size, and Qt helpers read and write files. FreshSettings points
 * XDG_CONFIG_HOME at a temporary folder for as long as it lives and restores the earlier value
 * afterwards. FakePlatform records every analysis, URL dialog and fetch it receives and answers
 * from optional callbacks or fixed defaults. SaveThumbnail sets the platform's answer before
 * clicking Save on the window.
 */
#include "app_fixtures.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "app/main_window.h"
#include "app/url_dialog.h"
#include "core/text.h"

namespace varnel::test {

namespace {

// Every scanline is identical. With one component only r is used as the grey level; otherwise each
// pixel is r, g, b.
std::vector<uint8_t> Compress(int width, int height, int components, uint8_t r, uint8_t g, uint8_t b,
                              bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates buffer and sets size as compression proceeds; both are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // A single row buffer is reused for every scanline, since the picture is one colour.
    std::vector<uint8_t> row(size_t(width) * components);
    for (int x = 0; x < width; ++x) {
        if (components == 1) {
            row[size_t(x)] = r;
        } else {
            row[size_t(x) * 3] = r;
            row[size_t(x) * 3 + 1] = g;
            row[size_t(x) * 3 + 2] = b;
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the buffer is released with std::free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

}  // namespace

std::vector<uint8_t> MakeJpeg(int width, int height, int components, uint8_t r, uint8_t g, uint8_t b) {
    return Compress(width, height, components, r, g, b, false);
}

std::vector<uint8_t> MakeProgressiveJpeg(int width, int height) {
    // Progressive pictures are always three-component, in the colour 200, 40, 20.
    return Compress(width, height, 3, 200, 40, 20, true);
}

void SetFrameSize(std::vector<uint8_t>& jpeg, int width, int height) {
    // Starting after SOI, this finds the first SOF0 or SOF2 marker and writes the height and width
    // as big-endian 16-bit values at offsets 5 to 8. Those offsets follow the marker, the length
    // and the precision byte, so a width of 300 becomes 0x01, 0x2C. With no such marker, nothing
    // changes.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            return;
        }
    }
}

bool WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The result is true only when the file opens and every byte is written.
    return file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

std::vector<uint8_t> SaveThumbnail(app::MainWindow& window, FakePlatform& platform, const QString& path) {
    // The answer must be set before the click, so the save request receives this path. The result
    // is the file's contents, or empty if nothing was written.
    platform.ThumbnailAnswer = path;
    window.SaveButtonClick();
    return ReadBytes(path);
}

std::vector<uint8_t> ReadBytes(const QString& path) {
    QFile file(path);
    // An unopenable file gives an empty vector, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

FreshSettings::FreshSettings() {
    // The previous value is kept so the destructor can put it back after the test.
    previous_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
}

FreshSettings::~FreshSettings() { qputenv("XDG_CONFIG_HOME", previous_); }

QString FreshSettings::File() const { return dir_.path() + QStringLiteral("/Brasko/Varnel.conf"); }

void FreshSettings::Write(const std::string& text) const {
    // The subfolder is created first so WriteBytes can open File() inside it.
    QDir().mkpath(dir_.path() + QStringLiteral("/Brasko"));
    WriteBytes(File(), std::vector<uint8_t>(text.begin(), text.end()));
}

AnalysisResult FakePlatform::Analyse(const AnalysisRequest& request) {
    Requests.push_back(request);
    // The request is recorded before Result runs, so a callback can inspect Requests including the
    // current call. Without a callback, a default-constructed result is returned.
    return Result ? Result(request) : AnalysisResult{};
}

bool FakePlatform::AskUrl(app::OpenUrlDialog& dialog) {
    ++UrlDialogs;
    AskedUrl = dialog.Url();
    // The dialog's URL is replaced only when TypedUrl is set, and AcceptUrl alone decides the
    // answer.
    if (!TypedUrl.isEmpty()) dialog.SetUrl(TypedUrl);
    return AcceptUrl;
}

FetchResult FakePlatform::Fetch(const std::string& url, const std::string& path, FetchMode mode,
                                const FetchProgress& progress) {
    Fetches.push_back({url, path, mode});
    // FetchAction receives the entry just recorded. Without it, the fetch reports only Opened as
    // true.
    if (FetchAction) return FetchAction(Fetches.back(), progress);
    FetchResult result;
    result.Opened = true;
    return result;
}

std::vector<Row> SampleRows() {
    // One row for each kind from 0 to 4, with the kind 3 heading first.
    return {
        {Sj("▼メイン情報"), "", 3},
        {Sj("メーカー名"), "Canon", 0},
        {Sj("撮影日時"), "2004:01:01 12:00:00", 1},
        {"Unknown (0x1234)", "7", 2},
        {"Atom", "moov", 4},
    };
}

}  // namespace varnel::test
