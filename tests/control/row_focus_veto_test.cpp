// The owner's answer to the row-focus-changing event (0x802, the current and the new
// row from 1): a refusal keeps the current row on every road that moves it, and an
// owner that takes the event out of its mask lets every move go unasked.
#include <functional>

#include "control_fixture.h"
#include "model/table_block.h"
#include "platform/input.h"
#include "tf_current.h"
#include "tf_semantic_functions.h"

namespace controltest {
namespace {

constexpr uint16_t kRowFocusChanging = 0x802;
constexpr uint32_t kMask2RowFocusChanging = 0x400000;

class RowFocusVeto : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(pixelReport() + dataRows(5));
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        SetFocus(control);
        ASSERT_EQ(tfSetCurrentRowCol(control, 2, 1), 0);
        pfRunUntilIdle();
        owner().heard.clear();
    }
    void TearDown() override {
        owner().answer = 0;
        ControlTest::TearDown();
    }
    int32_t currentRow() const { return record->table->currentRow + 1; }
    // The rows (from 1) the event asked about, in order.
    std::vector<std::pair<uintptr_t, uintptr_t>> asked() const {
        std::vector<std::pair<uintptr_t, uintptr_t>> rows;
        for (const HeardEvent& e : owner().heard)
            if (e.code == kRowFocusChanging) rows.emplace_back(e.words[0], e.words[1]);
        return rows;
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(RowFocusVeto, ARefusalKeepsTheCurrentRowOnEveryRoad) {
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    ASSERT_NE(semantic, nullptr);
    const struct {
        const char* road;
        std::function<void()> move;
        uintptr_t toRow;   // the new row the owner is asked about
    } roads[] = {
        {"Down key", [] { pfPressKey(VK_DOWN); }, 3},
        // Two passes click apart, so that the second click is no double click.
        {"click on another row", [&] { pfClick(control, owner().answer ? 10 : 30, 4 * 20 + 8); }, 5},
        {"set row and column", [&] { tfSetCurrentRowCol(control, 4, 1); }, 4},
        {"set the row only", [&] { tfSetCurrentRowCol(control, 1, 0); }, 1},
        {"the host's SetRow",
         [&] {
             int32_t result = 0;
             semantic->table->SetRow(semantic, record, 5, &result);
         },
         5},
        {"insert before the current row", [&] { SendMessageW(control, 0x520, 0, 1); }, 1},
    };
    for (const bool refuse : {true, false}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.road) + (refuse ? " refused" : " allowed"));
            ASSERT_EQ(tfSetCurrentRowCol(control, 2, 1), 0);
            tfSetEventFlags(control, 0, kMask2RowFocusChanging, nullptr);
            owner().answer = refuse ? 1 : 0;
            owner().heard.clear();
            road.move();
            pfRunUntilIdle();
            owner().answer = 0;
            const auto rows = asked();
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.size(), 1u) << "the owner is asked once";
            EXPECT_EQ(rows.front(), std::make_pair(uintptr_t(2), road.toRow));
            if (refuse) EXPECT_EQ(currentRow(), 2);
            else EXPECT_NE(currentRow(), 2);
            tfSetEventFlags(control, 0, 0, nullptr);
        }
    }
    EXPECT_EQ(semantic->table->Release(semantic), 1);
}

TEST_F(RowFocusVeto, AnOwnerWithoutTheEventIsNotAsked) {
    owner().hook = [](uint16_t code, HWND window) {
        if (code != kRowFocusChanging) return false;
        tfSetRC(window, 1, nullptr);
        return true;
    };
    tfSetEventFlags(control, 0xFFFFFFFFu, ~kMask2RowFocusChanging, nullptr);
    pfPressKey(VK_DOWN);
    pfRunUntilIdle();
    owner().hook = nullptr;
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(currentRow(), 3);
}

}  // namespace
}  // namespace controltest
