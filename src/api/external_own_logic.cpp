/*
 * The external slots with logic of their own: library listings and function lists,
 * window preparation, presentation style and right to left, decimal texts, the
 * designer's expression and filter checks, band heights, the empty-layout test, the
 * marked fields of the web page context and rows added to the delete and filter
 * buffers.
 */
#include <algorithm>
#include <string>

#include "api/external_slots.h"
#include "base/message_lookup.h"
#include "control/rich_text_block.h"
#include "control/row_heights.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_node.h"
#include "expr/expr_parser.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"
#include "host/shr/heap.h"
#include "host/shr/pattern.h"
#include "host/shr/report_library.h"
#include "host/shr/wstr.h"
#include "model/band_name.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_object.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "objects/object_lookup.h"
#include "platform/little_endian.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace tfexternal {
namespace {

// Bytes of the rich-text settings record.
constexpr size_t kRichTextSettingsSize = 156;

// Rows a delete or filter buffer may be asked to hold.
constexpr uint32_t kBufferRowLimit = 1u << 28;

// Copies the text into the buffer of `size` characters, cut to size - 1, terminated.
void putText(const std::u16string& text, char16_t* buffer, int32_t size) {
    if (!buffer || size < 1) return;
    size_t n = std::min(text.size(), size_t(size - 1));
    text.copy(buffer, n);
    buffer[n] = 0;
}

bool endsWithIgnoringCase(const std::u16string& text, const char16_t* tail) {
    size_t n = wcslen(tail);
    return text.size() >= n && _wcsicmp(text.c_str() + text.size() - n, tail) == 0;
}

std::u16string beforeFirstDot(const std::u16string& name) { return name.substr(0, name.find(u'.')); }

// The two display formats of the library directory, compiled once for the process.
struct DirectoryFormats {
    char16_t date[64] = {};
    char16_t time[64] = {};
    bool ready = false;
};

const DirectoryFormats& directoryFormats() {
    static const DirectoryFormats formats = [] {
        DirectoryFormats f;
        f.ready = zvshrFormatCompileDateTime(f.date, u"mm/dd/yyyy", 64) == 0 &&
                  zvshrFormatCompileDateTime(f.time, u"hh:mm:ss", 64) == 0;
        return f;
    }();
    return formats;
}

std::u16string formatted(const char16_t* format, const TFDateTime& value) {
    char16_t out[64] = {};
    int status = 0;
    zvshrFormatDateTime(out, 64, format, &value, 0, &status);
    return out;
}

std::u16string blankedComment(const char16_t* comment) {
    std::u16string text(comment ? comment : u"");
    for (char16_t& c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    return text;
}

// The listing of a host library: the names of its ".tfo" entries separated by tabs,
// or (directory) one line per chosen entry. False when the library cannot be opened.
bool listLibrary(const char16_t* path, bool directory, std::u16string& out) {
    ZVHeap* scratch = zvshrHeapCreate(0);
    if (!scratch) return false;
    ZVLibrary* library = zvshrLibOpen(scratch, path, ZV_LIB_READ, 8192);
    if (!library) {
        zvshrHeapDestroy(scratch);
        return false;
    }
    std::u16string libraryPath(path);
    const char16_t* expression = endsWithIgnoringCase(libraryPath, u".zvl") ? u".+\\.tfs$" : u".+\\.tfo$";
    char16_t pattern[32] = {};
    bool matching = zvshrPatternCompile(pattern, expression, 32) == 0;
    const DirectoryFormats& formats = directoryFormats();
    ZVLibListItem item{};
    bool first = true;
    for (bool more = zvshrLibListFirst(library, &item); more; more = zvshrLibListNext(library, &item)) {
        std::u16string name(item.name ? item.name : u"");
        if (!directory) {
            if (!endsWithIgnoringCase(name, u".tfo")) continue;
            if (!first) out += u'\t';
            out += beforeFirstDot(name);
        } else {
            if (!matching || zvshrPatternMatch(pattern, name.c_str()) != 1) continue;
            if (!first) out += u"\r\n";
            out += beforeFirstDot(name);
            out += u'\t';
            if (formats.ready)
                out += formatted(formats.date, item.info.modified) + u" " + formatted(formats.time, item.info.modified);
            out += u'\t';
            out += blankedComment(item.info.comment);
        }
        first = false;
    }
    zvshrLibClose(library);
    zvshrHeapDestroy(scratch);
    return true;
}

int32_t listingLength(const char16_t* path, bool directory, int32_t* length) {
    if (!path || !length) return 1;
    return tfExportBoundary(static_cast<TFReportRecord*>(nullptr), int32_t(0), [&] {
        std::u16string list;
        if (!listLibrary(path, directory, list)) return int32_t(0);
        *length = int32_t(list.size());
        return int32_t(1);
    });
}

int32_t listing(const char16_t* path, bool directory, char16_t* buffer, int32_t size) {
    if (!path || !buffer) return 1;
    return tfExportBoundary(static_cast<TFReportRecord*>(nullptr), int32_t(0), [&] {
        std::u16string list;
        if (!listLibrary(path, directory, list)) return int32_t(0);
        putText(list, buffer, size);
        return int32_t(1);
    });
}

// The names of the expression language's functions, lower case.
std::u16string functionName(size_t index) {
    std::u16string name(tfFunctionNameAt(index));
    for (char16_t& c : name) c = zvshrCharToLower(c);
    return name;
}

// The attribute code an expression of a designer's kind compiles for.
int attributeCodeOfKind(int32_t kind) {
    static const int kCodes[] = {34, 36, 35, 299, 37, 38, 43, 6, 5, 182, 42};
    return kind >= 0 && kind < int32_t(std::size(kCodes)) ? kCodes[kind] : 175;
}

std::u16string messageText(int16_t id) {
    char16_t text[TF_EXPR_ERROR_SIZE] = {};
    tfLoadString(id, text, TF_EXPR_ERROR_SIZE);
    return text;
}

// The height of a band for a row (report units); 0 when there is none.
int32_t bandHeight(const TFBandRecord* band) { return band ? band->height : 0; }

const TFGroupRecord* groupAtLevel(const TFReportRecord* record, int32_t level) {
    int32_t n = 1;
    for (const TFGroupRecord* g = record->groups; g; g = g->next, ++n)
        if (n == level) return g;
    return nullptr;
}

// "header." or "trailer." and a group level from 1: the band, or null.
const TFBandRecord* groupBand(const TFReportRecord* record, const std::u16string& text) {
    TFGroupBandName name;
    if (!tfReadGroupBandName(text, &name) || !name.rest.empty()) return nullptr;
    const TFGroupRecord* group = groupAtLevel(record, name.level);
    if (!group) return nullptr;
    return name.header ? group->header : group->trailer;
}

bool bandIsEmpty(const TFBandRecord* band) { return !band || !band->firstObject; }

}  // namespace

int32_t LibraryEntryListLength(TFExt*, const char16_t* library, int32_t* length) {
    return listingLength(library, false, length);
}

int32_t LibraryEntryList(TFExt*, const char16_t* library, char16_t* buffer, int32_t size) {
    return listing(library, false, buffer, size);
}

int32_t LibraryDirectoryLength(TFExt*, const char16_t* library, int32_t* length) {
    return listingLength(library, true, length);
}

int32_t LibraryDirectory(TFExt*, const char16_t* library, char16_t* buffer, int32_t size) {
    return listing(library, true, buffer, size);
}

int32_t PrepareCreateWindow(TFExt*, TFReportRecord* record, TFWindowCreation* creation) {
    if (!creation) return 0;
    creation->className = u"zvtf110";
    creation->style |= TF_STYLE_PARAM_BLOCK;
    creation->reserved[0] = creation->reserved[1] = 0;
    if (!tfSlotReport(record)) return 1;
    if (record->processing == 7) {
        creation->className = u"ZVRTC110TF";
        return 1;
    }
    if (creation->style & TF_STYLE_SPLIT_SCROLL) creation->style |= 0x100000;   // WS_HSCROLL
    creation->style |= 0x6000000;                                              // clip siblings, children
    if (creation->style & TF_STYLE_RIGHT_TO_LEFT) {
        if (tfIsTreeStyle(record->processing))
            creation->exStyle = (creation->exStyle | 0x400000) & ~0x7000u;
        else
            creation->exStyle |= 0x7000;
    }
    if (!creation->param) creation->param = reinterpret_cast<uintptr_t>(record);
    return 1;
}

int32_t GetRichTextSettings(TFExt*, TFReportRecord* record, void* settings) {
    if (!tfSlotReport(record) || record->processing != 7 || !settings) return 0;
    // The margins are kept left, right, top, bottom; the record gives them left, top,
    // right, bottom.
    auto* out = static_cast<uint8_t*>(settings);
    std::fill(out, out + kRichTextSettingsSize, uint8_t(0));
    tfWriteRichTextOptions(record, out);
    pfPutU32(out + 112, 1);
    pfPutU32(out + 124, uint32_t(record->printMargins[0]));
    pfPutU32(out + 128, uint32_t(record->printMargins[2]));
    pfPutU32(out + 132, uint32_t(record->printMargins[1]));
    pfPutU32(out + 136, uint32_t(record->printMargins[3]));
    pfPutU32(out + 144, uint32_t(int32_t(int16_t(record->paperSize))));
    pfPutU32(out + 148, uint32_t(int32_t(int16_t(record->printOrientation))));
    return 1;
}

int32_t GetPresentationStyle(TFExt*, TFReportRecord* record, int32_t* style) {
    if (!tfSlotReport(record)) return 0;
    int32_t answer = 0;
    if (record->rowsPerDetail > 1 && record->processing != 2) {
        answer = 7;
    } else {
        static const int32_t kStyles[] = {1, 2, 6, 4, 8, 9, 0, 0, 10, 11};
        if (record->processing < std::size(kStyles)) answer = kStyles[record->processing];
    }
    if (style) *style = answer;
    return 1;
}

int32_t SetRightToLeft(TFExt*, TFReportRecord* record, uint8_t flag) {
    if (!tfSlotReport(record)) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        bool on = flag != 0;
        record->styleWord = on ? (record->styleWord | TF_STYLE_RIGHT_TO_LEFT) : (record->styleWord & ~TF_STYLE_RIGHT_TO_LEFT);
        bool mirrored = tfIsTreeStyle(record->processing);
        if (record->window) {
            auto exStyle = uint32_t(GetWindowLongPtrW(record->window, GWL_EXSTYLE));
            if (on)
                exStyle = mirrored ? ((exStyle & ~0x7000u) | 0x400000) : (exStyle | 0x7000);
            else
                exStyle = mirrored ? (exStyle & ~0x400000u) : (exStyle & ~0x7000u);
            SetWindowLongPtrW(record->window, GWL_EXSTYLE, LONG_PTR(exStyle));
            tfStyleChange(record->window, record->styleWord);
        }
        tfVisitLayoutObjects(
            record,
            [](TFObjectRecord* object, void* set) {
                if (*static_cast<bool*>(set))
                    object->flags |= TF_OBJF_RIGHTTOLEFT;
                else
                    object->flags &= uint16_t(~TF_OBJF_RIGHTTOLEFT);
            },
            &on);
        return int32_t(1);
    });
}

int32_t CompareDecimalText(TFExt*, const char16_t* text, TFDecimal* decimal, int32_t* flag) {
    if (!text || !decimal) return 0;
    int32_t same = 0;
    char16_t written[ZV_DECIMAL_TEXT_CAPACITY] = {};
    if (zvshrDecimalFromText(decimal, text) == 0 && zvshrDecimalToText(written, std::size(written), decimal) == 0) {
        same = 1;
        const char16_t* given = wcschr(const_cast<char16_t*>(text), u'.');
        const char16_t* back = wcschr(written, u'.');
        if (_wcsicmp(written, text) != 0 && given && back) {
            auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
            ++given;
            ++back;
            for (; digit(*given) && digit(*back); ++given, ++back)
                if (*given != *back) same = 0;
            if (digit(*given) || digit(*back)) same = 0;
        }
    }
    if (flag) *flag = same;
    return 1;
}

int32_t DecimalToTextCheck(TFExt*, char16_t* text, int32_t capacity, const TFDecimal* decimal, int32_t* flag) {
    if (!text || capacity < 1 || !decimal) return 0;
    if (zvshrDecimalToText(text, size_t(capacity), decimal) == 0 && flag) *flag = 1;
    return 1;
}

int32_t FunctionListLength(TFExt*, int32_t, int32_t* length) {
    if (!length) return 0;
    size_t total = 0;
    for (size_t i = 0; i < tfFunctionCount(); ++i) total += functionName(i).size() + (i ? 1 : 0);
    *length = int32_t(total);
    return 1;
}

int32_t FunctionList(TFExt*, int32_t, char16_t* buffer, int32_t size) {
    if (!buffer || size < 1) return 0;
    return tfExportBoundary(static_cast<TFReportRecord*>(nullptr), int32_t(0), [&] {
        std::u16string list;
        int64_t room = size;
        for (size_t i = 0; i < tfFunctionCount(); ++i) {
            std::u16string name = functionName(i);
            int64_t need = int64_t(name.size()) + (i ? 1 : 0);
            if (room - need < 1) break;
            if (i) list += u'\t';
            list += name;
            room -= need;
        }
        putText(list, buffer, size);
        return int32_t(1);
    });
}

int32_t VerifyExpression(TFExt*, TFReportRecord* record, const char16_t* expression, int32_t kind, int32_t* valid,
                         char16_t* errorBuffer, int32_t size) {
    if (!tfSlotReport(record) || !expression || !valid) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        char16_t error[TF_EXPR_ERROR_SIZE] = {};
        TFAttrValue* value = tfCompileReportExprForCheck(record, expression, attributeCodeOfKind(kind), error);
        if (value) {
            tfFreeExpr(record->heap, value);
            *valid = 1;
        } else {
            *valid = 0;
            putText(error, errorBuffer, size);
        }
        return int32_t(1);
    });
}

int32_t VerifyFilter(TFExt*, TFReportRecord* record, const char16_t* filter, int32_t* valid, char16_t* errorBuffer,
                     int32_t size) {
    if (!tfSlotReport(record) || !filter || !valid) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        char16_t error[TF_EXPR_ERROR_SIZE] = {};
        TFAttrValue* value = tfCompileReportExprForCheck(record, filter, TF_ATTR_BOOLEAN, error);
        std::u16string refusal;
        if (!value)
            refusal = error[0] ? std::u16string(error) : messageText(8);
        else if (value->expr && tfExprHasAggregate(value->expr))
            refusal = messageText(9);
        if (value) tfFreeExpr(record->heap, value);
        *valid = refusal.empty() ? 1 : 0;
        if (!refusal.empty()) putText(refusal, errorBuffer, size);
        return int32_t(1);
    });
}

int32_t GetBandHeight(TFExt*, TFReportRecord* record, const char16_t* band, int32_t row, int32_t* height) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        if (!height) return 1;
        *height = 0;
        if (!band) return 1;
        std::u16string name(band);
        if (_wcsicmp(band, u"header") == 0)
            *height = bandHeight(r->headerBands);
        else if (_wcsicmp(band, u"footer") == 0)
            *height = bandHeight(r->footerBand);
        else if (_wcsicmp(band, u"summary") == 0)
            *height = bandHeight(r->summaryBand);
        else if (_wcsicmp(band, u"detail") == 0)
            *height = tfGetDetailHeightForRow(r, row);
        else
            *height = bandHeight(groupBand(r, name));
        return 1;
    });
}

int32_t IsEmptyLayout(TFExt*, TFReportRecord* record, int32_t* empty) {
    if (!tfSlotReport(record)) return 0;
    // A report without groups is not the empty layout (that layout has exactly one).
    const TFGroupRecord* group = record->groups;
    bool answer = group && !group->next && bandIsEmpty(record->detailBand) && bandIsEmpty(group->header) &&
                  bandIsEmpty(group->trailer);
    if (empty) *empty = answer ? 1 : 0;
    return 1;
}

int32_t RemoveMarkedField(TFExt*, TFReportRecord* record, int32_t field) {
    TFTabulaform* report = tfSlotReport(record);
    if (!report) return 0;
    std::vector<int32_t>& fields = report->hostWords().markedFields;
    auto it = std::find(fields.begin(), fields.end(), field);
    if (it != fields.end()) fields.erase(it);
    return 1;
}

int32_t AddMarkedField(TFExt*, TFReportRecord* record, int32_t field) {
    TFTabulaform* report = tfSlotReport(record);
    if (!report) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        std::vector<int32_t>& fields = report->hostWords().markedFields;
        fields.insert(std::upper_bound(fields.begin(), fields.end(), field), field);
        return int32_t(1);
    });
}

int32_t SetMarkedFieldText(TFExt*, TFReportRecord* record, const char16_t* text) {
    TFTabulaform* report = tfSlotReport(record);
    if (!report) return 0;
    TFHostWords& words = report->hostWords();
    return words.SetText(&words.markedText, text) ? 1 : 0;
}

int32_t EnsureBufferRows(TFExt*, TFReportRecord* record, int32_t buffer, int32_t count) {
    if (!tfSlotReport(record) || !record->table || (buffer != 1 && buffer != 2)) return 0;
    if (count == 0) return 1;
    // A count no buffer may hold adds nothing: the growth would overflow or take all
    // memory.
    if (count < 0 || uint32_t(count) > kBufferRowLimit) return 0;
    return tfExportBoundary(record, int32_t(0), [&] {
        TFTableRows* store = tfTableRowsOf(record);
        if (!store) return int32_t(0);
        TFDataBuffer* rows = buffer == 1 ? static_cast<TFDataBuffer*>(tfDeleteBufferOf(record->table))
                                         : static_cast<TFDataBuffer*>(store->filter);
        if (!rows) return int32_t(0);
        uint32_t wanted = uint32_t(count);
        if (wanted <= rows->rowCount()) return int32_t(1);
        if (wanted > rows->capacity() && !rows->TryReserve(std::max(101u, wanted - rows->capacity())))
            return int32_t(0);
        for (uint32_t index = rows->rowCount(); index < wanted; ++index) {
            TFRow* row = rows->NewRow(index);
            row->trailer.status |= buffer == 1 ? 0x80 | 0x20 : 0x80;
            rows->SetRowCount(index + 1);
        }
        record->table->tableFlags |= TF_TABLE_ROWS_CHANGED;
        return int32_t(1);
    });
}

}  // namespace tfexternal
