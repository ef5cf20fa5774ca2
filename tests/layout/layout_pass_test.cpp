// The layout pass: row tops, heights and pages, page breaks while printing and on
// the screen, groups that start pages and restart the page count, n-up lines, labels
// cut to the page, metafile output, positions past the 32-bit range, and the page
// table's failed growth.
#include <gtest/gtest.h>

#include <new>

#include "host/shr/heap.h"
#include "rows/row_operations.h"
#include "rows/row_removal.h"
#include "rows/row_sharing.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::Entries;
using layouttest::keys;
using layouttest::Report;
using layouttest::Values;

TEST(LayoutPass, PrintingBreaksRowsIntoPageEntries) {
    Report r(u"", u"height=30", keys(10));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.print(100), 330);
    EXPECT_EQ(r.entries(), (Entries{{0, 2}, {3, 5}, {6, 8}, {9, 9}}));
    EXPECT_EQ(r.pages(), (Values{1, 1, 1, 2, 2, 2, 3, 3, 3, 4}));
    EXPECT_EQ(r.tops(), (Values{0, 30, 60, 100, 130, 160, 200, 230, 260, 300}));
    EXPECT_EQ(r->lastPhysicalPage, 3);
    for (int32_t i = 0; i <= r->pageTableLast; ++i) {
        const TFPageEntry& e = r->pageTable[i];
        EXPECT_EQ(e.pages, 1) << i;
        EXPECT_EQ(e.firstPhysicalPage, i) << i;
        EXPECT_EQ(e.top, 100 * i) << i;
        EXPECT_EQ(e.madeByBreak, i > 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(r.display(4)->height, 30);
}

TEST(LayoutPass, ARowTallerThanThePageSpansPhysicalPages) {
    Report r(u"", u"height=250", keys(2));
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(100);
    ASSERT_EQ(r->pageTableLast, 1);
    EXPECT_EQ(r->pageTable[0].pages, 3);
    EXPECT_EQ(r->pageTable[1].firstPhysicalPage, 3);
    EXPECT_EQ(r->pageTable[1].pages, 3);
    EXPECT_EQ(r.pages(), (Values{1, 4}));
    EXPECT_EQ(r->lastPhysicalPage, 5);
}

TEST(LayoutPass, GroupsWithNewpageStartPagesAndResetThePageCount) {
    // Groups of 4, 2 and 4 rows of 30 pixels on pages of 100; no headers or trailers.
    const std::vector<int> rows{1, 1, 1, 1, 2, 2, 3, 3, 3, 3};
    const struct {
        const char16_t* group;
        Entries entries;
        Values pages, inGroup;
    } cases[] = {
        {u"group(level=1 by=(1) newpage=yes)\r\n", {{0, 2}, {3, 3}, {4, 5}, {6, 8}, {9, 9}},
         {1, 1, 1, 2, 3, 3, 4, 4, 4, 5}, {1, 1, 1, 2, 3, 3, 4, 4, 4, 5}},
        {u"group(level=1 by=(1) newpage=yes resetpagecount=yes)\r\n", {{0, 2}, {3, 3}, {4, 5}, {6, 8}, {9, 9}},
         {1, 1, 1, 2, 3, 3, 4, 4, 4, 5}, {1, 1, 1, 2, 1, 1, 1, 1, 1, 2}},
    };
    for (const auto& c : cases) {
        Report r(u"", u"height=30", rows, c.group);
        ASSERT_TRUE(r.ok()) << r.error();
        r.print(100);
        EXPECT_EQ(r.entries(), c.entries);
        EXPECT_EQ(r.pages(), c.pages);
        EXPECT_EQ(r.pagesInGroup(), c.inGroup);
    }
}

TEST(LayoutPass, AGroupAlreadyAtThePageTopStartsNoSecondPage) {
    // The second group's first row falls on the top of the second page by itself.
    Report r(u"", u"height=50", {1, 1, 2, 2}, u"group(level=1 by=(1) newpage=yes)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(100);
    EXPECT_EQ(r.entries(), (Entries{{0, 1}, {2, 3}}));
    EXPECT_EQ(r.tops(), (Values{0, 50, 100, 150}));
}

TEST(LayoutPass, GroupHeadersAndTrailersStandAroundTheirRows) {
    Report r(u"", u"height=20", {1, 1, 2}, u"group(level=1 by=(1) header.height=10 trailer.height=5)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(1000);
    // Header 10, rows 20 and 20, trailer 5, header 10, row 20, trailer 5.
    EXPECT_EQ(r.tops(), (Values{10, 30, 65}));
    EXPECT_EQ(r->layoutHeight, 90);
}

TEST(LayoutPass, NUpRowsShareALine) {
    Report r(u"rows_per_detail=3", u"height=30", keys(7));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.print(1000), 90);
    EXPECT_EQ(r.tops(), (Values{0, 0, 0, 30, 30, 30, 60}));
}

TEST(LayoutPass, ALabelTallerThanThePageIsCutToIt) {
    Report r(u"processing=2", u"height=250", keys(2));
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(100);
    EXPECT_EQ(r.display(0)->height, 100);
    EXPECT_EQ(r.tops(), (Values{0, 100}));
}

TEST(LayoutPass, OnTheScreenGroupsPaginateWithoutAPageTable) {
    Report r(u"", u"height=30", keys(8, 4), u"group(level=1 by=(1))\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    r->pageHeight = 100;
    r.layOut();
    EXPECT_EQ(r.tops(), (Values{0, 30, 60, 100, 130, 160, 200, 230}));
    EXPECT_EQ(r.pages(), (Values{1, 1, 1, 2, 2, 2, 3, 3}));
    EXPECT_EQ(r->pageTable, nullptr);

    // Without groups the screen does not move rows to view pages.
    Report plain(u"", u"height=30", keys(8));
    ASSERT_TRUE(plain.ok()) << plain.error();
    plain->pageHeight = 100;
    plain.layOut();
    EXPECT_EQ(plain.y(7), 210);
    // The view's pages are still counted within the page-count group.
    EXPECT_EQ(plain.pages(), (Values{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(plain.pagesInGroup(), (Values{1, 1, 1, 2, 2, 2, 3, 3}));
}

TEST(LayoutPass, OnTheScreenPlainRowsFollowEachOtherWithTheirOwnHeights) {
    Report r(u"", u"height=30", keys(5));
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(70);   // two rows a page: pages 1 to 3
    ASSERT_EQ(r.pages(), (Values{1, 1, 2, 2, 3}));
    r->pageHeight = 0;   // as a print job leaves it
    TFRowDisplay* resized = tfMakeRowDisplay(r.get(), r.row(1));
    resized->ownHeight = 55;
    resized->hasOwnHeight = true;
    EXPECT_EQ(r.layOut(), 175);
    EXPECT_EQ(r.tops(), (Values{0, 30, 85, 115, 145}));
    EXPECT_EQ(r.pages(), (Values{1, 1, 1, 1, 1}));
    EXPECT_EQ(r.pagesInGroup(), (Values{1, 1, 1, 1, 1}));
    EXPECT_EQ(r.display(1)->height, 55);
    EXPECT_EQ(r.display(4)->height, 30);
}

TEST(LayoutPass, RowsOfALongRunThatNeedMoreThanTheirPlacesLeaveTheOthersInStep) {
    // Far enough from the last row for the pass to read records ahead: rows with
    // heights of their own, one left with a break record and one inserted since the
    // last pass (it has no record yet), among rows of the band's height; alone, and
    // with a report sharing the rows since the owner's records were made (the owner's
    // records then move out of the rows' side entries).
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "alone");
        Report r(u"", u"height=30", keys(200));
        Report sharer(u"", u"height=50", {});
        ASSERT_TRUE(r.ok() && sharer.ok()) << r.error();
        r.layOut();
        if (shared) {
            ASSERT_EQ(tfShareRows(r.get(), sharer.get()), 0);
        }
        ASSERT_EQ(tfInsertRow(r.get(), 101, 0, 0), 101);
        ASSERT_EQ(r.rowCount(), 201);
        std::vector<int32_t> heights(201, 30);
        for (const auto& [row, height] : {std::pair{70, 55}, {71, 10}, {131, 200}}) {
            TFRowDisplay* display = tfMakeRowDisplay(r.get(), r.row(row));
            display->ownHeight = height;
            display->hasOwnHeight = true;
            heights[size_t(row)] = height;
        }
        tfMakeRowDisplay(r.get(), r.row(40))->groupBreak = zvshrPoolAlloc(r->heap, 16, 0);
        r->pageHeight = 100;
        int32_t bottom = 0;
        Values tops;
        for (int32_t height : heights) {
            tops.push_back(bottom);
            bottom += height;
        }
        EXPECT_EQ(r.layOut(), bottom);
        EXPECT_EQ(r.tops(), tops);
        EXPECT_EQ(r.heights(), heights);
        EXPECT_EQ(r.pages(), Values(201, 1));
        EXPECT_EQ(r.display(40)->groupBreak, nullptr);
        // A row that needs nothing of its own gets no record.
        EXPECT_EQ(r.display(0), nullptr);
        EXPECT_EQ(r.display(101), nullptr);
        // Three rows of 30 a view page; rows 69 to 71 (30 + 55 + 10) share one, the
        // row of 200 starts one of its own and the next row the one after.
        const Values pagesInGroup = r.pagesInGroup();
        for (const auto& [row, page] : {std::pair{0, 1}, {2, 1}, {3, 2}, {68, 23}, {69, 24}, {71, 24}, {72, 25},
                                        {100, 34}, {129, 44}, {130, 44}, {131, 45}, {132, 46}, {200, 68}})
            EXPECT_EQ(pagesInGroup[size_t(row)], page) << row;
        if (shared) tfEndSharing(r.get(), sharer.get(), true);
    }
}

TEST(LayoutPass, MetafileOutputIsOneUnbrokenPage) {
    Report r(u"", u"height=30", keys(10));
    ASSERT_TRUE(r.ok()) << r.error();
    r->state2 |= TF_STATE2_OUTPUT_LAYOUT;
    EXPECT_EQ(r.print(100), 300);
    EXPECT_EQ(r.entries(), (Entries{{0, 9}}));
    EXPECT_EQ(r->pageTable[0].pages, 1);
}

TEST(LayoutPass, TopsPastThe32BitRangeAreHeldAndNeverDecrease) {
    Report r(u"", u"height=1000000000", keys(5));
    ASSERT_TRUE(r.ok()) << r.error();
    // The rows as inserted, before any layout, are held the same way.
    EXPECT_EQ(r.tops(), (Values{0, 1000000000, 2000000000, 2147483647, 2147483647}));
    EXPECT_EQ(r.layOut(), 2147483647);
    EXPECT_EQ(r.tops(), (Values{0, 1000000000, 2000000000, 2147483647, 2147483647}));
    EXPECT_EQ(r->layoutHeight, 2147483647);

    // Printed a row a page, the page table's tops are held the same way.
    r.print(1000000000);
    ASSERT_EQ(r->pageTableLast, 4);
    const int32_t pageTops[] = {0, 1000000000, 2000000000, 2147483647, 2147483647};
    for (int32_t i = 0; i <= r->pageTableLast; ++i) EXPECT_EQ(r->pageTable[i].top, pageTops[i]) << i;
    EXPECT_EQ(r.tops(), (Values{0, 1000000000, 2000000000, 2147483647, 2147483647}));
}

TEST(LayoutPass, AFailedGrowthOfThePageTableStopsItAtItsLastEntry) {
    // 60 rows on 20 pages: the table's first block holds 16 entries.
    Report r(u"", u"height=30", keys(60));
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(100);   // every row has its display record now
    ASSERT_EQ(r->pageTableLast, 19);

    r->state1 |= TF_STATE1_PRINTING;
    r->pageHeight = 100;
    zvshrHeapFailAfter(1);   // the table's first block, then its growth fails
    const int32_t height = r.object().RunLayout(nullptr, false);
    const long left = zvshrHeapFailAfter(-1);
    EXPECT_LT(left, 0) << "the growth must have failed";
    EXPECT_EQ(height, 1990);
    EXPECT_EQ(r->pageTableLast, 15);
    EXPECT_EQ(r->pageTable[15].firstRow, 45);
    EXPECT_EQ(r->pageTable[15].lastRow, 59);
    EXPECT_EQ(r->pageTable[15].pages, 5);
    EXPECT_EQ(r.pages().back(), 20);
    EXPECT_EQ(r->pageHeight, 100);
    EXPECT_EQ(r->layoutState & TF_LAYOUT_LAST_LINE, 0u);
    r->state1 &= ~TF_STATE1_PRINTING;
}

TEST(LayoutPass, AnExceptionInThePassGivesBackWhatItBorrowed) {
    // Display records are cells of the rows' pool: enough rows that the pass needs a
    // new chunk of it on the way, on pages tall enough that the page table never grows.
    Report r(u"", u"height=30", keys(2000));
    ASSERT_TRUE(r.ok()) << r.error();
    r->state1 |= TF_STATE1_PRINT_PREVIEW;
    r->pageHeight = 77000;
    zvshrHeapFailAfter(1);   // the page table's block, then the chunk for the display records
    EXPECT_THROW(r.object().RunLayout(nullptr, false), std::bad_alloc);
    zvshrHeapFailAfter(-1);
    EXPECT_EQ(r->state1 & (TF_STATE1_PRINT_PREVIEW | TF_STATE1_PRINTING), TF_STATE1_PRINT_PREVIEW);
    EXPECT_EQ(r->pageHeight, 77000);
    EXPECT_EQ(r->layoutState & (TF_LAYOUT_LAST_LINE | TF_LAYOUT_MEASURING), 0u);
    r->state1 &= ~TF_STATE1_PRINT_PREVIEW;
}

TEST(LayoutPass, RowsLeaveWithTheirDisplayRecordsAndTheRestAreLaidOutAgain) {
    Report r(u"", u"height=30", keys(6), u"group(level=1 by=(1) header.height=10)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    r.print(1000);
    ASSERT_NE(r.display(5), nullptr);
    ASSERT_NE(r.display(0)->groupBreak, nullptr);
    EXPECT_EQ(tfDiscardRows(r.get(), 1, 2, 0), 0);
    EXPECT_EQ(tfDeleteRowFromView(r.get(), 1, 0), 1);
    ASSERT_EQ(r.rowCount(), 3);
    r.print(1000);
    EXPECT_EQ(r.tops(), (Values{10, 40, 70}));
    EXPECT_EQ(r.pages(), (Values{1, 1, 1}));
}

TEST(LayoutPass, AReportSharingTheRowsLaysThemOutInItsOwnSlot) {
    Report owner(u"", u"height=30", keys(4));
    Report sharer(u"", u"height=50", {});
    ASSERT_TRUE(owner.ok() && sharer.ok());
    ASSERT_EQ(tfShareRows(owner.get(), sharer.get()), 0);
    owner.print(1000);
    sharer->state1 |= TF_STATE1_PRINTING;
    sharer->pageHeight = 1000;
    sharer.object().RunLayout(nullptr, false);
    sharer->state1 &= ~TF_STATE1_PRINTING;
    EXPECT_EQ(owner.tops(), (Values{0, 30, 60, 90})) << "the owner's tops stay";
    for (int32_t r = 0; r < 4; ++r) {
        const TFRowDisplay* mine = tfRowDisplayOf(sharer.get(), owner.row(r));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->position, 50 * r);
        EXPECT_EQ(mine->height, 50);
        EXPECT_EQ(owner.display(r)->height, 30);
    }
    tfEndSharing(owner.get(), sharer.get(), true);
}

TEST(LayoutPass, AWindowlessReportIsLaidOutOnlyForPrintAndPreview) {
    Report r(u"", u"height=30", keys(3));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.object().RunLayout(nullptr, false), 0);
    EXPECT_EQ(r.display(0), nullptr);
}

TEST(LayoutPass, RedrawOffPostponesThePass) {
    Report r(u"", u"height=30", keys(3));
    ASSERT_TRUE(r.ok()) << r.error();
    r->state1 |= TF_STATE1_DRAWING_SUSPENDED;
    EXPECT_EQ(r.layOut(), 0);
    EXPECT_NE(r->layoutState & TF_LAYOUT_PENDING, 0u);
    EXPECT_EQ(r.display(0), nullptr);
    r->state1 &= ~TF_STATE1_DRAWING_SUSPENDED;
    EXPECT_EQ(r.layOut(), 90);
    EXPECT_EQ(r->layoutState & TF_LAYOUT_PENDING, 0u);
}

} // namespace
