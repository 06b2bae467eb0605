// The rows of a result list: an item name, an item text and the row's kind.
#pragma once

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
};

}  // namespace varnel
