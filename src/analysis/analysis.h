// One analysis of one file: the rows and every piece of window state it sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/rows.h"
#include "core/thumbnail.h"
#include "core/view_options.h"

namespace varnel {

struct AnalysisRequest {
    // The file-name text as the user gave it (a path or a URL); decides the
    // extension routing and the caption.
    std::string FileText;
    // The file actually opened; empty means FileText.  In internet mode this
    // is the temporary download.
    std::string OpenPath;
    bool InternetMode = false;
    // False when only the rows are wanted (the command line's exports and
    // batch runs): the thumbnail is located but its bytes are not copied,
    // and no RGB strip is scaled.
    bool Pictures = true;
    ViewOptions Options;
    // Host of the web map service used in MapURL.
    std::string MapionHost = "www.mapion.co.jp";
};

struct AnalysisResult {
    std::vector<Row> Rows;
    std::string Caption;          // "Varnel - " and the file name (CP932)
    std::string FileName;         // the file-name part of FileText (CP932), for exports
    int64_t ThumbOffset = 0;      // absolute position of the thumbnail shown
    int64_t ThumbLength = 0;      // its length; 0 = none
    std::vector<uint8_t> ThumbJpeg;  // the JPEG bytes to show (copied from the file)
    RgbImage RgbThumb;            // an uncompressed RGB strip, fitted in 160x160
    // The file's first picture is a compressed RGB strip of at most 200x200
    // pixels: the front end may draw it with a TIFF library.
    bool CompressedRgbStrip = false;
    std::string MapURL;           // empty = no position
    std::string MapX, MapY;       // position in the map client's units
    bool MapEnabled = false;      // the two map commands
    // The GPS position as an OpenStreetMap link (WGS-84 decimal degrees);
    // empty = no position.
    std::string OsmURL;
    std::string NameEdit;         // detail panel: item-name field
    std::string Memo;             // detail panel: text
    bool SaveEnabled = false;     // thumbnail save command
    bool ZoomEnabled = true;      // picture view command
    // For programs reading many files: why the file could not be opened
    // (empty when it was), its size when opened, and the kind of file the
    // analysis took it for ("jpeg", or the routed extension without its dot;
    // empty when none fitted).
    std::string OpenError;
    int64_t FileSize = 0;
    std::string Format;
};

// The file-name extensions the analysis reads (lower case, with the dot):
// the JPEG ones, then every one the routing by extension knows (those read
// with the extended information on among them).
std::vector<std::string> ReadableExtensions();

// Analyses the file named by the request.  Never throws: an unexpected
// failure ends the analysis with the rows added so far.
AnalysisResult Analyse(const AnalysisRequest& request);

// True when the analysis knows the kind of file a name's extension stands
// for (a JPEG, or an extension of the routing table, and with `extended` of
// the extended routes): what a walk through a folder picks up.
bool IsKnownFileKind(const std::string& fileText, bool extended);

}  // namespace varnel
