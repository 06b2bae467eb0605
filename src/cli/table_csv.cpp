/*
 * Collects many files' fields into one CSV table in two passes. FieldsOf turns an analysis result
 * into named fields, numbering repeated names. Add gives each new name the next column index and
 * appends the record to a temporary spool file as a field count followed by column index, length
 * and bytes per field, as little-endian 32-bit numbers. Finish writes the header in first-seen
 * column order, rewinds the spool and rebuilds each line with an empty cell for every column that
 * file lacked. Start must succeed before Add or Finish, since both use the spool.
 */
#include "cli/table_csv.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/escaped_text.h"
#include "core/text.h"

namespace varnel::cli {

namespace {

// "path" is index 0 because the constructor adds it first; its cells keep the text as given
// instead of being treated as CP932.
constexpr uint32_t kPathColumn = 0;

void PutU32(std::string& out, uint32_t v) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool GetU32(std::FILE* in, uint32_t& v) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, in) != 4) return false;
    // The top byte is widened first because shifting a promoted int left by 24 could overflow.
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

// A CSV field: between double quotes, a double quote doubled.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        // a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Adds (name, text), numbering a name the file already used.
void AddNumbered(TableFields& fields, std::unordered_map<std::string, int>& seen, const std::string& name,
                 const std::string& text) {
    // The reserved names start at 1, so a row named "size" becomes "size (2)" rather than
    // overwriting the size column.
    int& times = seen[name];
    ++times;
    fields.emplace_back(times == 1 ? name : name + " (" + std::to_string(times) + ")", std::string(BeforeNul(text)));
}

}  // namespace

TableFields ErrorFields(const std::string& path, const std::string& error) {
    return {{"path", path}, {"format", ""}, {"size", ""}, {"error", error}};
}

TableFields FieldsOf(const std::string& path, const AnalysisResult& result) {
    if (!result.OpenError.empty()) return ErrorFields(path, result.OpenError);
    TableFields fields{{"path", path}, {"format", result.Format}, {"size", std::to_string(result.FileSize)}};
    std::unordered_map<std::string, int> seen{{"path", 1}, {"format", 1}, {"size", 1}, {"error", 1}};
    for (const Row& row : result.Rows) {
        std::string name(BeforeNul(row.Name));
        // Section rows without text are skipped; a section row with text becomes a column like an
        // item.
        if (row.Kind == kSection && BeforeNul(row.Info).empty()) continue;
        AddNumbered(fields, seen, name, row.Info);
    }
    return fields;
}

TableWriter::TableWriter(TableEncoding encoding) : encoding_(encoding) {
    // These four columns come first in a fixed order, so the header has "error" even when no file
    // failed.
    for (const char* name : {"path", "format", "size", "error"}) {
        columnIndex_.emplace(name, static_cast<uint32_t>(columns_.size()));
        columns_.emplace_back(name);
    }
}

TableWriter::~TableWriter() {
    if (spool_) std::fclose(spool_);
}

bool TableWriter::Start(std::string& error) {
    spool_ = std::tmpfile();
    if (!spool_) error = std::generic_category().message(errno);
    return spool_ != nullptr;
}

void TableWriter::Add(const TableFields& fields) {
    std::string record;
    PutU32(record, static_cast<uint32_t>(fields.size()));
    for (const auto& [name, text] : fields) {
        // For a name already known, emplace returns the existing index and adds no column.
        auto [it, added] = columnIndex_.emplace(name, static_cast<uint32_t>(columns_.size()));
        if (added) columns_.push_back(name);
        PutU32(record, it->second);
        PutU32(record, static_cast<uint32_t>(text.size()));
        record += text;
    }
    std::fwrite(record.data(), 1, record.size(), spool_);
}

std::string TableWriter::Encode(const std::string& cp932) const {
    return encoding_ == TableEncoding::Utf8 ? RowTextToUtf8(cp932) : cp932;
}

std::string TableWriter::EncodePath(const std::string& path) const {
    return encoding_ == TableEncoding::Utf8 ? path : Utf8ToCp932(path);
}

bool TableWriter::Finish(std::FILE* out) {
    std::string line;
    // The byte-order mark is written only for UTF-8.
    if (encoding_ == TableEncoding::Utf8) line = "\xEF\xBB\xBF";
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) line += ',';
        AppendQuoted(line, Encode(columns_[i]));
    }
    line += "\r\n";
    bool ok = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    std::rewind(spool_);
    std::vector<std::string> cells(columns_.size());
    uint32_t count = 0;
    // The loop ends at the end of the spool, or as soon as a write has failed.
    while (ok && GetU32(spool_, count)) {
        for (std::string& cell : cells) cell.clear();
        for (uint32_t f = 0; f < count; ++f) {
            uint32_t column = 0, length = 0;
            // A short read or a column index out of range stops the table with false, after the
            // lines already written.
            if (!GetU32(spool_, column) || !GetU32(spool_, length) || column >= cells.size()) return false;
            std::string text(length, '\0');
            if (length > 0 && std::fread(text.data(), 1, length, spool_) != length) return false;
            // The path was stored as given and is converted only for Shift-JIS; every other text
            // was stored as CP932.
            cells[column] = column == kPathColumn ? EncodePath(text) : Encode(text);
        }
        line.clear();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) line += ',';
            AppendQuoted(line, cells[i]);
        }
        line += "\r\n";
        ok = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    }
    return ok && std::fflush(out) == 0;
}

}  // namespace varnel::cli
