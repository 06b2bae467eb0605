// Names for Sigma lens types.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// The lens a Sigma lens type stands for: the type as the camera writes it
// (hexadecimal digits without "0x", blanks around allowed), narrowed by the
// focal range of the shot's lens (in millimetres, 0 when unknown) where one
// type stands for several lenses.  Empty when the type is not listed.
// Returns UTF-8.
std::string SigmaLensName(std::string_view type, double shortFocal, double longFocal);

}  // namespace varnel
