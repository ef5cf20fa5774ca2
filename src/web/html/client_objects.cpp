/*
 * The client objects of an interactive page's column objects and computed fields
 * (see html_renderer.h): each names the client format function of its type, its
 * display and edit formats (as texts or as generated functions), its edit style's
 * switches and code table, and registers with the column it shows so that the
 * client redraws it when the column changes. Each object is defined once a page and
 * registered with every column it depends on.
 *
 * Formats, masks and code-table texts come from the definition and may hold quotes:
 * each is script-escaped inside its string literal.
 */
#include <string>

#include "base/decimal_text.h"
#include "expr/attr_value.h"
#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "web/html/html_renderer.h"
#include "web/html/regional_formats.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"
#include "web/script/expr_script_writer.h"

namespace {

// Option bits of a column's edit style word.
enum : uint32_t {
    // The bits mean different things for different edit styles: bit 23 is the code table of an
    // edit but "nil is null" of a list, and bit 22 is code validation or "required". Each one must
    // be tested together with the style it belongs to.
    kEditAutoSelect = 1u << 29,
    kEditCodeTable = 1u << 23,
    kEditValidateCode = 1u << 22,
    kEditNilIsNull = 1u << 20,
    kEditRequired = 1u << 19,
    kListNilIsNull = 1u << 23,   // drop-down lists and reports
    kListRequired = 1u << 22,
    kMaskRequired = 1u << 31,
    kMaskCalendar = 1u << 25,
};

// Returns a complete script literal with its quotes, ready to stand as an argument. Text that goes
// through here must not be escaped again.
std::u16string quoted(std::u16string_view text) {
    std::u16string out = u"\"";
    tfAppendScriptEscaped(out, text);
    return out + u"\"";
}

// The constant part of a format attribute's text (before its tab), or null when the
// attribute has an expression.
const char16_t* constantFormat(const TFAttrValue* format, std::u16string* text) {
    // An attribute that is missing or has no text also gives null. Otherwise the result points
    // into `*text` and is valid only while that string is unchanged.
    if (!format || tfAttrHasExpr(format) || !tfAttrText(format)) return nullptr;
    *text = tfAttrText(format);
    if (const size_t tab = text->find(u'\t'); tab != std::u16string::npos) text->resize(tab);
    return text->c_str();
}

// Maps ASCII letters only and keeps the length, so a position found in the lowered text is the
// same position in the original.
std::u16string lowered(std::u16string_view text) {
    std::u16string lower;
    for (char16_t c : text) lower += c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return lower;
}

// A mask that names the regional formats made concrete: a currency mask by the
// regional currency (its symbol and place kept in `currency`), a date or time by the
// regional date and time masks; AM/PM in upper case for date and time columns, the
// letters of text masks in lower case.
std::u16string concreteMask(std::u16string_view given, uint8_t type, TFCurrencyEditMask* currency, bool* isCurrency) {
    // The lowered copy serves only for recognising names. A mask that matches none of them goes on
    // with the letters it was given.
    const std::u16string lower = lowered(given);
    std::u16string mask(given);
    *isCurrency = lower.starts_with(u"[currency");
    if (*isCurrency) {
        *currency = tfCurrencyEditMask(given);
        mask = currency->mask;
    } else if (lower == u"[datetime]") {
        mask = tfDateEditMask() + u" " + tfTimeEditMask(true);
    } else if (lower.find(u"[date]") != std::u16string::npos && lower.find(u"[time]") != std::u16string::npos) {
        // Here both names may stand anywhere in the mask, and the whole mask is replaced,
        // including any text around them. A single date or time name must be the entire mask to be
        // recognised.
        mask = tfDateEditMask() + u" " + tfTimeEditMask(false);
    } else if (lower == u"[date]" || lower == u"[shortdate]") {
        mask = tfDateEditMask();
    } else if (lower == u"[time]") {
        mask = tfTimeEditMask(false);
    }
    const bool moment = type == TF_COL_DATETIME || type == TF_COL_DATE || type == TF_COL_TIME || type == TF_COL_TIMESTAMP;
    if (moment) {
        // Looks for "am", any one character, then "pm", in either case: "hh:mm am/pm" matches at
        // position 6 and becomes "hh:mm AM/PM". Adding 4 to the index, rather than subtracting it
        // from the size, keeps masks shorter than five characters from wrapping around.
        for (size_t i = 0; i + 4 < mask.size(); ++i) {
            const std::u16string five = lowered(std::u16string_view(mask).substr(i, 5));
            if (five[0] == u'a' && five[1] == u'm' && five[3] == u'p' && five[4] == u'm') {
                for (size_t k : {0, 1, 3, 4})
                    if (mask[i + k] >= u'a' && mask[i + k] <= u'z') mask[i + k] = char16_t(mask[i + k] - 32);
                // Together with the loop's own step this moves past the five characters just
                // handled.
                i += 4;
            }
        }
    } else if (type == TF_COL_CHAR) {
        // Only A and X are changed: "AAXX-00" becomes "aaxx-00", and other capitals stay.
        for (char16_t& c : mask) c = c == u'A' ? u'a' : c == u'X' ? u'x' : c;
    }
    return mask;
}

// The type code the client's mask functions take.
const char16_t* maskTypeCode(uint8_t type) {
    // Types not listed, character columns among them, share the text code "1".
    switch (type) {
    case TF_COL_NUMBER: case TF_COL_DECIMAL: case TF_COL_REAL: return u"6";
    case TF_COL_LONG: case TF_COL_ULONG: return u"2";
    case TF_COL_DATETIME: case TF_COL_TIMESTAMP: return u"5";
    case TF_COL_DATE: return u"3";
    case TF_COL_TIME: return u"4";
    default: return u"1";
    }
}

// Takes a format as ClientFormat returns it, hence the quotes in the comparison. A function name
// or "null" does not match.
bool isGeneral(const std::u16string& format) { return lowered(format) == u"\"[general]\""; }

}  // namespace

// Returns script source in one of three forms: a quoted literal, the name of a function just
// written to `out`, or the word "null". Callers compare with "null" and paste the rest unchanged,
// so it must not be quoted again.
std::u16string TFHTMLRenderer::ClientFormat(std::u16string* out, const char16_t* objectName, const char16_t* kind,
                                            const TFAttrValue* format, const char16_t* defaultFormat) {
    std::u16string text;
    // A constant wins even when it is empty: a format with nothing before its tab gives an empty
    // literal, not the default.
    if (constantFormat(format, &text)) return quoted(text);
    std::u16string function = u"null";
    if (format) function = WriteExprFunction(out, objectName, kind, TF_SCRIPT_TEXT, format);
    if (function != u"null") return function;
    // Reached without a format, or when no function could be had for its expression. Both cases
    // fall back to the default.
    return defaultFormat ? quoted(defaultFormat) : u"null";
}

// Called with one column at a time. The first successful call writes the definition, and later
// calls for the same field add only the registration at the end.
void TFHTMLRenderer::WriteClientCompute(std::u16string* out, uint32_t column, TFComputeRecord* compute) {
    if (!args_.switches.clientComputedFields) return;
    const char16_t* name = compute->header.name ? compute->header.name : u"";
    // Keyed by the record's address, not its name, so two fields with equal or empty names are
    // still defined separately.
    if (!clientObjects_.count(&compute->header)) {
        // A field without an expression is treated as text, which keeps the initial string
        // formatter and string result.
        const int kind = compute->expression ? tfAttrKind(compute->expression) : TF_ATTR_TEXT;
        const char16_t* formatFunction = u"TF_FormatString";
        const char16_t* defaultFormat = nullptr;
        int32_t resultKind = TF_SCRIPT_STRING;
        bool general = false;
        switch (kind) {
        case TF_ATTR_BOOLEAN: resultKind = TF_SCRIPT_BOOLEAN; general = true; break;
        case TF_ATTR_NUMBER:
        case TF_ATTR_DECIMAL:
            formatFunction = u"TF_FormatNumber";
            resultKind = TF_SCRIPT_NUMBER;
            general = true;
            break;
        case TF_ATTR_DATE: formatFunction = u"TF_FormatDate"; defaultFormat = u"[SHORTDATE]"; resultKind = TF_SCRIPT_DATETIME; break;
        case TF_ATTR_TIME: formatFunction = u"TF_FormatDate"; defaultFormat = u"[TIME]"; resultKind = TF_SCRIPT_DATETIME; break;
        case TF_ATTR_DATETIME:
            formatFunction = u"TF_FormatDate";
            defaultFormat = u"[SHORTDATE] [TIME]";
            resultKind = TF_SCRIPT_DATETIME;
            break;
        default: break;
        }
        // `out` receives the function's text here, ahead of the definition that names it.
        const std::u16string computeFunction =
            WriteExprFunction(out, name, u"compute", resultKind, compute->expression);
        // Leaves before the field is marked as defined and before it is registered. A field whose
        // expression gives no function therefore has no client object, and a call for another
        // column tries again.
        if (computeFunction == u"null") return;
        std::u16string format = u"null", function = u"null";
        if (args_.switches.clientFormatting) {
            format = ClientFormat(out, name, u"dispformat", compute->format, defaultFormat);
            if (general && isGeneral(format)) format = u"null";
            // The formatter is named, and its section written, only if there is a format for it to
            // apply. With client formatting off, both stay "null".
            if (format != u"null") {
                function = formatFunction;
                WriteSectionOnce(out, formatFunction);
            }
        }
        templateArgs_.Reset(-1, -1, name, 0);
        GetRegionBandKind(&compute->header, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
        // The arguments get pointers into strings local to this block, so the section has to be
        // written before the block ends.
        templateArgs_.body = computeFunction.c_str();
        templateArgs_.text = function.c_str();
        templateArgs_.displayFormat = format.c_str();
        AppendSection(out, u"DefineComputeGob");
        // Marked only after the definition is written, so that the early return above leaves no
        // field marked but undefined.
        clientObjects_.insert(&compute->header);
    }
    // Stands outside the block so that it runs for each column, also when the field was defined by
    // an earlier call. Reset first, because the arguments still describe the definition.
    templateArgs_.Reset(-1, int32_t(column), name, 0);
    AppendSection(out, u"DependentCompute");
}

// Follows the same pattern as WriteClientCompute: define on the first call, register on every
// call. Here formats, edit style switches, mask and code table all belong to the definition.
void TFHTMLRenderer::WriteClientColumn(std::u16string* out, uint32_t column, TFColumnRecord* object) {
    const char16_t* name = object->header.name ? object->header.name : u"";
    if (!clientObjects_.count(&object->header)) {
        const uint8_t type = ColumnType(column);
        const uint32_t style = object->editStyle;
        const bool resolver = tfHasResolver(record_) != 0;
        std::u16string function = u"null", display = u"null", edit = u"null", concrete;
        TFCurrencyEditMask currency;
        bool isCurrency = false;
        // With client formatting off all three formats stay "null" and `concrete` stays empty, so
        // the mask section below is left out too.
        if (args_.switches.clientFormatting) {
            const char16_t* defaultFormat = nullptr;
            bool text = false;
            // Number columns get no default format, so one without a format or mask ends up with
            // no display function.
            switch (type) {
            case TF_COL_NUMBER: case TF_COL_DECIMAL: case TF_COL_REAL: case TF_COL_LONG: case TF_COL_ULONG:
                function = u"TF_FormatNumber";
                break;
            case TF_COL_DATETIME: case TF_COL_TIMESTAMP:
                function = u"TF_FormatDate";
                defaultFormat = u"[SHORTDATE] [TIME]";
                break;
            case TF_COL_DATE: function = u"TF_FormatDate"; defaultFormat = u"[SHORTDATE]"; break;
            case TF_COL_TIME: function = u"TF_FormatDate"; defaultFormat = u"[TIME]"; break;
            default: function = u"TF_FormatString"; text = true; break;
            }
            // The style bit decides which record type `editRecord` is cast to, so the bit and the
            // record must agree. A missing record leaves the format null.
            const TFAttrValue* editFormat = nullptr;
            if ((style & TF_STYLE_EDIT) && object->editRecord)
                editFormat = static_cast<const TFEditRecord*>(object->editRecord)->format;
            else if ((style & TF_STYLE_EDITMASK) && object->editRecord)
                editFormat = static_cast<const TFEditMaskRecord*>(object->editRecord)->mask;
            if (style & (TF_STYLE_EDIT | TF_STYLE_EDITMASK)) edit = ClientFormat(out, name, u"editformat", editFormat, nullptr);
            // The default is applied here rather than passed to ClientFormat, so that columns of
            // other edit styles get it too: a date column shown as a drop-down list gets
            // "[SHORTDATE]" as its edit format.
            if (edit == u"null" && defaultFormat) edit = quoted(defaultFormat);
            if (text && isGeneral(edit)) edit = u"null";
            // With a host resolver, a mask naming the regional formats is made concrete.
            std::u16string maskText;
            // Only a constant mask can be resolved at this point; one from an expression keeps its
            // generated function. Replacing `edit` loses nothing, since a constant writes no
            // function to `out`.
            if (resolver && (style & TF_STYLE_EDITMASK) && constantFormat(editFormat, &maskText)) {
                concrete = concreteMask(maskText, type, &currency, &isCurrency);
                edit = quoted(concrete);
            }
            display = ClientFormat(out, name, u"dispformat", object->format, defaultFormat);
            if (text && isGeneral(display)) display = u"null";
            // Comes after the mask is made concrete, so the display takes the resolved mask. A
            // date column with an edit mask and no display format shows the mask instead of the
            // default "[SHORTDATE]".
            if ((style & TF_STYLE_EDITMASK) && edit != u"null" && (!object->format || isGeneral(display)))
                display = edit;
            if (display != u"null") WriteSectionOnce(out, function.c_str());
            else function = u"null";
            const bool number = type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL;
            // Applies to number, decimal and real columns only; long and unsigned long columns
            // keep their edit format.
            if (resolver && number && (style & TF_STYLE_EDIT)) edit = u"null";
        }
        // Sorts the styles into the groups that share option bits, so that the tests below read
        // each bit in its right meaning.
        const bool edits = (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT)) != 0;
        const bool lists = (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) != 0;
        const bool mask = (style & TF_STYLE_EDITMASK) != 0;
        templateArgs_.Reset(-1, int32_t(column), name, 0);
        templateArgs_.numbers[0] = object->rowInDetail;
        GetRegionBandKind(&object->header, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
        templateArgs_.text = function.c_str();
        templateArgs_.displayFormat = display.c_str();
        templateArgs_.editFormat = edit.c_str();
        // "Required" is bit 31 for a mask, 19 for an edit and 22 for a list. An edit column with
        // only bit 22 set validates its codes and is not required.
        templateArgs_.flags[0] = ((edits || mask) && (style & (mask ? kMaskRequired : kEditRequired))) ||
                                 (lists && (style & kListRequired));
        templateArgs_.flags[1] = (edits && (style & kEditNilIsNull)) || ((style & TF_STYLE_DDTF) && (style & kListNilIsNull));
        // A masked column selects its text on entry regardless of its option bits, while an edit
        // does so only when its bit is set.
        templateArgs_.autoSelect = (edits && (style & kEditAutoSelect)) || mask;
        // Stays 0 for other edit styles and for a missing edit record, which switches the focus
        // rectangle off.
        int32_t focusRectangle = 0;
        if ((style & TF_STYLE_EDIT) && object->editRecord)
            focusRectangle = static_cast<const TFEditRecord*>(object->editRecord)->focusRectangle;
        else if (mask && object->editRecord)
            focusRectangle = static_cast<const TFEditMaskRecord*>(object->editRecord)->focusRectangle;
        templateArgs_.flags[2] = focusRectangle != 0;
        templateArgs_.flags[3] = mask && (style & kMaskCalendar);
        AppendSection(out, u"DefineColumnGob");

        // Not empty only if a resolver is present, client formatting is on and the constant mask
        // has text.
        if (!concrete.empty()) {
            std::u16string maskType = maskTypeCode(type);
            // A decimal column whose currency symbol "$" comes first gets the type "6CH$", and one
            // whose symbol follows gets "6CT$". `currency` is filled only for currency masks, so
            // the flag must be checked before reading it.
            if (isCurrency) maskType += (currency.symbolFirst ? u"CH" : u"CT") + currency.symbol;
            std::u16string escapedMask, escapedType;
            // These two are escaped but carry no quotes of their own, unlike `edit`, which is
            // already a whole literal.
            tfAppendScriptEscaped(escapedMask, concrete);
            tfAppendScriptEscaped(escapedType, maskType);
            templateArgs_.Reset(-1, int32_t(column), name, 0);
            templateArgs_.editFormat = escapedMask.c_str();
            templateArgs_.text = escapedType.c_str();
            AppendSection(out, u"EditmaskFunctions");
        }

        // The style test matters because a list uses the same bit for another option. If the
        // column has no code table, neither the entries nor their functions are written.
        if ((style & TF_STYLE_EDIT) && (style & kEditCodeTable)) {
            if (const TFCodeTable* codes = tfColumnCodeTable(record_, column)) {
                WriteSectionOnce(out, u"TF_ShowCodeTableDisplayValue");
                // Writes one section per entry, numbered from 0 in table order. The display and
                // edit format arguments carry the entry's shown text and its data here, not
                // formats.
                for (uint32_t i = 0; i < codes->count(); ++i) {
                    std::u16string shown, data;
                    tfAppendScriptEscaped(shown, codes->entry(i).display);
                    tfAppendScriptEscaped(data, codes->entry(i).data);
                    templateArgs_.Reset(-1, int32_t(column), name, 0);
                    templateArgs_.numbers[0] = int32_t(i);
                    templateArgs_.displayFormat = shown.c_str();
                    templateArgs_.editFormat = data.c_str();
                    AppendSection(out, u"ColumnClassDisplayAndDataValues");
                }
                templateArgs_.Reset(-1, int32_t(column), name, 0);
                // The argument is reused once more, now for the name of the client's validation
                // function, or "null" if any value may be entered.
                templateArgs_.displayFormat = style & kEditValidateCode ? u"TF_IsValidDisplayOrDataValue" : u"null";
                AppendSection(out, u"CodeTableFunctions");
            }
        }
        // Marked after the last section of the definition, so later calls skip all of it, the mask
        // and code table included.
        clientObjects_.insert(&object->header);
    }
    // Clears what the last definition section left in the arguments, since the registration is
    // given just the column and the object's name.
    templateArgs_.Reset(-1, int32_t(column), name, 0);
    AppendSection(out, u"DependentColumn");
}
