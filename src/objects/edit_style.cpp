/*
 * The column edit styles (see edit_style.h). Yes/no options live in one table of
 * {keyword id, style, bit}; the other style keywords are read one by one.
 */
#include "objects/edit_style.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/modify_readers.h"
#include "model/object_record.h"
#include "model/parse_context.h"
#include "model/syntax_escape.h"
#include "model/syntax_writer.h"
#include "model/table_block.h"
#include "objects/object_values.h"

#include <string>

namespace {

// Reads, answers, changes and writes a column's edit style, kept as one 32-bit word plus a record
// whose type depends on the style. A family number is both the position of the style's bit at the
// low end of that word and the index of its options while parsing. The options sit in the high
// bits, where one bit means different things in different styles. Definition text is gathered in a
// TFEditStyleParse by the init, read and finish functions, in that order. Modify works directly on
// the finished column.
enum Family : uint8_t { EDIT = 0, DDLB = 1, CHECKBOX = 2, RADIO = 3, DDTF = 4, EDITMASK = 5, INKEDIT = 6 };

constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint16_t kLimitMax = 32000;

// One row ties a keyword to its bit within one style. Two keywords may share a bit: 27 and 28 both
// stand for bit 29 of the check box. The one with a null name is read and described but not
// written, so the option appears once in the output.
struct YesNoOption {
    uint16_t id;
    uint8_t family;
    uint8_t bit;
    const char16_t* name;   // as written
};

// In the written order of each style.
const YesNoOption kYesNo[] = {
    {59, EDIT, 27, u"edit.autohscroll"},     {58, EDIT, 29, u"edit.autoselect"},
    {61, EDIT, 26, u"edit.autovscroll"},     {63, EDIT, 23, u"edit.codetable"},
    {64, EDIT, 21, u"edit.displayonly"},     {73, EDIT, 25, u"edit.hscrollbar"},
    {71, EDIT, 28, u"edit.password"},        {75, EDIT, 24, u"edit.vscrollbar"},
    {74, EDIT, 22, u"edit.validatecode"},    {69, EDIT, 20, u"edit.nilisnull"},
    {72, EDIT, 19, u"edit.required"},
    {153, INKEDIT, 29, u"inkedit.autoselect"}, {158, INKEDIT, 21, u"inkedit.displayonly"},
    {166, INKEDIT, 25, u"inkedit.hscrollbar"}, {168, INKEDIT, 24, u"inkedit.vscrollbar"},
    {163, INKEDIT, 20, u"inkedit.nilisnull"},  {165, INKEDIT, 19, u"inkedit.required"},
    {154, INKEDIT, 27, u"inkedit.autohscroll"}, {155, INKEDIT, 26, u"inkedit.autovscroll"},
    {47, DDLB, 30, u"ddlb.allowedit"},       {51, DDLB, 29, u"ddlb.autohscroll"},
    {50, DDLB, 27, u"ddlb.showlist"},        {55, DDLB, 31, u"ddlb.sorted"},
    {57, DDLB, 26, u"ddlb.useasborder"},     {56, DDLB, 28, u"ddlb.vscrollbar"},
    {49, DDLB, 23, u"ddlb.nilisnull"},       {54, DDLB, 22, u"ddlb.required"},
    {22, CHECKBOX, 31, u"checkbox.lefttext"}, {29, CHECKBOX, 28, u"checkbox.scale"},
    {28, CHECKBOX, 29, u"checkbox.threed"},  {27, CHECKBOX, 29, nullptr},
    {79, RADIO, 31, u"radiobuttons.lefttext"}, {82, RADIO, 29, u"radiobuttons.scale"},
    {81, RADIO, 30, u"radiobuttons.threed"}, {80, RADIO, 30, nullptr},
    {30, DDTF, 31, u"ddtf.allowedit"},       {31, DDTF, 30, u"ddtf.autohscroll"},
    {60, DDTF, 20, u"ddtf.autoretrieve"},    {45, DDTF, 21, u"ddtf.useasborder"},
    {35, DDTF, 25, u"ddtf.hscrollbar"},      {36, DDTF, 24, u"ddtf.hsplitscroll"},
    {41, DDTF, 23, u"ddtf.nilisnull"},       {43, DDTF, 22, u"ddtf.required"},
    {44, DDTF, 28, u"ddtf.showlist"},        {46, DDTF, 29, u"ddtf.vscrollbar"},
    {86, EDITMASK, 30, u"editmask.autoskip"}, {87, EDITMASK, 31, u"editmask.required"},
    {88, EDITMASK, 28, u"editmask.readonly"}, {89, EDITMASK, 27, u"editmask.codetable"},
    {90, EDITMASK, 25, u"editmask.ddcalendar"}, {97, EDITMASK, 29, u"editmask.spin"},
};

// Null means that the keyword is no yes/no option. Callers then ask familyOf, and no id is known
// to both.
const YesNoOption* findYesNo(uint16_t id) {
    for (const YesNoOption& o : kYesNo)
        if (o.id == id) return &o;
    return nullptr;
}

// The style keywords that are no yes/no option: their style.
int familyOf(uint16_t id) {
    // A result of -1 travels up to the caller as the sign that the keyword is not an edit style
    // attribute. A new style keyword must be listed either here or in kYesNo, or it is not
    // recognised.
    switch (id) {
    case 62: case 65: case 66: case 67: case 68: return EDIT;
    case 48: case 52: case 53: return DDLB;
    case 23: case 24: case 25: case 26: return CHECKBOX;
    case 78: return RADIO;
    case 32: case 33: case 34: case 37: case 38: case 39: case 40: case 42: return DDTF;
    case 83: case 84: case 85: case 91: case 92: case 93: case 94: case 95: case 96: case 98: case 99:
        return EDITMASK;
    case 145: case 146: case 147: case 148: case 149: case 150: case 151: case 152: case 156: case 160:
    case 161: case 162: return INKEDIT;
    default: return -1;
    }
}

// Keywords that mark their style without the test for a second style.
bool withoutConflictTest(uint16_t id) { return (id >= 92 && id <= 96) || id == 98 || id == 99 || id == 149; }

// Calendar colour keyword id to its index (0 text, 1 title text, 2 trailing, 3 back, 4 title back).
int calendarIndex(uint16_t id) {
    switch (id) {
    case 93: return 0;
    case 95: return 1;
    case 96: return 2;
    case 92: return 3;
    case 94: return 4;
    default: return -1;
    }
}
// Used by the parser as starting values and by the writer to leave out unchanged colours. Both
// sides must keep using this one table, otherwise an omitted colour would read back differently.
const int32_t kCalendarDefaults[5] = {0x2000000, 0x800000E, 0x8000011, 0x40000000, 0x800000D};
const char16_t* const kCalendarNames[5] = {u"editmask.ddcal_textcolor", u"editmask.ddcal_titletextcolor",
                                           u"editmask.ddcal_trailingtextcolor", u"editmask.ddcal_backcolor",
                                           u"editmask.ddcal_titlebackcolor"};
// The written order of the calendar colours.
const int kCalendarOrder[5] = {0, 3, 1, 4, 2};

void setBit(uint32_t& word, int n, bool on) { word = on ? word | bit(n) : word & ~bit(n); }

int readYesNo(TFParseContext* ctx, bool* out) {
    int err = 0;
    int yes = tfParseBoolean(ctx, &err);
    if (err) return 1;
    *out = yes != 0;
    return 0;
}

int readNumber(TFParseContext* ctx, int32_t* out) { return tfParseLong(ctx, out); }

// A string, or a word for the names of a drop-down report.
char16_t* readText(TFParseContext* ctx, bool wordToo) {
    char16_t* text = tfParseString(ctx);
    if (text || !wordToo) return text;
    int err = 0;
    return tfParseLowerWord(ctx, &err);
}

// Takes over the new text and frees the one it replaces, so the last of several equal keywords
// wins.
void replaceText(TFParseContext* ctx, char16_t** slot, char16_t* text) {
    zvshrPoolFree(ctx->heap, *slot);
    *slot = text;
}

// "any"/"upper"/"lower" (and 0, 1, 2 where digits are allowed): 0 any, 1 upper, 2
// lower, -1 for anything else.
// The case code of a word: "any" 0, "upper" 1, "lower" 2 (also as digits when they
// are allowed), or -1.
int caseCodeOfWord(const char16_t* w, bool digits) {
    if (_wcsicmp(w, u"any") == 0 || (digits && wcscmp(w, u"0") == 0)) return 0;
    if (_wcsicmp(w, u"upper") == 0 || (digits && wcscmp(w, u"1") == 0)) return 1;
    if (_wcsicmp(w, u"lower") == 0 || (digits && wcscmp(w, u"2") == 0)) return 2;
    return -1;
}

// With digits allowed, a missing word leads to a second try for an integer token, so both "upper"
// and 1 are understood. A token that is no case goes back to the lexer under the class it was read
// with.
int readCase(TFParseContext* ctx, bool digits) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    int cls = ZV_TOKEN_WORD;
    if (!word && digits) {
        word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_INTEGER);
        cls = ZV_TOKEN_INTEGER;
    }
    if (!word) return -1;
    int c = caseCodeOfWord(word->text, digits);
    if (c < 0) {
        zvshrLexPushBack(ctx->lexer, word, cls);
        return -1;
    }
    zvshrRefStringRelease(ctx->heap, word);
    return c;
}

// The upper-case bit of a style's case option (the lower-case bit is the next one down).
int upperBitOf(int family) { return family == DDLB ? 25 : family == DDTF ? 27 : 31; }

// Negative limits become 0 and large ones are capped: -5 gives 0, 120 stays 120 and 40000 gives
// 32000.
uint16_t clampLimit(int32_t n) { return n < 0 ? 0 : n > kLimitMax ? kLimitMax : uint16_t(n); }

// The yes/no options of a style in their written order, from `from` on until `to`.
void writeOptions(TFTextBuffer* out, uint32_t word, int family, uint16_t from, uint16_t to) {
    // The bounds are positions in kYesNo and not a numeric range, so the order of the rows is the
    // order of the output. From 59 to 61 in the edit style, this writes autohscroll (59),
    // autoselect (58) and autovscroll (61). Moving a row changes which call writes it.
    bool on = false;
    for (const YesNoOption& o : kYesNo) {
        if (o.id == from) on = true;
        if (on && o.family == family && o.name) tfWriteNamedYesNo(out, o.name, (word & bit(o.bit)) != 0);
        if (o.id == to) return;
    }
}

void writeCase(TFTextBuffer* out, const char16_t* name, uint32_t word, int family, bool anyToo) {
    int upper = upperBitOf(family);
    // Without anyToo a column with neither bit set writes nothing, which reads back as no case.
    const char16_t* c = word & bit(upper) ? u"upper" : word & bit(upper - 1) ? u"lower" : anyToo ? u"any" : nullptr;
    if (!c) return;
    tfTextAppend(out, name);
    tfTextAppend(out, u"=");
    tfTextAppend(out, c);
    tfTextAppend(out, u" ");
}

// A check-box value in the code table: each "/" doubled.
void appendCodeValue(std::u16string& table, const char16_t* text) {
    // A single "/" separates the pairs of a code table, so one inside a value has to be doubled:
    // "N/A" is stored as "N//A".
    for (const char16_t* p = text; p && *p; ++p) {
        table += *p;
        if (*p == u'/') table += u'/';
    }
}

// A pair is text, tab, value, with "/" before it unless it is the first.
void appendCodePair(std::u16string& table, const char16_t* text, const char16_t* value, bool first) {
    if (!first) table += u'/';
    appendCodeValue(table, text);
    table += u'\t';
    appendCodeValue(table, value);
}

// The copy is shallow. Strings and values collected during the parse are from then on also
// referenced by the new record, so they must not be released along with the parse state.
template <typename T>
T* copyRecord(TFParseContext* ctx, const T& from) {
    auto* record = static_cast<T*>(zvshrPoolAlloc(ctx->heap, sizeof(T), ctx->recordGroup));
    *record = from;
    return record;
}

const char16_t* styleName(uint32_t style) {
    switch (style & TF_STYLE_MASK) {
    case TF_STYLE_EDIT: return u"edit";
    case TF_STYLE_INKEDIT: return u"inkedit";
    case TF_STYLE_DDLB: return u"ddlb";
    case TF_STYLE_DDTF: return u"ddtf";
    case TF_STYLE_CHECKBOX: return u"checkbox";
    case TF_STYLE_EDITMASK: return u"editmask";
    case TF_STYLE_RADIO: return u"radiobuttons";
    default: return u"?";
    }
}

} // namespace

// Sets the defaults of every style at once, because the style is not known until the attributes
// have been read. The bits are those of kYesNo: autoselect is on for both edit styles, useasborder
// and autoretrieve for the drop-down report, and scale for the check box and radio buttons. Must
// run before the first tfReadEditStyleAttr.
void tfInitEditStyleParse(TFEditStyleParse* p) {
    *p = TFEditStyleParse{};
    p->options[EDIT] = bit(29);
    p->options[INKEDIT] = bit(29);
    p->options[DDTF] = bit(21) | bit(20);
    p->options[CHECKBOX] = bit(28);
    p->options[RADIO] = bit(29);
    p->radioColumns = 1;
    p->edit.focusRectangle = 1;
    p->ink.zoomFactor = 1;
    p->ink.flags = TF_INKEDIT_INSERTASTEXT | TF_INKEDIT_FOCUSRECT;
    p->ddtf.percentWidth = 100;
    p->editMask.focusRectangle = 1;
    for (int i = 0; i < 5; ++i) p->editMask.calendarColors[i] = kCalendarDefaults[i];
}

// Returns 0 when the value was read, 1 when it was wrong or belongs to a second style, and -1 when
// the keyword is not an edit style attribute. In the last case nothing has been read, so the
// caller can try other readers.
int tfReadEditStyleAttr(TFParseContext* ctx, uint16_t id, TFEditStyleParse* p) {
    bool yes = false;
    int32_t n = 0;
    // These three do not mark a style as seen, so they may stand beside keywords of another style.
    // The bit of 77 reaches the word of whichever style wins, while those of 100 and 101 reach it
    // just for an edit mask.
    if (id == 77 || id == 100 || id == 101) {   // options of no style
        if (readYesNo(ctx, &yes)) return 1;
        if (id == 77) setBit(p->noFamilyBits, 18, yes);
        if (id == 100) setBit(p->maskBits, 26, yes);
        if (id == 101) setBit(p->maskBits, 24, yes);
        return 0;
    }
    const YesNoOption* option = findYesNo(id);
    int family = option ? option->family : familyOf(id);
    if (family < 0) return -1;
    uint32_t mine = bit(family);
    // A keyword of a second style is an error unless it is exempt. An exempt one still marks its
    // style: after an edit keyword (seen = 0x01), spin range 99 gives 0x21, and a further edit
    // keyword then fails because of the edit mask bit.
    if (!withoutConflictTest(id) && (p->seen & ~mine)) return 1;
    p->seen |= mine;
    if (option) {
        if (readYesNo(ctx, &yes)) return 1;
        setBit(p->options[family], option->bit, yes);
        if (id == 74 && yes) setBit(p->options[EDIT], 23, true);   // the validation needs the code table
        return 0;
    }
    int calendar = calendarIndex(id);
    if (calendar >= 0) {
        if (readNumber(ctx, &n)) return 1;
        p->editMask.calendarColors[calendar] = n;
        return 0;
    }
    char16_t* text = nullptr;
    switch (id) {
    case 62: case 156: case 48: case 32: {
        int c = readCase(ctx, id == 62 || id == 156);
        if (c < 0) return 1;
        // Both bits are written each time, so a later case replaces an earlier one. Lower clears
        // the upper bit and sets the one below it, and any clears both.
        int upper = upperBitOf(family);
        setBit(p->options[family], upper, c == 1);
        setBit(p->options[family], upper - 1, c == 2);
        return 0;
    }
    case 38: case 53: case 68: case 162:
        if (readNumber(ctx, &n)) return 1;
        // The limit is shared by the styles and moves to the column in tfFinishEditStyle, where
        // some styles replace it.
        p->limit = clampLimit(n);
        p->limitGiven = 1;
        return 0;
    case 37: case 52: case 67: case 84: case 161:
        if (readNumber(ctx, &n)) return 1;
        p->imeMode = uint16_t(n);
        return 0;
    case 65: return tfObjReadValue(ctx, TF_ATTR_FORMAT, TF_UNIT_NONE, &p->edit.format);
    case 66: case 85: case 160: case 145: case 148: case 151: case 91:
        if (readYesNo(ctx, &yes)) return 1;
        if (id == 66) p->edit.focusRectangle = yes;
        if (id == 85) p->editMask.focusRectangle = yes;
        if (id == 91) p->editMask.flags = yes ? 1 : 0;
        if (id == 160) p->ink.flags = yes ? p->ink.flags | TF_INKEDIT_FOCUSRECT : p->ink.flags & ~TF_INKEDIT_FOCUSRECT;
        if (id == 145) p->ink.flags = yes ? p->ink.flags | TF_INKEDIT_EDITBAR : p->ink.flags & ~TF_INKEDIT_EDITBAR;
        if (id == 148)
            p->ink.flags = yes ? p->ink.flags | TF_INKEDIT_INSERTASTEXT : p->ink.flags & ~TF_INKEDIT_INSERTASTEXT;
        if (id == 151)
            p->ink.flags = yes ? p->ink.flags | TF_INKEDIT_MOUSEINPUT : p->ink.flags & ~TF_INKEDIT_MOUSEINPUT;
        return 0;
    case 146:
        if (!(text = readText(ctx, false))) return 1;
        replaceText(ctx, &p->ink.factoid, text);
        return 0;
    case 147: case 150: case 152:
        if (readNumber(ctx, &n)) return 1;
        if (id == 147) p->ink.inkMode = uint16_t(n);
        if (id == 150) p->ink.recognitionTimer = uint32_t(n);
        if (id == 152) p->ink.zoomFactor = uint16_t(n);
        return 0;
    case 149: {   // the run-time status: read and ignored
        // The value may be a yes/no word or a number. It is parsed to move the lexer past it and
        // then dropped.
        int err = 0;
        tfParseBoolean(ctx, &err);
        if (!err) return 0;
        return readNumber(ctx, &n);
    }
    case 33: case 34: case 40:
        if (!(text = readText(ctx, true))) return 1;
        // The two column names are lower-cased, while the name of the report keeps the spelling of
        // a quoted string.
        if (id != 40) _wcslwr(text);
        replaceText(ctx, id == 33 ? &p->ddtf.dataColumn : id == 34 ? &p->ddtf.displayColumn : &p->ddtf.name, text);
        return 0;
    case 39:
        if (readNumber(ctx, &n)) return 1;
        // Too many lines become 0 and are not capped as limits are: 40000 gives 0. The writer
        // leaves out a line count of 0.
        p->ddtf.lines = n > kLimitMax ? 0 : int16_t(n);
        return 0;
    case 42:
        if (readNumber(ctx, &n)) return 1;
        p->ddtf.percentWidth = uint16_t(n);
        return 0;
    case 23: case 24: case 25: case 26: {
        if (!(text = readText(ctx, false))) return 1;
        char16_t** slot = id == 23 ? &p->checkbox.off : id == 24 ? &p->checkbox.on
                        : id == 25 ? &p->checkbox.other : &p->checkbox.text;
        replaceText(ctx, slot, text);
        // Bit 30 records that the check box has a third value.
        if (id == 25) setBit(p->options[CHECKBOX], 30, true);
        return 0;
    }
    case 78:
        if (readNumber(ctx, &n)) return 1;
        p->radioColumns = uint16_t(n);
        return 0;
    case 83: return tfObjReadValue(ctx, TF_ATTR_TEXT, TF_UNIT_NONE, &p->editMask.mask);
    case 98:
        if (readNumber(ctx, &n)) return 1;
        p->editMask.spinIncrement = uint16_t(n);
        return 0;
    case 99:
        if (!(text = readText(ctx, false))) return 1;
        replaceText(ctx, &p->editMask.spinRange, text);
        return 0;
    }
    return 1;   // in the table but not read in definition text
}

// Turns the gathered attributes into the column's style word, limit and record. On a return of 1
// the limit and input mode have already been written but the style word has not, so the caller
// cannot use the column as it stands.
int tfFinishEditStyle(TFParseContext* ctx, TFEditStyleParse* p, TFColumnRecord* column, TFTableColumn* table) {
    // Several styles can be marked, because some keywords skip the conflict test. The first match
    // in this order wins, and a column with no style keyword at all becomes a plain edit. With
    // edit and edit mask both seen, the edit mask is chosen.
    static const int kPrecedence[] = {RADIO, DDLB, CHECKBOX, DDTF, EDITMASK, INKEDIT, EDIT};
    int family = EDIT;
    for (int f : kPrecedence)
        if (p->seen & bit(f)) {
            family = f;
            break;
        }
    // The style bit goes in at the low end, and the mask keeps stray option bits from naming a
    // second style. A drop-down list with allowedit gives bit 1 and bit 30, that is 0x40000002.
    uint32_t word = bit(family) | (p->options[family] & ~uint32_t(TF_STYLE_MASK)) | p->noFamilyBits;
    column->limit = p->limitGiven ? p->limit : 0;
    column->imeMode = p->imeMode;
    switch (family) {
    case EDIT: column->editRecord = copyRecord(ctx, p->edit); break;
    case INKEDIT: column->editRecord = copyRecord(ctx, p->ink); break;
    case DDLB: break;
    // Radio buttons need no record. The column's limit holds their number of columns instead,
    // replacing a limit read from the text.
    case RADIO: column->limit = p->radioColumns; break;
    case DDTF:
        // A drop-down report needs its name and both column names. Without one of them the
        // definition fails.
        if (!p->ddtf.name || !p->ddtf.displayColumn || !p->ddtf.dataColumn) return 1;
        column->editRecord = copyRecord(ctx, p->ddtf);
        break;
    case CHECKBOX: {
        TFCheckboxRecord& box = p->checkbox;
        if (!box.text || !box.on || !box.off) return 1;
        // The check box values are also stored as the column's code table, with the same text in
        // each pair. Text "Active", on "Y" and off "N" give "Active", tab, "Y/Active", tab, "N".
        // The third value adds a pair when there is one, while text, on and off are required.
        std::u16string codes;
        appendCodePair(codes, box.text, box.on, true);
        appendCodePair(codes, box.text, box.off, false);
        if (box.other) appendCodePair(codes, box.text, box.other, false);
        if (table) {
            // The new text is made before the old goes, so a kept code table never
            // mistakes it for the text it was built from.
            char16_t* old = table->values;
            table->values = zvshrPoolStrDup(ctx->heap, codes.c_str(), ctx->recordGroup);
            zvshrPoolFree(ctx->heap, old);
        }
        column->editRecord = copyRecord(ctx, box);
        column->limit = 0;
        column->imeMode = 0;
        break;
    }
    case EDITMASK:
        // Here the bits of 100 and 101 join the word. In other styles the same positions belong to
        // other options, for example bit 26 to useasborder of the drop-down list.
        word |= p->maskBits;
        // The spin increment is kept twice, in the record and as the column's limit.
        // tfModifyEditStyleAttr updates both as well.
        column->limit = p->editMask.spinIncrement;
        column->editRecord = copyRecord(ctx, p->editMask);
        break;
    }
    column->editStyle = word;
    return 0;
}

// Returns -1 for a keyword that is no edit style attribute, and 0 otherwise. An attribute of a
// style the column does not have is answered with "?" and is not an error.
int tfDescribeEditStyleAttr(TFDescribeContext& ctx, uint16_t id, const TFColumnRecord* column) {
    TFTextBuffer* answer = &ctx.answer;
    uint32_t word = column->editStyle;
    if (id == 70) {
        tfDescribeAppendText(answer, styleName(word));
        return 0;
    }
    // Style name, limit, edit name and the three loose options are answered before the style is
    // tested, so the prefix of the keyword does not matter for them. A limit asked for under one
    // style's name returns the column's limit under another.
    if (id == 38 || id == 53 || id == 68 || id == 162) {
        tfDescribeAppendLong(answer, column->limit);
        return 0;
    }
    if (id == 76) {
        tfDescribeAppendText(answer, column->editName ? column->editName : u"?");
        return 0;
    }
    if (id == 77 || id == 100 || id == 101) {
        tfDescribeAppendYesNo(answer, (word & bit(id == 77 ? 18 : id == 100 ? 26 : 24)) != 0);
        return 0;
    }
    const YesNoOption* option = findYesNo(id);
    int family = option ? option->family : familyOf(id);
    if (family < 0) return -1;
    // Must come before the option bits are looked at, because the same bit stands for another
    // option in another style. Bit 29 is autoselect for an edit but vscrollbar for a drop-down
    // report.
    if (!(word & bit(family))) {
        tfDescribeAppendText(answer, u"?");
        return 0;
    }
    if (option) {
        tfDescribeAppendYesNo(answer, (word & bit(option->bit)) != 0);
        return 0;
    }
    const void* rec = column->editRecord;
    // These attributes live in the column itself, so they can be answered without an edit record.
    // The radio button columns are read back from the limit.
    switch (id) {
    case 62: case 156: case 48: case 32: {
        int upper = upperBitOf(family);
        tfDescribeAppendText(answer, word & bit(upper) ? u"upper" : word & bit(upper - 1) ? u"lower" : u"any");
        return 0;
    }
    case 37: case 52: case 67: case 84: case 161: tfDescribeAppendLong(answer, column->imeMode); return 0;
    case 78: tfDescribeAppendLong(answer, column->limit); return 0;
    }
    if (!rec) {
        tfDescribeAppendText(answer, u"?");
        return 0;
    }
    switch (family) {
    case EDIT: {
        auto* r = static_cast<const TFEditRecord*>(rec);
        if (id == 65) tfDescribeAppendAttr(answer, r->format);
        if (id == 66) tfDescribeAppendYesNo(answer, r->focusRectangle);
        return 0;
    }
    case DDTF: {
        auto* r = static_cast<const TFDdtfRecord*>(rec);
        if (id == 33) tfDescribeAppendString(answer, r->dataColumn);
        if (id == 34) tfDescribeAppendString(answer, r->displayColumn);
        if (id == 40) tfDescribeAppendString(answer, r->name);
        if (id == 39) tfDescribeAppendLong(answer, r->lines);
        if (id == 42) tfDescribeAppendLong(answer, r->percentWidth);
        return 0;
    }
    case CHECKBOX: {
        auto* r = static_cast<const TFCheckboxRecord*>(rec);
        const char16_t* t = id == 23 ? r->off : id == 24 ? r->on : id == 25 ? r->other : r->text;
        tfDescribeAppendText(answer, t ? t : u"?");
        return 0;
    }
    case EDITMASK: {
        auto* r = static_cast<const TFEditMaskRecord*>(rec);
        int calendar = calendarIndex(id);
        if (calendar >= 0 || id == 91) {
            // Calendar settings count as absent while the ddcalendar option, bit 25, is off. The
            // stored colours stay in the record and are answered again once the option is on.
            if (!(word & bit(25))) tfDescribeAppendText(answer, u"?");
            else if (id == 91) tfDescribeAppendYesNo(answer, r->flags & 1);
            else tfDescribeAppendLong(answer, r->calendarColors[calendar]);
            return 0;
        }
        if (id == 83) tfDescribeAppendAttr(answer, r->mask);
        if (id == 85) tfDescribeAppendYesNo(answer, r->focusRectangle);
        if (id == 98) tfDescribeAppendLong(answer, r->spinIncrement);
        if (id == 99) tfDescribeAppendText(answer, r->spinRange ? r->spinRange : u"?");
        return 0;
    }
    case INKEDIT: {
        auto* r = static_cast<const TFInkEditRecord*>(rec);
        if (id == 145) tfDescribeAppendYesNo(answer, r->flags & TF_INKEDIT_EDITBAR);
        // Without a stored text the answer is "DEFAULT", not the "?" used for other missing
        // strings.
        if (id == 146) tfDescribeAppendText(answer, r->factoid ? r->factoid : u"DEFAULT");
        if (id == 147) tfDescribeAppendLong(answer, r->inkMode);
        if (id == 148) tfDescribeAppendYesNo(answer, r->flags & TF_INKEDIT_INSERTASTEXT);
        if (id == 149) tfDescribeAppendLong(answer, 0);
        if (id == 150) tfDescribeAppendLong(answer, int32_t(r->recognitionTimer));
        if (id == 151) tfDescribeAppendYesNo(answer, r->flags & TF_INKEDIT_MOUSEINPUT);
        if (id == 152) tfDescribeAppendLong(answer, r->zoomFactor);
        if (id == 160) tfDescribeAppendYesNo(answer, r->flags & TF_INKEDIT_FOCUSRECT);
        return 0;
    }
    }
    tfDescribeAppendText(answer, u"?");
    return 0;
}

namespace {

// Drop-down lists and radio buttons have no record and give 0, which switchStyle takes as a sign
// to leave editRecord null.
size_t recordSize(int family) {
    switch (family) {
    case EDIT: return sizeof(TFEditRecord);
    case INKEDIT: return sizeof(TFInkEditRecord);
    case DDTF: return sizeof(TFDdtfRecord);
    case CHECKBOX: return sizeof(TFCheckboxRecord);
    case EDITMASK: return sizeof(TFEditMaskRecord);
    default: return 0;
    }
}

// Makes the family the column's style when it is not yet.
void switchStyle(TFModifyContext& ctx, TFColumnRecord* column, int family) {
    // A column that already has the style keeps its record and options. Otherwise the word is
    // reduced to the new style's bit, as the old option bits would mean something else there, and
    // the old record is freed because its type no longer fits. The limit and input mode stay,
    // except that radio buttons need at least one column: a limit of 0 becomes 1.
    if (column->editStyle & bit(family)) return;
    zvshrPoolFree(ctx.heap, column->editRecord);
    column->editRecord = nullptr;
    column->editStyle = bit(family);
    if (size_t size = recordSize(family)) column->editRecord = zvshrPoolAlloc(ctx.heap, size, ctx.recordGroup);
    if (family == RADIO && column->limit < 1) column->limit = 1;
}

char16_t* modifyText(TFModifyContext& ctx, char16_t** slot, bool lower) {
    // The new text is read first, so a failed read keeps the old one in place.
    char16_t* text = tfParseStringInModify(&ctx);
    if (!text) return nullptr;
    if (lower) _wcslwr(text);
    zvshrPoolFree(ctx.heap, *slot);
    *slot = text;
    return text;
}

// A case word of Modify text: 0 any, 1 upper, 2 lower, -1 none.
int modifyCase(TFModifyContext& ctx, bool digits) {
    ZVRefString* word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_WORD);
    int cls = ZV_TOKEN_WORD;
    // Unlike definition text, a Modify value may also be quoted, so a string token is tried
    // between the word and the integer.
    if (!word) {
        word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_STRING);
        cls = ZV_TOKEN_STRING;
    }
    if (!word && digits) {
        word = zvshrLexNextToken(ctx.lexer, ZV_TOKEN_INTEGER);
        cls = ZV_TOKEN_INTEGER;
    }
    if (!word) return -1;
    int c = caseCodeOfWord(word->text, digits);
    if (c < 0) {
        zvshrLexPushBack(ctx.lexer, word, cls);
        return -1;
    }
    zvshrRefStringRelease(ctx.heap, word);
    return c;
}

} // namespace

// Changes one attribute of a finished column: 0 when done, 1 when the value is wrong, -1 when the
// keyword is no edit style attribute. Naming an attribute of another style turns the column into
// that style, but not before the new value has been read.
int tfModifyEditStyleAttr(TFModifyContext& ctx, uint16_t id, TFColumnRecord* column) {
    int32_t n = 0;
    int err = 0;
    if (id == 38 || id == 53 || id == 68 || id == 162) {   // the limits keep the style
        if (!tfModifyParseLong(&ctx, &n)) return 1;
        column->limit = clampLimit(n);
        return 0;
    }
    if (id == 76) return modifyText(ctx, &column->editName, false) ? 0 : 1;
    if (id == 77 || id == 100 || id == 101) {
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return 1;
        setBit(column->editStyle, id == 77 ? 18 : id == 100 ? 26 : 24, yes != 0);
        return 0;
    }
    if (id == 149) return 0;   // the ink control's run-time status
    const YesNoOption* option = findYesNo(id);
    int family = option ? option->family : familyOf(id);
    if (family < 0) return -1;
    if (id == 70) return 1;
    if (option) {
        int yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return 1;
        // The switch comes after the value has been parsed and before the bit is set. Done later,
        // it would wipe the option just stored.
        switchStyle(ctx, column, family);
        setBit(column->editStyle, option->bit, yes != 0);
        if (id == 25 && !yes) setBit(column->editStyle, 30, false);
        return 0;
    }
    if (id == 62 || id == 156 || id == 48 || id == 32) {
        int c = modifyCase(ctx, id == 62 || id == 156);
        if (c < 0) return 1;
        switchStyle(ctx, column, family);
        int upper = upperBitOf(family);
        setBit(column->editStyle, upper, c == 1);
        setBit(column->editStyle, upper - 1, c == 2);
        return 0;
    }
    // Sorts the keyword by the kind of value it takes, so that one of the four readers below runs.
    // The three lists do not overlap, and a keyword in none of them takes a number.
    bool text = id == 23 || id == 24 || id == 25 || id == 26 || id == 33 || id == 34 || id == 40 || id == 99 ||
                id == 146;
    bool value = id == 65 || id == 83;
    bool flag = id == 66 || id == 85 || id == 160 || id == 145 || id == 148 || id == 151 || id == 91;
    int yes = 0;
    char16_t* string = nullptr;
    TFAttrValue* attr = nullptr;
    if (text && !(string = tfParseStringInModify(&ctx))) return 1;
    int attrErr = 0;
    if (value && !(attr = tfModifyAttrValue(&ctx, &attrErr, id == 65 ? TF_ATTR_FORMAT : TF_ATTR_TEXT))) return 1;
    if (flag) {
        yes = tfModifyParseBoolean(&ctx, &err);
        if (err) return 1;
    }
    if (!text && !value && !flag && !tfModifyParseLong(&ctx, &n)) return 1;
    // The value is in hand by now, so bad input has returned without touching the column. The
    // record must be fetched after the switch, since the switch may have freed the old one. From
    // here on its type matches the keyword's style, which the casts below depend on.
    switchStyle(ctx, column, family);
    void* rec = column->editRecord;
    // Gives the parsed string to the record and frees the text it replaces.
    auto store = [&](char16_t** slot, bool lower) {
        if (lower) _wcslwr(string);
        zvshrPoolFree(ctx.heap, *slot);
        *slot = string;
    };
    switch (id) {
    case 23: store(&static_cast<TFCheckboxRecord*>(rec)->off, false); return 0;
    case 24: store(&static_cast<TFCheckboxRecord*>(rec)->on, false); return 0;
    case 25: store(&static_cast<TFCheckboxRecord*>(rec)->other, false); setBit(column->editStyle, 30, true); return 0;
    case 26: store(&static_cast<TFCheckboxRecord*>(rec)->text, false); return 0;
    case 33: store(&static_cast<TFDdtfRecord*>(rec)->dataColumn, true); return 0;
    case 34: store(&static_cast<TFDdtfRecord*>(rec)->displayColumn, true); return 0;
    case 40: store(&static_cast<TFDdtfRecord*>(rec)->name, false); return 0;
    case 99: store(&static_cast<TFEditMaskRecord*>(rec)->spinRange, false); return 0;
    case 146: store(&static_cast<TFInkEditRecord*>(rec)->factoid, false); return 0;
    case 65: tfReplaceAttrValue(ctx.heap, &static_cast<TFEditRecord*>(rec)->format, attr); return 0;
    case 83: tfReplaceAttrValue(ctx.heap, &static_cast<TFEditMaskRecord*>(rec)->mask, attr); return 0;
    case 66: static_cast<TFEditRecord*>(rec)->focusRectangle = uint16_t(yes); return 0;
    case 85: static_cast<TFEditMaskRecord*>(rec)->focusRectangle = uint16_t(yes); return 0;
    case 91: static_cast<TFEditMaskRecord*>(rec)->flags = yes ? 1 : 0; return 0;
    case 145: case 148: case 151: case 160: {
        auto* ink = static_cast<TFInkEditRecord*>(rec);
        uint8_t b = id == 145 ? TF_INKEDIT_EDITBAR : id == 148 ? TF_INKEDIT_INSERTASTEXT
                  : id == 151 ? TF_INKEDIT_MOUSEINPUT : TF_INKEDIT_FOCUSRECT;
        ink->flags = yes ? uint8_t(ink->flags | b) : uint8_t(ink->flags & ~b);
        return 0;
    }
    case 37: case 52: case 67: case 84: case 161: column->imeMode = uint16_t(n); return 0;
    case 78: column->limit = uint16_t(n); return 0;
    case 39: static_cast<TFDdtfRecord*>(rec)->lines = int16_t(n); return 0;
    case 42: static_cast<TFDdtfRecord*>(rec)->percentWidth = uint16_t(n); return 0;
    // The column's limit mirrors the increment for an edit mask, as set up in tfFinishEditStyle.
    case 98:
        static_cast<TFEditMaskRecord*>(rec)->spinIncrement = uint16_t(n);
        column->limit = uint16_t(n);
        return 0;
    case 147: static_cast<TFInkEditRecord*>(rec)->inkMode = uint16_t(n); return 0;
    case 150: static_cast<TFInkEditRecord*>(rec)->recognitionTimer = uint32_t(n); return 0;
    case 152: static_cast<TFInkEditRecord*>(rec)->zoomFactor = uint16_t(n); return 0;
    }
    int calendar = calendarIndex(id);
    if (calendar >= 0) {
        static_cast<TFEditMaskRecord*>(rec)->calendarColors[calendar] = n;
        return 0;
    }
    return 1;
}

// Turns an ink edit column into a plain edit and leaves columns of other styles alone. If no new
// record can be allocated, the style still changes and editRecord is null, which the describe and
// write functions allow for.
void tfMakeInkColumnPlainEdit(ZVHeap* heap, TFColumnRecord* column) {
    if (!(column->editStyle & TF_STYLE_INKEDIT)) return;
    zvshrPoolFree(heap, column->editRecord);
    auto* edit = static_cast<TFEditRecord*>(zvshrPoolAlloc(heap, sizeof(TFEditRecord), 0));
    if (edit) *edit = TFEditRecord{nullptr, 1};
    column->editRecord = edit;
    // Swapping the style bit is enough, because the options of the ink edit use the same bits as
    // their namesakes in the edit style, including the case pair. Autoselect, bit 29, stays on:
    // 0x20000040 becomes 0x20000001. Bits given a different meaning in one of the two styles would
    // break this.
    column->editStyle = (column->editStyle & ~uint32_t(TF_STYLE_INKEDIT)) | TF_STYLE_EDIT;
}

// Writes the style back as definition text in a fixed order. The calls to writeOptions cut the
// option table into stretches, and the attributes kept in the column or its record go in between.
void tfWriteEditStyle(TFTextBuffer* out, const TFColumnRecord* column) {
    uint32_t word = column->editStyle;
    const void* rec = column->editRecord;
    switch (word & TF_STYLE_MASK) {
    case TF_STYLE_EDIT: {
        auto* r = static_cast<const TFEditRecord*>(rec);
        if (r) tfWriteAttr(out, r->format, u"edit.format");
        if (r && !r->focusRectangle) tfTextAppend(out, u"edit.focusrectangle=no ");
        // Together the three stretches of the edit style (59 to 61, 63 to 73, 71 to 72) cover its
        // rows in kYesNo. A row added outside these bounds would be read but not written.
        writeOptions(out, word, EDIT, 59, 61);
        writeCase(out, u"edit.case", word, EDIT, true);
        writeOptions(out, word, EDIT, 63, 73);
        tfWriteNamedNumber(out, u"edit.imemode", column->imeMode);
        tfWriteNamedNumber(out, u"edit.limit", column->limit);
        writeOptions(out, word, EDIT, 71, 72);
        tfWriteNamedYesNo(out, u"edit.useellipsis", (word & bit(18)) != 0);
        break;
    }
    case TF_STYLE_INKEDIT: {
        auto* r = static_cast<const TFInkEditRecord*>(rec);
        if (r && !(r->flags & TF_INKEDIT_FOCUSRECT)) tfTextAppend(out, u"inkedit.focusrectangle=no ");
        writeOptions(out, word, INKEDIT, 153, 166);
        tfWriteNamedNumber(out, u"inkedit.imemode", column->imeMode);
        tfWriteNamedNumber(out, u"inkedit.limit", column->limit);
        writeOptions(out, word, INKEDIT, 168, 155);
        writeCase(out, u"inkedit.case", word, INKEDIT, true);
        // The rest comes from the record. Without one, the options, limit and case above are still
        // written.
        if (!r) break;
        tfWriteNamedText(out, u"inkedit.Factoid", r->factoid);
        tfWriteNamedYesNo(out, u"inkedit.usemouseforinput", r->flags & TF_INKEDIT_MOUSEINPUT);
        tfWriteNamedYesNo(out, u"inkedit.insertastext", r->flags & TF_INKEDIT_INSERTASTEXT);
        tfWriteNamedNumber(out, u"inkedit.recognitiontimer", long(r->recognitionTimer));
        tfWriteNamedNumber(out, u"inkedit.inkmode", r->inkMode);
        tfWriteNamedYesNo(out, u"inkedit.editbar", r->flags & TF_INKEDIT_EDITBAR);
        tfWriteNamedNumber(out, u"inkedit.zoomfactor", r->zoomFactor);
        break;
    }
    case TF_STYLE_DDLB:
        writeOptions(out, word, DDLB, 47, 51);
        tfWriteNamedNumber(out, u"ddlb.imemode", column->imeMode);
        tfWriteNamedNumber(out, u"ddlb.limit", column->limit);
        writeOptions(out, word, DDLB, 50, 56);
        writeCase(out, u"ddlb.case", word, DDLB, false);
        writeOptions(out, word, DDLB, 49, 54);
        break;
    case TF_STYLE_CHECKBOX: {
        auto* r = static_cast<const TFCheckboxRecord*>(rec);
        if (!r) break;
        writeOptions(out, word, CHECKBOX, 22, 28);
        tfWriteNamedText(out, u"checkbox.text", r->text);
        tfWriteNamedText(out, u"checkbox.on", r->on);
        tfWriteNamedText(out, u"checkbox.off", r->off);
        tfWriteNamedText(out, u"checkbox.other", r->other);
        break;
    }
    case TF_STYLE_RADIO:
        // The limit is the number of button columns here, so it goes out under that name and not
        // as a limit.
        tfWriteNamedNumber(out, u"radiobuttons.columns", column->limit);
        writeOptions(out, word, RADIO, 79, 81);
        break;
    case TF_STYLE_DDTF: {
        auto* r = static_cast<const TFDdtfRecord*>(rec);
        writeOptions(out, word, DDTF, 30, 45);
        writeCase(out, u"ddtf.case", word, DDTF, false);
        if (r) tfWriteNamedText(out, u"ddtf.datacolumn", r->dataColumn);
        if (r) tfWriteNamedText(out, u"ddtf.displaycolumn", r->displayColumn);
        writeOptions(out, word, DDTF, 35, 36);
        tfWriteNamedNumber(out, u"ddtf.imemode", column->imeMode);
        tfWriteNamedNumber(out, u"ddtf.limit", column->limit);
        if (r) tfWriteNamedText(out, u"ddtf.name", r->name);
        writeOptions(out, word, DDTF, 41, 41);
        if (r) tfWriteNamedNumber(out, u"ddtf.percentwidth", r->percentWidth);
        // A line count of 0 counts as not given and is left out.
        if (r && r->lines) tfWriteNamedNumber(out, u"ddtf.lines", r->lines);
        writeOptions(out, word, DDTF, 43, 46);
        break;
    }
    case TF_STYLE_EDITMASK: {
        auto* r = static_cast<const TFEditMaskRecord*>(rec);
        if (!r) break;
        tfWriteNamedYesNo(out, u"editmask.focusrectangle", r->focusRectangle != 0);
        writeOptions(out, word, EDITMASK, 86, 90);
        // The calendar and spin settings are written also while their option is off,
        // so that turning it on again finds them.
        if (r->flags & 1) tfTextAppend(out, u"editmask.ddcal_alignright=yes ");
        // Colours equal to their default are skipped, since tfInitEditStyleParse puts the same
        // values back when the text is read.
        for (int i : kCalendarOrder)
            if (r->calendarColors[i] != kCalendarDefaults[i]) tfWriteNamedNumber(out, kCalendarNames[i], r->calendarColors[i]);
        writeOptions(out, word, EDITMASK, 97, 97);
        tfWriteNamedYesNo(out, u"editmask.useformat", (word & bit(26)) != 0);
        // With spin on, the increment is written even when it is 0. With spin off, it is written
        // when it has a value.
        if ((word & bit(29)) || r->spinIncrement) tfWriteNamedNumber(out, u"editmask.spinincr", r->spinIncrement);
        tfWriteNamedText(out, u"editmask.spinrange", r->spinRange);
        tfWriteAttr(out, r->mask, u"editmask.mask");
        tfWriteNamedNumber(out, u"editmask.imemode", column->imeMode);
        tfWriteNamedYesNo(out, u"editmask.useellipsis", (word & bit(24)) != 0);
        break;
    }
    }
    // edit.useellipsis belongs to no style; the edit style writes it with its options.
    if ((word & TF_STYLE_MASK) != TF_STYLE_EDIT && (word & bit(18))) tfTextAppend(out, u"edit.useellipsis=yes ");
}
