/*
 * The criteria page of a host's property sheet (TF_PSXcritDlgProc) and the copy of
 * its criteria out to the host (tfInvokeCriteriaUpdate). The host keeps the page's
 * record (host/shr/prop_page.h); the page makes its criteria grid when it is first
 * shown or asked to rebuild it, and applies it when the sheet leaves or applies it.
 */
#include <cstdint>

#include "base/host_help.h"
#include "dialogs/builtin_dialogs.h"
#include "dialogs/criteria_grid.h"
#include "control/export_guard.h"
#include "control/window_record.h"
#include "db/retrieval.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/prop_page.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tf_dialogs.h"
#include "tf_events.h"

namespace {

enum : int { PSN_SETACTIVE = -200, PSN_KILLACTIVE = -201, PSN_APPLY = -202, PSN_HELP = -205 };
constexpr uintptr_t kPageHelpTopic = 200;

// The host's help for a dialog: (help context, topic).

TFCriteriaPage* recordOf(HWND page) { return static_cast<TFCriteriaPage*>(zvshrPropPageData(page)); }
TFCriteriaBlock* blockOf(const TFCriteriaPage* record) { return static_cast<TFCriteriaBlock*>(record->block); }

void unchanged(HWND page) { SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0); }

// Makes the grid: once the block, with the caller's criteria kept first when every
// column is shown; the grid made again when the host asked for it.
void prepare(HWND page, TFCriteriaPage* record) {
    record->flags = uint8_t((record->flags | TF_CRITERIA_PAGE_PREPARED) & ~TF_CRITERIA_PAGE_REBUILD);
    TFReportRecord* report = tfRecordOfWindow(record->report);
    if (!zvshrLiveContains(report) || report->controlObject == nullptr || report->reportObject == nullptr) return;
    TFCriteriaBlock* block = blockOf(record);
    if (block == nullptr) {
        block = new TFCriteriaBlock;
        block->record = report;
        block->transaction = tfRetrievalOf(report)->transaction;
        if (record->select != nullptr) block->select = std::u16string(record->select);
        block->allColumns = record->allColumns != 0;
        block->hostWord = record->hostWord;
        record->block = block;
        if (block->allColumns && record->criteria != nullptr && *record->criteria != nullptr)
            report->reportObject->keptCriteria() = std::u16string(*record->criteria);
    }
    if (block->grid != nullptr) {
        DestroyWindow(block->grid);
        block->grid = nullptr;
    }
    tfCriteriaGridPrepare(page, GetParent(page), *block);
    unchanged(page);
}

// Applies the grid when the host has seen a change or the criteria were not copied
// out yet: the message's result is TRUE when the page must stay.
void leave(HWND page, TFCriteriaPage* record, bool applying) {
    TFCriteriaBlock* block = blockOf(record);
    const bool changed = zvshrPropPageIsChanged(page) != 0;
    if (block == nullptr || block->grid == nullptr || !IsWindowVisible(GetParent(page))) return;
    if (!changed && (record->flags & TF_CRITERIA_PAGE_COPIED)) return;
    if (!tfCriteriaGridApply(page, *block)) {
        SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
        return;
    }
    SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
    if (!applying || !changed) return;
    if (record->apply != nullptr) record->apply(record);
    unchanged(page);
}

// The host's help at the page's topic; nothing without the host's library.
void help(const TFCriteriaPage* record) { tfShowHostHelp(record->helpContext, kPageHelpTopic, nullptr); }

void command(HWND page, WPARAM wParam, LPARAM lParam) {
    zvshrPropPageCommand(page, wParam, lParam);
    if (LOWORD(wParam) != TF_CRITERIA_GRID) return;
    HWND sheet = GetParent(page);
    switch (HIWORD(wParam)) {
    case TF_LIST_TAB_PAST_LAST: SetFocus(GetDlgItem(sheet, IDOK)); return;
    case TF_LIST_TAB_BEFORE_FIRST: SetFocus(GetDlgItem(sheet, IDCANCEL)); return;
    case TF_LIST_ENTER:
        tfSetRC(reinterpret_cast<HWND>(lParam), 1, nullptr);
        PostMessageW(sheet, WM_COMMAND, IDOK, 0);
        return;
    default: return;
    }
}

intptr_t criteriaPage(HWND page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        if (auto* record = static_cast<TFCriteriaPage*>(zvshrPropPageInit(page, lParam))) prepare(page, record);
        return FALSE;
    }
    TFCriteriaPage* record = recordOf(page);
    if (record == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND: command(page, wParam, lParam); return TRUE;
    case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
        switch (notice != nullptr ? int(notice->code) : 0) {
        case PSN_SETACTIVE:
            if (!(record->flags & TF_CRITERIA_PAGE_PREPARED) || (record->flags & TF_CRITERIA_PAGE_REBUILD))
                prepare(page, record);
            else if (!zvshrPropPageIsChanged(page))
                unchanged(page);
            return TRUE;
        case PSN_KILLACTIVE: leave(page, record, false); return TRUE;
        case PSN_APPLY: leave(page, record, true); return TRUE;
        case PSN_HELP: help(record); return TRUE;
        default: return FALSE;
        }
    }
    case WM_DESTROY:
        delete blockOf(record);
        record->block = nullptr;
        zvshrPropPageDone(page);
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

intptr_t TF_PSXcritDlgProc(HWND page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return criteriaPage(page, message, wParam, lParam); });
}

void tfInvokeCriteriaUpdate(TFCriteriaPage* page) {
    tfExportBoundary(nullptr, 0, [&] {
        if (page == nullptr || page->criteria == nullptr) return 0;
        TFReportRecord* report = tfRecordOfWindow(page->report);
        if (!zvshrLiveContains(report) || report->reportObject == nullptr) return 0;
        const std::optional<std::u16string>& kept = report->reportObject->keptCriteria();
        if (*page->criteria != nullptr) zvshrPoolFree(page->heap, *page->criteria);
        *page->criteria = kept ? zvshrPoolStrDup(page->heap, kept->c_str(), page->group) : nullptr;
        page->flags |= TF_CRITERIA_PAGE_COPIED;
        return 0;
    });
}
