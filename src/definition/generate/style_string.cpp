// The style string of the definition generators: its defaults, its clauses read over
// the host lexer, the adjustments after it and the spacings it left open.
#include <algorithm>
#include "definition/generate/style_string.h"

#include <optional>

#include "host/shr/lexer.h"
#include "model/tree_definition.h"
#include "platform/metrics.h"

namespace {

// Uppercase ASCII copy for the case-blind comparison of words.
std::u16string upper(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    return s;
}

// LOGFONTW keeps the face name in a fixed array of 32 characters, so at most 31 are copied and the
// loop fills the rest with zeros. That ends the name properly and wipes what a longer earlier name
// left behind. A face of 40 characters is cut to its first 31.
void setFace(LOGFONTW& f, const std::u16string& face) {
    size_t n = std::min<size_t>(face.size(), 31);
    for (size_t i = 0; i < LF_FACESIZE; ++i) f.lfFaceName[i] = i < n ? face[i] : 0;
}

// Reads the text as a run of clauses, a word followed by a parenthesised list, and stores what it
// finds in the context as it goes. A false from an item handler stops the whole run, and nothing
// stored before it is taken back. The font record, the grouping and part of TABULAFORM are
// gathered first and reach the context only when their clause has been read to its end.
class StyleReader {
public:
    StyleReader(TFSyntaxGenContext* ctx, const char16_t* text) : ctx_(ctx) {
        // The lexer takes its memory from the context's heap and working group, so both must be
        // set before a reader is built.
        lex_ = zvshrLexCreate(ctx->heap, ctx->work, text);
    }
    ~StyleReader() { zvshrLexDestroy(lex_); }

    bool run() {
        for (;;) {
            // Clauses may come in any order and may repeat, each working on what the earlier ones
            // left. A PROCESSING item in a later TABULAFORM, for instance, replaces the code that
            // a TYPE word has set.
            std::optional<std::u16string> word = take(ZV_TOKEN_WORD);
            if (!word) return true;
            if (!zvshrLexAccept(lex_, ZV_TOKEN_OPEN)) return false;
            std::u16string w = upper(*word);
            bool ok = w == u"COLUMN"       ? readFontClause(true)
                      : w == u"TEXT"       ? readFontClause(false)
                      : w == u"CROSSTAB"   ? readItems(&StyleReader::crosstabItem)
                      : w == u"TABULAFORM" ? readTabulaform()
                      : w == u"HTMLTABLE"  ? readItems(&StyleReader::htmlItem)
                      : w == u"STYLE"      ? readItems(&StyleReader::styleItem)
                      : w == u"GROUP"      ? readGroup()
                      : w == u"TITLE"      ? readTitle()
                                           : false;
            if (!ok) return false;
        }
    }

private:
    using ItemReader = bool (StyleReader::*)(const std::u16string& item);

    // Callers use this to probe for optional tokens: number() tries for a sign and readGroup()
    // tries for a word before a number. They count on a miss leaving the token in place for the
    // next call.
    std::optional<std::u16string> take(int tokenClass) {
        ZVRefString* t = zvshrLexNextToken(lex_, tokenClass);
        if (t == nullptr) return std::nullopt;
        // The text is copied before the reference is given back, because the token must not be
        // touched after its release.
        std::u16string s = t->text;
        zvshrRefStringRelease(ctx_->heap, t);
        return s;
    }

    // Items "name = value" up to the closing parenthesis.
    bool readItems(ItemReader reader) {
        for (;;) {
            // Testing for the parenthesis before each name makes an empty list such as STYLE()
            // valid and leaves the settings of an item clause as they were, apart from those
            // TABULAFORM resets.
            if (zvshrLexAccept(lex_, ZV_TOKEN_CLOSE)) return true;
            std::optional<std::u16string> name = take(ZV_TOKEN_WORD);
            if (!name) return false;
            std::optional<std::u16string> eq = take(ZV_TOKEN_OPERATOR);
            if (!eq || *eq != u"=") return false;
            // The name arrives in uppercase, so the handlers compare with uppercase literals only.
            // A handler must consume the whole value of its item, or the next round would take the
            // remainder for a name.
            if (!(this->*reader)(upper(*name))) return false;
        }
    }

    // Reads an integer with an optional sign, bare or in parentheses. For "(-12)" the parenthesis
    // is accepted, the operator sets negative, the digits build 12, the closing parenthesis is
    // required and the answer is -12. An empty result means the item is invalid.
    std::optional<int32_t> number() {
        bool paren = zvshrLexAccept(lex_, ZV_TOKEN_OPEN) != 0;
        bool negative = false;
        if (std::optional<std::u16string> punct = take(ZV_TOKEN_OPERATOR)) negative = *punct == u"-";
        std::optional<std::u16string> digits = take(ZV_TOKEN_INTEGER);
        if (!digits) return std::nullopt;
        int64_t v = 0;
        for (char16_t c : *digits) {
            if (c < u'0' || c > u'9') return std::nullopt;
            v = v * 10 + (c - u'0');
            // The limit is checked after each digit, so the 64-bit sum cannot overflow however
            // long the digits run. 2147483647 passes and 2147483648 is refused; the sign is
            // applied afterwards, so the lowest value is -2147483647.
            if (v > INT32_MAX) return std::nullopt;
        }
        if (paren && !zvshrLexAccept(lex_, ZV_TOKEN_CLOSE)) return std::nullopt;
        return int32_t(negative ? -v : v);
    }

    // The empty optional marks a missing or unknown word and is not the same as a valid false.
    // Callers must test for presence before they use the value, as store() does.
    std::optional<bool> boolean() {
        std::optional<std::u16string> w = take(ZV_TOKEN_WORD);
        if (!w) return std::nullopt;
        std::u16string u = upper(*w);
        if (u == u"YES" || u == u"TRUE") return true;
        if (u == u"NO" || u == u"FALSE") return false;
        return std::nullopt;
    }

    // Joins reading and assigning for the item handlers: a value that could not be read leaves the
    // field untouched and gives false, which ends the parse. The cast lets one helper serve fields
    // of different types.
    template <class T, class V>
    static bool store(const std::optional<V>& v, T& field) {
        if (!v) return false;
        field = T(*v);
        return true;
    }

    bool styleItem(const std::u16string& item) {
        TFSyntaxGenContext* c = ctx_;
        // The number is kept as written, without the pixel conversion the defaults go through. The
        // flag records that the style text gave the spacing, so finish() keeps even a 0:
        // HORIZONTAL_SPREAD=0 stays 0 where the gap would otherwise become px(4).
        auto spacing = [this](int32_t& field, bool& set) {
            std::optional<int32_t> v = number();
            if (!v) return false;
            field = *v;
            set = true;
            return true;
        };
        if (item == u"TYPE") {
            std::optional<std::u16string> w = take(ZV_TOKEN_WORD);
            return w && styleWord(upper(*w));
        }
        if (item == u"REPORT") {
            if (!store(boolean(), c->readOnly)) return false;
            // A read-only report has no use for scrolling while typing, so it is switched off
            // here. An EDIT.AUTOHSCROLL item read later can still turn it on, as the last
            // assignment wins.
            if (c->readOnly) c->editAutoHScroll = false;
            return true;
        }
        if (item == u"TABLE_QUALIFY_NAMES") return store(boolean(), c->qualifyNames);
        if (item == u"LEFT_MARGIN") return spacing(c->leftMargin, c->setLeftMargin);
        if (item == u"HEADER_TOP_MARGIN") return spacing(c->headerTop, c->setHeaderTop);
        if (item == u"HEADER_BOTTOM_MARGIN") return spacing(c->headerBottom, c->setHeaderBottom);
        if (item == u"DETAIL_TOP_MARGIN") return spacing(c->detailTop, c->setDetailTop);
        if (item == u"DETAIL_BOTTOM_MARGIN") return spacing(c->detailBottom, c->setDetailBottom);
        if (item == u"HORIZONTAL_SPREAD") return spacing(c->columnGap, c->setColumnGap);
        if (item == u"VERTICAL_SPREAD") return spacing(c->rowGap, c->setRowGap);
        if (item == u"VERTICAL_SIZE") return spacing(c->wrapHeight, c->setWrapHeight);
        if (item == u"HEADERS") return store(number(), c->columnsAcross);
        return false;
    }

    // Sets the style code and processing code for a presentation word, together with the look that
    // belongs to it. The spacings set here do not raise the "set" flags, so finish() may still
    // replace them, and they overwrite spacing items that were read before the word.
    bool styleWord(const std::u16string& w) {
        TFSyntaxGenContext* c = ctx_;
        auto px = [c](int32_t p) { return tfGenPixelsToUnitsX(c, p); };
        auto py = [c](int32_t p) { return tfGenPixelsToUnitsY(c, p); };
        // "Once": a repeated word (or, for code 6, any word of that code) keeps what was set.
        auto once = [c](int32_t style, int32_t processing) {
            if (c->style == style) return false;
            c->style = style;
            c->processing = processing;
            return true;
        };
        if (w == u"TABULAR") {
            c->style = TF_GEN_STYLE_TABULAR;
            c->processing = 0;
            c->editFocusRectangle = true;
        } else if (w == u"GRID" || w == u"SPREADSHEET" || w == u"QUERY") {
            // The three grid words share the tabular style and differ from TABULAR by processing
            // 1. That code also keeps them out of the bordered case in finish(), so the narrow
            // spacings below survive. QUERY adds only its own flag.
            c->style = TF_GEN_STYLE_TABULAR;
            c->processing = 1;
            c->leftMargin = c->columnGap = px(3);
            c->headerTop = c->headerBottom = c->detailTop = c->detailBottom = py(2);
            if (w == u"QUERY") c->queryStyle = true;
        } else if (w == u"FORM") {
            if (once(TF_GEN_STYLE_FORM, 0)) {
                c->headingAlignment = 1;
                c->columnFont.border = 1;
                c->headingFont.backMode = c->columnFont.backMode = 0;
                c->headingFont.backColor = c->columnFont.backColor = 1073741824;
                c->columnGap = px(6);
                c->editFocusRectangle = false;
            }
        } else if (w == u"LABEL") {
            if (once(TF_GEN_STYLE_LABEL, 2)) {
                // The unit must change before px(6) is worked out, since the conversion goes by
                // the context's unit. In the other order the column gap would be a number in the
                // former unit.
                c->units = 2;
                c->columnFont.border = 0;
                c->headingFont.backMode = c->columnFont.backMode = 0;
                c->headingAlignment = 1;
                c->headingFont.backColor = c->columnFont.backColor = 1073741824;
                c->columnGap = px(6);
            }
        } else if (w == u"GRAPH") {
            once(TF_GEN_STYLE_GRAPH, 3);
        } else if (w == u"CROSSTAB") {
            once(TF_GEN_STYLE_CROSSTAB, 4);
        } else if (w == u"GROUP") {
            // GROUP, TREE and GRIDTREE share one style code and are told apart by processing 0, 8
            // and 9. As the helper compares the style code alone, the first of the three wins:
            // TREE followed by GRIDTREE keeps 8.
            once(TF_GEN_STYLE_GROUP, 0);
        } else if (w == u"TREE") {
            once(TF_GEN_STYLE_GROUP, 8);
        } else if (w == u"GRIDTREE") {
            once(TF_GEN_STYLE_GROUP, 9);
        } else if (w == u"NESTED") {
            once(TF_GEN_STYLE_NESTED, 5);
        } else if (w == u"OLE") {
            once(TF_GEN_STYLE_OLE, 6);
        } else if (w == u"RICHTEXT") {
            c->style = TF_GEN_STYLE_RICHTEXT;
            c->processing = 7;
        } else {
            return false;
        }
        return true;
    }

    bool readTabulaform() {
        TFSyntaxGenContext* c = ctx_;
        // The clause starts from fresh values, except that processing and rows per detail begin
        // with what the context holds. Leaving out UNITS, TIMER_INTERVAL or ROW.RESIZE therefore
        // sets them to 0, and leaving out COLOR brings back its default.
        clause_ = {};
        clause_.color = 1073741824;
        clause_.processing = c->processing;
        clause_.rowsPerDetail = c->rowsPerDetail;
        rich_ = {};
        rich_.inputFieldsVisible = true;
        // On failure the gathered values are dropped, but items that go straight to the context,
        // such as the print margins and label sizes, keep what was read up to that point.
        if (!readItems(&StyleReader::tabulaformItem)) return false;
        c->color = clause_.color;
        c->processing = clause_.processing;
        c->rowsPerDetail = clause_.rowsPerDetail;
        c->units = clause_.units;
        c->timerInterval = clause_.timerInterval;
        c->rowResize = clause_.rowResize;
        // The limit of three quarters of the screen width was first converted in setDefaults(),
        // before this clause could change the unit, so it is worked out again with the final one.
        // On a screen 1920 pixels wide it is 1440 pixels, then converted.
        c->maxColumnWidth = tfGenPixelsToUnitsX(c, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
        // The rich-text items are accepted under any processing code, but they reach the context
        // only under 7; otherwise they are read and dropped. PROCESSING may stand after them in
        // the clause, which is why the test waits until the whole list is read.
        if (c->processing == 7) {
            // The whole rich-text block is about to be replaced. The file name of an earlier
            // clause is saved first and put back when this clause names none, while the other
            // settings are not carried over.
            bool hadFile = c->richText.hasInitialFile;
            std::u16string file = c->richText.initialFile;
            c->richText = rich_;
            if (!rich_.hasInitialFile) {
                c->richText.hasInitialFile = hadFile;
                c->richText.initialFile = file;
            }
            c->richTextMeasure = c->units == 2 ? 1000 : 2540;
        }
        return true;
    }

    bool tabulaformItem(const std::u16string& item) {
        TFSyntaxGenContext* c = ctx_;
        if (item == u"COLOR") return store(number(), clause_.color);
        if (item == u"PROCESSING") return store(number(), clause_.processing);
        if (item == u"ROWS_PER_DETAIL") return store(number(), clause_.rowsPerDetail);
        if (item == u"UNITS") {
            std::optional<int32_t> v = number();
            // A unit outside 0 to 3 makes the style text invalid here, before it can reach the
            // conversions that depend on it.
            if (!v || *v < 0 || *v > 3) return false;
            clause_.units = *v;
            return true;
        }
        if (item == u"TIMER_INTERVAL") return store(number(), clause_.timerInterval);
        if (item == u"ROW.RESIZE") return store(number(), clause_.rowResize);
        if (item == u"MESSAGE.TITLE") return text(c->messageTitle, &c->hasMessageTitle);
        if (item == u"PRINT.MARGIN.LEFT") return store(number(), c->marginLeft);
        if (item == u"PRINT.MARGIN.RIGHT") return store(number(), c->marginRight);
        if (item == u"PRINT.MARGIN.TOP") return store(number(), c->marginTop);
        if (item == u"PRINT.MARGIN.BOTTOM") return store(number(), c->marginBottom);
        if (item == u"PRINT.PREVIEW.BUTTONS") return store(boolean(), c->previewButtons);
        if (item == u"LABEL.NAME") return text(c->labelName, &c->hasLabelName);
        if (item == u"LABEL.WIDTH") return store(number(), c->labelWidth);
        if (item == u"LABEL.HEIGHT") return store(number(), c->labelHeight);
        if (item == u"LABEL.COLUMNS") return store(number(), c->labelColumns);
        if (item == u"LABEL.COLUMNS.SPACING") return store(number(), c->labelColumnsSpacing);
        if (item == u"LABEL.ROWS") return store(number(), c->labelRows);
        if (item == u"LABEL.ROWS.SPACING") return store(number(), c->labelRowsSpacing);
        if (item == u"LABEL.ELLIPSE_HEIGHT") return store(number(), c->labelEllipseHeight);
        if (item == u"LABEL.ELLIPSE_WIDTH") return store(number(), c->labelEllipseWidth);
        if (item == u"LABEL.SHAPE") {
            std::optional<std::u16string> w = take(ZV_TOKEN_WORD);
            if (!w) return false;
            std::u16string u = upper(*w);
            // ELLIPSE is another word for oval. A word that matches none of the shapes is accepted
            // and leaves the shape as it was; only a missing word fails.
            if (u == u"OVAL" || u == u"ELLIPSE") c->labelShape = u"oval";
            else if (u == u"RECTANGLE") c->labelShape = u"rectangle";
            else if (u == u"ROUNDRECTANGLE") c->labelShape = u"roundrectangle";
            return true;
        }
        if (item == u"LABEL.SHEET") return store(boolean(), c->labelSheet);
        if (item == u"LABEL.TOPDOWN") return store(boolean(), c->labelTopDown);
        if (item == u"CROSSTAB.DYNAMIC") return store(boolean(), c->crosstabDynamic);
        // Maps the yes/no items to members of the rich-text block, so a new switch needs only a
        // row here. READONLY and DISPLAYONLY share one member, and the later of the two in the
        // text decides.
        const std::pair<const char16_t*, bool TFGenRichText::*> switches[] = {
            {u"RICHTEXT.HEADERFOOTER", &TFGenRichText::headerFooter},
            {u"RICHTEXT.WORDWRAP", &TFGenRichText::wordWrap},
            {u"RICHTEXT.POPMENU", &TFGenRichText::popMenu},
            {u"RICHTEXT.RULERBAR", &TFGenRichText::rulerBar},
            {u"RICHTEXT.TABBAR", &TFGenRichText::tabBar},
            {u"RICHTEXT.TOOLBAR", &TFGenRichText::toolBar},
            {u"RICHTEXT.PICTUREFRAME", &TFGenRichText::pictureFrame},
            {u"RICHTEXT.INPUTFIELDNAMESVISIBLE", &TFGenRichText::inputFieldNamesVisible},
            {u"RICHTEXT.INPUTFIELDSVISIBLE", &TFGenRichText::inputFieldsVisible},
            {u"RICHTEXT.TABSVISIBLE", &TFGenRichText::tabsVisible},
            {u"RICHTEXT.RETURNSVISIBLE", &TFGenRichText::returnsVisible},
            {u"RICHTEXT.SPACESVISIBLE", &TFGenRichText::spacesVisible},
            {u"RICHTEXT.READONLY", &TFGenRichText::displayOnly},
            {u"RICHTEXT.DISPLAYONLY", &TFGenRichText::displayOnly},
        };
        for (const auto& [word, field] : switches)
            if (item == word) return store(boolean(), rich_.*field);
        // These two are recognised but have no field. Their value must still be consumed, and it
        // must be a valid yes/no word, or the clause fails.
        if (item == u"RICHTEXT.CONTROLCHARSVISIBLE" || item == u"RICHTEXT.STATUSBAR") return boolean().has_value();
        if (item == u"RICHTEXT.BACKCOLOR") return store(number(), rich_.backColor);
        if (item == u"RICHTEXT.INPUTFIELDBACKCOLOR") return store(number(), rich_.inputFieldBackColor);
        if (item == u"RICHTEXT.INITIALFILE") return text(rich_.initialFile, &rich_.hasInitialFile);
        return false;
    }

    // The flag lets later code tell an empty string that was given from one that was not. Callers
    // that need no such difference pass null for it.
    bool text(std::u16string& field, bool* given) {
        std::optional<std::u16string> s = take(ZV_TOKEN_STRING);
        if (!s) return false;
        field = *s;
        if (given != nullptr) *given = true;
        return true;
    }

    // COLUMN and TEXT: ten font items that make a new font, and their own items.
    bool readFontClause(bool column) {
        // The font record starts out all zero for each clause, and one FONT item is enough to make
        // it replace the old font completely. A clause with FONT.FACE alone thus leaves height and
        // weight at 0, not at the values from setDefaults().
        font_ = {};
        fontGiven_ = false;
        column_ = column;
        if (!readItems(&StyleReader::fontClauseItem)) return false;
        if (fontGiven_) (column ? ctx_->columnFont : ctx_->headingFont).font = font_;
        return true;
    }

    bool fontClauseItem(const std::u16string& item) {
        TFSyntaxGenContext* c = ctx_;
        // rfind with start position 0 matches only at the beginning of the name, so this is a
        // prefix test.
        if (item.rfind(u"FONT.", 0) == 0) {
            fontGiven_ = true;
            if (item == u"FONT.FACE") {
                std::u16string face;
                if (!text(face, nullptr)) return false;
                setFace(font_, face);
                return true;
            }
            // Apart from the face, each font item takes a number, so it is read once for all of
            // them. Pitch and family are combined in one byte: pitch 2 gives 0x02, family 2 gives
            // 2 * 16 = 0x20, and together they make 0x22, the value setDefaults() uses. Values
            // outside their ranges add nothing.
            std::optional<int32_t> v = number();
            if (!v) return false;
            // A negative height is in points and stays negative, which GDI takes as character
            // height: -12 at 96 dpi becomes -(12 * 96 / 72) = -16. A positive one is in the
            // report's units and is converted to pixels.
            if (item == u"FONT.HEIGHT")
                font_.lfHeight = *v < 0 ? -tfGenMulDiv(-*v, c->dpiY, 72) : tfGenUnitsToPixelsY(c, *v);
            else if (item == u"FONT.WIDTH") font_.lfWidth = *v;
            else if (item == u"FONT.WEIGHT") font_.lfWeight = *v;
            else if (item == u"FONT.ITALIC") font_.lfItalic = BYTE(*v);
            else if (item == u"FONT.UNDERLINE") font_.lfUnderline = BYTE(*v);
            else if (item == u"FONT.STRIKETHROUGH") font_.lfStrikeOut = BYTE(*v);
            else if (item == u"FONT.CHARSET") font_.lfCharSet = BYTE(*v);
            else if (item == u"FONT.PITCH") font_.lfPitchAndFamily |= *v == 1 ? 1 : *v == 2 ? 2 : 0;
            else if (item == u"FONT.FAMILY") font_.lfPitchAndFamily |= *v >= 1 && *v <= 5 ? BYTE(*v * 16) : 0;
            else return false;
            return true;
        }
        // One handler serves both clauses, and column_ picks the font and the items allowed. The
        // edit items belong to COLUMN alone and ALIGNMENT to TEXT alone; in the other clause they
        // are errors. These values go directly into the context, unlike the gathered font record.
        TFGenFont& f = column_ ? c->columnFont : c->headingFont;
        if (column_) {
            if (item == u"BORDER") return store(number(), f.border);
            if (item == u"BACKGROUND.COLOR") return store(number(), f.backColor);
            if (item == u"BACKGROUND.MODE") return store(number(), f.backMode);
            if (item == u"COLOR") return store(number(), f.color);
            if (item == u"EDIT.AUTOSELECT") return store(boolean(), c->editAutoSelect);
            if (item == u"EDIT.AUTOHSCROLL") return store(boolean(), c->editAutoHScroll);
            if (item == u"EDIT.AUTOVSCROLL") return store(boolean(), c->editAutoVScroll);
            if (item == u"EDIT.FOCUSRECTANGLE") return store(boolean(), c->editFocusRectangle);
            return false;
        }
        if (item == u"COLOR") return store(number(), f.color);
        if (item == u"ALIGNMENT") return store(number(), c->headingAlignment);
        if (item == u"BACKGROUND.COLOR") return store(number(), f.backColor);
        if (item == u"BACKGROUND.MODE") return store(number(), f.backMode);
        if (item == u"BORDER") return store(number(), f.border);
        return false;
    }

    bool htmlItem(const std::u16string& item) {
        TFSyntaxGenContext* c = ctx_;
        if (item == u"BORDER") return store(number(), c->htmlBorder);
        if (item == u"CELLPADDING") return store(number(), c->htmlCellPadding);
        if (item == u"CELLSPACING") return store(number(), c->htmlCellSpacing);
        if (item == u"GENERATECSS") return store(boolean(), c->htmlGenerateCss);
        if (item == u"NOWRAP") return store(boolean(), c->htmlNoWrap);
        return false;
    }

    bool crosstabItem(const std::u16string& item) {
        TFSyntaxGenContext* c = ctx_;
        // A missing string counts as an empty one and never fails, so the next name is read
        // straight after the equals sign.
        auto crossText = [this](std::u16string& field) {
            std::optional<std::u16string> s = take(ZV_TOKEN_STRING);
            field = s ? *s : std::u16string();
            return true;
        };
        if (item == u"COLUMNS") return crossText(c->crosstabColumns);
        if (item == u"ROWS") return crossText(c->crosstabRows);
        if (item == u"VALUES") return crossText(c->crosstabValues);
        if (item == u"SOURCENAMES") return crossText(c->crosstabSourceNames);
        if (item == u"CROSSTABONLY") return store(boolean(), c->crosstabOnly);
        if (item == u"NUMROWS") return store(number(), c->crosstabRowCount);
        if (item == u"NUMVALUES") return store(number(), c->crosstabValueCount);
        if (item == u"NUMCOLUMNS") return store(number(), c->crosstabColumnCount);
        if (item == u"COMPUTATIONS") {
            // A repeated item starts the list afresh instead of adding to it.
            c->crosstabComputations.clear();
            for (;;) {
                std::optional<std::u16string> s = take(ZV_TOKEN_STRING);
                // The list has no closing mark of its own: it ends at the first token that is not
                // a string, or at an empty string.
                if (!s || s->empty()) return true;
                // Each aggregate name has the room of 20 characters with its terminator.
                if (s->size() >= 20 || int32_t(c->crosstabComputations.size()) >= c->crosstabValueCount)
                    return false;
                c->crosstabComputations.push_back(*s);
            }
        }
        return false;
    }

    // Unlike the other lists, this one holds bare column numbers mixed with the words NEWPAGE and
    // RESETPAGECOUNT, so a word is tried first and a number after it. The results stay in locals
    // until the parenthesis closes: a broken clause leaves the earlier grouping alone, and a
    // second valid one replaces it entirely.
    bool readGroup() {
        std::vector<int16_t> columns;
        bool newPage = false, resetPageCount = false;
        for (;;) {
            if (zvshrLexAccept(lex_, ZV_TOKEN_CLOSE)) break;
            if (std::optional<std::u16string> w = take(ZV_TOKEN_WORD)) {
                std::u16string u = upper(*w);
                if (u == u"NEWPAGE") newPage = true;
                else if (u == u"RESETPAGECOUNT") resetPageCount = true;
                else return false;
                continue;
            }
            std::optional<int32_t> v = number();
            if (!v) return false;
            columns.push_back(int16_t(*v));
        }
        ctx_->groupColumns = columns;
        ctx_->groupNewPage = newPage;
        ctx_->groupResetPageCount = resetPageCount;
        return true;
    }

    bool readTitle() {
        // The clause is a single string with no name or equals sign, so it closes its own
        // parenthesis instead of going through readItems().
        return text(ctx_->groupTitle, nullptr) && zvshrLexAccept(lex_, ZV_TOKEN_CLOSE);
    }

    // The values a TABULAFORM clause falls back to. Colour, processing and rows per detail are
    // overwritten by readTabulaform() before the items are read, so for them the initial values
    // here do not count.
    struct ClauseValues {
        int32_t color = 0, processing = 0, rowsPerDetail = 1, units = 0, timerInterval = 0, rowResize = 0;
    };

    TFSyntaxGenContext* ctx_;
    ZVLexer* lex_ = nullptr;
    ClauseValues clause_;
    TFGenRichText rich_;
    LOGFONTW font_{};
    bool fontGiven_ = false;
    bool column_ = false;
};

// Fills in the values that hold before a single clause is read. The spacings are converted from
// pixels, so the context's unit and screen resolution must be known by now.
void setDefaults(TFSyntaxGenContext* c) {
    auto px = [c](int32_t p) { return tfGenPixelsToUnitsX(c, p); };
    auto py = [c](int32_t p) { return tfGenPixelsToUnitsY(c, p); };
    c->style = TF_GEN_STYLE_TABULAR;
    c->leftMargin = c->columnGap = px(1);
    c->headerTop = c->headerBottom = c->detailTop = c->detailBottom = py(1);
    c->rowGap = py(15);
    // Columns and headings start from the same font, so a style text that changes only one clause
    // leaves the other at these values. The height is positive, which GDI takes as the height of
    // the character cell in pixels.
    for (TFGenFont* f : {&c->columnFont, &c->headingFont}) {
        f->font = {};
        setFace(f->font, u"Tahoma");
        f->font.lfHeight = 13;
        f->font.lfWeight = 400;
        f->font.lfPitchAndFamily = 0x22;
        f->backMode = 1;
        f->backColor = 536870912;
        f->color = 0;
    }
    c->editAutoSelect = true;
    // readOnly is not set here, so the value the context brings along decides. A REPORT item read
    // later adjusts this field again.
    c->editAutoHScroll = !c->readOnly;
    c->editAutoVScroll = false;
    c->editFocusRectangle = false;
    c->headingAlignment = 2;
    c->color = 1073741824;
    c->maxColumnWidth = px(GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
    c->rowsPerDetail = 1;
    c->richText = {};
    c->richText.headerFooter = c->richText.wordWrap = c->richText.popMenu = c->richText.inputFieldsVisible = true;
    c->richText.backColor = c->richText.inputFieldBackColor = 1073741824;
    c->htmlBorder = 0;
    c->htmlCellPadding = c->htmlCellSpacing = 1;
    c->htmlGenerateCss = c->htmlNoWrap = false;
}

// Fills the spacings the style text left open, now that the style, the borders and the unit are
// settled. It runs only after a text that parsed; for a null or empty one the defaults stay as
// they are.
void finish(TFSyntaxGenContext* c) {
    auto px = [c](int32_t p) { return tfGenPixelsToUnitsX(c, p); };
    auto py = [c](int32_t p) { return tfGenPixelsToUnitsY(c, p); };
    bool bordered = c->style == TF_GEN_STYLE_TABULAR && c->processing == 0 &&
                    (c->columnFont.border != 0 || c->headingFont.border != 0);
    // A bordered tabular report needs wider spacing than a plain one, and so do the group report
    // and the tree. The grid tree, processing 9, is left out and keeps its narrower spacing.
    if (bordered || (c->style == TF_GEN_STYLE_GROUP && c->processing != 9)) {
        if (!c->setColumnGap) c->columnGap = px(4);
        // The gap must be settled first, because an open left margin copies it.
        // HORIZONTAL_SPREAD=10 without LEFT_MARGIN gives a left margin of 10 as well.
        if (!c->setLeftMargin) c->leftMargin = c->columnGap;
        if (!c->setHeaderTop) c->headerTop = py(4);
        if (!c->setHeaderBottom) c->headerBottom = py(4);
        if (!c->setDetailTop) c->detailTop = py(4);
        if (!c->setDetailBottom) c->detailBottom = py(4);
    } else if (c->style == TF_GEN_STYLE_FORM) {
        // For the form these replace the one-pixel margin from setDefaults() and the px(6) gap
        // that the FORM word set.
        if (!c->setLeftMargin) c->leftMargin = px(8);
        if (!c->setColumnGap) c->columnGap = px(8);
    }
    // Zero stands for "not given" here, so a margin written as 0 also becomes a quarter of an
    // inch: at 96 dpi, 96 / 4 = 24 pixels, converted to the report's units.
    if (c->marginLeft == 0) c->marginLeft = px(c->dpiX / 4);
    if (c->marginRight == 0) c->marginRight = px(c->dpiX / 4);
    if (c->marginTop == 0) c->marginTop = py(c->dpiY / 4);
    if (c->marginBottom == 0) c->marginBottom = py(c->dpiY / 4);
}

}  // namespace

int tfParseStyleString(TFSyntaxGenContext* ctx, const char16_t* style) {
    setDefaults(ctx);
    if (style == nullptr || *style == 0) return 1;
    // The inner block destroys the reader, and with it the lexer, before the result is acted on.
    bool valid;
    {
        StyleReader reader(ctx, style);
        valid = reader.run();
    }
    // Grouping without columns is impossible, so the style falls back to tabular. This has to come
    // after the whole text, since GROUP may follow STYLE, and before finish(), which chooses the
    // spacings by style. The processing code is left alone.
    if (ctx->style == TF_GEN_STYLE_GROUP && ctx->groupColumns.empty()) ctx->style = TF_GEN_STYLE_TABULAR;
    // The test goes by the processing code, which a TYPE word or a PROCESSING item may have set.
    // The tree values are fixed, with no item in the style text for them.
    if (tfIsTreeStyle(ctx->processing)) {
        ctx->treeConnectLines = ctx->treeLeafConnectLines = true;
        ctx->treeNodeIcon = false;
        ctx->treeIndent = 32;
        ctx->treeExpandToLevel = 0;
    }
    if (!valid) return tfGenFail(ctx, 98, {style});
    finish(ctx);
    return 1;
}
