/*
 * The control's navigation keys (TFScrollService::HandleNavigationKey): Tab and Enter
 * move through the tab sequence and the rows, the page keys page, Home and End go to
 * the ends of the row or of the report, the arrows move by row and scroll sideways;
 * in a tree with a selected node the arrows move and open its nodes;
 * at the ends of the report the owner hears an event.
 */
#include "control/scroll_service.h"

#include "control/tree_operations.h"

#include "model/event_sender.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/row_operations.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kEventListSelection = 0x801;
constexpr uint16_t kEventTabAtEnd = 0x900;
constexpr uint16_t kEventBackTabAtStart = 0x901;
constexpr uint16_t kEventUpAtFirst = 0x902;
constexpr uint16_t kEventDownAtLast = 0x903;

void tell(TFReportRecord* record, uint16_t event, int word, uint32_t bit) {
    if (tfEventWanted(record, word, bit)) tfNotifyOwner(record, event);
}

bool listBehaviour(const TFReportRecord* record) { return (record->styleWord & TF_STYLE_LIST) != 0; }

}  // namespace

int32_t TFScrollService::HandleNavigationKey(int32_t key, bool shift, bool ctrl, bool alt) {
    TFReportRecord* r = record_;
    const bool shiftOnly = shift && !ctrl && !alt;
    const bool ctrlOnly = ctrl && !shift && !alt;
    const bool altOnly = alt && !shift && !ctrl;
    const int32_t rowBefore = r->table ? r->table->currentRow : -1;
    auto rowChanged = [&] { return r->table && r->table->currentRow != rowBefore; };
    switch (key) {
    case VK_TAB: {
        const bool failed = Scroll(shiftOnly ? TF_SCROLL_PRIOR_COLUMN : TF_SCROLL_NEXT_COLUMN, 0) != 0;
        if (!failed && tfRowCount(r) > 0) return 0;
        if (shiftOnly) tell(r, kEventBackTabAtStart, 0, 0x80000000);
        else tell(r, kEventTabAtEnd, 1, 0x08000000);
        return 1;
    }
    case VK_RETURN:
        if (shiftOnly) {
            if (Scroll(TF_SCROLL_PRIOR_ROW, 0)) tell(r, kEventUpAtFirst, 1, 0x04000000);
        } else if (Scroll(TF_SCROLL_NEXT_ROW, 0)) {
            tell(r, kEventDownAtLast, 1, 0x10000000);
        }
        return 0;
    case VK_PRIOR:
        if (!ctrlOnly) Scroll(TF_SCROLL_PRIOR_PAGE, 0);
        return 0;
    case VK_NEXT:
        if (!ctrlOnly) Scroll(TF_SCROLL_NEXT_PAGE, 0);
        return 0;
    case VK_END:
    case VK_HOME: {
        const bool end = key == VK_END;
        if (ctrlOnly) {
            Scroll(end ? TF_SCROLL_LAST_ROW : TF_SCROLL_FIRST_ROW, 0);
        } else if (listBehaviour(r)) {
            Scroll(end ? TF_SCROLL_LAST_ROW : TF_SCROLL_FIRST_ROW, 0);
            if (rowChanged()) tfNotifyOwner(r, kEventListSelection);
        } else {
            Scroll(end ? TF_SCROLL_LAST_COLUMN : TF_SCROLL_FIRST_COLUMN, 0);
        }
        return 0;
    }
    case VK_LEFT:
    case VK_RIGHT:
        // Alt with an arrow has no move of its own; a tree opens and closes its node.
        if (altOnly || tfTreeArrowKey(r, key)) return 0;
        SendMessageW(r->window, WM_HSCROLL, key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
        InvalidateRect(r->window, nullptr, FALSE);
        return 0;
    case VK_UP:
    case VK_DOWN: {
        if (altOnly || tfTreeArrowKey(r, key)) return 0;
        const bool up = key == VK_UP;
        if (Scroll(up ? TF_SCROLL_PRIOR_ROW : TF_SCROLL_NEXT_ROW, 0)) {
            if (up) tell(r, kEventUpAtFirst, 1, 0x04000000);
            else tell(r, kEventDownAtLast, 1, 0x10000000);
        }
        if (listBehaviour(r)) tfNotifyOwner(r, kEventListSelection);
        return 0;
    }
    default: return 0;
    }
}
