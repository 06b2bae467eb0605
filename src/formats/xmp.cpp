// XMP packets through libexpat: namespaces resolved, no DTD, bounded depth
// and size; the RDF forms (attributes and elements of rdf:Description,
// Bag/Seq/Alt, parseType="Resource", nested structures, rdf:value with
// qualifiers) flattened into one item per property in document order.
#include "formats/xmp.h"

#include <expat.h>

#include <algorithm>
#include <map>
#include <memory>

#include "core/escaped_text.h"
#include "core/shared_library.h"
#include "core/text.h"

namespace varnel {

namespace {

// libexpat, opened when the first packet is parsed.
struct ExpatLibrary {
    // Each pointer has the type of the libexpat function of the same name, so calls through it are
    // type-checked like direct calls.
    decltype(&XML_ParserCreateNS) ParserCreateNS = nullptr;
    decltype(&XML_ParserFree) ParserFree = nullptr;
    decltype(&XML_SetReturnNSTriplet) SetReturnNSTriplet = nullptr;
    decltype(&XML_SetParamEntityParsing) SetParamEntityParsing = nullptr;
    decltype(&XML_SetUserData) SetUserData = nullptr;
    decltype(&XML_SetElementHandler) SetElementHandler = nullptr;
    decltype(&XML_SetCharacterDataHandler) SetCharacterDataHandler = nullptr;
    decltype(&XML_SetStartDoctypeDeclHandler) SetStartDoctypeDeclHandler = nullptr;
    decltype(&XML_SetEntityDeclHandler) SetEntityDeclHandler = nullptr;
    decltype(&XML_Parse) Parse = nullptr;
    decltype(&XML_ErrorString) ErrorString = nullptr;
    decltype(&XML_GetErrorCode) GetErrorCode = nullptr;
    decltype(&XML_GetCurrentLineNumber) GetCurrentLineNumber = nullptr;
    decltype(&XML_GetCurrentColumnNumber) GetCurrentColumnNumber = nullptr;
    decltype(&XML_GetCurrentByteIndex) GetCurrentByteIndex = nullptr;
    decltype(&XML_StopParser) StopParser = nullptr;
    // True only when the library opened and every symbol bound; the && chain stops at the first
    // failure, so the later pointers stay null.
    bool Loaded = false;
};

// The function-local static is built once, on the first call, even when threads make that call
// together; a failed load is kept and never retried.
const ExpatLibrary& Expat() {
    static const ExpatLibrary library = [] {
        ExpatLibrary l;
        void* h = OpenSharedLibrary("libexpat.so.1");
        l.Loaded = h != nullptr &&
                   BindSymbol(h, "XML_ParserCreateNS", l.ParserCreateNS) &&
                   BindSymbol(h, "XML_ParserFree", l.ParserFree) &&
                   BindSymbol(h, "XML_SetReturnNSTriplet", l.SetReturnNSTriplet) &&
                   BindSymbol(h, "XML_SetParamEntityParsing", l.SetParamEntityParsing) &&
                   BindSymbol(h, "XML_SetUserData", l.SetUserData) &&
                   BindSymbol(h, "XML_SetElementHandler", l.SetElementHandler) &&
                   BindSymbol(h, "XML_SetCharacterDataHandler", l.SetCharacterDataHandler) &&
                   BindSymbol(h, "XML_SetStartDoctypeDeclHandler", l.SetStartDoctypeDeclHandler) &&
                   BindSymbol(h, "XML_SetEntityDeclHandler", l.SetEntityDeclHandler) &&
                   BindSymbol(h, "XML_Parse", l.Parse) &&
                   BindSymbol(h, "XML_ErrorString", l.ErrorString) &&
                   BindSymbol(h, "XML_GetErrorCode", l.GetErrorCode) &&
                   BindSymbol(h, "XML_GetCurrentLineNumber", l.GetCurrentLineNumber) &&
                   BindSymbol(h, "XML_GetCurrentColumnNumber", l.GetCurrentColumnNumber) &&
                   BindSymbol(h, "XML_GetCurrentByteIndex", l.GetCurrentByteIndex) &&
                   BindSymbol(h, "XML_StopParser", l.StopParser);
        return l;
    }();
    return library;
}


// Expat puts this between URI, local name and prefix; XML 1.0 does not allow this character in a
// document, so it cannot clash with a name or URI.
constexpr char kSeparator = '\x01';
constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kXml = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kMeta = "adobe:ns:meta/";
constexpr std::string_view kXmpNote = "http://ns.adobe.com/xmp/note/";
// The top index of an array named by rdf:nodeID at the top level.
constexpr int kNamedNode = -2;
// Longest text kept of one value while it is read.
constexpr size_t kMaxCollected = 64 * 1024;

// A name as expat reports it: "URI\x01local\x01prefix" (or just "local").
struct QName {
    // Views into the string expat passed, so they are valid only during the callback that received
    // it.
    std::string_view Uri, Local, Prefix;
};

// Example: "U\x01li\x01rdf" gives Uri "U", Local "li" and Prefix "rdf"; "about" with no separator
// gives only Local.
QName Split(const XML_Char* raw) {
    std::string_view s(raw);
    QName q;
    size_t a = s.find(kSeparator);
    if (a == std::string_view::npos) {
        q.Local = s;
        return q;
    }
    q.Uri = s.substr(0, a);
    size_t b = s.find(kSeparator, a + 1);
    // Without a second separator (a default namespace, which has no prefix) Local runs to the end
    // and Prefix stays empty.
    q.Local = s.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
    if (b != std::string_view::npos) q.Prefix = s.substr(b + 1);
    return q;
}

bool Is(const QName& q, std::string_view uri, std::string_view local) { return q.Uri == uri && q.Local == local; }

// Longest part of a name kept in a path: deep structures of long names must
// not make paths that grow with the square of the packet.
constexpr size_t kMaxNamePart = 128;

// substr clamps to the length, so shorter names pass whole.
std::string_view Short(std::string_view s) { return s.substr(0, kMaxNamePart); }

// The prefix a name is shown with: the usual one of its namespace, else the
// one the packet wrote.
std::string ShownName(const QName& q) {
    // A name whose namespace has no usual prefix and which was written without one shows only its
    // local part.
    const char* usual = XmpUsualPrefix(q.Uri);
    std::string prefix(usual != nullptr ? std::string_view(usual) : Short(q.Prefix));
    return prefix.empty() ? std::string(Short(q.Local)) : prefix + ":" + std::string(Short(q.Local));
}

// The top-level property an item belongs to.
struct Top {
    std::string Prefix;  // as shown
    std::string Local;
    // Emit and TopLabel take ExifTag 0 and a negative GpsTag as no tag.
    uint16_t ExifTag = 0;
    int GpsTag = -1;
};

// Same prefix choice as ShownName; the Exif and GPS lookups go by this shown prefix and the local
// name, not by the URI.
Top MakeTop(const QName& q) {
    const char* usual = XmpUsualPrefix(q.Uri);
    Top t{std::string(usual != nullptr ? std::string_view(usual) : Short(q.Prefix)), std::string(Short(q.Local))};
    t.ExifTag = XmpExifTag(t.Prefix, t.Local);
    t.GpsTag = XmpGpsTag(t.Prefix, t.Local);
    return t;
}

// The role of an open element, which decides how its children are read. Outside covers wrappers
// around rdf:RDF; Skip marks an element whose whole subtree is ignored. Start pushes one frame for
// each element it accepts, and End pops one per end tag.
enum class Node { Outside, Rdf, Description, Property, Array, Item, Skip };

struct Frame {
    Node Kind = Node::Outside;
    int TopIndex = -1;      // -1: the top-level description (its children are top properties)
    std::string Path;       // below the top property: "/ns:field", "[2]"...
    std::string Lang;       // xml:lang
    std::string Text;       // character data of a simple value
    std::string Resource;   // rdf:resource
    // Tells an empty rdf:resource apart from none.
    bool HasResource = false;
    std::string NodeId;     // rdf:nodeID: a reference (property) or a name (top-level array)
    bool HasChild = false;  // a child element, or a field written as an attribute
    bool Fields = false;    // rdf:parseType="Resource": the children are fields
    // The first letter of the array element's local name.
    char ArrayType = 0;     // 'B', 'S', 'A'
    int ItemCount = 0;
    // Item values are collected here while the array is open and emitted together when it closes.
    std::vector<std::string> Simple;                          // Bag/Seq items
    std::vector<std::pair<std::string, std::string>> Alt;     // (lang, text)
};

// One parse of one packet. The static callbacks reach the instance through the user-data pointer
// set in Run. Items go into result_ in document order, except references resolved only when the
// root closes.
class Parser {
public:
    Parser(const XmpTagVocabulary* tags, XmpResult& result) : tags_(tags), result_(result) {}

    void Run(std::string_view packet) {
        const ExpatLibrary& expat = Expat();
        if (!expat.Loaded) {
            result_.Fault = Utf8ToCp932("XMPの読み取りを中断: the XML library (libexpat) is not installed");
            return;
        }
        // The unique_ptr frees the expat parser on every return path of Run.
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(expat.ParserCreateNS(nullptr, kSeparator),
                                                                            expat.ParserFree);
        // Creation failed: nothing is parsed and no Fault is set.
        if (!parser) return;
        XML_Parser p = parser.get();
        parser_ = p;
        // With triplets expat appends the prefix to each name, and ShownName falls back on it.
        expat.SetReturnNSTriplet(p, 1);
        // Parameter entities are never parsed. Together with the doctype and entity handlers,
        // which stop the parse, this means no DTD content is ever used.
        expat.SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
        expat.SetUserData(p, this);
        expat.SetElementHandler(p, OnStart, OnEnd);
        expat.SetCharacterDataHandler(p, OnText);
        expat.SetStartDoctypeDeclHandler(p, OnDoctype);
        expat.SetEntityDeclHandler(p, OnEntity);
        // The packet's opening wrapper is passed over: its "begin" attribute
        // should hold a byte-order mark, and some writers put a control
        // character there, which is no XML.
        int64_t skipped = 0;
        // The first "?>" anywhere in the packet ends the wrapper. A packet that begins with
        // neither form is parsed from its first byte, and skipped stays 0; otherwise skipped is
        // added to expat's byte positions so messages count from the packet as given.
        for (std::string_view start : {std::string_view("<?xpacket"), std::string_view("\xEF\xBB\xBF<?xpacket")}) {
            const size_t end = packet.find("?>");
            if (packet.substr(0, start.size()) == start && end != std::string_view::npos) {
                skipped = static_cast<int64_t>(end + 2);
                packet.remove_prefix(end + 2);
                break;
            }
        }
        // The cut text is parsed as final, so expat usually fails on the unclosed elements. That
        // failure is replaced below by the too-large message unless the root had already closed or
        // this parser had stopped on its own.
        const bool cut = static_cast<int64_t>(packet.size()) > kMaxXmpPacket;
        if (cut) packet = packet.substr(0, static_cast<size_t>(kMaxXmpPacket));
        const XML_Status status = expat.Parse(p, packet.data(), static_cast<int>(packet.size()), XML_TRUE);
        if (cut && !rootClosed_ && fault_.empty()) {
            FlushOpen();
            result_.Fault = Utf8ToCp932(Fmt("XMPの読み取りを中断 (%lldバイト目): パケットが大きすぎます",
                                            static_cast<long long>(skipped + kMaxXmpPacket)));
        } else if (status != XML_STATUS_OK && !(rootClosed_ && fault_.empty())) {
            FlushOpen();
            // After Stop, expat's own error would only say that the parse was aborted, so the
            // recorded reason is shown instead.
            std::string why = fault_.empty() ? std::string(expat.ErrorString(expat.GetErrorCode(p))) : fault_;
            // Expat counts lines from 1 but columns from 0, hence the +1.
            result_.Fault = Utf8ToCp932Escaped(Fmt("XMPの読み取りを中断 (%lu行 %lu桁目, %lldバイト目): %s",
                                                   expat.GetCurrentLineNumber(p), expat.GetCurrentColumnNumber(p) + 1,
                                                   static_cast<long long>(skipped + expat.GetCurrentByteIndex(p)), why.c_str()));
        }
    }

private:
    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Parser*>(data)->Start(Split(name), attributes);
    }
    // The end tag's name is not needed: frames_ mirrors the nesting, so the top frame is the
    // element that closes.
    static void OnEnd(void* data, const XML_Char*) { static_cast<Parser*>(data)->End(); }
    // Expat may deliver one text run in several calls, so they are appended. Text of other frame
    // kinds, such as whitespace between elements, is ignored. Example: with 65530 bytes kept, a
    // 100-byte call adds only 6 bytes, and later text of that value is dropped.
    static void OnText(void* data, const XML_Char* s, int length) {
        Parser& self = *static_cast<Parser*>(data);
        if (self.frames_.empty()) return;
        Frame& f = self.frames_.back();
        if (f.Kind != Node::Property && f.Kind != Node::Item) return;
        size_t room = kMaxCollected - std::min(kMaxCollected, f.Text.size());
        f.Text.append(s, std::min(room, static_cast<size_t>(std::max(length, 0))));
    }
    // Any document type declaration aborts the whole packet; OnEntity covers a declaration that is
    // read anyway.
    static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<Parser*>(data)->Stop("a document type declaration (DTD) is not read");
    }
    static void OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                         const XML_Char*, const XML_Char*) {
        static_cast<Parser*>(data)->Stop("an entity declaration is not read");
    }

    // The first reason is kept. The stop cannot be resumed, and Parse returns an error once the
    // handler returns.
    void Stop(const char* why) {
        if (fault_.empty()) fault_ = why;
        Expat().StopParser(parser_, XML_FALSE);
    }

    // The returned reference is valid only until the next Push, which may reallocate frames_.
    Frame& Push(Node kind) {
        frames_.emplace_back();
        frames_.back().Kind = kind;
        return frames_.back();
    }

    // A property, a field or a value element met inside `parent`, which may
    // be a reference into frames_ that Push invalidates.
    void StartProperty(Node kind, const QName& q, const XML_Char** attributes, int top, std::string path) {
        Frame& f = Push(kind);
        f.TopIndex = top;
        f.Path = std::move(path);
        (void)q;
        // Attributes outside the RDF namespace are fields of a structure in short form. Each is
        // emitted under the same top property as path/field, e.g. exif:Fired="False" on exif:Flash
        // gives the item "<Flash label>/exif:Fired" = "False"; HasChild then stops the property
        // from emitting its own text.
        std::vector<std::pair<QName, std::string_view>> fields;
        // Expat passes attributes as name and value pairs, ended by a null name.
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
            QName an = Split(a[0]);
            std::string_view value(a[1]);
            if (Is(an, kXml, "lang")) {
                f.Lang = value;
            } else if (Is(an, kRdf, "parseType")) {
                f.Fields = value == "Resource";
            } else if (Is(an, kRdf, "nodeID")) {
                f.NodeId = value;
            } else if (Is(an, kRdf, "resource")) {
                f.Resource = value;
                f.HasResource = true;
            } else if (an.Uri != kRdf) {
                fields.emplace_back(an, value);
            }
        }
        // Fields written as attributes of the property (a structure in short form).
        for (const auto& [an, value] : fields) {
            Frame& self = frames_.back();
            self.HasChild = true;
            Emit(self.TopIndex, self.Path + "/" + ShownName(an), value);
        }
    }

    void Start(const QName& q, const XML_Char** attributes) {
        // Checked before any push, so frames_ never grows past kMaxXmpDepth; the whole parse stops
        // rather than skipping the deep subtree.
        if (static_cast<int>(frames_.size()) >= kMaxXmpDepth) {
            Stop("the elements nest too deep");
            return;
        }
        // After a stop, no frame is pushed.
        if (Stopped()) return;
        const Node parent = frames_.empty() ? Node::Outside : frames_.back().Kind;
        switch (parent) {
            // Outside an rdf:RDF, each element is pushed as Outside too, so wrappers at any depth
            // lead down to rdf:RDF. The toolkit attribute of xmpmeta becomes a top property of its
            // own.
            case Node::Outside:
                if (Is(q, kRdf, "RDF")) {
                    Push(Node::Rdf);
                } else {
                    if (Is(q, kMeta, "xmpmeta") || Is(q, kMeta, "xapmeta")) {
                        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
                            QName an = Split(a[0]);
                            if (Is(an, kMeta, "xmptk") || Is(an, kMeta, "xaptk"))
                                Emit(AddTop(an), "", a[1]);
                        }
                    }
                    Push(Node::Outside);
                }
                return;
            case Node::Rdf:
                if (Is(q, kRdf, "Bag") || Is(q, kRdf, "Seq") || Is(q, kRdf, "Alt")) {
                    // An array named by rdf:nodeID, which a property refers to.
                    Frame& a = Push(Node::Array);
                    a.TopIndex = kNamedNode;
                    // 'B', 'S' or 'A'.
                    a.ArrayType = q.Local[0];
                    for (const XML_Char** at = attributes; at[0] != nullptr; at += 2)
                        if (Is(Split(at[0]), kRdf, "nodeID")) a.NodeId = at[1];
                    return;
                }
                // Any other element directly under rdf:RDF, rdf:Description or not, is read as a
                // top-level description whose children are top properties.
                StartDescription(attributes, -1, "");
                return;
            case Node::Description: {
                // A top-level description makes each child a new top property. A nested one makes
                // its children fields of the same top property. top and path are copied out before
                // StartProperty pushes, which could leave d dangling.
                const Frame& d = frames_.back();
                if (d.TopIndex < 0) {
                    StartProperty(Node::Property, q, attributes, AddTop(q), "");
                } else {
                    int top = d.TopIndex;
                    std::string path = d.Path + "/" + ShownName(q);
                    StartProperty(Node::Property, q, attributes, top, std::move(path));
                }
                return;
            }
            case Node::Property:
            case Node::Item: {
                // Marks the owner as a container, so Close emits no text of its own for it.
                Frame& owner = frames_.back();
                owner.HasChild = true;
                const int top = owner.TopIndex;
                const std::string path = owner.Path;
                if (Is(q, kRdf, "Bag") || Is(q, kRdf, "Seq") || Is(q, kRdf, "Alt")) {
                    Frame& a = Push(Node::Array);
                    a.TopIndex = top;
                    a.Path = path;
                    a.ArrayType = q.Local[0];
                } else if (Is(q, kRdf, "Description")) {
                    StartDescription(attributes, top, path);
                } else if (Is(q, kRdf, "value")) {
                    StartProperty(Node::Property, q, attributes, top, path);
                } else {
                    // A field of a parseType="Resource" structure (or a
                    // qualifier beside rdf:value).
                    StartProperty(Node::Property, q, attributes, top, path + "/" + ShownName(q));
                }
                return;
            }
            case Node::Array: {
                Frame& a = frames_.back();
                // A non-li child of an array is ignored together with everything under it.
                if (!Is(q, kRdf, "li")) {
                    Push(Node::Skip);
                    return;
                }
                // Items are numbered from 1. Plain Bag and Seq items are joined when the array
                // closes, while fields of a structured third item show as "[3]/ns:field".
                const int n = ++a.ItemCount;
                const int top = a.TopIndex;
                std::string path = a.Path + "[" + std::to_string(n) + "]";
                StartProperty(Node::Item, q, attributes, top, std::move(path));
                return;
            }
            // Everything under a skipped element is skipped as well.
            case Node::Skip:
                Push(Node::Skip);
                return;
        }
    }

    void StartDescription(const XML_Char** attributes, int top, const std::string& path) {
        Push(Node::Description).TopIndex = top;
        frames_.back().Path = path;
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
            QName an = Split(a[0]);
            // rdf:about and the like; older packets write "about" unqualified.
            if (an.Uri == kRdf || an.Uri == kXml || (an.Uri.empty() && (an.Local == "about" || an.Local == "ID")))
                continue;
            // Under the top-level description an attribute is a top property with its own value;
            // in a nested description it is a field of the enclosing top property.
            if (top < 0)
                Emit(AddTop(an), "", a[1]);
            else
                Emit(top, path + "/" + ShownName(an), a[1]);
        }
    }

    void End() {
        if (frames_.empty()) return;
        // Popped before Close, so inside Close frames_.back() is the parent, e.g. the array an
        // item belongs to.
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        Close(f);
        // The root closed, so every named array has been read. References resolved here are
        // emitted after all other items.
        if (frames_.empty()) {
            rootClosed_ = true;
            // References to arrays named after them.
            for (const Reference& r : pending_)
                if (auto it = named_.find(r.NodeId); it != named_.end()) Emit(r.TopIndex, r.Path, it->second);
            pending_.clear();
        }
    }

    // The value of a property or item that closed.
    void Close(Frame& f) {
        switch (f.Kind) {
            case Node::Property:
            case Node::Item: {
                // A property with child elements or attribute fields has no value of its own,
                // unless it has an rdf:resource.
                if (f.HasChild && !f.HasResource) return;
                // Holds at most kMaxXmpItems pending references; those past the limit are dropped.
                if (!f.NodeId.empty() && !f.HasResource && Trimmed(f.Text).empty()) {
                    // A reference to a named array: its value, now or at the end.
                    if (auto it = named_.find(f.NodeId); it != named_.end())
                        Emit(f.TopIndex, f.Path, it->second);
                    else if (pending_.size() < kMaxXmpItems)
                        pending_.push_back({f.TopIndex, f.Path, f.NodeId});
                    return;
                }
                // rdf:resource wins over any text.
                std::string value = f.HasResource ? f.Resource : Trimmed(f.Text);
                // An array item is collected into its array and emitted when the array closes; its
                // language matters only for Alt.
                if (f.Kind == Node::Item && !frames_.empty() && frames_.back().Kind == Node::Array) {
                    Frame& a = frames_.back();
                    if (a.ArrayType == 'A')
                        a.Alt.emplace_back(f.Lang, std::move(value));
                    else
                        a.Simple.push_back(std::move(value));
                    return;
                }
                // Example: xml:lang="en" gives "path [en]"; x-default and no language add nothing.
                std::string suffix = f.Lang.empty() || f.Lang == "x-default" ? "" : " [" + f.Lang + "]";
                Emit(f.TopIndex, f.Path + suffix, value);
                return;
            }
            case Node::Array:
                FlushArray(f);
                return;
            // Description, Rdf, Outside and Skip frames give no value.
            default:
                return;
        }
    }

    void FlushArray(Frame& a) {
        // A named array becomes one text that a reference takes: Bag and Seq items joined with ",
        // ", or the first non-empty Alt text. An array without rdf:nodeID is dropped, and at most
        // kMaxXmpItems are kept.
        if (a.TopIndex == kNamedNode) {
            std::string value;
            for (const std::string& v : a.Simple) {
                if (!value.empty()) value += ", ";
                value += v;
            }
            for (const auto& item : a.Alt)
                if (value.empty()) value = item.second;
            if (!a.NodeId.empty() && named_.size() < kMaxXmpItems) named_.emplace(a.NodeId, std::move(value));
        } else if (a.ArrayType == 'A') {
            // x-default first, then the other languages as "[ja]".
            auto isDefault = [](const auto& item) { return item.first.empty() || item.first == "x-default"; };
            // Example: ("en", "Hi") then ("x-default", "Hello") emits path = "Hello" first, then
            // "path [en]" = "Hi". Every default item is emitted, not only the first.
            for (const auto& item : a.Alt)
                if (isDefault(item)) Emit(a.TopIndex, a.Path, item.second);
            for (const auto& item : a.Alt)
                if (!isDefault(item)) Emit(a.TopIndex, a.Path + " [" + item.first + "]", item.second);
        } else if (!a.Simple.empty()) {
            std::string joined;
            for (const std::string& v : a.Simple) {
                if (!joined.empty()) joined += ", ";
                joined += v;
            }
            Emit(a.TopIndex, a.Path, joined);
        }
        // Cleared so that an array flushed again by FlushOpen emits nothing twice.
        a.Alt.clear();
        a.Simple.clear();
    }

    // At a fault: the values that were complete in open arrays still count.
    void FlushOpen() {
        for (Frame& f : frames_)
            if (f.Kind == Node::Array) FlushArray(f);
    }

    // Trims XML whitespace only: "  \n" gives an empty string.
    static std::string Trimmed(const std::string& s) {
        const size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return {};
        const size_t b = s.find_last_not_of(" \t\r\n");
        return s.substr(a, b - a + 1);
    }

    bool Stopped() const { return !fault_.empty(); }

    int AddTop(const QName& q) {
        // Tops can outnumber items, since a structure's top emits nothing itself. Past the limit
        // the parse stops and -1 is returned, which Emit ignores.
        if (tops_.size() >= 4 * kMaxXmpItems) {
            Stop("too many properties");
            return -1;
        }
        tops_.push_back(MakeTop(q));
        // If several such properties appear, the last one is used.
        if (Is(q, kXmpNote, "HasExtendedXMP")) extendedTop_ = static_cast<int>(tops_.size()) - 1;
        return static_cast<int>(tops_.size()) - 1;
    }

    void Emit(int topIndex, const std::string& path, std::string_view value) {
        // Drops the -1 of the top-level description or of an overflow, and kNamedNode, so fields
        // inside named arrays never become items.
        if (topIndex < 0 || topIndex >= static_cast<int>(tops_.size())) return;
        if (result_.Items.size() >= kMaxXmpItems) {
            Stop("too many properties");
            return;
        }
        const Top& top = tops_[static_cast<size_t>(topIndex)];
        // Only the property's own value, at most 64 bytes.
        if (topIndex == extendedTop_ && path.empty()) result_.ExtendedGuid = std::string(value.substr(0, 64));
        XmpItem item;
        item.Name = TopLabel(top) + Utf8ToCp932Escaped(path);
        item.Key = top.Prefix == "xmp" && (top.Local == "Rating" || top.Local == "Label") && path.empty();
        std::string coded;
        // The vocabulary's Exif wording is used only for a top property's own value; empty means
        // no wording, and then the raw text is shown.
        if (top.ExifTag != 0 && path.empty() && tags_ != nullptr && tags_->Value != nullptr)
            coded = tags_->Value(top.ExifTag, value);
        if (!coded.empty()) {
            item.Info = std::move(coded);
        } else if (value.size() > kMaxXmpValue) {
            // Backs off to a UTF-8 lead byte so no character is split. Example: with the limit at
            // 100 and a 3-byte character at bytes 99 to 101, value[100] is a continuation byte, so
            // cut becomes 99 and bytes 0 to 98 are kept. The size shown is the full byte length.
            size_t cut = kMaxXmpValue;
            while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
            item.Info = Utf8ToCp932Escaped(value.substr(0, cut)) + Fmt("... (%zu bytes)", value.size());
        } else {
            item.Info = Utf8ToCp932Escaped(value);
        }
        result_.Items.push_back(std::move(item));
    }

    // The GPS label is tried first, then the Exif label, then the XMP label table, then
    // "prefix:local". An empty label falls through to the next choice.
    std::string TopLabel(const Top& top) const {
        if (top.GpsTag >= 0 && tags_ != nullptr && tags_->GpsLabel != nullptr) {
            std::string label = tags_->GpsLabel(static_cast<uint16_t>(top.GpsTag));
            if (!label.empty()) return label;
        }
        if (top.ExifTag != 0 && tags_ != nullptr && tags_->Label != nullptr) {
            std::string label = tags_->Label(top.ExifTag);
            if (!label.empty()) return label;
        }
        if (const char* label = XmpPropertyLabel(top.Prefix, top.Local)) return Sj(label);
        return Utf8ToCp932Escaped(top.Prefix.empty() ? top.Local : top.Prefix + ":" + top.Local);
    }

    // May be null; each use checks it and each of its functions.
    const XmpTagVocabulary* tags_;
    XmpResult& result_;
    // Set in Run and used by Stop.
    XML_Parser parser_ = nullptr;
    std::vector<Frame> frames_;
    struct Reference {
        int TopIndex;
        std::string Path;
        std::string NodeId;
    };
    std::map<std::string, std::string> named_;  // rdf:nodeID -> the array's value
    std::vector<Reference> pending_;
    // A frame's TopIndex indexes this vector.
    std::vector<Top> tops_;
    int extendedTop_ = -1;
    bool rootClosed_ = false;
    // Non-empty once the parse was stopped; this is what Stopped tests.
    std::string fault_;
};

}  // namespace

void DecodeXmp(std::string_view packet, const XmpTagVocabulary* tags, XmpResult& result) {
    // Reset first, so nothing from an earlier packet mixes in.
    result = XmpResult{};
    Parser(tags, result).Run(packet);
}

std::string ReadXmpPacket(Reader& f, int64_t pos, int64_t length) {
    if (pos < 0 || length <= 0) return {};
    f.Seek(pos);
    // One byte more than Run parses, so an oversized packet reaches Run's size check and is
    // reported as too large instead of being cut here and parsed as if whole. A negative position
    // or a non-positive length gives an empty packet.
    return ReadRaw(f, std::min({length, kMaxXmpPacket + 1, f.Remaining()}));
}

}  // namespace varnel
