/*
 * The report of the update tests (update_fixture.h).
 */
#include "update_fixture.h"

#include <cstdlib>

#include "host/shr/display_format.h"
#include "rows/item_value.h"

namespace {

// Builds the heap item for one cell from its text: column 2 becomes UTF-16 text, column 3 a
// double, columns 1 and 4 a 32-bit integer. The text NULL becomes a null pointer, which rows()
// writes as NULL again.
void* typedValue(ZVHeap* heap, int column, const std::string& text) {
    if (text == "NULL") return nullptr;
    if (column == 2) {
        const std::u16string w = zvshrUtf8ToUtf16(text);
        return zvshrPoolStrDup(heap, w.c_str(), 0);
    }
    if (column == 3) {
        const double d = std::strtod(text.c_str(), nullptr);
        return tfItemValueNew(heap, &d, sizeof d);
    }
    const int32_t v = int32_t(std::strtol(text.c_str(), nullptr, 10));
    return tfItemValueNew(heap, &v, sizeof v);
}

}  // namespace

void UpdateReport::load(ZVDbiTransaction* t) {
    const auto rows = zvtRows(t, "SELECT id, name, salary, qty FROM t ORDER BY id");
    TFDataBuffer* primary = buffer(TF_BUFFER_PRIMARY);
    // Buffer rows count from 0 and buffer columns from 1, while the texts of a row count from 0:
    // salary is column 3 but rows[r][2].
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 1; c <= 4; ++c)
            primary->InsertRowAt(uint32_t(r), uint32_t(c), typedValue(record_->heap, c, rows[r][size_t(c - 1)]));
}

std::vector<std::string> UpdateReport::rows(int kind) const {
    std::vector<std::string> out;
    TFDataBuffer* b = buffer(kind);
    // A kind that has no buffer gives the same empty list as a buffer without rows.
    if (b == nullptr) return out;
    for (uint32_t r = 0; r < b->rowCount(); ++r) {
        std::string line;
        for (uint32_t c = 1; c <= 4; ++c) {
            const void* v = b->GetItem(r, c);
            if (c > 1) line += "|";
            if (v == nullptr) line += "NULL";
            else if (c == 2) line += zvshrUtf16ToUtf8(static_cast<const char16_t*>(v));
            else if (c == 3) {
                char16_t text[64];
                zvshrDoubleToRoundTripText(*static_cast<const double*>(v), text, 63);
                line += zvshrUtf16ToUtf8(text);
            } else line += std::to_string(*static_cast<const int32_t*>(v));
            // The item is released only once its text is in line, because v is read until then; a
            // null item is released too.
            b->ReleaseItem(c, v);
        }
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> tableRows(ZVDbiTransaction* t) {
    std::vector<std::string> out;
    for (const auto& row : zvtRows(t, "SELECT id, name, salary, qty FROM t ORDER BY id")) {
        std::string line;
        // Same separator and column order as rows(), so one expected text such as 1|Ann|100.5|1
        // serves for both the report and the database.
        for (size_t c = 0; c < row.size(); ++c) line += (c ? "|" : "") + row[c];
        out.push_back(line);
    }
    return out;
}
