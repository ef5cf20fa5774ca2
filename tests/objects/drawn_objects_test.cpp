// The drawn objects (rectangle, rounded rectangle, ellipse, line), the group box, the
// button and the picture: what their blocks take and refuse, what Describe answers,
// what a Modify changes (the loaded picture above all) and what the writer keeps, and
// the geometry of a line between its two end points.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "host/shr/picture.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "objects/gob.h"
#include "one_pixel_picture.h"
#include "report_fixture.h"
#include "rows/report_eval.h"
#include "tests/describe/report_requests.h"

namespace {

using describetest::describe;
using describetest::modify;
using objtest::Report;

// The table declares a data column but the text has no object block, so the first block a test
// appends becomes `detailBand->firstObject`; tests that cast that pointer to a record type depend
// on this. The closing line break lets a block be appended directly.
const std::u16string kHead =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=40)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\"))\r\n";
// The four place values the boxed kinds require, with a trailing space so that more attributes or
// the closing parenthesis can follow. A line refuses them, since it is placed by x1, y1, x2 and
// y2.
const std::u16string kBox = u"x=\"1\" y=\"2\" height=\"3\" width=\"4\" ";

// The written block of the object whose block starts with `start`.
std::string writtenBlock(const Report& r, const std::string& start) {
    // `start` matches at the beginning of a line, and the first match wins. Where a report holds
    // several objects of one kind, callers therefore pass the name too, with a space after it so
    // that a longer name does not match.
    std::string all = objtest::narrow(r.syntax());
    size_t at = all.find("\n" + start);
    // An empty answer fails a search for text that must be there, but satisfies a search for text
    // that must be absent. A test of absence needs a test of presence on the same block beside it.
    if (at == std::string::npos) return "";
    // With the line break before the block at 10 and the next at 25, 14 characters from 11 on are
    // taken. If no further line break follows, the length is clipped and the rest of the text is
    // returned.
    size_t end = all.find("\n", at + 1);
    return all.substr(at + 1, end - at - 1);
}

// One block per report, so a refusal can come from nothing but that block. Refusals covered are a
// missing place value, an attribute of another kind (`ellipseheight` on a plain rectangle, a brush
// on a line, a pen on a group box), an attribute without its value and a value that is no yes or
// no. `type` is refused in a block even though Describe answers it.
TEST(DrawnObjects, EveryKindReadsItsBlockAndRefusesWhatItDoesNotTake) {
    struct Case {
        std::u16string block;
        bool compiles;
    } cases[] = {
        {u"rectangle(band=detail " + kBox + u")", true},
        {u"ellipse(band=detail " + kBox + u"pen.color=\"1\" brush.color=\"2\")", true},
        {u"roundrectangle(band=detail " + kBox + u")", true},
        {u"rectangle(band=detail " + kBox + u"type=\"rectangle\")", false},
        {u"rectangle(band=detail " + kBox + u"attributes=\"x\")", false},
        {u"rectangle(band=detail x=\"1\" y=\"2\" height=\"3\")", false},
        {u"rectangle(band=detail " + kBox + u"ellipseheight=\"3\")", false},
        {u"rectangle(band=detail " + kBox + u"height.autosize=yes)", false},
        {u"rectangle(band=detail " + kBox + u"pen.width)", false},
        {u"line(band=detail x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" pen.width=\"2\")", true},
        {u"line(band=detail x1=\"1\" y1=\"2\" x2=\"3\")", false},
        {u"line(band=detail x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" brush.color=\"2\")", false},
        {u"line(band=detail " + kBox + u")", false},
        {u"groupbox(band=detail " + kBox + u")", true},
        {u"groupbox(band=detail " + kBox + u"pen.color=\"1\")", false},
        {u"button(band=detail " + kBox + u")", true},
        {u"button(band=detail " + kBox + u"enabled=maybe)", false},
        {u"button(band=detail x=\"1\" y=\"2\" width=\"4\")", false},
        {u"bitmap(band=detail " + kBox + u")", true},
        {u"bitmap(band=detail " + kBox + u"font.face=\"Arial\")", false},
        {u"bitmap(band=detail " + kBox + u"type=\"bitmap\")", false},
    };
    for (const Case& c : cases) {
        Report r(kHead + c.block + u"\r\n");
        EXPECT_EQ(r.get() != nullptr, c.compiles) << objtest::narrow(c.block) << "\n" << r.error();
        // A refused block leaves no report, and the reason must be the syntax error; a failure
        // from some other cause would not count as the expected refusal.
        if (!c.compiles) {
            EXPECT_NE(r.error().find("incorrect syntax"), std::string::npos) << r.error();
        }
    }
}

// The end points may come in either order: the box starts at the smaller coordinate on each axis,
// and its width and height count both end points.
TEST(DrawnObjects, ALineStandsInTheBoxOfItsEndPoints) {
    Report r(kHead + u"line(name=l band=detail x1=\"100\" y1=\"50\" x2=\"10\" y2=\"50\")\r\n"
                     u"line(name=m band=detail x1=\"5\" y1=\"9\" x2=\"5\" y2=\"2\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Line `l` runs from x 100 back to x 10 at y 50, so x is 10, the width 100 - 10 + 1 = 91 and
    // the height 0 + 1 = 1. Line `m` runs from y 9 up to y 2, so y is 2 and the height 9 - 2 + 1 =
    // 8. `rect` holds left, top, right and height, without the added one: {10, 50, 100, 0} and {5,
    // 2, 5, 7}.
    struct Case {
        TFObjectRecord* line;
        int32_t x, y, width, height;
        int32_t rect[4];
    } cases[] = {
        {r->detailBand->firstObject, 10, 50, 91, 1, {10, 50, 100, 0}},
        {r->detailBand->firstObject->next, 5, 2, 1, 8, {5, 2, 5, 7}},
    };
    TFRecordAttrReport report(r.get(), 0);
    for (const Case& c : cases) {
        // The caller owns the gob and deletes it at the end of each turn; the line's record
        // belongs to the report and stays.
        TFGob* gob = tfCreateGob(r.get(), c.line);
        EXPECT_EQ(gob->GetX(report.get()), c.x);
        EXPECT_EQ(gob->GetY(report.get()), c.y);
        EXPECT_EQ(gob->GetWidth(report.get()), c.width);
        EXPECT_EQ(gob->GetHeightForRow(report.get()), c.height);
        // The design values equal the row values here because the end points are constants, with
        // no expression that could differ from row to row.
        EXPECT_EQ(gob->GetDesignX(report.get()), c.x);
        EXPECT_EQ(gob->GetDesignWidth(report.get()), c.width);
        int32_t rect[4] = {};
        gob->GetRect(report.get(), rect);
        // Copied into vectors so that the four numbers are compared by content; comparing the
        // arrays themselves would compare addresses.
        EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), std::vector<int32_t>(c.rect, c.rect + 4));
        EXPECT_EQ(gob->GetRecordSize(), 80u);
        delete gob;
    }
}

// The blocks share one box, so differences between the kinds show in the record size and the
// border alone. The two arrays below follow the order of the blocks and must be changed together
// with them.
TEST(DrawnObjects, BoxedKindsAnswerTheirBoxAndRecordSize) {
    Report r(kHead + u"rectangle(band=detail x=\"3\" y=\"4\" height=\"5\" width=\"6\")\r\n"
                     u"roundrectangle(band=detail x=\"3\" y=\"4\" height=\"5\" width=\"6\")\r\n"
                     u"groupbox(band=detail x=\"3\" y=\"4\" height=\"5\" width=\"6\" border=\"2\")\r\n"
                     u"button(band=detail x=\"3\" y=\"4\" height=\"5\" width=\"6\" border=2)\r\n"
                     u"bitmap(band=detail x=\"3\" y=\"4\" height=\"5\" width=\"6\" border=\"2\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    const uint32_t sizes[] = {96, 104, 92, 128, 104};
    const int16_t borders[] = {0, 0, 0, 0, 2};   // only the picture draws its border itself
    TFRecordAttrReport report(r.get(), 0);
    int i = 0;
    for (TFObjectRecord* o = r->detailBand->firstObject; o; o = o->next, ++i) {
        TFGob* gob = tfCreateGob(r.get(), o);
        int32_t rect[4] = {};
        gob->GetRect(report.get(), rect);
        // The third number is the right edge, 3 + 6 = 9, while the fourth is the height 5 and not
        // the bottom edge 4 + 5.
        EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{3, 4, 9, 5})) << i;
        EXPECT_EQ(gob->GetRecordSize(), sizes[i]);
        EXPECT_EQ(gob->GetBorder(report.get()), borders[i]) << i;
        delete gob;
    }
    // Confirms that the walk reached all five blocks; with a shorter object list the missing kinds
    // would go unchecked and the loop would still pass.
    EXPECT_EQ(i, 5);
}

// Two answers stand for "no value" and must not be mixed up. "?" comes back for an attribute the
// kind has but the block did not give, such as `rr.ellipseheight`. "!" comes back for a name
// Describe does not answer for that kind, such as `el.ellipseheight` or `ln.x`.
TEST(DrawnObjects, DescribeAnswers) {
    Report r(kHead + u"roundrectangle(name=rr band=detail " + kBox + u"pen.width=\"2\")\r\n"
             u"ellipse(name=el band=detail " + kBox + u")\r\n"
             u"line(name=ln band=detail x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\")\r\n"
             u"groupbox(name=gb band=detail " + kBox + u"righttoleft=1 text=\"Box\")\r\n"
             u"button(name=bt band=detail " + kBox + u"border=2 rotation=\"90\")\r\n"
             u"bitmap(name=bm band=detail " + kBox + u"stretch=\"1\" invert=\"1\" html.linktarget=\"_top\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Some attributes are accepted in a block and still answer "!": `righttoleft` of the group
    // box, `border` of the button and `stretch` of the picture. The button's `enabled` and
    // `defaultpicture` answer 1 and 0 although the block gives neither.
    struct Case {
        const char16_t* request;
        const char* answer;
    } cases[] = {
        {u"rr.ellipseheight", "?"},
        {u"rr.pen.width", "2"},
        {u"rr.pen.color", "?"},
        {u"rr.brush.hatch", "?"},
        {u"rr.type", "roundrectangle"},
        {u"el.type", "ellipse"},
        {u"el.ellipseheight", "!"},
        {u"el.height.autosize", "!"},
        {u"ln.x2", "3"},
        {u"ln.x", "!"},
        {u"ln.type", "line"},
        {u"gb.righttoleft", "!"},
        {u"gb.text", "Box"},
        {u"gb.type", "groupbox"},
        {u"bt.enabled", "1"},
        {u"bt.defaultpicture", "0"},
        {u"bt.border", "!"},
        {u"bt.rotation", "90"},
        {u"bt.type", "button"},
        {u"bm.stretch", "!"},
        {u"bm.invert", "1"},
        {u"bm.html.linktarget", "_top"},
        {u"bm.html.link", "?"},
        {u"bm.type", "bitmap"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(r.get(), c.request), c.answer) << objtest::narrow(c.request);
    // Each kind lists its own names and those of its sub-objects.
    std::string rr = describe(r.get(), u"rr.attributes");
    for (const char* name : {"ellipseheight", "pen.width", "brush.hatch", "background.mode", "slideup"})
        EXPECT_NE(rr.find(name), std::string::npos) << name << " in " << rr;
    // The list agrees with what the block takes: a line has a pen and no brush.
    std::string ln = describe(r.get(), u"ln.attributes");
    EXPECT_EQ(ln.find("brush."), std::string::npos) << ln;
    EXPECT_NE(ln.find("pen.color"), std::string::npos) << ln;
    // `stretch` is left out of the list just as Describe answers "!" for it, although the block
    // takes it and the writer keeps it.
    std::string bm = describe(r.get(), u"bm.attributes");
    EXPECT_EQ(bm.find("stretch"), std::string::npos) << bm;
    EXPECT_EQ(bm.find("font."), std::string::npos) << bm;
}

// What the writer keeps is not the same as what Describe answers or what the block held, so the
// written text is searched directly.
TEST(DrawnObjects, WrittenBlocksKeepWhatReadsBack) {
    Report r(kHead + u"groupbox(name=gb band=detail " + kBox + u"righttoleft=1)\r\n"
             u"button(name=bt band=detail " + kBox + u"border=2)\r\n"
             u"button(name=rot band=detail " + kBox + u"rotation=\"90\" page=\"2\" transparentcolor=\"255\")\r\n"
             u"bitmap(name=bm band=detail " + kBox + u"stretch=\"1\" invert=\"1\" rotation=\"270\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Describe answers "!" for this attribute, so the written text is where its value can be seen.
    EXPECT_NE(writtenBlock(r, "groupbox(").find("righttoleft=1 "), std::string::npos);
    std::string button = writtenBlock(r, "button(name=bt ");
    // `enabled=yes` is written although the block did not give it. Finding it also proves that the
    // block was found, without which the absence of `border` below would mean nothing.
    EXPECT_NE(button.find("enabled=yes "), std::string::npos) << button;
    // The border given in the source block is accepted on reading and dropped on writing.
    EXPECT_EQ(button.find("border"), std::string::npos) << button;
    std::string turned = writtenBlock(r, "button(name=rot ");
    for (const char* kept : {"rotation=\"90\" ", "page=\"2\" ", "transparentcolor=\"255\" "})
        EXPECT_NE(turned.find(kept), std::string::npos) << kept << " in " << turned;
    std::string picture = writtenBlock(r, "bitmap(");
    for (const char* kept : {"stretch=\"1\" ", "invert=\"1\" ", "rotation=\"270\" "})
        EXPECT_NE(picture.find(kept), std::string::npos) << kept << " in " << picture;
    // Read back, the written text answers alike.
    Report again(r.syntax());
    // The written text has to compile by itself before its answers can be compared.
    ASSERT_NE(again.get(), nullptr) << again.error();
    for (const char16_t* request : {u"rot.rotation", u"rot.page", u"rot.transparentcolor", u"bm.invert", u"bm.rotation"})
        EXPECT_EQ(describe(again.get(), request), describe(r.get(), request)) << objtest::narrow(request);
    // Writing the reread report must give the same text again, so repeated saving and loading does
    // not alter a report little by little.
    EXPECT_EQ(objtest::narrow(again.syntax()), objtest::narrow(r.syntax()));
}

// The requests run in order on one report and their changes add up. A refused request returns a
// message and leaves the old value: `re.type` still answers "rectangle" and `re.name` still
// answers "re".
TEST(DrawnObjects, ModifySetsValuesAndRefusesWhatIsNotSet) {
    Report r(kHead + u"rectangle(name=re band=detail " + kBox + u")\r\n"
             u"line(name=ln band=detail x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\")\r\n"
             u"groupbox(name=gb band=detail " + kBox + u")\r\n"
             u"button(name=bt band=detail " + kBox + u")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // `check` is described after the request. For `gb.righttoleft` the change applies although
    // Describe answers "!" before and after, so that value is looked up in the written block after
    // the loop.
    struct Case {
        const char16_t* request;
        bool applies;
        const char16_t* check;
        const char* answer;
    } cases[] = {
        {u"re.pen.color='255'", true, u"re.pen.color", "255"},
        {u"re.brush.hatch='3'", true, u"re.brush.hatch", "3"},
        {u"re.width='40'", true, u"re.width", "40"},
        {u"re.type='x'", false, u"re.type", "rectangle"},
        {u"re.name='other'", false, u"re.name", "re"},
        {u"ln.x1='70'", true, u"ln.x1", "70"},
        {u"gb.righttoleft=1", true, u"gb.righttoleft", "!"},
        {u"gb.text='Caption'", true, u"gb.text", "Caption"},
        {u"bt.enabled=no", true, u"bt.enabled", "0"},
        {u"bt.suppresseventprocessing=yes", true, u"bt.suppresseventprocessing", "1"},
        {u"bt.border='2'", false, u"bt.border", "!"},
        {u"bt.action='7'", true, u"bt.action", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modify(r.get(), c.request).empty(), c.applies) << objtest::narrow(c.request);
        EXPECT_EQ(describe(r.get(), c.check), c.answer) << objtest::narrow(c.request);
    }
    EXPECT_NE(writtenBlock(r, "groupbox(").find("righttoleft=1 "), std::string::npos);
    EXPECT_NE(writtenBlock(r, "button(").find("enabled=no "), std::string::npos);
    // The cast holds because the rectangle is the first block after the head. The flag is read
    // from the record itself, after the changes of pen color, hatch and width have all run.
    auto* pen = &reinterpret_cast<TFRectRecord*>(r->detailBand->firstObject)->pen;
    EXPECT_EQ(pen->recreate, 1);
}

// Changes of file name, stretch or rotation drop a bitmap's loaded picture, while invert and
// border keep it. For a button, color, file name and page drop it, while text and enabled keep it.
// A new attribute that affects how the picture is loaded belongs in the first group, or the old
// picture would stay in use.
TEST(DrawnObjects, AModifyThatChangesThePictureReleasesTheLoadedOne) {
    Report r(kHead + u"bitmap(name=bm band=detail " + kBox + u"filename=\"a.bmp\")\r\n"
             u"button(name=bt band=detail " + kBox + u"filename=\"b.bmp\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* bitmap = reinterpret_cast<TFBitmapRecord*>(r->detailBand->firstObject);
    // Objects are chained in block order through their headers, so the bitmap's `next` is the
    // button. Swapping the two blocks would make both casts wrong.
    auto* button = reinterpret_cast<TFButtonRecord*>(bitmap->header.next);
    struct Case {
        const char16_t* request;
        // Points at the picture field inside the record, so that one loop can plant a picture in
        // either kind and see what became of it.
        ZVPicture** picture;
        bool released;
    } cases[] = {
        {u"bm.invert='1'", &bitmap->picture, false},
        {u"bm.border='2'", &bitmap->picture, false},
        {u"bm.filename='c.bmp'", &bitmap->picture, true},
        {u"bm.stretch='1'", &bitmap->picture, true},
        {u"bm.rotation='90'", &bitmap->picture, true},
        {u"bt.text='t'", &button->picture, false},
        {u"bt.enabled=no", &button->picture, false},
        {u"bt.color='255'", &button->picture, true},
        {u"bt.filename='d.bmp'", &button->picture, true},
        {u"bt.page='2'", &button->picture, true},
    };
    for (const Case& c : cases) {
        // Each case plants a fresh picture straight into the record, so the named files need not
        // exist. A picture released by an earlier case cannot be used again.
        ZVPicture* loaded = onePixelPicture();
        ASSERT_NE(loaded, nullptr);
        *c.picture = loaded;
        EXPECT_EQ(modify(r.get(), c.request), "") << objtest::narrow(c.request);
        // A released picture is gone (the sanitizer build sees a leak otherwise); a
        // kept one is still the record's.
        EXPECT_EQ(*c.picture, c.released ? nullptr : loaded) << objtest::narrow(c.request);
        // A kept picture is given back here; after a release the field is already null. Clearing
        // the field afterwards stops the next request, or the end of the report, from releasing
        // the same picture a second time.
        zvshrBitmapRelease(*c.picture);
        *c.picture = nullptr;
    }
}

// A picture made for the rows goes when the cache is invalidated, so that the next
// paint loads it again from the row's values.
TEST(DrawnObjects, InvalidatingTheCacheReleasesTheLoadedPicture) {
    Report r(kHead + u"bitmap(name=bm band=detail " + kBox + u"filename=\"a.bmp\")\r\n"
             u"button(name=bt band=detail " + kBox + u"filename=\"b.bmp\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* bitmap = reinterpret_cast<TFBitmapRecord*>(r->detailBand->firstObject);
    auto* button = reinterpret_cast<TFButtonRecord*>(bitmap->header.next);
    for (ZVPicture** picture : {&bitmap->picture, &button->picture}) {
        *picture = onePixelPicture();
        ASSERT_NE(*picture, nullptr);
    }
    // The loaded picture lives in the object's record and not in the gob, so a gob made just for
    // this call can release it, and the effect outlasts the gob.
    for (TFObjectRecord* object : {&bitmap->header, &button->header}) {
        TFGob* gob = tfCreateGob(r.get(), object);
        gob->InvalidateCache();
        delete gob;
    }
    EXPECT_EQ(bitmap->picture, nullptr);
    EXPECT_EQ(button->picture, nullptr);
}

// Two ways of giving back are covered: the bitmap's picture goes with its own destroy, while the
// button's stays until the report itself ends.
TEST(DrawnObjects, DestroyAndTheReportsEndGiveBackLoadedPictures) {
    Report r(kHead + u"bitmap(name=bm band=detail " + kBox + u"filename=\"a.bmp\")\r\n"
             u"button(name=bt band=detail " + kBox + u"filename=\"b.bmp\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* bitmap = reinterpret_cast<TFBitmapRecord*>(r->detailBand->firstObject);
    auto* button = reinterpret_cast<TFButtonRecord*>(bitmap->header.next);
    bitmap->picture = onePixelPicture();
    button->picture = onePixelPicture();
    // The bitmap's record is still read after this request. That works because destroy releases
    // the object's values but leaves the record on the report's heap.
    EXPECT_EQ(modify(r.get(), u"destroy bm"), "");
    EXPECT_EQ(bitmap->picture, nullptr);
    // The button's picture goes with the report (the sanitizer build sees a leak otherwise).
    EXPECT_NE(button->picture, nullptr);
}

// A target without a link still needs the link part of the record, in which the link itself stays
// null. Code that finds `bitmap->link` set must therefore not take it that there is an address to
// follow.
TEST(DrawnObjects, APictureKeepsALinkTargetGivenAlone) {
    Report r(kHead + u"bitmap(name=bm band=detail " + kBox + u"html.linktarget=\"_top\")\r\n"
             u"text(name=tx band=detail " + kBox + u"text=\"t\" html.linktarget=\"_top\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    auto* bitmap = reinterpret_cast<TFBitmapRecord*>(r->detailBand->firstObject);
    ASSERT_NE(bitmap->link, nullptr);
    EXPECT_EQ(bitmap->link->link, nullptr);
    // The writer spells the name with a capital T although the block used small letters, and this
    // search heeds the case.
    EXPECT_NE(writtenBlock(r, "bitmap(").find("html.linkTarget=\"_top\""), std::string::npos);
}

// The objects are added to one report and stay there together, so the final comparison of written
// text covers the six kinds left after c4 is destroyed.
TEST(DrawnObjects, CreateAddsEveryKindAndDestroyTakesItAway) {
    Report r(kHead);
    ASSERT_NE(r.get(), nullptr) << r.error();
    const char16_t* creates[] = {
        u"create rectangle(name=c1 band=detail x='1' y='2' height='3' width='4' pen.color='5')",
        u"create roundrectangle(name=c2 band=detail x='1' y='2' height='3' width='4' ellipsewidth='2')",
        u"create ellipse(name=c3 band=detail x='1' y='2' height='3' width='4')",
        u"create line(name=c4 band=detail x1='1' y1='2' x2='3' y2='4')",
        u"create groupbox(name=c5 band=detail x='1' y='2' height='3' width='4' text='g')",
        u"create button(name=c6 band=detail x='1' y='2' height='3' width='4' action='1')",
        u"create bitmap(name=c7 band=detail x='1' y='2' height='3' width='4' filename='p.bmp')",
    };
    for (const char16_t* request : creates) EXPECT_EQ(modify(r.get(), request), "") << objtest::narrow(request);
    // Several names in one request are answered in the order asked, one to a line.
    EXPECT_EQ(describe(r.get(), u"c1.pen.color c2.ellipsewidth c4.y2 c6.action"), "5\n2\n4\n1");
    // Create demands the same place values as a block in the source: without a width it returns a
    // message.
    EXPECT_NE(modify(r.get(), u"create rectangle(name=c8 band=detail x='1' y='2' height='3')"), "");
    EXPECT_EQ(modify(r.get(), u"destroy c4"), "");
    // Once the object is gone its name is unknown, and the answer is "!" and not the "?" of a
    // value not given.
    EXPECT_EQ(describe(r.get(), u"c4.y2"), "!");
    Report again(r.syntax());
    ASSERT_NE(again.get(), nullptr) << again.error();
    EXPECT_EQ(objtest::narrow(again.syntax()), objtest::narrow(r.syntax()));
}

// Counts heap blocks around each create and destroy. The name `o` is used again each time, which
// works because the destroy before it took the old object away.
TEST(DrawnObjects, DestroyGivesBackTheObjectsValues) {
    Report r(kHead);
    ASSERT_NE(r.get(), nullptr) << r.error();
    const char16_t* creates[] = {
        u"create rectangle(name=o band=detail x='1' y='2' height='3' width='4' pen.color='5' brush.color='6')",
        u"create line(name=o band=detail x1='1' y1='2' x2='3' y2='4' pen.width='2')",
        u"create groupbox(name=o band=detail x='1' y='2' height='3' width='4' text='g')",
        u"create button(name=o band=detail x='1' y='2' height='3' width='4' action='1' text='b')",
        u"create bitmap(name=o band=detail x='1' y='2' height='3' width='4' filename='p.bmp')",
        u"create text(name=o band=detail x='1' y='2' height='3' width='4' text='t' visible='1~tgetrow() > 1')",
    };
    for (const char16_t* request : creates) {
        // Taken anew for each request, because each destroyed record stays on the heap and the
        // count does not return to where it began.
        const size_t before = zvshrHeapBlockCount(r->heap);
        ASSERT_EQ(modify(r.get(), request), "") << objtest::narrow(request);
        const size_t created = zvshrHeapBlockCount(r->heap);
        ASSERT_EQ(modify(r.get(), u"destroy o"), "") << objtest::narrow(request);
        const size_t destroyed = zvshrHeapBlockCount(r->heap);
        // Its four place values at least; the record itself stays on the heap.
        EXPECT_GE(created - destroyed, 4u) << objtest::narrow(request);
        // Shows that something of the object remains after destroy. If create added 10 blocks to
        // 100 and destroy gave back 6, the counts would be 100, 110 and 104: 6 is at least 4, and
        // 104 is above 100.
        EXPECT_GT(destroyed, before) << objtest::narrow(request);
    }
    EXPECT_EQ(describe(r.get(), u"o.x"), "!");
}

// A label report repeats its detail objects for each cell, and the copies stand in the same chain
// as their sources. Destroying one column must take its copies along and leave the other column's
// values intact.
TEST(DrawnObjects, DestroyingAColumnOfALabelReportLeavesItsCopiesSound) {
    Report r(u"release 11;\r\ntabulaform(units=1 processing=2 label.width=100 label.height=50 label.rows=2 "
             u"label.columns=2)\r\ndetail(height=50)\r\n"
             u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n"
             u"column(name=ca band=detail id=1 " + kBox + u"font.face=\"Arial\" tag=\"t\")\r\n"
             u"column(name=cb band=detail id=2 " + kBox + u"font.face=\"Arial\" tag=\"u\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Walks the chain afresh at each call, since both the first Modify and the destroy change its
    // length.
    auto count = [&] {
        int objects = 0;
        for (TFObjectRecord* o = r->detailBand->firstObject; o; o = o->next) ++objects;
        return objects;
    };
    EXPECT_EQ(modify(r.get(), u"cb.tag=\"u\""), "");   // the copies are made
    ASSERT_EQ(count(), 2 + 2 * 4);   // two sources, four cells each
    // The request names the table column `a`, and the object showing it, `ca`, goes with its four
    // copies: 10 objects become 5, namely `cb` and its own four.
    EXPECT_EQ(modify(r.get(), u"destroy column a"), "");
    EXPECT_EQ(count(), 1 + 4);
    // The surviving column must still answer its own tag after the other column's values were
    // given back.
    EXPECT_EQ(describe(r.get(), u"cb.tag"), "u");
}

} // namespace
