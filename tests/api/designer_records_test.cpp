// The designer's records of the layout objects: a compiled report is walked with the
// enumeration and each object's record is checked against its definition, one kind
// after another.
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "definition/request_engine.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/crosstab_object.h"
#include "objects/object_lookup.h"
#include "tests/api/api_fixture.h"
#include "tabulaform.h"
#include "tf_crosstab.h"
#include "tf_datastore.h"
#include "tf_info.h"
#include "tf_info_objects.h"

namespace apitest {
namespace {

// Each number differs, so a record that mixed up two of them would show: x, y, width and height
// read back as 1,2,20,10. The text ends in a blank so that the next attribute can follow it
// directly. It has to stay above kAllKinds, which is built from it during static initialisation,
// in order of definition.
const std::u16string kBox = u"x=\"1\" y=\"2\" height=\"10\" width=\"20\" ";

// The object names are the keys the tests look up in the fixture's map, so a renamed object needs
// its case renamed too. The definition language has its own escapes inside quotes: ~t stands for a
// tab and ~~ for one tilde, so the spin range written 1~~100 reads back as 1~100. Column 3 is the
// blob that the tableblob and inkpic objects refer to by id=3.
const std::u16string kAllKinds =
    u"release 11;\r\ndetail(height=40)\r\nheader(height=30)\r\nsummary(height=12)\r\nfooter(height=8)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\")\r\n"
    u" column=(type=blob name=doc dbname=\"t.doc\")\r\n"
    u" column=(type=date name=born dbname=\"t.born\")\r\n"
    u" retrieve=\"select id, name, born from t\")\r\n"
    u"text(band=detail " + kBox + u"text=\"Id\" name=t_obj tag=\"tip\" pointer=\"Arrow!\" "
    u"font.face=\"Arial\" font.height=\"-10\" color=\"255~tif(id > 1, 0, 255)\" alignment=\"2\" border=\"1\" "
    u"html.link=\"a.html\" resizeable=1 slideup=directlyabove accessiblerole=3 accessiblename=\"label\")\r\n"
    u"text(band=detail " + kBox + u"text=\"plain\" name=bare)\r\n"
    u"compute(band=detail " + kBox + u"expression=\"born\" name=c_date format=\"[shortdate]\" "
    u"moveable=1 height.autosize=yes crosstab.repeat=yes)\r\n"
    u"compute(band=detail " + kBox + u"expression=\"id * 2\" name=c_num)\r\n"
    u"column(band=detail id=1 " + kBox + u"name=id_obj tabsequence=20 editmask.mask=\"###\" "
    u"editmask.spinrange=\"1~~100\" criteria.required=yes)\r\n"
    u"column(band=detail id=2 " + kBox + u"name=pick ddtf.name=\"codes\" ddtf.displaycolumn=\"label\" "
    u"ddtf.datacolumn=\"code\" ddtf.percentwidth=150 ddtf.lines=7 protect=\"1\")\r\n"
    u"button(band=detail " + kBox + u"name=btn text=\"Go\" action=\"2\" vtextalign=\"1\" filename=\"go.bmp\" "
    u"enabled=no)\r\n"
    u"groupbox(band=detail " + kBox + u"name=gb text=\"Frame\" border=\"3\" slideleft=yes)\r\n"
    u"bitmap(band=detail " + kBox + u"name=pic filename=\"logo.bmp\" invert=\"1\" hidesnaked=1)\r\n"
    u"line(band=detail name=ln x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" pen.width=\"2\" pen.color=\"7\")\r\n"
    u"rectangle(band=detail " + kBox + u"name=box brush.color=\"9\" pen.style=\"1\")\r\n"
    u"ellipse(band=detail " + kBox + u"name=oval brush.hatch=\"2\")\r\n"
    u"roundrectangle(band=detail " + kBox + u"name=rr ellipseheight=\"5\" ellipsewidth=\"6\" hidesnaked=1)\r\n"
    u"report(band=detail " + kBox + u"name=nest dataobject=\"child\" "
    u"nest_arguments=((\"id\"),(\"id * 2\"),(\"name\")))\r\n"
    u"report(band=detail " + kBox + u"name=lone dataobject=\"other\")\r\n"
    u"tableblob(band=detail id=3 " + kBox + u"name=blob table=\"t\" keyclause=\"k\" oleclass=\"C\" "
    u"clientname=\"'c'\")\r\n"
    u"inkpic(band=detail id=3 " + kBox + u"name=ink table=\"t\" keyclause=\"k\" backimage=\"b.bmp\" "
    u"inkpic.eraserwidth=212)\r\n";

// A record's text as a test reads it: "null" for an absent one, the tab shown as "|".
std::string shown(const char16_t* text) {
    // Keeps an absent text apart from an empty one, which would come out as "".
    if (!text) return "null";
    std::string out = zvshrUtf16ToUtf8(text);
    // A colour of 255, a tab and an expression is thus compared as 255|if(id > 1, 0, 255).
    for (char& c : out)
        if (c == '\t') c = '|';
    return out;
}

// Holds one report made from kAllKinds, an open enumeration over it and a map from object name to
// object. Tests use the enumeration through state and must not end it, since TearDown does that
// and then compares the heap's block count with the one taken before it began.
class DesignerRecords : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        record = dataStore(kAllKinds);
        // A fatal failure here skips the test body, but TearDown still runs, which is why TearDown
        // tests record before it reads the heap.
        ASSERT_TRUE(record);
        // Counted before tfInfoBegin, so whatever the enumeration allocates must be gone again
        // after tfInfoEnd.
        heapBlocks = zvshrHeapBlockCount(record->heap);
        tfInfoBegin(record, &state);
        TFRegionInfo region{};
        // The state remembers the current region, so the inner loop yields the objects of the
        // region the outer loop has just reached. Both calls return zero or null at the end.
        for (int32_t more = tfInfoRegionFirst(&state, &region); more; more = tfInfoRegionNext(&state, &region))
            for (void* o = tfInfoGetFirstObject(&state); o; o = tfInfoGetNextObject(&state)) {
                // Objects without a name are left out of the map; of two with the same name the
                // later one would win.
                if (const char16_t* name = static_cast<const TFObjectRecord*>(o)->name)
                    objects[zvshrUtf16ToUtf8(name)] = o;
            }
    }
    void TearDown() override {
        // The enumeration must end before the blocks are counted, and the count reads the record's
        // heap, so the base class is torn down last.
        tfInfoEnd(&state);
        if (record) {
            EXPECT_EQ(zvshrHeapBlockCount(record->heap), heapBlocks);
        }
        ApiTest::TearDown();
    }
    // The answer is a block in the report's heap that the caller owns. It is copied into the
    // string and then given back, because a block left over would make the count in TearDown fail.
    // A null answer becomes an empty string.
    std::string describe(const std::u16string& request) {
        char16_t* answer = tfGetDescribe(record, request.c_str());
        std::string out = answer ? zvshrUtf16ToUtf8(answer) : "";
        zvshrPoolFree(record->heap, answer);
        return out;
    }

    TFReportRecord* record = nullptr;
    TFInfoState state{};
    size_t heapBlocks = 0;
    // The pointers are borrowed from the report; nothing here frees them.
    std::map<std::string, void*> objects;
};

// One digit per flag, in the order resizeable, moveable, slide left, slide up all above, slide up
// directly above, hides naked. The bitmap with only hidesnaked=1 gives 000001.
std::string flags6(const TFInfoLayoutFlags& f) {
    return std::to_string(f.resizeable) + std::to_string(f.moveable) + std::to_string(f.slideLeft) +
           std::to_string(f.slideUpAllAbove) + std::to_string(f.slideUpDirectlyAbove) + std::to_string(f.hidesNaked);
}
// As flags6, with the height autosize flag inserted as the third digit. The text t_obj has
// resizeable=1 and slideup=directlyabove, the first and sixth digits, so it gives 1000010.
std::string flags7(const TFInfoTextFlags& f) {
    return std::to_string(f.resizeable) + std::to_string(f.moveable) + std::to_string(f.heightAutosize) +
           std::to_string(f.slideLeft) + std::to_string(f.slideUpAllAbove) + std::to_string(f.slideUpDirectlyAbove) +
           std::to_string(f.hidesNaked);
}

// Each case fills the record of its kind and renders the chosen fields into one string, so a
// mismatch shows the neighbouring values as well. To cover another kind, add an object to
// kAllKinds and a case with the same name here.
TEST_F(DesignerRecords, EachKindFillsItsOwnRecord) {
    using Render = std::function<std::string(void*)>;
    struct Case {
        const char* object;
        int32_t kind;
        Render render;
        const char* expected;
    } cases[] = {
        {"t_obj", 7,
         [&](void* o) {
             // The record is not initialised, so the values rendered below have to come from the
             // call itself.
             TFTextInfo r;
             EXPECT_EQ(tfInfoText(&state, o, &r), 1);
             return shown(r.name) + " " + shown(r.text) + " " + shown(r.x) + "," + shown(r.y) + "," + shown(r.width) +
                    "," + shown(r.height) + " tag=" + shown(r.tag) + " ptr=" + shown(r.pointer) +
                    " face=" + shown(r.font.face) + " h=" + shown(r.font.height) + " color=" + shown(r.color) +
                    " align=" + shown(r.alignment) + " border=" + shown(r.border) + " link=" + shown(r.html.link) +
                    " flags=" + flags7(r.flags) + " role=" + std::to_string(r.access.role) +
                    " an=" + shown(r.access.name);
         },
         "t_obj Id 1,2,20,10 tag=tip ptr=Arrow! face=Arial h=-10 color=255|if(id > 1, 0, 255) align=2 border=1 "
         "link=a.html flags=1000010 role=3 an=label"},
        {"bare", 7,
         [&](void* o) {
             // Attributes missing from the definition come back as null pointers, not as empty
             // texts.
             TFTextInfo r;
             tfInfoText(&state, o, &r);
             return "tag=" + shown(r.tag) + " ptr=" + shown(r.pointer) + " link=" + shown(r.html.link) +
                    " an=" + shown(r.access.name);
         },
         "tag=null ptr=null link=null an=null"},
        {"c_date", 2,
         [&](void* o) {
             // The result type is worked out from the expression: the date column born gives 1
             // here, while the arithmetic id * 2 in the next case gives 2.
             TFComputeInfo r;
             EXPECT_EQ(tfInfoCompute(&state, o, &r), 1);
             return shown(r.expression) + " " + shown(r.format) + " type=" + std::to_string(r.resultType) +
                    " flags=" + flags7(r.flags) + " repeat=" + std::to_string(r.crosstabRepeat);
         },
         "born [shortdate] type=1 flags=0110000 repeat=1"},
        {"c_num", 2,
         [&](void* o) {
             TFComputeInfo r;
             tfInfoCompute(&state, o, &r);
             return shown(r.expression) + " type=" + std::to_string(r.resultType) + " x=" + shown(r.x);
         },
         "id * 2 type=2 x=1"},
        {"id_obj", 1,
         [&](void* o) {
             TFColumnInfo r;
             EXPECT_EQ(tfInfoColumn(&state, o, &r), 1);
             // One field serves two edit styles: ddtfDisplayColumn carries the spin range for an
             // edit mask and the display column for the object pick. The mask 0x7F compares only
             // the low seven bits of the style.
             return "mask=" + shown(r.editFormat) + " spin=" + shown(r.ddtfDisplayColumn) +
                    " style=" + std::to_string(r.editStyle & 0x7F) + " col=" + std::to_string(r.columnNumber) +
                    " tab=" + std::to_string(r.tabSequence) + " row=" + std::to_string(r.rowInDetail) +
                    " opt=" + std::to_string(r.options) + " focus=" + std::to_string(r.focusRectangle);
         },
         // A report with nested reports has no tab stops: the stored 20 is not one.
         "mask=### spin=1~100 style=32 col=1 tab=10 row=1 opt=128 focus=1"},
        {"pick", 1,
         [&](void* o) {
             // No tabsequence is given for this object, so column 2 reports 2 * 10 = 20. Without
             // an edit mask the edit format is null.
             TFColumnInfo r;
             tfInfoColumn(&state, o, &r);
             return shown(r.ddtfName) + "/" + shown(r.ddtfDisplayColumn) + "/" + shown(r.ddtfDataColumn) + " " +
                    std::to_string(r.ddtfPercentWidth) + " " + std::to_string(r.ddtfLines) +
                    " tab=" + std::to_string(r.tabSequence) + " protect=" + shown(r.protect) +
                    " format=" + shown(r.editFormat);
         },
         "codes/label/code 150 7 tab=20 protect=1 format=null"},
        {"btn", 13,
         [&](void* o) {
             TFButtonInfo r;
             EXPECT_EQ(tfInfoButton(&state, o, &r), 1);
             // The unused pointer is checked too: it must be null, not whatever the memory held
             // before.
             return shown(r.text) + " " + shown(r.action) + " " + shown(r.vTextAlign) + " " + shown(r.filename) +
                    " enabled=" + std::to_string(r.enabled) + " unused=" + (r.unused ? "set" : "null");
         },
         "Go 2 1 go.bmp enabled=0 unused=null"},
        {"gb", 14,
         [&](void* o) {
             TFGroupBoxInfo r;
             EXPECT_EQ(tfInfoGroupBox(&state, o, &r), 1);
             // The eighth digit, right to left, is a field outside the flag block and is appended
             // to the seven of flags7.
             return shown(r.text) + " border=" + shown(r.border) + " flags=" + flags7(r.flags) +
                    std::to_string(r.rightToLeft);
         },
         "Frame border=3 flags=00010000"},
        {"pic", 0,
         [&](void* o) {
             TFBitmapInfo r;
             // Kind 0 is a valid answer of tfInfoGetObjectType for a bitmap, so zero cannot be
             // read there as a failure.
             EXPECT_EQ(tfInfoBitmap(&state, o, &r), 1);
             return shown(r.filename) + " invert=" + shown(r.invert) + " flags=" + flags6(r.flags);
         },
         "logo.bmp invert=1 flags=000001"},
        {"ln", 4,
         [&](void* o) {
             // A line is described by its two end points instead of a box, so its definition does
             // without kBox.
             TFLineInfo r;
             EXPECT_EQ(tfInfoLine(&state, o, &r), 1);
             return shown(r.x1) + "," + shown(r.y1) + "," + shown(r.x2) + "," + shown(r.y2) +
                    " pen=" + shown(r.pen.width) + "/" + shown(r.pen.color);
         },
         "1,2,3,4 pen=2/7"},
        {"box", 5,
         [&](void* o) {
             TFRectInfo r;
             EXPECT_EQ(tfInfoRect(&state, o, &r), 1);
             return "brush=" + shown(r.brush.color) + " pen=" + shown(r.pen.style) + " w=" + shown(r.width);
         },
         "brush=9 pen=1 w=20"},
        {"oval", 3,
         [&](void* o) {
             // Ovals and rectangles share this record type but have separate calls and kinds, 3
             // and 5.
             TFRectInfo r;
             EXPECT_EQ(tfInfoOval(&state, o, &r), 1);
             return "hatch=" + shown(r.brush.hatch) + " h=" + shown(r.height);
         },
         "hatch=2 h=10"},
        {"rr", 6,
         [&](void* o) {
             TFRoundRectInfo r;
             EXPECT_EQ(tfInfoRoundRect(&state, o, &r), 1);
             // Width is rendered first although the definition gives the height first, hence 6x5.
             // hidesNaked is a plain field in this record, not part of a flag block.
             return shown(r.ellipseWidth) + "x" + shown(r.ellipseHeight) + " naked=" + std::to_string(r.hidesNaked) +
                    " unused=" + std::to_string(r.unused);
         },
         "6x5 naked=1 unused=0"},
        {"nest", 11,
         [&](void* o) {
             TFNestedReportInfo r;
             EXPECT_EQ(tfInfoReport(&state, o, &r), 1);
             // The three entries of nest_arguments keep their order and come back as expression
             // texts, at indexes 0 to 2.
             std::string out = shown(r.dataObject) + " args=" + std::to_string(tfInfoNestArgumentCount(r.arguments));
             for (int16_t i = 0; i < tfInfoNestArgumentCount(r.arguments); ++i)
                 out += " " + shown(tfInfoNestArgumentText(r.arguments, i));
             return out;
         },
         "child args=3 id id * 2 name"},
        {"lone", 11,
         [&](void* o) {
             TFNestedReportInfo r;
             tfInfoReport(&state, o, &r);
             // A nested report without arguments has a null pointer here, not a block with a count
             // of zero.
             return shown(r.dataObject) + (r.arguments ? " block" : " no block");
         },
         "other no block"},
        {"blob", 8,
         [&](void* o) {
             TFBlobInfo r;
             EXPECT_EQ(tfInfoBlob(&state, o, &r), 1);
             // The database name comes from the column with id=3, since the object itself gives
             // none. The inner quotes of the client name are part of its text and are kept.
             return shown(r.table) + " " + shown(r.keyClause) + " " + shown(r.dbName) + " " + shown(r.oleClass) + " " +
                    shown(r.clientName);
         },
         "t k t.doc C 'c'"},
        {"ink", 15,
         [&](void* o) {
             TFInkpicInfo r;
             EXPECT_EQ(tfInfoInkpic(&state, o, &r), 1);
             // The definition does not mention enabled, so the 1 is the default, in contrast to
             // the button, which sets enabled=no.
             return shown(r.dbName) + " " + shown(r.backImage) + " eraser=" + std::to_string(r.eraserWidth) +
                    " enabled=" + std::to_string(r.enabled) + " ptr=" + shown(r.pointer);
         },
         "t.doc b.bmp eraser=212 enabled=1 ptr=null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Checked first because operator[] on the map would insert a null object for a missing
        // name. The assertion ends the whole test, so later cases do not run.
        ASSERT_TRUE(objects.count(c.object));
        void* object = objects[c.object];
        EXPECT_EQ(tfInfoGetObjectType(&state, object), c.kind);
        // The expected side is a C string, but the rendered side is a std::string, so the
        // characters are compared and not the addresses.
        EXPECT_EQ(c.render(object), c.expected);
    }
}

// The test walks a second report with a state of its own while the fixture's enumeration stays
// open on the first one.
TEST_F(DesignerRecords, AColumnWithoutTabSequenceReportsTenTimesItsNumber) {
    TFReportRecord* staff = dataStore(kStaff);
    ASSERT_TRUE(staff);
    TFInfoState walk;
    tfInfoBegin(staff, &walk);
    TFRegionInfo region{};
    std::string seen;
    for (int32_t more = tfInfoRegionFirst(&walk, &region); more; more = tfInfoRegionNext(&walk, &region))
        for (void* o = tfInfoGetFirstObject(&walk); o; o = tfInfoGetNextObject(&walk)) {
            TFColumnInfo r;
            // The call returns 0 for an object that is no column, so it also serves as the filter
            // of the walk.
            if (tfInfoColumn(&walk, o, &r))
                seen += std::to_string(r.columnNumber) + ":" + std::to_string(r.tabSequence) + " ";
        }
    // TearDown ends only the fixture's state, so this one is ended here.
    tfInfoEnd(&walk);
    EXPECT_EQ(seen, "1:10 2:20 ");   // the stored 10; none stored on column 2
}

TEST_F(DesignerRecords, FontTextsAreThoseDescribeAnswers) {
    ASSERT_TRUE(objects.count("t_obj"));
    TFTextInfo r;
    tfInfoText(&state, objects["t_obj"], &r);
    // The same font is read by two routes, the designer's record and a describe request by
    // attribute name, and both must give the same text.
    EXPECT_EQ(shown(r.font.face), describe(u"t_obj.font.face"));
    EXPECT_EQ(shown(r.font.height), describe(u"t_obj.font.height"));
    // Texts point into the report: the record's text is the attribute's own.
    const auto* text = static_cast<const TFTextRecord*>(objects["t_obj"]);
    // Two addresses are compared here, not characters: a copy with equal contents would fail. The
    // record's texts therefore must not be freed by the caller, nor used after the report is gone.
    EXPECT_EQ(r.text, text->text->text);
}

TEST_F(DesignerRecords, AnObjectOfAnotherKindLeavesTheRecordZero) {
    ASSERT_TRUE(objects.count("t_obj"));
    TFColumnInfo column;
    // Filled with a non-zero pattern so that a byte the call leaves untouched is noticed.
    std::memset(&column, 0xAB, sizeof column);
    EXPECT_EQ(tfInfoColumn(&state, objects["t_obj"], &column), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&column);
    // Goes through the raw bytes, so padding between the fields has to be zero as well.
    for (size_t i = 0; i < sizeof column; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;

    TFTextInfo text;
    std::memset(&text, 0xAB, sizeof text);
    // A missing object is treated like one of the wrong kind: the answer is 0 and the record is
    // cleared. A missing record, below, also gives 0.
    EXPECT_EQ(tfInfoText(&state, nullptr, &text), 0);
    EXPECT_EQ(text.name, nullptr);
    EXPECT_EQ(tfInfoText(&state, objects["t_obj"], nullptr), 0);
}

// The nest-arguments block is made for the caller: a second request makes another,
// and tfInfoEnd frees both (TearDown checks the heap).
TEST_F(DesignerRecords, NestArgumentBlocksAreFreedWithTheEnumeration) {
    ASSERT_TRUE(objects.count("nest"));
    TFNestedReportInfo first, second;
    tfInfoReport(&state, objects["nest"], &first);
    tfInfoReport(&state, objects["nest"], &second);
    ASSERT_TRUE(first.arguments && second.arguments);
    EXPECT_NE(first.arguments, second.arguments);
    // The block has three arguments, so 3 is the first index past the end. An index out of range
    // on either side gives null.
    EXPECT_EQ(tfInfoNestArgumentText(first.arguments, 3), nullptr);
    EXPECT_EQ(tfInfoNestArgumentText(first.arguments, -1), nullptr);
}

// A crosstab placeholder of the given source names and settings, in a report of the
// crosstab style.
std::u16string crosstabReport(const std::u16string& sourceNames, const std::u16string& settings,
                              const std::u16string& only) {
    // The settings go into the report's own attributes and must be unquoted name=value pairs,
    // while the source names are put inside quotes. processing=4 makes it a crosstab report.
    return u"release 11;\r\ntabulaform(processing=4 " + settings + u")\r\ndetail(height=40)\r\n"
           u"table(column=(type=char(20) name=dept dbname=\"dept\") column=(type=number name=amount dbname=\"amount\")"
           u" retrieve=\"select dept, placed, amount from orders\")\r\n"
           u"crosstab(columns=\"month(placed)\" rows=\"dept\" values=\"sum(amount for crosstab)\" sourcenames=\"" +
           sourceNames + u"\" crosstabonly=" + only + u" accessiblename=\"grid\" band=foreground)\r\n";
}

// The record is filled over the caller's bytes: only its own fields and flag bits
// change, and the source-name list stays the caller's until it is deleted.
TEST_F(ApiTest, ACrosstabRecordKeepsTheCallersBytesAndHandsOutItsSourceNames) {
    struct Case {
        const char* label;
        std::u16string sourceNames, settings, only;
        // The caller's bits 0x20 and 0x01 must survive. With both settings on yes, 0x80 and 0x40
        // are added, so 0x21 becomes 0xE1; with both on no it stays 0x21.
        uint8_t flags;                      // over the caller's 0x21
        bool listKept;                      // the caller's list pointer left as it was
        std::vector<std::string> names;     // else the list made, empty for none
    };
    // Blanks around a name are dropped. A name that occurs twice, compared without regard to case,
    // discards the whole list and not just the repeated entry, while an empty text leaves the
    // caller's pointer alone.
    const Case cases[] = {
        {"dynamic, valid names", u"dept, placed,amount ", u"crosstab.dynamic=yes", u"yes", 0xE1, false,
         {"dept", "placed", "amount"}},
        {"static, not crosstab only", u"dept,placed,amount", u"crosstab.dynamic=no", u"no", 0x21, false,
         {"dept", "placed", "amount"}},
        {"a name repeated, case aside", u"dept, Dept, amount", u"crosstab.dynamic=yes", u"yes", 0xE1, false, {}},
        {"no source names", u"", u"crosstab.dynamic=yes", u"yes", 0xE1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TFReportRecord* record = dataStore(crosstabReport(c.sourceNames, c.settings, c.only));
        ASSERT_TRUE(record);
        TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
        ASSERT_TRUE(crosstab);
        const size_t blocks = zvshrHeapBlockCount(record->heap);
        TFInfoState state{};
        tfInfoBegin(record, &state);
        TFCrosstabInfo info;
        // The pattern marks bytes the call does not own, so callerWord must still read 0x5A5A5A5A
        // afterwards. The flags get their own start value because single bits are checked there.
        std::memset(&info, 0x5A, sizeof info);
        info.flags = 0x21;
        // This pointer is made of pattern bytes and points at nothing. It may be compared but must
        // not be followed or deleted, which is why the kept case has its own branch below.
        ZVList* const callers = info.sourceNames;
        ASSERT_EQ(tfInfoCrosstab(&state, crosstab, &info), 1);
        EXPECT_EQ(shown(info.columns), "month(placed)");
        EXPECT_EQ(shown(info.rows), "dept");
        EXPECT_EQ(shown(info.values), "sum(amount for crosstab)");
        EXPECT_EQ(info.callerWord, 0x5A5A5A5Au);
        EXPECT_EQ(info.flags, c.flags);
        EXPECT_EQ(shown(info.access.name), "grid");
        if (c.listKept) {
            EXPECT_EQ(info.sourceNames, callers);
        } else {
            std::vector<std::string> names;
            // The pointer is tested before the count because the case with a repeated name hands
            // back null.
            for (size_t i = 0; info.sourceNames && i < zvshrListCount(info.sourceNames); ++i)
                names.push_back(shown(static_cast<const char16_t*>(zvshrListAt(info.sourceNames, i))));
            EXPECT_EQ(names, c.names);
            // Tells a null pointer from an empty list, which would look the same in names.
            EXPECT_EQ(info.sourceNames != nullptr, !c.names.empty());
            // The list was made for the caller, who has to delete it with the report it came from.
            tfDeleteCrosstabSourceList(record, info.sourceNames);
        }
        // Deleting a null list is allowed and must not change the block count checked below.
        tfDeleteCrosstabSourceList(record, nullptr);
        tfInfoEnd(&state);
        EXPECT_EQ(zvshrHeapBlockCount(record->heap), blocks) << "the list and its texts are freed";
    }
}

// A graph's record: its texts at their places, the display blocks and axes, the
// range and flags, and the result types of its lists' first expressions.
TEST_F(ApiTest, AGraphRecordCarriesItsTextsAndListTypes) {
    // The graph is appended to kAllKinds and so uses its columns. Its values are a list of two
    // expressions, of which the first decides the reported type.
    const std::u16string graph =
        u"graph(band=detail " + kBox + u"name=gr title=\"T\" graphtype=\"7\" series=\"name\" "
        u"category=\"datetime(born)\" values=\"sum(id for graph), id\" range=2 sizetodisplay=1 "
        u"title.dispattr.font.face=\"Arial\" legend.dispattr.textcolor=\"5\" "
        u"values.maxvaldatetime=\"2026-01-02 03:04:05\" category.labeldispattr.alignment=\"2\" "
        u"accessiblerole=4)\r\n";
    TFReportRecord* record = dataStore(kAllKinds + graph);
    ASSERT_TRUE(record);
    TFObjectRecord* object = tfFindLayoutObject(record, u"gr");
    ASSERT_TRUE(object);
    TFInfoState state{};
    tfInfoBegin(record, &state);
    TFGraphInfo info;
    std::memset(&info, 0x5A, sizeof info);
    ASSERT_EQ(tfInfoGraph(&state, object, &info), 1);
    EXPECT_EQ(shown(info.name), "gr");
    EXPECT_EQ(shown(info.title), "T");
    EXPECT_EQ(shown(info.graphType), "7");
    EXPECT_EQ(shown(info.titleDisp.font.face), "Arial");
    EXPECT_EQ(shown(info.legendDisp.textColor), "5");
    // The axis settings are an array addressed by position, and the maximum date-time of the
    // values axis sits at index 10. Reordering them would break readers of the record.
    EXPECT_EQ(shown(info.valuesAxis.settings[10]), "2026-01-02 03:04:05");
    EXPECT_EQ(shown(info.categoryAxis.label.alignment), "2");
    // A display block the definition does not mention still exists in the record, with null texts.
    EXPECT_EQ(shown(info.pieDisp.font.face), "null");
    EXPECT_EQ(shown(info.values), "sum(id for graph), id");
    EXPECT_EQ(info.range, 2);
    EXPECT_EQ(info.sizeToDisplay, 1);
    EXPECT_EQ(info.moveable, 0);
    EXPECT_EQ(info.access.role, 4);
    // Text, date-time and number: 1, 3 and 2.
    EXPECT_EQ(info.seriesType, 1);
    EXPECT_EQ(info.categoryType, 3);
    EXPECT_EQ(info.valuesType, 2);
    // Another kind leaves the record zeroed.
    ASSERT_EQ(tfInfoGraph(&state, tfFindLayoutObject(record, u"t_obj"), &info), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
    for (size_t i = 0; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
    tfInfoEnd(&state);
}

// The crosstab call differs from the column, text and graph calls: on a refusal it returns 0 and
// leaves the record as it was, because the caller's bytes in it have meaning.
TEST_F(ApiTest, ACrosstabRecordIsLeftAsItWasForAnotherKind) {
    TFReportRecord* record = dataStore(crosstabReport(u"dept, placed, amount", u"crosstab.dynamic=yes", u"yes"));
    ASSERT_TRUE(record);
    TFInfoState state{};
    tfInfoBegin(record, &state);
    TFCrosstabInfo info;
    std::memset(&info, 0x5A, sizeof info);
    TFTextRecord text{};
    // Only the kind in the header is set; that is enough for the call to turn the record away.
    text.header.kind = TF_OBJ_TEXT;
    EXPECT_EQ(tfInfoCrosstab(&state, &text, &info), 0);
    EXPECT_EQ(tfInfoCrosstab(&state, nullptr, &info), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
    for (size_t i = 0; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0x5A) << "byte " << i;
    tfInfoEnd(&state);
}

// A graph is placed by a definition and by a Modify "create"; an OLE object is not
// part of this engine and is refused both ways.
TEST_F(ApiTest, GraphsArePlacedAndOleObjectsAreNot) {
    TFReportRecord* record = dataStore();
    ASSERT_TRUE(record);
    // Both kinds go through the same two routes with the same object text, so only the kind
    // decides between success and refusal.
    for (const std::u16string kind : {u"graph", u"ole"}) {
        const bool placeable = kind == u"graph";
        const std::u16string object = kind + u"(band=detail " + kBox + u"name=o_" + kind + u")";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* placed = tfCompile((kStaff + object + u"\r\n").c_str(), error, nullptr, 0);
        EXPECT_EQ(placed != nullptr, placeable) << zvshrUtf16ToUtf8(kind) << zvshrUtf16ToUtf8(error);
        if (placed) DS_Destroy(placed);
        // Modify answers null on success and otherwise an error text from the report's heap, which
        // the caller has to give back.
        char16_t* failed = tfModifyInternal(record->reportObject, (u"create " + object).c_str());
        EXPECT_EQ(failed == nullptr, placeable) << zvshrUtf16ToUtf8(kind);
        if (failed) zvshrPoolFree(record->heap, failed);
    }
}

}  // namespace
}  // namespace apitest
