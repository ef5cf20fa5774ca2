// The slots of the host's tables that work on a control window: the band and the
// object under the mouse handed out as texts of the report, the scroll ranges of a
// new style, and the drag object of a point.
#include <gtest/gtest.h>

#include <string>

#include "model/report_record.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"
#include "tf_external_functions.h"
#include "tf_semantic_functions.h"

namespace {

using controltest::ControlTest;

class WindowSlots : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        semantic = CreateSemanticFunctions();
        external = CreateExternalFunctions();
        ASSERT_TRUE(semantic && external);
        record = compile(controltest::pixelReport() + controltest::dataRows(3));
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 300, 200);
    }
    void TearDown() override {
        semantic->table->Release(semantic);
        external->table->Release(external);
        ControlTest::TearDown();
    }
    void pointAt(int x, int y) {
        POINT screen{x, y};
        ClientToScreen(control, &screen);
        SetCursorPos(screen.x, screen.y);
    }
    IZV_TF_SemanticFunctions* semantic = nullptr;
    IZV_TF_ExternalFunctions* external = nullptr;
    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(WindowSlots, TheBandAndObjectUnderTheMouseAreTextsOfTheReport) {
    pointAt(10, 25);
    char16_t* band = nullptr;
    char16_t* object = nullptr;
    int32_t result = -99;
    ASSERT_EQ(semantic->table->GetBandUnderMouse(semantic, control, &band, &result), 1);
    EXPECT_EQ(result, 1);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(std::u16string(band), u"detail\t2");
    ASSERT_EQ(semantic->table->GetObjectUnderMouse(semantic, control, &object, &result), 1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(std::u16string(object), u"id_obj\t2");
    EXPECT_EQ(semantic->table->GetBandUnderMouse(semantic, nullptr, &band, &result), 0);
}

TEST_F(WindowSlots, ANewStyleSetsTheScrollRangesAndAPointGivesADragObject) {
    EXPECT_EQ(external->table->SetScrollRanges(external, control, WS_VSCROLL), 1);
    EXPECT_EQ(record->styleWord, uint32_t(WS_VSCROLL));
    EXPECT_EQ(external->table->SetScrollRanges(external, ownerWindow, WS_VSCROLL), 0);
    ZVVMObject* object = nullptr;
    int32_t row = -1;
    EXPECT_EQ(external->table->DragObjectCreate(external, control, 60, 45, &object, &row), 1);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(external->table->DragObjectDestroy(external, control, object), 1);
    EXPECT_EQ(external->table->DragObjectCreate(external, control, 60, 45, nullptr, &row), 0);
}

}  // namespace
