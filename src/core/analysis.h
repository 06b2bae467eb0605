// One analysis of one file: the rows and every piece of window state it sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rows.h"

namespace varnel {

struct ViewOptions {
    bool Abridged = false;  // "省略表示"
    bool ShowIPTC = true;   // "IPTC情報表示"
    bool ShowPIM = true;    // "PIM情報表示"
};

struct AnalysisRequest {
    // The file-name text as the user gave it (a path or a URL); decides the
    // extension routing and the caption.
    std::string FileText;
    // The file actually opened; empty means FileText.  In internet mode this
    // is the temporary download.
    std::string OpenPath;
    bool InternetMode = false;
    ViewOptions Options;
    // Host of the web map service used in MapURL.
    std::string MapionHost = "www.mapion.co.jp";
};

// A 24-bit picture, three bytes a pixel in red, green, blue order.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

struct AnalysisResult {
    std::vector<Row> Rows;
    std::string Caption;          // "Varnel - " and the file name (CP932)
    std::string FileName;         // the file-name part of FileText (CP932), for exports
    int64_t ThumbOffset = 0;      // absolute position of the thumbnail shown
    int64_t ThumbLength = 0;      // its length; 0 = none
    std::vector<uint8_t> ThumbJpeg;  // the JPEG bytes to show (copied from the file)
    RgbImage RgbThumb;            // an uncompressed RGB strip, fitted in 160x160
    std::string MapURL;           // empty = no position
    std::string MapX, MapY;       // position in the map client's units
    bool MapEnabled = false;      // the two map commands
    std::string NameEdit;         // detail panel: item-name field
    std::string Memo;             // detail panel: text
    bool SaveEnabled = false;     // thumbnail save command
    bool ZoomEnabled = true;      // picture view command
};

// Analyses the file named by the request.  Never throws: an unexpected
// failure ends the analysis with the rows added so far.
AnalysisResult Analyse(const AnalysisRequest& request);

// The file-name part of a path or URL ("a/b/c.jpg" -> "c.jpg").
std::string FileNamePart(const std::string& text);
// The folder part, with its trailing separator ("a/b/c.jpg" -> "a/b/").
std::string FolderPart(const std::string& text);
// The lower-cased extension with its dot (".jpg"), or empty.
std::string LowerExtension(const std::string& text);

}  // namespace varnel
