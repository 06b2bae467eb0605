// The rows of a result list: an item name, an item text, the row's kind and,
// where the decoder gave one, the item's key (its tag or entry number).
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// Row kinds.
enum RowKind : int {
    kBasic = 0,      // basic identification item
    kKey = 1,        // key item
    kSecondary = 2,  // secondary item
    kSection = 3,    // section or error row
    kPlain = 4,      // plain row (container headers)
};

struct Row {
    std::string Name;  // CP932
    std::string Info;  // CP932
    int Kind = kSecondary;
    int32_t Key = 0;     // the item's key; meaningful only when Keyed
    bool Keyed = false;  // true for rows of an item that has a key
};

}  // namespace varnel
