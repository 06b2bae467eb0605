// Recognising the maker from the Make and Model texts and from the header of
// the MakerNote value.
#include <array>
#include <string_view>

#include "core/text.h"
#include "makernote/maker_codes.h"
#include "makernote/makernote.h"
#include "makernote/registry.h"

namespace varnel {
namespace {

struct Needle {
    std::string_view Text;
    int32_t Code;
};

bool Contains(std::string_view text, std::string_view needle) { return text.find(needle) != std::string_view::npos; }

// First hit wins.
constexpr Needle kMakes[] = {
    {"RICOH", 4}, {"CASIO", 7}, {"Canon", 8}, {"TOSHIBA", 10}, {"Kodak", 11},
};

// Model beginnings of the headerless Nikon notes.
constexpr std::string_view kNikonModels[] = {
    "E990",  "E995",  "E885",     "E775",     "E5000",     "E2500",        "E5700",
    "E4500", "E2000", "NIKON D1", "NIKON D2", "NIKON D70", "Mod NIKON D1",
};

// Minolta models; first hit wins.
constexpr std::string_view kMinoltaModels[] = {
    "DiMAGE A", "DiMAGE Z", "DiMAGE 7", "DiMAGE S", "DiMAGE F", "DiMAGE 5", "ALPHA-7 DIGITAL", "Dimage 2330 Zoom",
};

// Every test is made; a later hit overrides an earlier one.
struct ModelTest {
    std::string_view Text;
    bool Prefix;  // begins with, rather than contains
    int32_t Code;
    std::string_view Unless = {};  // a model containing this is not a hit
};
// "EOS D" names the Kodak-built EOS D2000 and D6000; Canon's own "EOS
// DIGITAL" models keep their Canon note.
constexpr ModelTest kModelOverrides[] = {
    {"EOS D", false, 13, "EOS DIGITAL"},
    {"EOS D30", false, 8},          {"Canon EOS D60", true, 8},
    {"KODAK DC4800", false, 15},    {"DS-230HD", false, 14},      {"PENTAX Optio 330", false, 19},
    {"PENTAX Optio 430", false, 19}, {"SP-1500", false, 16},      {"Caplio", false, 20},
    {"RDC-7S", false, 26},          {"RDC-i500", false, 20},      {"NIKON D100", false, 27},
    {"PDR-3310", false, 24},        {"PDR-3300", false, 24},      {"PDRM81", false, 29},
    {"PDR-M25", false, 30},
};

// Makes whose notes only the extended vocabulary reads, tried while it is
// on and no classic name matched; first hit wins.
struct ExtendedMake {
    std::string_view Text;
    bool Prefix;  // begins with, rather than is
    int32_t Code;
};
constexpr ExtendedMake kExtendedMakes[] = {
    {"FLIR Systems", true, maker::Flir},
    {"DJI", false, maker::Dji},
    {"SAMSUNG", false, maker::Samsung},
};

// The Make text without trailing blanks and NULs, upper-cased.
std::string MakeKey(std::string_view make) {
    while (!make.empty() && (make.back() == ' ' || make.back() == '\0')) make.remove_suffix(1);
    std::string key(make);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

void ExtendedMakerFromMake(const std::string& make, int32_t& code) {
    const std::string key = MakeKey(make);
    for (const ExtendedMake& m : kExtendedMakes) {
        const std::string text = MakeKey(m.Text);
        if (m.Prefix ? key.starts_with(text) : key == text) {
            code = m.Code;
            return;
        }
    }
}

}  // namespace

void MakerFromMake(const std::string& make, int32_t& code) {
    for (const Needle& n : kMakes) {
        if (Contains(make, n.Text)) {
            code = n.Code;
            return;
        }
    }
    if (ExtendedVocabulary()) ExtendedMakerFromMake(make, code);
}

void MakerFromModel(const std::string& model, int32_t& code, std::string& makerNoteText) {
    std::string_view m = model;
    bool nikon = false;
    for (std::string_view prefix : kNikonModels) nikon = nikon || m.starts_with(prefix);
    if (nikon) {
        code = 6;
    } else if (Contains(m, "Dimage EX")) {
        code = 11;
    } else if (Contains(m, "DiMAGE F100") || Contains(m, "DiMAGE X")) {
        code = 18;
        makerNoteText = "DiMAGE X";
    }

    for (std::string_view name : kMinoltaModels) {
        if (Contains(m, name)) {
            code = 18;
            break;
        }
    }

    for (const ModelTest& t : kModelOverrides)
        if ((t.Prefix ? m.starts_with(t.Text) : Contains(m, t.Text)) && (t.Unless.empty() || !Contains(m, t.Unless)))
            code = t.Code;
}

}  // namespace varnel
