// The visitor's dispatch: every report style, band kind and layout-object class calls
// exactly its own slot and hands the visitor's answer back; group bands call none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/band.h"
#include "model/band_record.h"
#include "model/group.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/visitor.h"
#include "objects/gob.h"
#include "tests/objects/report_fixture.h"

namespace {

using objtest::Report;

// Records the slot of every call and answers 100 + the slot.
class RecordingVisitor : public ITFVisitor {
public:
    // Holds one entry for each Visit call, in call order, so a second or stray call shows up as an
    // extra entry.
    std::vector<int> slots;
    // The slot numbers belong to this test alone. The cases below repeat them as literals, so
    // renumbering a method here means changing its expected value there too.
    int VisitTabulaform(TFTabulaform&) override { return hit(0); }
    int VisitGroup(TFGroup&) override { return hit(1); }
    int VisitBackgroundBand(TFBand&) override { return hit(2); }
    int VisitDetailBand(TFBand&) override { return hit(3); }
    int VisitFooterBand(TFBand&) override { return hit(4); }
    int VisitForegroundBand(TFBand&) override { return hit(5); }
    int VisitHeaderBand(TFBand&) override { return hit(6); }
    int VisitSummaryBand(TFBand&) override { return hit(7); }
    int VisitBitmap(TFBitmapGob&) override { return hit(8); }
    int VisitButton(TFButtonGob&) override { return hit(9); }
    int VisitColumn(TFColumnGob&) override { return hit(10); }
    int VisitCompute(TFComputeGob&) override { return hit(11); }
    int VisitCrosstab(TFCrosstabGob&) override { return hit(12); }
    int VisitEllipse(TFEllipseGob&) override { return hit(13); }
    int VisitGraph(TFGraphGob&) override { return hit(14); }
    int VisitGroupBox(TFGroupBoxGob&) override { return hit(15); }
    int VisitInkPic(TFInkPicGob&) override { return hit(16); }
    int VisitLine(TFLineGob&) override { return hit(17); }
    int VisitOle(TFOleGob&) override { return hit(18); }
    int VisitRect(TFRectGob&) override { return hit(19); }
    int VisitReport(TFReportGob&) override { return hit(20); }
    int VisitRoundRect(TFRoundRectGob&) override { return hit(21); }
    int VisitTableBlob(TFTableBlobGob&) override { return hit(22); }
    int VisitText(TFTextGob&) override { return hit(23); }

private:
    // The offset of 100 keeps a slot's answer apart from one that Accept gives by itself: slot 1
    // answers 101, while a group band that reaches no slot answers 1.
    int hit(int slot) {
        slots.push_back(slot);
        return 100 + slot;
    }
};

// The group's by expression, the column object and the compute's "a + 1" all refer to this single
// column, so its name must stay in step with them.
const std::u16string kTable = u"table(column=(type=long name=a dbname=\"t.a\"))\r\n";

// One visit through Accept: the answer must be the slot's and the slot the only call.
void expectOneVisit(TFVisualObject& object, int slot, const std::string& what) {
    // A fresh visitor for each visit means the list starts empty and holds this visit's calls
    // only.
    RecordingVisitor visitor;
    EXPECT_EQ(object.Accept(visitor), 100 + slot) << what;
    // Comparing the whole list fails on a missing call, a wrong slot and a repeated call alike.
    EXPECT_EQ(visitor.slots, std::vector<int>{slot}) << what;
}

TEST(Visitor, EveryReportStyleReachesTheReportSlot) {
    for (const char16_t* processing : {u"0", u"1", u"2", u"4", u"7"}) {
        // The rich-text style's detail band holds its text instead of a height.
        const std::u16string detail = processing == std::u16string(u"7") ? u"detail(text=\"body\")" : u"detail(height=20)";
        Report r(u"release 11;\r\ntabulaform(processing=" + std::u16string(processing) + u")\r\n" + detail +
                 u"\r\n" + kTable);
        // The record is dereferenced next, so a definition that does not compile ends the test
        // here, naming its processing value and the error.
        ASSERT_NE(r.get(), nullptr) << objtest::narrow(processing) << ": " << r.error();
        expectOneVisit(*r->reportObject, 0, "processing " + objtest::narrow(processing));
    }
}

TEST(Visitor, BandsReachTheirSlotsAndGroupBandsNone) {
    // No statement declares a background or foreground band here; only the two text objects name
    // them, and the assertions below check that the report has both.
    Report r(u"release 11;\r\nheader(height=10)\r\nsummary(height=10)\r\nfooter(height=10)\r\n"
             u"detail(height=20)\r\n" + kTable +
             u"group(level=1 header.height=8 trailer.height=6 by=(\"a\"))\r\n"
             u"text(band=background x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"b\")\r\n"
             u"text(band=foreground x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"f\")\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    TFTabulaform& report = *r->reportObject;
    ASSERT_NE(report.backgroundBand(), nullptr);
    ASSERT_NE(report.foregroundBand(), nullptr);
    ASSERT_NE(report.firstGroup(), nullptr);
    // The objects are held by their common base, so the slot reached has to come from the object
    // itself, not from a type known at the call.
    const struct {
        TFVisualObject* object;
        int slot;
        const char* what;
    } cases[] = {
        {report.backgroundBand(), 2, "background"}, {report.detailBand(), 3, "detail"},
        {report.footerBand(), 4, "footer"},         {report.foregroundBand(), 5, "foreground"},
        {report.headerBands().front(), 6, "header"}, {report.summaryBand(), 7, "summary"},
        {report.firstGroup(), 1, "group"},
    };
    for (const auto& c : cases) expectOneVisit(*c.object, c.slot, c.what);

    // expectOneVisit does not fit here because it demands a call. The answer must be the plain 1,
    // with nothing recorded.
    for (TFBand* groupBand : {report.firstGroup()->headerBand(), report.firstGroup()->trailerBand()}) {
        RecordingVisitor visitor;
        EXPECT_EQ(groupBand->Accept(visitor), 1);
        EXPECT_TRUE(visitor.slots.empty());
    }
}

TEST(Visitor, LayoutObjectsReachTheSlotOfTheirKeyword) {
    // The trailing blank separates these attributes from the one appended after them.
    const std::u16string place = u"x=\"1\" y=\"2\" height=\"3\" width=\"4\" ";
    Report r(u"release 11;\r\ndetail(height=20)\r\n" + kTable +
             u"text(band=detail " + place + u"text=\"t\")\r\n"
             u"column(band=detail id=1 " + place + u"name=a)\r\n"
             u"compute(band=detail " + place + u"expression=\"a + 1\" name=c)\r\n");
    ASSERT_NE(r.get(), nullptr) << r.error();
    std::vector<int> slots;
    // The walk follows the band's own list, so the order of the three statements above decides the
    // order of the slots collected.
    for (TFObjectRecord* object = r->reportObject->detailBand()->record()->firstObject; object;
         object = object->next) {
        // The gob is deleted at the end of each pass, and the loop then reads object->next, so
        // deleting a gob must leave its record in place.
        TFGob* gob = tfCreateGob(r.get(), object);
        ASSERT_NE(gob, nullptr);
        RecordingVisitor visitor;
        const int answer = gob->Accept(visitor);
        // Exactly one call has to be certain before slots[0] is read, as indexing an empty vector
        // is undefined.
        ASSERT_EQ(visitor.slots.size(), 1u);
        EXPECT_EQ(answer, 100 + visitor.slots[0]);
        slots.push_back(visitor.slots[0]);
        delete gob;
    }
    // Text is 23, column 10 and compute 11, in definition order. The loop only matches each answer
    // to the slot called; this line checks that it was the right slot and that no object was left
    // out.
    EXPECT_EQ(slots, (std::vector<int>{23, 10, 11}));
}

} // namespace
