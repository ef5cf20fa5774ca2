/*
 * Attribute evaluation per row: typed values with their constant fallback, the
 * attribute's cache and stale flag, unit conversion, display formats, cursors and
 * value text. The evaluators do the computing; here only what an attribute adds.
 */
#include "expr/attr_eval.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "expr/eval.h"
#include "expr/eval_report.h"
#include "expr/eval_items.h"
#include "expr/eval_support.h"
#include "expr/format_compile.h"
#include "expr/values.h"
#include "expr/whole_format_text.h"
#include "host/shr/display_format.h"
#include "host/shr/wstr.h"

namespace {

// The first room of a computed field's text, which grows for a longer one: a number
// or a date, and a text's length with room for what its format adds.
constexpr uint32_t kComputeTextCapacity = 64;
constexpr size_t kComputeTextMargin = 100;

// The context keeps the address of report->eval rather than a copy, so it may be used only while
// the report stays alive and in place.
TFEvalContext contextOf(const TFAttrReport* report, int32_t row) {
    return TFEvalContext{&report->eval, report->items, row};
}

TFEvalContext currentRow(const TFAttrReport* report) { return contextOf(report, report->currentRow); }

// The current row limited to the last row of the buffer.
TFEvalContext limitedRow(const TFAttrReport* report) {
    // With 5 rows and currentRow 7 this gives row 4. An empty buffer, or no item source, gives row
    // -1, so what evaluates with this context has to accept a row below 0.
    int32_t row = report->currentRow;
    int32_t count = report->items ? report->items->rowCount() : 0;
    if (row >= count)
        row = count - 1;
    return contextOf(report, row);
}

// With an expression the flag is left as it was, because the next row may give another value. Call
// it after the cache is filled, since a cleared flag tells readers that the cache can be taken as
// it is.
void settle(TFAttrValue* attr) {
    if (attr->expr == nullptr)
        attr->stale = 0;
}

int32_t truncated(double v) {
    // A NaN has no whole number, so it is answered with 0 before the conversion sees it.
    if (std::isnan(v))
        return 0;
    return tfWholeNumber(v);
}

// The whole number of the attribute, cached before conversion.
int32_t wholeNumber(TFAttrReport* report, TFAttrValue* attr) {
    TFEvalContext ctx = currentRow(report);
    double v = tfEvalDouble(attr, &ctx);
    // The null test comes before the truncation, so a null takes the constant and does not turn
    // into 0.
    attr->cached.whole = tfNumberIsNull(v) ? attr->constant.whole : truncated(v);
    settle(attr);
    return attr->cached.whole;
}

// Allocates from the report's heap and group, so whoever ends up owning the copy frees it with
// zvshrPoolFree on that same heap.
char16_t* heapCopy(TFAttrReport* report, const char16_t* text) {
    return zvshrPoolStrDup(report->eval.heap, text, report->eval.group);
}

// The attribute's text: the expression's, or the constant.
std::u16string textOf(TFAttrReport* report, TFAttrValue* attr, bool* present) {
    TFEvalContext ctx = currentRow(report);
    // The evaluator hands over one count of the string. The characters are copied before that
    // count is released, because the release may free them. `present` keeps a null apart from an
    // empty text, which the returned string alone cannot show.
    ZVRefString* s = tfEvalString(attr, &ctx);
    *present = s != nullptr;
    std::u16string text = s ? std::u16string(s->text) : std::u16string();
    if (s != nullptr)
        zvshrRefStringRelease(report->eval.heap, s);
    return text;
}

// A compiled display format on the report heap, or null when the text is refused.
char16_t* compileFormat(TFAttrReport* report, const std::u16string& text, int kind, int mode) {
    return tfCompileFormatOnHeap(report->eval.heap, report->eval.group, text.c_str(), kind, mode);
}

// A format kind of 0 means none was set, and the text is then compiled as a number format.
int formatKindOf(const TFAttrValue* attr) { return attr->formatKind ? int(attr->formatKind) : int(ZV_FORMAT_KIND_NUMBER); }

// Whether the format follows the regional settings and must be compiled at every use.
bool isRegionalFormat(const std::u16string& text) {
    // The whole text has to equal a keyword, in either case: "[Currency]" counts, a longer text
    // that merely contains it does not.
    for (const char16_t* keyword : {u"[currency]", u"[shortdate]", u"[longdate]"})
        if (_wcsicmp(text.c_str(), keyword) == 0)
            return true;
    return false;
}

std::u16string formatTextOf(TFAttrReport* report, TFAttrValue* attr) {
    bool present = false;
    return textOf(report, attr, &present);
}

// Pointer names and the cursors they stand for, sorted for a search without case.
struct PointerName {
    const char16_t* name;
    int16_t code;
};
// The binary search in pointerCode needs this order. The closing "!" sorts before the letters,
// which is why SIZE! stands ahead of SIZENESW!. A new name has to go in at its sorted place, or it
// and its neighbours may not be found.
constexpr PointerName kPointerNames[] = {
    {u"APPSTARTING!", 13}, {u"ARROW!", 1}, {u"BEAM!", 2}, {u"CROSS!", 4}, {u"HELP!", 14}, {u"HOURGLASS!", 3},
    {u"HYPERLINK!", 15}, {u"IBEAM!", 2}, {u"ICON!", 7}, {u"NO!", 12}, {u"SIZE!", 6}, {u"SIZENESW!", 9},
    {u"SIZENS!", 11}, {u"SIZENWSE!", 8}, {u"SIZEWE!", 10}, {u"UPARROW!", 5},
};

int16_t pointerCode(const char16_t* name) {
    auto it = std::lower_bound(std::begin(kPointerNames), std::end(kPointerNames), name,
                               [](const PointerName& e, const char16_t* n) { return _wcsicmp(e.name, n) < 0; });
    // lower_bound gives the first name not below the one sought, which may be a different name or
    // the end, so equality is tested here. 0 is no code in the table and means "not a known name".
    if (it != std::end(kPointerNames) && _wcsicmp(it->name, name) == 0)
        return it->code;
    return 0;
}

uintptr_t loadCursor(TFAttrReport* report, const std::u16string& name) {
    // A name outside the table is taken as a cursor file.
    int16_t code = pointerCode(name.c_str());
    if (code == 0)
        return report->cursors->loadFile(name.c_str());
    // Code 7 (ICON!) has no member in TFSystemCursor, so it is shown as the arrow. The other codes
    // of the table are passed on as they are.
    return report->cursors->systemCursor(TFSystemCursor(code == 7 ? int16_t(TF_CURSOR_ARROW) : code));
}

uintptr_t entryCursor(TFAttrReport* report, TFCursorEntry* entry) {
    // A handle is loaded once and kept in the entry. When loading fails the class cursor is
    // answered but not stored, so the entry stays at 0 and the next call tries again.
    if (entry->handle == 0)
        entry->handle = loadCursor(report, entry->name);
    return entry->handle ? entry->handle : report->cursors->classCursor();
}

}  // namespace

int32_t tfEvalAttrLong(TFAttrReport* report, TFAttrValue* attr) {
    if (attr == nullptr)
        return 0;
    // Truncation comes before the conversion: 12.9 units are converted as 12. The pixels then
    // replace the unconverted number that wholeNumber left in the cache, so a cached length is in
    // pixels, while the constant stays in report units.
    int32_t v = wholeNumber(report, attr);
    if (attr->unit == TF_UNIT_HORIZONTAL)
        attr->cached.whole = tfUnitsToPixelsX(report->scale, v);
    else if (attr->unit == TF_UNIT_VERTICAL)
        attr->cached.whole = tfUnitsToPixelsY(report->scale, v);
    return attr->cached.whole;
}

double tfEvalAttrDouble(TFAttrReport* report, TFAttrValue* attr) {
    if (attr == nullptr)
        return TF_NUMBER_NULL;
    TFEvalContext ctx = currentRow(report);
    double v = tfEvalDouble(attr, &ctx);
    // The cache receives the fallback too, so a reader of the cached number sees the constant and
    // not the null.
    attr->cached.number = tfNumberIsNull(v) ? attr->constant.number : v;
    settle(attr);
    return attr->cached.number;
}

TFDateTime tfEvalAttrDateTime(TFAttrReport* report, TFAttrValue* attr) {
    TFDateTime v = tfNullDateTime();
    if (attr == nullptr)
        return v;
    TFEvalContext ctx = currentRow(report);
    tfEvalDateTime(&v, attr, &ctx);
    // The constant steps in only when both parts are null. A value with just a date or just a time
    // is kept, with its other part null.
    if (tfDateIsNull(v) && tfTimeIsNull(v))
        v = attr->constant.datetime;
    attr->cached.datetime = v;
    settle(attr);
    return v;
}

int32_t tfAttrConstPixels(const TFAttrReport* report, const TFAttrValue* attr) {
    if (attr == nullptr)
        return 0;
    if (attr->unit == TF_UNIT_HORIZONTAL)
        return tfUnitsToPixelsX(report->scale, attr->constant.whole);
    if (attr->unit == TF_UNIT_VERTICAL)
        return tfUnitsToPixelsY(report->scale, attr->constant.whole);
    return attr->constant.whole;
}

const char16_t* tfEvalAttrString(TFAttrReport* report, TFAttrValue* attr) {
    if (attr == nullptr)
        return nullptr;
    // The old text is freed on every evaluation, so a pointer returned earlier for this attribute
    // is no longer valid after this call.
    if (attr->cached.text != nullptr)
        zvshrPoolFree(report->eval.heap, attr->cached.text);
    attr->cached.text = nullptr;
    bool present = false;
    std::u16string text = textOf(report, attr, &present);
    // A null leaves the cached text null, while an empty text is cached as an empty string, so
    // callers can tell the two apart.
    if (present)
        attr->cached.text = heapCopy(report, text.c_str());
    settle(attr);
    return attr->cached.text;
}

const char16_t* tfEvalAttrFormat(TFAttrReport* report, TFAttrValue* attr) {
    if (attr == nullptr)
        return nullptr;
    // A format without an expression and without regional keywords compiles once.
    if (attr->cached.format != nullptr && !attr->stale)
        return static_cast<const char16_t*>(attr->cached.format);
    if (attr->cached.format != nullptr)
        zvshrPoolFree(report->eval.heap, attr->cached.format);
    attr->cached.format = nullptr;
    std::u16string text = formatTextOf(report, attr);
    // A refused text leaves the cache null. The early return above needs a cached format, so such
    // a text is evaluated and compiled again at the next call, even with the flag cleared.
    attr->cached.format = compileFormat(report, text, formatKindOf(attr), ZV_FORMAT_MODE_DISPLAY);
    settle(attr);
    // This has to follow settle, which clears the flag of a constant format. In the other order
    // "[shortdate]" would be compiled once and then kept.
    if (isRegionalFormat(text))
        attr->stale = 1;
    return static_cast<const char16_t*>(attr->cached.format);
}

std::u16string tfEvalAttrFormatText(TFAttrReport* report, TFAttrValue* attr) {
    return attr ? formatTextOf(report, attr) : std::u16string();
}

char16_t* tfEvalAttrEditMask(TFAttrReport* report, TFAttrValue* attr) {
    if (attr == nullptr)
        return nullptr;
    // Nothing is cached and the stale flag is untouched, so the display format kept in the
    // attribute remains valid beside the mask.
    return compileFormat(report, formatTextOf(report, attr), formatKindOf(attr), ZV_FORMAT_MODE_EDIT);
}

uintptr_t tfEvalAttrPointer(TFAttrReport* report, TFAttrValue* attr) {
    // Tested before the attribute, because even the class cursor comes from the loader.
    if (report->cursors == nullptr)
        return 0;
    if (attr == nullptr)
        return report->cursors->classCursor();
    // Both conditions are needed: an attribute that ended with the class cursor may be settled
    // without having an entry, and its name is then evaluated again.
    if (attr->stale == 0 && attr->cursorEntry != nullptr)
        return entryCursor(report, static_cast<TFCursorEntry*>(attr->cursorEntry));
    if (attr->cached.text != nullptr)
        zvshrPoolFree(report->eval.heap, attr->cached.text);
    attr->cached.text = nullptr;
    bool present = false;
    std::u16string name = textOf(report, attr, &present);
    settle(attr);
    if (!present || name.empty())
        return report->cursors->classCursor();
    attr->cached.text = heapCopy(report, name.c_str());
    for (TFCursorEntry* entry : report->cursorCache) {
        // Entries are matched with case, unlike the pointer names: "Arrow!" and "ARROW!" get an
        // entry apiece, both with the arrow cursor.
        if (entry->name == name) {
            ++entry->useCount;
            attr->cursorEntry = entry;
            return entryCursor(report, entry);
        }
    }
    uintptr_t handle = loadCursor(report, name);
    // A name that does not load gets no entry, so loading is tried again at the next evaluation.
    if (handle == 0)
        return report->cursors->classCursor();
    auto* entry = new TFCursorEntry{name, 1, handle};
    report->cursorCache.push_back(entry);
    attr->cursorEntry = entry;
    return handle;
}

void tfFreeCursorCache(TFAttrReport* report) {
    // Frees the entries but does not destroy the cursor handles. Pointer attributes still refer to
    // their entries through cursorEntry, so none of them may be evaluated through such an entry
    // afterwards.
    for (TFCursorEntry* entry : report->cursorCache)
        delete entry;
    report->cursorCache.clear();
}

namespace {

// The format of a computed field: the cached one while it is fresh.
const char16_t* computeFormat(TFAttrReport* report, TFAttrValue* format) {
    // Null tells tfEvalComputeText to use a default format, or to leave a text as it is.
    if (format == nullptr)
        return nullptr;
    if (format->stale == 0 && format->cached.format != nullptr)
        return static_cast<const char16_t*>(format->cached.format);
    return tfEvalAttrFormat(report, format);
}

// A text through the format, whole, or as it is without one.
TFFormattedText formatText(const char16_t* format, const char16_t* text) {
    if (format == nullptr)
        return {text ? text : u"", 0, ZV_FORMAT_OK};
    // The first buffer allows for what the format adds: a text of 20 characters starts with room
    // for 120. A null text is formatted as well, with the null flag, so that the format decides
    // what it shows.
    return tfFormatWhole(
        [&](char16_t* out, uint32_t capacity, int* status) {
            return zvshrFormatString(out, capacity, format, text, text ? 0 : ZV_FORMAT_NULL, status);
        },
        uint32_t((text ? wcslen(text) : 0) + kComputeTextMargin));
}

}  // namespace

char16_t* tfEvalComputeText(TFAttrReport* report, TFAttrValue* value, TFAttrValue* format, int* status,
                            uint32_t* color) {
    TFEvalContext ctx = limitedRow(report);
    TFFormattedText made;
    const char16_t* compiled = computeFormat(report, format);
    // Without a value attribute the opcode counts as 0, which matches no case, so nothing is
    // evaluated and an empty text is copied.
    switch (value ? value->opcode : 0) {
    case TF_OP_ATTR_BOOLEAN:
        made = formatText(compiled, tfEvalBoolean(value, &ctx) ? u"true" : u"false");
        break;
    case TF_OP_ATTR_NUMBER:
    case TF_OP_ATTR_WHOLE:
    case TF_OP_ATTR_DECIMAL: {
        // A number may be a page element, whose text is taken as it stands, past any format. Whole
        // numbers and decimals are not asked for one.
        if (const char16_t* element = value->opcode == TF_OP_ATTR_NUMBER ? tfEvalPageElement(value->expr, &ctx) : nullptr) {
            made = {element, 0, ZV_FORMAT_OK};
            break;
        }
        // A value goes through the format as an edit mask, a null through the display form.
        TFDecimal d = tfDecimalNullValue();
        double v = TF_NUMBER_NULL;
        if (value->opcode == TF_OP_ATTR_DECIMAL)
            tfEvalDecimal(value, &ctx, &d);
        else
            v = tfEvalDouble(value, &ctx);
        // Only the variable of the value's own kind was filled and the other is still null, so the
        // test has to follow the opcode.
        bool isNull = value->opcode == TF_OP_ATTR_DECIMAL ? tfDecimalIsNull(d) : tfNumberIsNull(v);
        char16_t* mask = format && !isNull ? tfEvalAttrEditMask(report, format) : nullptr;
        // The edit mask comes first, then the display format, then the report's default. A null
        // has no mask and so starts at the display format, as does a value whose text does not
        // compile as a mask.
        const char16_t* used = mask ? mask : compiled ? compiled : tfEvalNumberFormat(&ctx);
        const int nullFlag = isNull ? ZV_FORMAT_NULL : 0;
        made = tfFormatWhole(
            [&](char16_t* out, uint32_t capacity, int* formatStatus) {
                if (value->opcode == TF_OP_ATTR_DECIMAL)
                    return zvshrFormatDecimal(out, capacity, used, &d, nullFlag, formatStatus);
                return zvshrFormatNumber(out, capacity, used, isNull ? 0 : v, nullFlag, formatStatus);
            },
            kComputeTextCapacity);
        // `used` may point at the mask, so it can be freed only once the formatting is done. The
        // compiled display format belongs to the attribute and is not freed here.
        if (mask != nullptr)
            zvshrPoolFree(report->eval.heap, mask);
        break;
    }
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_PICTURE: {
        ZVRefString* s = tfEvalString(value, &ctx);
        made = formatText(compiled, s ? s->text : nullptr);
        // Released after formatText, which reads the characters and returns its own copy.
        if (s != nullptr)
            zvshrRefStringRelease(report->eval.heap, s);
        break;
    }
    case TF_OP_ATTR_DATE:
    case TF_OP_ATTR_TIME:
    case TF_OP_ATTR_DATETIME: {
        TFDateTime d;
        tfEvalDateTime(&d, value, &ctx);
        // A time value is null by its time part, dates and datetimes by their date part. A
        // datetime with a date but no time is therefore not null.
        bool isNull = value->opcode == TF_OP_ATTR_TIME ? tfTimeIsNull(d) : tfDateIsNull(d);
        // Without a compiled format the default follows the value: a datetime whose time part is
        // null gets the date format, one with a time gets the datetime format.
        const char16_t* used = compiled                              ? compiled
                               : value->opcode == TF_OP_ATTR_TIME    ? tfEvalTimeFormat(&ctx)
                               : tfTimeIsNull(d)                     ? tfEvalDateFormat(&ctx)
                                                                     : tfEvalDateTimeFormat(&ctx);
        made = tfFormatWhole(
            [&](char16_t* out, uint32_t capacity, int* formatStatus) {
                return zvshrFormatDateTime(out, capacity, used, &d, isNull ? ZV_FORMAT_NULL : 0, formatStatus);
            },
            kComputeTextCapacity);
        break;
    }
    default: break;
    }
    *status = made.status;
    if (color != nullptr)
        *color = made.color;
    // `made` ends with this function, so the caller receives a heap copy, which it has to free.
    // That holds for an empty result as well.
    return heapCopy(report, made.text.c_str());
}
