// Layout objects read from definition text: what an object always writes, the
// common attributes and band names, font sharing under Modify, the column's checks
// and edit styles, and the computed field's format.
#include <gtest/gtest.h>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_walk.h"
#include "host/shr/lexer.h"
#include "model/band_record.h"
#include "model/describe_context.h"
#include "model/group_record.h"
#include "model/modify_context.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "objects/gob.h"
#include "report_fixture.h"
#include "tf_datastore.h"

namespace {

using objtest::Report;

// Column ids in the blocks below count from 1 in this table: 1 is a, a char(10), and 2 is b, a
// long. Tests that need an id out of range, a numeric column or an expression over a column lean
// on this order.
const std::u16string kHead =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n";
// It ends in a space so that further attributes can be appended directly; the values 1, 2, 3 and 4
// show up again in the exact text the first test expects.
const std::u16string kPlace = u"x=\"1\" y=\"2\" height=\"3\" width=\"4\" ";

const TFObjectRecord* firstObject(const TFBandRecord* band) { return band ? band->firstObject : nullptr; }

// The text of the objects written back (everything after the last group or table).
std::string objectText(const Report& r) {
    // Finds the earliest of the three kinds at the start of a line. The bracket in the pattern
    // matters: the table block writes its columns as "column=(", which must not match "column(".
    // Other object kinds are not searched for, so one that is written before the first match is
    // cut off.
    std::string all = objtest::narrow(r.syntax());
    size_t at = all.find("\ntext(");
    for (const char* kind : {"\ncolumn(", "\ncompute("}) {
        size_t k = all.find(kind);
        if (k != std::string::npos && (at == std::string::npos || k < at)) at = k;
    }
    // The match begins at the line break, so one character is dropped to start at the kind's name.
    return at == std::string::npos ? "" : all.substr(at + 1);
}

// The whole text is compared, so any default that starts being written, such as a border or a
// name, fails here. The blank before the closing bracket is part of the format.
TEST(Objects, AnObjectWithoutOptionalAttributesWritesOnlyItsBandAndGeometry) {
    Report r(kHead + u"text(band=detail " + kPlace + u"text=\"t\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    EXPECT_EQ(objectText(r), "text(band=detail x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"t\" )\r\n");
}

TEST(Objects, RequiredAttributesAndUnknownWordsFailTheBlock) {
    // Each block breaks one rule for its attributes. With two table columns, ids 0 and 3 are the
    // nearest values outside the range; the ddlb and edit words on one column ask for two styles
    // at once; and trailer.2 names a group that the definition does not have.
    const char16_t* blocks[] = {
        u"text(x=\"1\" y=\"2\" height=\"3\" width=\"4\")",            // no text
        u"text(x=\"1\" y=\"2\" height=\"3\" text=\"t\")",             // no width
        u"text(x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"t\" bogus=1)",
        u"text(x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"t\" type=\"text\")",
        u"compute(x=\"1\" y=\"2\" height=\"3\" width=\"4\")",         // no expression
        u"column(id=0 x=\"1\" y=\"2\" height=\"3\" width=\"4\")",
        u"column(id=3 x=\"1\" y=\"2\" height=\"3\" width=\"4\")",
        u"column(id=1 x=\"1\" y=\"2\" height=\"3\")",
        u"column(id=1 x=\"1\" y=\"2\" height=\"3\" width=\"4\" row_in_detail=0)",
        u"column(id=1 x=\"1\" y=\"2\" height=\"3\" width=\"4\" ddlb.sorted=yes edit.autoselect=yes)",
        u"column(id=1 x=\"1\" y=\"2\" height=\"3\" width=\"4\" checkbox.text=\"a\" checkbox.on=\"1\")",
        u"column(id=1 x=\"1\" y=\"2\" height=\"3\" width=\"4\" ddtf.name=\"d\" ddtf.datacolumn=\"a\")",
        u"column(id=1 x=\"1\" y=\"2\" height=\"3\" width=\"4\" dbname=\"x\")",
        u"text(x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"t\" slideup=maybe)",
        u"text(x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"t\" band=trailer.2)",
    };
    // Nearly all of these blocks also name no band, yet the error must be the syntax one and not
    // the missing region tested below: attributes are judged before the band is.
    for (const char16_t* block : blocks) {
        Report r(kHead + block + u"\r\n");
        EXPECT_EQ(r.get(), nullptr) << objtest::narrow(block);
        EXPECT_NE(r.error().find("incorrect syntax"), std::string::npos) << r.error();
    }
}

TEST(Objects, ABlockThatNamesNoBandFailsTheCompileButAColumnShowsInTheDetail) {
    // These blocks are complete apart from the band, so they get past the attribute checks and
    // fail with the other message, which is compared in full.
    for (const std::u16string& block : {u"text(" + kPlace + u"text=\"t\")", u"compute(" + kPlace + u"expression=\"b\")"}) {
        Report r(kHead + block + u"\r\n");
        EXPECT_EQ(r.get(), nullptr) << objtest::narrow(block);
        EXPECT_EQ(r.error(), "Region required for defining a graphic object.") << objtest::narrow(block);
    }
    // A column without a band is the exception: it is linked into the detail band, and the band is
    // written back explicitly.
    Report r(kHead + u"column(id=1 " + kPlace + u")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    EXPECT_NE(firstObject(r->detailBand), nullptr);
    EXPECT_NE(objectText(r).find("band=detail "), std::string::npos);
}

// slideup is given twice in each block. The first word sets the flag for all above, so the second
// has something to replace: directlyabove must leave only its own flag, and NO must leave none.
// The capitals also show that the word is accepted in upper case.
TEST(Objects, SlideUpWordsSetAndClearTheFlags) {
    struct Case {
        const char16_t* word;
        uint16_t flags;
    } cases[] = {{u"allabove", TF_OBJF_SLIDEUP_ALL}, {u"directlyabove", TF_OBJF_SLIDEUP_DIRECTLY}, {u"NO", 0}};
    for (const Case& c : cases) {
        Report r(kHead + u"text(band=detail " + kPlace + u"text=\"t\" slideup=allabove slideup=" + c.word + u")\r\n");
        ASSERT_NE(r.get(), nullptr) << r.error();
        const TFObjectRecord* o = firstObject(r->detailBand);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->flags & (TF_OBJF_SLIDEUP_ALL | TF_OBJF_SLIDEUP_DIRECTLY), c.flags);
    }
}

TEST(Objects, BandNamesResolveAndWriteBack) {
    Report r(u"release 11;\r\nheader(height=10)\r\nheader[2](height=10)\r\ndetail(height=20)\r\n"
             u"table(column=(type=char(10) name=a dbname=\"t.a\"))\r\n"
             u"group(level=1 header.height=10 trailer.height=10 by=(1))\r\n"
             u"group(level=2 header.height=10 trailer.height=10 by=(1))\r\n"
             u"text(band=header " + kPlace + u"text=\"h1\")\r\n"
             u"text(band=header[2] " + kPlace + u"text=\"h2\")\r\n"
             u"text(band=trailer.2 " + kPlace + u"text=\"t2\")\r\n"
             u"text(band=header.1 " + kPlace + u"text=\"g1\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Page headers and groups are both chained by next in order of their numbers, so one step from
    // the first reaches number 2.
    const TFBandRecord* h1 = r->headerBands;
    EXPECT_NE(firstObject(h1), nullptr);
    EXPECT_NE(firstObject(h1->next), nullptr);
    const TFGroupRecord* g2 = r->groups->next;
    EXPECT_NE(firstObject(g2->trailer), nullptr);
    EXPECT_NE(firstObject(r->groups->header), nullptr);
    std::string text = objectText(r);
    // The plain band=header of the first text comes back with its number, as header[1]. The blank
    // at the end of each pattern keeps a longer band name from matching.
    for (const char* band : {"band=header[1] ", "band=header[2] ", "band=trailer.2 ", "band=header.1 "})
        EXPECT_NE(text.find(band), std::string::npos) << band << "\n" << text;
}

// A Modify context over the value text, on the report's heap.
class ModifyText {
public:
    // The context gets a pool group of its own, in which the lexer is created, so the destructor
    // can give back what was allocated there in one call. The heap belongs to the report, which
    // therefore has to outlive this object.
    ModifyText(TFReportRecord* record, const char16_t* text) {
        ctx_.heap = record->heap;
        ctx_.group = zvshrPoolNewGroup(record->heap);
        ctx_.record = record;
        ctx_.exprContext = record->exprContext;
        ctx_.lexer = zvshrLexCreate(record->heap, ctx_.group, text);
    }
    // The lexer was created in the group, so it has to be destroyed before the group's blocks are
    // freed.
    ~ModifyText() {
        zvshrLexDestroy(ctx_.lexer);
        zvshrPoolFreeGroup(ctx_.heap, ctx_.group);
    }
    // The reference is good only while this object lives. The tests make a new object for each
    // Modify call, so that each value is read from its beginning.
    TFModifyContext& get() { return ctx_; }

private:
    // The braces zero the fields that the constructor does not set.
    TFModifyContext ctx_{};
};

// Gives the answer as narrow text. A nonzero status becomes "<unknown>", which keeps a name the
// object does not know apart from a known attribute without a value, answered as "?".
std::string describe(TFReportRecord* record, TFGob* gob, const char16_t* name) {
    // The answer starts as an empty buffer on the report's heap. Describe leaves its text there,
    // which is why it is freed to the same heap below.
    TFDescribeContext ctx{record, {record->heap, 0, nullptr, 0, 0}};
    int status = gob->Describe(ctx, name);
    // A call that succeeds may still leave no text; that reads as an empty string, since a string
    // cannot be built from a null pointer.
    std::string answer = status ? "<unknown>" : objtest::narrow(std::u16string(ctx.answer.text ? ctx.answer.text : u""));
    zvshrPoolFree(record->heap, ctx.answer.text);
    return answer;
}

// Sharing must stay invisible to Modify: the changed object gets a font record of its own, and the
// other object keeps the old one with its old values.
TEST(Objects, ModifyOfASharedFontCopiesItForTheOneObject) {
    Report r(kHead + u"text(band=detail " + kPlace + u"text=\"a\" font.face=\"Arial\" font.height=\"-10\" font.orientation=\"900\")\r\n"
             u"text(band=detail " + kPlace + u"text=\"b\" font.face=\"Arial\" font.height=\"-10\" font.orientation=\"900\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* a = reinterpret_cast<TFTextRecord*>(r->detailBand->firstObject);
    auto* b = reinterpret_cast<TFTextRecord*>(a->header.next);
    // The two texts give equal font attributes, so both point to one record, which is marked as
    // shared.
    ASSERT_EQ(a->font, b->font);
    EXPECT_EQ(a->font->shared, 1);
    TFFontRecord* shared = b->font;

    TFGob* gob = tfCreateGob(r.get(), &a->header);
    ModifyText value(r.get(), u"\"-14\"");
    EXPECT_EQ(gob->Modify(value.get(), u"font.height"), 0);
    // Both pointers are checked, since a Modify that wrote into the shared record would change the
    // second text as well. The orientation of 900 was not part of the request, so reading it back
    // shows that the copy took over the other attributes.
    EXPECT_NE(a->font, shared);
    EXPECT_EQ(b->font, shared);
    EXPECT_EQ(describe(r.get(), gob, u"font.height"), "-14");
    EXPECT_EQ(describe(r.get(), gob, u"font.orientation"), "900");
    delete gob;
    TFGob* other = tfCreateGob(r.get(), &b->header);
    EXPECT_EQ(describe(r.get(), other, u"font.height"), "-10");
    EXPECT_EQ(describe(r.get(), other, u"font.face"), "Arial");
    delete other;
}

TEST(Objects, DescribeAnswersCommonAttributes) {
    Report r(kHead + u"text(band=detail " + kPlace + u"text=\"t\" accent=\"2\" slideup=directlyabove)\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    TFGob* gob = tfCreateGob(r.get(), r->detailBand->firstObject);
    // accent and border are two names for one value: the definition gives only accent, and both
    // answer 2.
    EXPECT_EQ(describe(r.get(), gob, u"accent"), "2");
    EXPECT_EQ(describe(r.get(), gob, u"border"), "2");
    // visible was not given and still answers its default of 1, while name has no default to give
    // and answers "?".
    EXPECT_EQ(describe(r.get(), gob, u"visible"), "1");
    EXPECT_EQ(describe(r.get(), gob, u"name"), "?");
    EXPECT_EQ(describe(r.get(), gob, u"slideup"), "directlyabove");
    EXPECT_EQ(describe(r.get(), gob, u"band"), "detail");
    EXPECT_EQ(describe(r.get(), gob, u"font.face"), "?");
    EXPECT_EQ(describe(r.get(), gob, u"type"), "text");
    // A name that the object does not know makes Describe fail, unlike font.face above, which is
    // known but not set.
    EXPECT_EQ(describe(r.get(), gob, u"nonsense"), "<unknown>");
    // The list goes by what the kind supports and not by what is set: font.orientation is in it
    // though this text has no font, and accent is left out though the definition gives it and
    // Describe answers it.
    std::string attributes = describe(r.get(), gob, u"attributes");
    EXPECT_EQ(attributes.find("accent"), std::string::npos);
    EXPECT_EQ(attributes.find("hidesnaked"), std::string::npos);
    EXPECT_NE(attributes.find("font.orientation"), std::string::npos);
    delete gob;
}

TEST(Objects, ColumnLimitsCodeTableAndTabOrder) {
    Report r(kHead + u"column(id=1 " + kPlace + u"edit.limit=40000 edit.validatecode=yes)\r\n"
             u"column(id=2 " + kPlace + u"checkbox.text=\"Paid\" checkbox.on=\"Y\" checkbox.off=\"N/A\" tabsequence=0)\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* edit = reinterpret_cast<TFColumnRecord*>(r->detailBand->firstObject);
    auto* box = reinterpret_cast<TFColumnRecord*>(edit->header.next);
    // A limit above 32000 is held at 32000 and not refused, so 40000 still compiles.
    EXPECT_EQ(edit->limit, 32000);
    EXPECT_EQ(edit->editStyle & TF_STYLE_MASK, TF_STYLE_EDIT);
    EXPECT_TRUE(edit->editStyle & (1u << 23)) << "validatecode also turns the code table on";
    EXPECT_TRUE(edit->editStyle & (1u << 29)) << "autoselect is on by default";
    EXPECT_EQ(box->editStyle & TF_STYLE_MASK, TF_STYLE_CHECKBOX);
    // The check box's texts become the table column's code table: display text, tab, data value,
    // with a slash between entries. The slash inside the off value N/A is doubled so that it does
    // not end the entry, which gives N//A. The index is 2 because columns are counted from 1.
    EXPECT_EQ(objtest::narrow(r->table->columns[2].values), "Paid\tY/Paid\tN//A");
    // A tab sequence of 0 is stored as 32766 and turned back into 0 when the definition is
    // written, so code that reads the record must expect the stored number.
    EXPECT_EQ(box->tabSequence, 32766);
    std::string text = objectText(r);
    EXPECT_NE(text.find("tabsequence=0 "), std::string::npos) << text;
    EXPECT_NE(text.find("name=b "), std::string::npos) << "a column takes its table column's name";
}

// No format is given in the blocks, so the compile picks one from the type of the expression. A
// number and a text both get [general], and only formatKind tells them apart.
TEST(Objects, ComputedFieldFormatFollowsTheResultType) {
    struct Case {
        const char16_t* expression;
        const char* format;
        uint16_t type;
    } cases[] = {
        {u"1 + 2", "[general]", TF_COL_NUMBER},
        {u"datetime(today(), now())", "[shortdate] [time]", TF_COL_DATETIME},
        {u"now()", "[time]", TF_COL_TIME},
        {u"a", "[general]", TF_COL_CHAR},
    };
    for (const Case& c : cases) {
        Report r(kHead + u"compute(band=detail " + kPlace + u"expression=\"" + c.expression + u"\")\r\n");
        ASSERT_NE(r.get(), nullptr) << r.error();
        auto* field = reinterpret_cast<TFComputeRecord*>(r->detailBand->firstObject);
        EXPECT_EQ(objtest::narrow(tfAttrText(field->format)), c.format) << objtest::narrow(c.expression);
        EXPECT_EQ(field->format->formatKind, c.type) << objtest::narrow(c.expression);
        // Computed fields are numbered from 1, and each report here has just one.
        EXPECT_EQ(field->number, 1);
    }
}

// The steps run on one column, each from the style the previous step left, so their order is part
// of the test.
TEST(Objects, ModifyOfAStyleKeywordSwitchesTheColumnsStyle) {
    Report r(kHead + u"column(id=1 " + kPlace + u"edit.limit=12)\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* column = reinterpret_cast<TFColumnRecord*>(r->detailBand->firstObject);
    TFGob* gob = tfCreateGob(r.get(), &column->header);
    struct Step {
        const char16_t* attribute;
        const char16_t* value;
        // edit.limit is the exception among the edit words: the fourth step sets it on a column
        // with radio buttons, and the style stays as it was. The edit.autoselect step before it
        // does switch the style.
        uint32_t style;
    } steps[] = {
        {u"ddlb.sorted", u"yes", TF_STYLE_DDLB},
        {u"edit.autoselect", u"yes", TF_STYLE_EDIT},
        {u"radiobuttons.lefttext", u"yes", TF_STYLE_RADIO},
        {u"edit.limit", u"7", TF_STYLE_RADIO},
        {u"checkbox.text", u"\"Paid\"", TF_STYLE_CHECKBOX},
    };
    // The value needs a fresh context at each step, while the gob serves for all steps, because it
    // works on the column's record.
    for (const Step& step : steps) {
        ModifyText value(r.get(), step.value);
        EXPECT_EQ(gob->Modify(value.get(), step.attribute), 0) << objtest::narrow(step.attribute);
        EXPECT_EQ(column->editStyle & TF_STYLE_MASK, step.style) << objtest::narrow(step.attribute);
        if (step.style == TF_STYLE_EDIT) {
            EXPECT_EQ(describe(r.get(), gob, u"edit.autoselect"), "yes");
            // After the switch, attributes of the style left behind answer "?", although
            // ddlb.sorted was set one step earlier.
            EXPECT_EQ(describe(r.get(), gob, u"ddlb.sorted"), "?");
        }
        if (step.style == TF_STYLE_RADIO) {
            // This runs after both steps that end with radio buttons: a column of that style must
            // have a limit of at least 1.
            EXPECT_GE(column->limit, 1);
        }
    }
    // The 7 set while the column had radio buttons is still there after the switch to a check box.
    EXPECT_EQ(column->limit, 7);
    EXPECT_EQ(describe(r.get(), gob, u"checkbox.text"), "Paid");
    EXPECT_EQ(describe(r.get(), gob, u"edit.style"), "checkbox");
    // The word before the dot would switch the column to a drop-down list, but the value is not
    // one that ddlb.case takes. The Modify must report failure, and the style must still be the
    // check box.
    ModifyText bad(r.get(), u"sideways");
    EXPECT_NE(gob->Modify(bad.get(), u"ddlb.case"), 0);
    EXPECT_EQ(column->editStyle & TF_STYLE_MASK, TF_STYLE_CHECKBOX) << "a refused value switches nothing";
    delete gob;
}

// The computed field takes the place of the column object that showed c, between its two
// neighbours, so the drawing order of the band does not change.
TEST(Objects, AComputedColumnShownByAColumnBecomesAComputedField) {
    Report r(u"release 11;\r\ndetail(height=20)\r\n"
             u"table(column=(type=long name=a dbname=\"t.a\") column=(type=number name=c compute=\"a * 2\"))\r\n"
             u"column(id=1 " + kPlace + u")\r\ncolumn(id=2 " + kPlace + u")\r\ncolumn(id=1 " + kPlace + u")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Slot 0 counts too: with c gone, the count of 2 is that slot and column a.
    EXPECT_EQ(r->table->descriptorCount, 2);
    const TFObjectRecord* first = r->detailBand->firstObject;
    const TFObjectRecord* middle = first->next;
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->kind, TF_OBJ_COMPUTE);
    // The object is a new record in the chain, so the links are checked in both directions, and
    // the band's last object must still be the third one.
    EXPECT_EQ(middle->previous, first);
    EXPECT_EQ(middle->next->previous, middle);
    EXPECT_EQ(r->detailBand->lastObject, middle->next);
    auto* field = reinterpret_cast<const TFComputeRecord*>(middle);
    EXPECT_EQ(objtest::narrow(tfAttrText(field->expression)), "a * 2");
    EXPECT_EQ(objtest::narrow(field->header.name), "c");
    EXPECT_EQ(field->number, 1);
}

// A computed column that stands before data columns leaves the table too: the columns
// after it move down, and what names them by number follows.
TEST(Objects, AComputedColumnAmongDataColumnsBecomesAComputedFieldAndTheRestMoveDown) {
    // The definition numbers the columns a 1, c 2 and d 3; once c has left, d is 2. Column d is
    // therefore used in every place the checks below look at: key, validation rule, group key,
    // given rows, a shown column and an expression of a text. The data block gives two values a
    // row, for a and d only.
    const std::u16string text =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"t.a\") column=(type=number name=c compute=\"a * 2\")"
        u" column=(type=char(5) name=d dbname=\"t.d\" key=yes validation=\"len(d) < 5\"))\r\n"
        u"group(level=1 by=(\"d\"))\r\n"
        u"data(1, \"x\", 2, \"y\")\r\n"
        u"column(id=1 " + kPlace + u")\r\ncolumn(id=2 " + kPlace + u")\r\ncolumn(id=3 " + kPlace + u")\r\n"
        u"text(band=detail " + kPlace + u"text=\"t\" visible=\"1~tif(d = 'x', 0, 1)\")\r\n";
    Report r(text);
    ASSERT_NE(r.get(), nullptr) << r.error();
    const TFTableBlock* table = r->table;
    // Three descriptors are slot 0, a and d.
    ASSERT_EQ(table->descriptorCount, 3);
    EXPECT_EQ(objtest::narrow(table->columns[2].name), "d");
    EXPECT_EQ(table->columns[2].number, 2u);
    ASSERT_EQ(table->keyCount, 1);
    EXPECT_EQ(table->keyColumns[0], 2);
    ASSERT_EQ(table->definitionRowCount, 2u);
    // Given rows are counted from 0, but their items go by column number: the second row's d is
    // definitionRows[1].items[2].
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(table->definitionRows[1].items[2])), u"y");
    std::vector<const TFExprColumnRef*> refs;
    // The compiled expressions hold column numbers and not names, so each has to be renumbered
    // when columns move. The walk gathers those references; here there must be one, to d as column
    // 2.
    tfCollectExprColumnRefs(&refs, r->groups->by[0].value);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->column, 2) << "the group key";
    const TFObjectRecord* first = r->detailBand->firstObject;
    ASSERT_NE(first, nullptr);
    const TFObjectRecord* field = first->next;
    ASSERT_EQ(field->kind, TF_OBJ_COMPUTE);
    auto* shown = reinterpret_cast<const TFColumnRecord*>(field->next);
    ASSERT_EQ(shown->header.kind, TF_OBJ_COLUMN);
    // The block said id=3, and the record now holds 2.
    EXPECT_EQ(shown->columnId, 2);
    auto* label = reinterpret_cast<const TFTextRecord*>(shown->header.next);
    // The list is used again for each expression and the walk adds to it, so it is emptied first;
    // otherwise the size check would count earlier references too.
    refs.clear();
    tfCollectExprColumnRefs(&refs, label->header.visible);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->column, 2);
    refs.clear();
    tfCollectExprColumnRefs(&refs, table->columns[2].validation);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->column, 2) << "the validation rule";
    // The expression context counts without slot 0, so it holds 2 where the table block has 3.
    EXPECT_EQ(r->exprContext->columnCount, 2);
    EXPECT_EQ(tfExprContextFindColumn(r->exprContext, u"d")->number, 2u);
    TFTabulaform* object = nullptr;
    // From here on the rows are read through a created control, to show that the given rows and
    // the renumbered columns still agree when data is fetched.
    ASSERT_TRUE(tfReportObjectFromRecord(r.get(), &object));
    ASSERT_EQ(tfCreateControl(object), 1);
    char16_t item[16];
    // Rows and columns both count from 1 here, so 2, 2 is the second row's d, the same value as
    // definitionRows[1].items[2] above.
    ASSERT_EQ(DS_GetItemFormatted(r.get(), 2, 2, item, 16), 0);
    EXPECT_EQ(std::u16string(item), u"y");

    // The written text is compiled and written once more, and the two writings must be equal. The
    // source text cannot serve for the comparison, because it still has c as a table column.
    const std::u16string written = r.syntax();
    Report again(written);
    ASSERT_NE(again.get(), nullptr) << again.error() << "\n" << objtest::narrow(written);
    EXPECT_EQ(objtest::narrow(again.syntax()), objtest::narrow(written));
}

} // namespace
