// A tree report in its window: a press on a node's expand box opens or closes the
// node (the owner may refuse), a press on a node selects it only when the tree
// selects by mouse, and with a selected node the arrow keys move the selection and
// open and close the node; a collapsed group's header is found for its first row.
// The owner hears each change before and after.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "control/tree_operations.h"
#include "model/group_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/tree_nodes.h"
#include "paint/hit_test.h"
#include "paint/tree_geometry.h"
#include "paint/view_geometry.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

// Three groups of two rows; group headers of 20 pixels, rows of 20 pixels, the box of
// the first level centred 16 pixels in. Every group starts collapsed.
std::u16string definition(const std::u16string& treeSettings) {
    return u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
           u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n"
           u"group(level=1 header.height=20 trailer.height=0 by=(1))\r\n"
           u"tree(type=1 indent=20 defaultexpandtolevel=1 " +
           treeSettings +
           u")\r\n"
           u"column(band=detail id=2 x=\"40\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10 name=b)\r\n"
           u"data(1, 1, 1, 2, 2, 3, 2, 4, 3, 5, 3, 6)\r\n";
}

class TreeInput : public ControlTest {
protected:
    void open(const std::u16string& treeSettings) {
        record = compile(definition(treeSettings));
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        ASSERT_NE(control, nullptr);
        record->eventMask[1] |= 0x100000 | 0x80000 | 0x40000 | 0x20000 | 0x10000 | 0x8000;
        pfResetInput();
        owner().heard.clear();
    }
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    TFTree& tree() const { return record->reportObject->tree(); }
    // The tree's events heard, in order.
    std::vector<controltest::HeardEvent> treeEvents() const {
        std::vector<controltest::HeardEvent> out;
        for (const auto& e : owner().heard)
            if (e.code >= 0xC01 && e.code <= 0xC06) out.push_back(e);
        return out;
    }
    std::vector<uint16_t> treeCodes() const {
        std::vector<uint16_t> out;
        for (const auto& e : treeEvents()) out.push_back(e.code);
        return out;
    }
    void key(int32_t vk) {
        SendMessageW(control, WM_KEYDOWN, WPARAM(vk), 0);
        pfRunUntilIdle();
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(TreeInput, APressOnTheBoxOpensAndClosesTheNodeAndTheOwnerMayRefuse) {
    open(u"");
    ASSERT_EQ(tree().GetNodeState(2, 0), 1);
    // The second group's header runs from 20 to 40.
    int32_t cx = 0, cy = 0;
    tfTreeBoxCentre(record, tree().FirstNode(2), &cx, &cy);
    ASSERT_EQ(cy, 30);
    pfClick(control, cx, cy);
    pfRunUntilIdle();
    EXPECT_EQ(tree().GetNodeState(2, 0), 0);
    EXPECT_EQ(treeCodes(), (std::vector<uint16_t>{0xC01, 0xC03}));
    ASSERT_FALSE(treeEvents().empty());
    EXPECT_EQ(treeEvents()[0].words[0], 3u);   // row and level from 1
    EXPECT_EQ(treeEvents()[0].words[1], 1u);
    // The group's rows now show under its header: the third group moved down.
    EXPECT_EQ(tree().GetNodeTop(4, 0), 20 + 20 + 40);

    // Refused, the node stays open.
    owner().heard.clear();
    owner().answer = 1;
    pfClick(control, cx - 4, cy + 4);
    pfRunUntilIdle();
    owner().answer = 0;
    EXPECT_EQ(tree().GetNodeState(2, 0), 0);
    EXPECT_EQ(treeCodes(), (std::vector<uint16_t>{0xC02}));

    // Beside the box nothing opens or closes.
    owner().heard.clear();
    pfClick(control, cx + tfScalePixelsX(record, 9), cy);
    pfRunUntilIdle();
    EXPECT_EQ(tree().GetNodeState(2, 0), 0);
    EXPECT_EQ(treeCodes(), std::vector<uint16_t>{});
}

// A point on a collapsed group's header finds that header band, for the group's
// first row.
TEST_F(TreeInput, AGroupsHeaderIsFoundForItsFirstRow) {
    open(u"");
    for (const auto& [y, row] : {std::pair{10, 0}, std::pair{30, 2}, std::pair{50, 4}}) {
        SCOPED_TRACE(y);
        TFObjectRecord* object = nullptr;
        TFBandRecord* band = nullptr;
        int32_t found = -1, top = 0;
        tfFindBandAtPoint(record, 150, y, &object, &found, &band, &top);
        EXPECT_EQ(band, record->groups->header);
        EXPECT_EQ(found, row);
        EXPECT_EQ(top, y - 10);
    }
}

TEST_F(TreeInput, APressSelectsANodeOnlyWhenTheTreeSelectsByMouse) {
    struct Case {
        const char16_t* settings;
        bool selects;
    };
    const Case cases[] = {{u"", false}, {u"selectnodebymouse=no", false}, {u"selectnodebymouse=yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings, c.settings + std::char_traits<char16_t>::length(c.settings)));
        open(c.settings);
        pfClick(control, 100, 50);   // the third group's header, away from its box
        pfRunUntilIdle();
        const TFTreeNode* selected = tree().SelectedNode();
        EXPECT_EQ(selected != nullptr, c.selects);
        if (selected) {
            EXPECT_EQ(selected->row, 4);
            EXPECT_EQ(selected->level, 0);
            EXPECT_EQ(treeCodes(), (std::vector<uint16_t>{0xC05, 0xC06}));
        }
        DestroyWindow(control);
        control = nullptr;
    }
}

TEST_F(TreeInput, ArrowKeysMoveTheSelectionAndOpenAndCloseTheNode) {
    open(u"selectnodebymouse=yes");
    ASSERT_EQ(tfTreeSelectNode(record, 1, 1, true), 1);
    key(VK_DOWN);
    ASSERT_NE(tree().SelectedNode(), nullptr);
    EXPECT_EQ(tree().SelectedNode()->row, 2);   // collapsed: the next group, not its rows
    key(VK_RIGHT);
    EXPECT_EQ(tree().GetNodeState(2, 0), 0);
    key(VK_DOWN);
    EXPECT_EQ(tree().SelectedNode()->row, 2);   // now the group's first row
    EXPECT_EQ(tree().SelectedNode()->level, 1);
    key(VK_UP);
    key(VK_LEFT);
    EXPECT_EQ(tree().GetNodeState(2, 0), 1);
    EXPECT_EQ(tree().SelectedNode()->row, 2);
    EXPECT_EQ(tree().SelectedNode()->level, 0);
}

TEST_F(TreeInput, TurningSelectionByMouseOffClearsTheSelectedNode) {
    open(u"selectnodebymouse=yes");
    ASSERT_EQ(tfTreeSelectNode(record, 3, 1, true), 1);
    char16_t* error = tfModify(control, u"tabulaform.tree.selectnodebymouse=yes");
    EXPECT_EQ(error, nullptr);
    EXPECT_NE(tree().SelectedNode(), nullptr);
    error = tfModify(control, u"tabulaform.tree.selectnodebymouse=no");
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(tree().SelectedNode(), nullptr);
    pfClick(control, 100, 50);
    pfRunUntilIdle();
    EXPECT_EQ(tree().SelectedNode(), nullptr);
}

TEST(TreeOperations, AReportWithoutATreeAnswersMinusSixteen) {
    EXPECT_EQ(tfTreeChangeNodes(nullptr, TF_TREE_EXPAND, 1, 1), -16);
    int32_t expanded = 7;
    EXPECT_EQ(tfTreeIsExpanded(nullptr, 1, 1, &expanded), -16);
    EXPECT_EQ(expanded, 0);
}

}  // namespace
