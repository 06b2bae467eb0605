// The byte cipher of the Nikon blocks that bodies from the D2 generation on
// encipher (lens data from version 0201, shot information, colour balance).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

// The bytes deciphered with the keys of one picture: the camera's serial
// number (only its lowest byte counts) and its shutter count.  The first
// byte given is the first one the camera enciphered.
std::string NikonDecipher(std::string_view bytes, uint32_t serialKey, uint32_t shutterCount);

}  // namespace varnel
