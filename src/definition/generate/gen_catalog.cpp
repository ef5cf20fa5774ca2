// The SQL side's catalogue pieces: entries of the described columns, validation rules
// with their value placeholder, code tables and edit styles.
#include "definition/generate/gen_catalog.h"

#include <algorithm>

#include "definition/generate/gen_pieces.h"

namespace {

// Turns the catalogue's entries for described columns into attributes of the generated definition
// text. tfGenReadCatalog fetches column entries, texts and fonts together and stops at the first
// failed lookup, whereas the writers look up a rule or edit style by name and write nothing when
// there is none. The writers share the context's catalogFailed mark, so a failure is reported
// once, and queryStyle, which changes the attributes they write. Without a transaction the entries
// stay empty and the writers add nothing.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// Digits, "_" and "$" may continue a name but not begin one: appendRuleText asks for a letter
// right after the "@".
bool inName(char16_t c) { return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$'; }

// The form the value takes in a rule of a column of that host type; null for a type
// that has none.
const char16_t* placeholderOf(int32_t type) {
    // A type outside these lists gives null, and tfGenWriteValidation then writes neither rule nor
    // message.
    switch (type) {
    case 1: case 2: case 14: return u" gettext() ";
    case 3: case 4: case 5: case 6: case 11: case 16: case 17: case 19: case 20: case 21: case 22: case 23: case 25:
        return u" real(gettext()) ";
    case 7: return u" date(gettext()) ";
    case 8: return u" time(gettext()) ";
    case 9: return u" datetime(gettext()) ";
    default: return nullptr;
    }
}

// A rule text inside a double-quoted attribute: "@name" becomes the placeholder
// outside the rule's own quotes, and its quotes and tildes are escaped so that the
// attribute holds the text as the rule has it.
void appendRuleText(TFSyntaxGenContext* ctx, const std::u16string& text, const char16_t* placeholder) {
    enum { Normal, Placeholder, Single, Double } state = Normal;
    // Runs one step past the end with c = 0, so that a name closing the text, as in "0 < @qty",
    // still gets its placeholder.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : 0;
        if (state == Placeholder) {
            // The name's characters are dropped. The first other character writes the placeholder
            // and is then handled itself: "@qty>0" for type 3 becomes " real(gettext()) >0".
            if (c != 0 && inName(c)) continue;
            tfGenAppend(ctx, placeholder);
            state = Normal;
        }
        if (c == 0) break;
        const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
        switch (c) {
        // Line ends are escaped inside and outside quotes, and leave the state as it is.
        case u'\r': tfGenAppend(ctx, u"~r"); continue;
        case u'\n': tfGenAppend(ctx, u"~n"); continue;
        default: break;
        }
        if (state == Normal) {
            // An "@" without a letter after it is copied. A bare quote opens a quoted part, but
            // one already escaped does not: ~" is written as ~~~", which reads back as ~", and the
            // state stays Normal.
            if (c == u'@' && isLetter(next)) state = Placeholder;
            else if (c == u'\'') { tfGenAppend(ctx, u"~'"); state = Single; }
            else if (c == u'~' && (next == u'"' || next == u'\'')) { tfGenAppend(ctx, u"~~~"); tfGenAppendChar(ctx, next); ++i; }
            else if (c == u'"') { tfGenAppend(ctx, u"~\""); state = Double; }
            else if (c == u'~') tfGenAppend(ctx, u"~~");
            else tfGenAppendChar(ctx, c);
            continue;
        }
        // Inside a quoted part "@" is plain text, and only the kind of quote that opened the part
        // can close it.
        const char16_t own = state == Single ? u'\'' : u'"';
        if (c == u'~' && next == own) {
            tfGenAppend(ctx, u"~~~");
            tfGenAppendChar(ctx, own);
            // Steps over the escaped quote, which would otherwise be taken for the closing one.
            ++i;
        } else if (c == u'\'' || c == u'"' || c == u'~') {
            tfGenAppendChar(ctx, u'~');
            tfGenAppendChar(ctx, c);
            if (c == own) state = Normal;
        } else {
            tfGenAppendChar(ctx, c);
        }
    }
    // Closes the attribute; the opening quote was written by the caller together with the
    // attribute's name.
    tfGenAppendChar(ctx, u'"');
}

// Keeps a failed lookup (-1) as the call's failure: message 58 with the statement and
// the database's words. Answers whether the entry was found.
bool entryFound(TFSyntaxGenContext* ctx, int answer) {
    // An answer of 0 means no entry and is no failure. The transaction is read here without a
    // test, so callers must rule out a null one first.
    if (answer < 0 && !ctx->catalogFailed) {
        tfGenFail(ctx, 58, {ctx->sql, ctx->transaction->errorText});
        ctx->catalogFailed = true;
    }
    return answer == 1;
}

// Reads an edit-style entry; false (nothing to write) without one.
bool readEditStyle(TFSyntaxGenContext* ctx, const std::u16string& name, ZVCatalogEditStyle& style) {
    if (name.empty() || ctx->transaction == nullptr) return false;
    return entryFound(ctx, zvshrCatalogEditStyle(ctx->transaction, name.c_str(), &style));
}

// The check box's code table "label<TAB>on/off/other" as its items, or without items
// the values alone, each quoted and followed by "/" (the query style's code table).
void writeCheckBoxValues(TFSyntaxGenContext* ctx, const std::u16string& table, bool items) {
    static const char16_t* const words[] = {u"checkbox.on=\"", u"checkbox.off=\"", u"checkbox.other=\""};
    if (table.empty()) {
        // An empty table still gives the check box a blank text and blank values; without items
        // nothing is written between the caller's quotes.
        if (items) tfGenAppend(ctx, u"checkbox.text=\" \" checkbox.on=\" \" checkbox.off=\" \" ");
        return;
    }
    // Steps over a leading slash, which would otherwise end an empty first value.
    size_t i = table[0] == u'/' ? 1 : 0;
    std::u16string piece;
    int values = 0;
    bool labelDone = false;
    auto endValue = [&]() {
        if (items) {
            // The index stays within the three words because the loop below stops once three
            // values are written.
            tfGenAppend(ctx, words[values]);
            tfGenAppendQuoted(ctx, piece);
            tfGenAppend(ctx, u"\" ");
        } else {
            tfGenAppendQuoted(ctx, piece);
            tfGenAppendChar(ctx, u'/');
        }
        piece.clear();
        ++values;
    };
    // "Paid<TAB>Y/N" gives text Paid, on Y and off N. The extra step with c = 0 ends the last
    // value, which has no slash after it.
    for (; i <= table.size() && values < 3; ++i) {
        const char16_t c = i < table.size() ? table[i] : 0;
        // A doubled slash stands for one slash within a value, so "n//a" is read as n/a.
        if (c == u'/' && i + 1 < table.size() && table[i + 1] == u'/') {
            piece += u'/';
            ++i;
        } else if (c == u'\t' && !labelDone && values == 0) {
            // Only the first tab before any finished value ends the label; later tabs belong to
            // the values. Without items the label is dropped.
            if (items) {
                tfGenAppend(ctx, u"checkbox.text=\"");
                tfGenAppendQuoted(ctx, piece);
                tfGenAppend(ctx, u"\" ");
            }
            piece.clear();
            labelDone = true;
        } else if (c == u'/' || c == 0) {
            // A slash at the very end starts no further value: "Y/N/" has no "other". A table with
            // a label alone still gets an empty "on" value.
            if (c == 0 && piece.empty() && values > 0) break;
            endValue();
        } else {
            piece += c;
        }
    }
}

struct FlagItem {
    uint32_t bit;
    const char16_t* text;
    char query;   // ' ' written by the bit; 'Q' not in the query style; '+' also always in it
};

// Attributes come out in list order, and a clear bit writes nothing rather than "=no"; callers
// write the attributes that need both forms themselves.
void writeFlags(TFSyntaxGenContext* ctx, uint32_t flags, std::initializer_list<FlagItem> items) {
    for (const FlagItem& f : items) {
        if (f.query == 'Q' && ctx->queryStyle) continue;
        if ((flags & f.bit) != 0 || (f.query == '+' && ctx->queryStyle)) tfGenAppend(ctx, f.text);
    }
}

// Upper wins when both bits are set. The bits are parameters because each edit style kind keeps
// its case in different ones.
const char16_t* caseWord(uint32_t flags, uint32_t upper, uint32_t lower) {
    return (flags & upper) != 0 ? u"upper " : (flags & lower) != 0 ? u"lower " : u"any ";
}

LOGFONTW logFontOf(const ZVCatalogFont& f) {
    LOGFONTW out{};
    out.lfHeight = f.height;
    out.lfWeight = f.weight;
    out.lfItalic = f.italic ? 1 : 0;
    out.lfUnderline = f.underline ? 1 : 0;
    out.lfStrikeOut = f.strikeOut ? 1 : 0;
    out.lfCharSet = BYTE(f.charSet);
    out.lfPitchAndFamily = BYTE(f.pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed structure keeps its terminating
    // null.
    f.face.copy(out.lfFaceName, std::min<size_t>(f.face.size(), LF_FACESIZE - 1));
    return out;
}

}  // namespace

int tfGenReadCatalog(TFSyntaxGenContext* ctx, const std::vector<ZVDbiColumnInfo>& columns, TFGenCatalogColumns& out) {
    // The four lists run parallel to the columns and are sized before the transaction is tested,
    // so index i is valid even when nothing is read.
    out.entries.assign(columns.size(), ZVCatalogColumn{});
    out.headings.assign(columns.size(), u"");
    out.labels.assign(columns.size(), u"");
    out.comments.assign(columns.size(), u"");
    if (ctx->transaction == nullptr) return 1;
    // The fonts come from the first column that names a table. The loop ends there even if that
    // table has no entry, and the context's fonts then stay as they were.
    for (const ZVDbiColumnInfo& c : columns) {
        if (c.table.empty()) continue;
        ZVCatalogTable table;
        const int found = zvshrCatalogTableEntry(ctx->transaction, c.table.c_str(), c.owner.c_str(), &table);
        if (found < 0) return tfGenFail(ctx, 58, {ctx->sql, ctx->transaction->errorText});
        if (found == 1) {
            ctx->catalogDataFont = logFontOf(table.dataFont);
            ctx->catalogHeadingFont = logFontOf(table.headingFont);
            ctx->catalogLabelFont = logFontOf(table.labelFont);
        }
        break;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const ZVDbiColumnInfo& c = columns[i];
        if (c.table.empty()) continue;
        const std::u16string name = tfGenLastPart(c.name);
        ZVCatalogColumn& e = out.entries[i];
        int found = zvshrCatalogColumnEntry(ctx->transaction, c.table.c_str(), c.owner.c_str(), name.c_str(), &e);
        // The flags are copied into this array, so it has to be built after the entry was read.
        const std::pair<bool, std::pair<ZVCatalogTextKind, std::u16string*>> texts[] = {
            {e.hasHeading, {ZVCatalogTextKind::Heading, &out.headings[i]}},
            {e.hasLabel, {ZVCatalogTextKind::Label, &out.labels[i]}},
            {e.hasComment, {ZVCatalogTextKind::Comment, &out.comments[i]}}};
        // found carries over from one lookup to the next: a text is asked for only while it is 1,
        // and a negative answer reaches the test below without further queries.
        for (const auto& [has, text] : texts) {
            if (found == 1 && has)
                found = zvshrCatalogText(ctx->transaction, c.table.c_str(), c.owner.c_str(), name.c_str(), text.first,
                                         *text.second);
        }
        if (found < 0) return tfGenFail(ctx, 58, {ctx->sql, ctx->transaction->errorText});
    }
    return 1;
}

void tfGenWriteValidation(TFSyntaxGenContext* ctx, const ZVDbiColumnInfo& column, const std::u16string& rule) {
    ZVCatalogRule entry;
    if (rule.empty() || ctx->transaction == nullptr ||
        !entryFound(ctx, zvshrCatalogRuleEntry(ctx->transaction, rule.c_str(), &entry)))
        return;
    const char16_t* placeholder = placeholderOf(column.type);
    if (placeholder == nullptr) return;
    if (!entry.expression.empty()) {
        tfGenAppend(ctx, u" validation=\"");
        appendRuleText(ctx, entry.expression, placeholder);
    }
    if (!entry.message.empty()) {
        tfGenAppend(ctx, u" validationmsg=\"");
        // The message takes the entered text whatever the column's type, so "@qty" becomes "
        // gettext() " even where the rule converts it to a number.
        appendRuleText(ctx, entry.message, u" gettext() ");
    }
}

void tfGenWriteCodeTable(TFSyntaxGenContext* ctx, const std::u16string& editStyle) {
    ZVCatalogEditStyle style;
    if (!readEditStyle(ctx, editStyle, style)) return;
    // These kinds write their stored table as it is. A style with only 0x10 writes no values here.
    if (!style.codeTable.empty() && (style.kindFlags & (0x01 | 0x02 | 0x08 | 0x20 | 0x40)) != 0) {
        tfGenQuotedItem(ctx, u" values", style.codeTable.c_str());
    } else if (ctx->queryStyle && (style.kindFlags & 0x04) != 0) {
        // In the query style tfGenWriteEditStyle turns the check box into another kind, so its
        // values become a plain code table: "Paid<TAB>Y/N" gives "Y/N/".
        tfGenAppend(ctx, u" values=\"");
        writeCheckBoxValues(ctx, style.codeTable, false);
        tfGenAppend(ctx, u"\" ");
    }
}

int tfGenWriteEditStyle(TFSyntaxGenContext* ctx, const std::u16string& editStyle) {
    ZVCatalogEditStyle s;
    // Answers 0 both when there is no style and when the lookup failed; catalogFailed tells the
    // two apart.
    if (!readEditStyle(ctx, editStyle, s)) return 0;
    tfGenQuotedItem(ctx, u"edit.name", editStyle.c_str());
    if (s.accelerator != 0 && s.accelerator != u' ') {
        // Within single quotes a double quote needs no escape.
        if (s.accelerator == u'"') tfGenAppend(ctx, u"accelerator='\"' ");
        else tfGenQuotedItem(ctx, u"accelerator", std::u16string(1, s.accelerator).c_str());
    }
    uint32_t flags = s.kindFlags;
    // When several kind bits are set, the first in this order decides: 0x03 is taken as 0x01, and
    // 0x18 as 0x10. With none of them only the name and accelerator are written.
    static const uint32_t order[] = {0x01, 0x40, 0x02, 0x04, 0x10, 0x08, 0x20};
    uint32_t kind = 0;
    for (uint32_t k : order) {
        if ((flags & k) != 0) {
            kind = k;
            break;
        }
    }
    if (ctx->queryStyle) {
        const bool codes = !s.codeTable.empty();
        if (kind == 0x01 && codes) {
            // An edit with a code table becomes a ddlb. Its case bits move to where that kind
            // reads them, 0x80000000 to 0x2000000 and 0x40000000 to 0x1000000; left in place,
            // upper case would be read as ddlb.sorted. The other bits are dropped.
            flags = 0x02 | ((flags & 0x80000000u) ? 0x2000000u : 0) | ((flags & 0x40000000u) ? 0x1000000u : 0);
            kind = 0x02;
        } else if (kind == 0x20 || kind == 0x04) {
            // Check boxes and edit masks become a ddlb with a code table and a plain edit without
            // one. Their flags are cleared because the same bits mean something else there.
            kind = codes ? 0x02 : 0x01;
            flags = kind;
        }
    }
    // Only the edit, inkedit and ddlb cases use this. The others read s.limit itself, which for
    // radio buttons is the number of columns and for edit masks the spin increment.
    const int32_t limit = ctx->queryStyle ? 0 : s.limit;
    // A bit has its meaning only within its kind: 0x80000000 is upper case for an edit, sorted for
    // a ddlb and left text for a check box. The flag lists can therefore not be shared between
    // cases.
    switch (kind) {
    case 0x01:
        tfGenAppend(ctx, u"edit.limit=" + tfGenNumber(limit) + u" edit.case=" + caseWord(flags, 0x80000000u, 0x40000000u));
        if (!s.mask.empty()) tfGenQuotedItem(ctx, u"edit.format", s.mask.c_str());
        if (s.focusRectangle == 0) tfGenAppend(ctx, u"edit.focusrectangle=no ");
        tfGenAppend(ctx, (flags & 0x20000000u) ? u"edit.autoselect=yes " : u"edit.autoselect=no ");
        writeFlags(ctx, flags,
                   {{0x10000000, u"edit.password=yes ", 'Q'}, {0x80000, u"edit.required=yes ", 'Q'},
                    {0x100000, u"edit.nilisnull=yes ", ' '}, {0x8000000, u"edit.autohscroll=yes ", '+'},
                    {0x4000000, u"edit.autovscroll=yes ", ' '}, {0x2000000, u"edit.hscrollbar=yes ", ' '},
                    {0x1000000, u"edit.vscrollbar=yes ", ' '}, {0x200000, u"edit.displayonly=yes ", 'Q'},
                    {0x800000, u"edit.codetable=yes ", 'Q'}, {0x400000, u"edit.validatecode=yes ", 'Q'}});
        break;
    case 0x40:
        tfGenAppend(ctx, u"inkedit.limit=" + tfGenNumber(limit) + u" ");
        if (s.focusRectangle == 0) tfGenAppend(ctx, u"inkedit.focusrectangle=no ");
        tfGenAppend(ctx, (flags & 0x20000000u) ? u"inkedit.autoselect=yes " : u"inkedit.autoselect=no ");
        writeFlags(ctx, flags,
                   {{0x80000, u"inkedit.required=yes ", 'Q'}, {0x100000, u"inkedit.nilisnull=yes ", ' '},
                    {0x2000000, u"inkedit.hscrollbar=yes ", ' '}, {0x1000000, u"inkedit.vscrollbar=yes ", ' '},
                    {0x200000, u"inkedit.displayonly=yes ", 'Q'}});
        // Written when the bit is clear, unlike the mouse attribute after it; ink.antialiased
        // below works the same way.
        if ((s.inkEditFlags & 2) == 0) tfGenAppend(ctx, u"inkedit.insertastext=no ");
        if ((s.inkEditFlags & 4) != 0) tfGenAppend(ctx, u"inkedit.usemouseforinput=yes ");
        if (!s.factoid.empty()) tfGenQuotedItem(ctx, u"inkedit.factoid", s.factoid.c_str());
        tfGenAppend(ctx, u"inkedit.inkmode=" + tfGenNumber(s.inkMode) + u" inkedit.recognitiontimer=" +
                             tfGenNumber(s.recognitionTimer) + u" ");
        if ((s.inkFlags & 1) == 0) tfGenAppend(ctx, u"ink.antialiased=no ");
        if ((s.inkFlags & 2) != 0) tfGenAppend(ctx, u"ink.fittocurve=yes ");
        if ((s.inkFlags & 4) != 0) tfGenAppend(ctx, u"ink.ignorepressure=yes ");
        tfGenAppend(ctx, u"ink.pentip=" + tfGenNumber(s.penTip) + u" ink.transparency=" + tfGenNumber(s.transparency) +
                             u" ink.rasteroperation=" + tfGenNumber(s.rasterOperation) + u" ink.color=" +
                             tfGenNumber(s.inkColor) + u" ink.height=" + tfGenNumber(s.inkHeight) + u" ink.width=" +
                             tfGenNumber(s.inkWidth) + u" ");
        break;
    case 0x02:
        tfGenAppend(ctx, u"ddlb.limit=" + tfGenNumber(limit) + u" ");
        if (flags & 0x80000000u) tfGenAppend(ctx, u"ddlb.sorted=yes ");
        // A ddlb made from another kind has lost this bit, so the query style sets the attribute
        // itself.
        tfGenAppend(ctx, (flags & 0x40000000u) || ctx->queryStyle ? u"ddlb.allowedit=yes " : u"ddlb.allowedit=no ");
        tfGenAppend(ctx, std::u16string(u"ddlb.case=") + caseWord(flags, 0x2000000, 0x1000000));
        writeFlags(ctx, flags,
                   {{0x400000, u"ddlb.required=yes ", 'Q'}, {0x800000, u"ddlb.nilisnull=yes ", ' '},
                    {0x20000000, u"ddlb.autohscroll=yes ", '+'}, {0x10000000, u"ddlb.vscrollbar=yes ", ' '},
                    {0x8000000, u"ddlb.showlist=yes ", 'Q'}, {0x4000000, u"ddlb.useasborder=yes ", 'Q'}});
        break;
    case 0x04:
        // The query style does not reach this case, its check boxes having changed kind above, so
        // the values are written as items.
        writeCheckBoxValues(ctx, s.codeTable, true);
        if (flags & 0x80000000u) tfGenAppend(ctx, u"checkbox.lefttext=yes ");
        tfGenAppend(ctx, (flags & 0x10000000u) ? u"checkbox.scale=yes " : u"checkbox.scale=no ");
        tfGenAppend(ctx, (flags & 0x20000000u) ? u"checkbox.3d=yes " : u"checkbox.3d=no ");
        break;
    case 0x10:
        if (!s.childReport.empty()) tfGenQuotedItem(ctx, u"ddtf.name", s.childReport.c_str());
        if (!s.displayColumn.empty()) tfGenQuotedItem(ctx, u"ddtf.displaycolumn", s.displayColumn.c_str());
        if (!s.dataColumn.empty()) tfGenQuotedItem(ctx, u"ddtf.datacolumn", s.dataColumn.c_str());
        tfGenAppend(ctx, u"ddtf.percentwidth=" + tfGenNumber(s.percentWidth) + u" ddtf.lines=" + tfGenNumber(s.lines) +
                             u" ddtf.limit=" + tfGenNumber(s.limit) + u" ");
        tfGenAppend(ctx, (flags & 0x80000000u) || ctx->queryStyle ? u"ddtf.allowedit=yes " : u"ddtf.allowedit=no ");
        tfGenAppend(ctx, std::u16string(u"ddtf.case=") + caseWord(flags, 0x8000000, 0x4000000));
        writeFlags(ctx, flags,
                   {{0x400000, u"ddtf.required=yes ", 'Q'}, {0x800000, u"ddtf.nilisnull=yes ", ' '},
                    {0x40000000, u"ddtf.autohscroll=yes ", ' '}, {0x1000000, u"ddtf.hsplitscroll=yes ", ' '},
                    {0x2000000, u"ddtf.hscrollbar=yes ", ' '}, {0x20000000, u"ddtf.vscrollbar=yes ", ' '},
                    {0x10000000, u"ddtf.showlist=yes ", 'Q'}});
        // Written in both forms, so it cannot go in the flag list; the query style forces "no"
        // whatever the bit says.
        tfGenAppend(ctx, (flags & 0x200000) && !ctx->queryStyle ? u"ddtf.useasborder=yes " : u"ddtf.useasborder=no ");
        break;
    case 0x08:
        // Radio buttons keep their kind in the query style but are written as a fixed ddlb, whose
        // choices come from the values tfGenWriteCodeTable writes.
        if (ctx->queryStyle) {
            tfGenAppend(ctx, u"ddlb.limit=0 ddlb.allowedit=yes ddlb.case=any ddlb.autohscroll=yes ddlb.useasborder=no ");
            break;
        }
        tfGenAppend(ctx, u"radiobuttons.columns=" + tfGenNumber(s.limit) + u" ");
        if (flags & 0x80000000u) tfGenAppend(ctx, u"radiobuttons.lefttext=yes ");
        if (flags & 0x40000000u) tfGenAppend(ctx, u"radiobuttons.3d=yes ");
        tfGenAppend(ctx, (flags & 0x20000000u) ? u"radiobuttons.scale=yes " : u"radiobuttons.scale=no ");
        break;
    case 0x20:
        // An empty mask is written as one space, so the attribute is present in either case.
        if (!s.mask.empty()) tfGenQuotedItem(ctx, u"editmask.mask", s.mask.c_str());
        else tfGenAppend(ctx, u"editmask.mask=\" \" ");
        if (s.focusRectangle == 0) tfGenAppend(ctx, u"editmask.focusrectangle=no ");
        writeFlags(ctx, flags,
                   {{0x40000000, u"editmask.autoskip=yes ", ' '}, {0x20000000, u"editmask.spin=yes ", ' '},
                    {0x10000000, u"editmask.readonly=yes ", 'Q'}, {0x8000000, u"editmask.codetable=yes ", ' '},
                    {0x80000000, u"editmask.required=yes ", 'Q'}, {0x4000000, u"editmask.useformat=yes ", ' '},
                    {0x2000000, u"editmask.ddcalendar=yes ", ' '}});
        if (!s.spinRange.empty()) tfGenQuotedItem(ctx, u"editmask.spinrange", s.spinRange.c_str());
        // An increment of 0 is left out.
        if (s.limit != 0) tfGenAppend(ctx, u"editmask.spinincr=" + tfGenNumber(s.limit) + u" ");
        break;
    default: break;
    }
    return 1;
}
