/*
 * Wraps libexiv2 as the benchmark's comparison reader when built with VARNEL_BENCH_EXIV2. A
 * namespace-scope initialiser mutes its logging and sets up the XMP parser before the readers run,
 * HaveExiv2 reports that, and Exiv2ReadAll prints every datum into a string and returns the
 * length. Built without the library, both functions report nothing.
 */
#include "bench/exiv2_reader.h"

#ifdef VARNEL_BENCH_EXIV2
#include <exiv2/exiv2.hpp>

#include <sstream>
#endif

namespace varnel::bench {

#ifdef VARNEL_BENCH_EXIV2

namespace {

// Quiet, and the XMP parser set up once before any thread uses it.
const bool kReady = [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize();
    return true;
}();

}  // namespace

bool HaveExiv2() { return kReady; }

size_t Exiv2ReadAll(const std::string& path) {
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        std::ostringstream out;
        const Exiv2::ExifData& exif = image->exifData();
        for (const Exiv2::Exifdatum& d : exif) out << d.key() << ' ' << d.print(&exif) << '\n';
        for (const Exiv2::Iptcdatum& d : image->iptcData()) out << d.key() << ' ' << d.print() << '\n';
        for (const Exiv2::Xmpdatum& d : image->xmpData()) out << d.key() << ' ' << d.print() << '\n';
        // The printed length is returned so the benchmark can add it to its sink.
        return out.str().size();
    } catch (const std::exception&) {
        // A file that fails to open or parse counts as an unreadable one.
        return 0;
    }
}

#else

bool HaveExiv2() { return false; }
size_t Exiv2ReadAll(const std::string&) { return 0; }

#endif

}  // namespace varnel::bench
