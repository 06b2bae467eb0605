// Text from UTF-8 sources (XMP packets) kept in the CP932 rows.
//
// A row is a CP932 byte string, and most of the world's characters have no
// CP932 form.  So that none is lost, a character CP932 cannot hold, and a
// control character, is written into the row as "&#xH;" (its code point in
// upper-case hexadecimal, as in XML); a "&" of the source that begins "&#x"
// is itself written "&#x26;", so the escape is undone exactly.  The
// Shift-JIS exports write the rows as they are (escapes included); the
// window, the clipboard and UTF-8 output expand them with RowTextToUtf8.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// UTF-8 -> CP932 with the escapes above.  Bytes that are not UTF-8 are taken
// as U+FFFD.
std::string Utf8ToCp932Escaped(std::string_view utf8);

// CP932 row text -> UTF-8, with every "&#xH;" escape (H: 1 to 6 hex digits
// naming a character other than NUL and the surrogates) expanded.
std::string RowTextToUtf8(std::string_view cp932);

}  // namespace varnel
