/*
 * The calling convention every slot of the host's function tables keeps: find the
 * report of the record, run the operation at the boundary (no exception leaves a
 * slot), store its answer in the result and answer 1; without a live record or its
 * report object answer 0, writing the table's code for that first where the slot
 * has one. Also the look-up of the window forms and the rich-text route.
 */
#pragma once
#include <cstdint>
#include <utility>

#include "control/export_guard.h"
#include "control/report_entries.h"
#include "model/report_record.h"
#include "platform/message_loop.h"
#include "platform/window.h"

class TFTabulaform;

// Declares the function of one slot (in the namespace of its table).
#define TF_DECLARE_SLOT(slot, name, result, parameters) result name parameters;
// The address of one slot's function, for the table.
#define TF_SLOT_ADDRESS(slot, name, result, parameters) &name,

// The answer of a slot whose operation belongs to a part this engine does not hold
// (OLE objects, ink sites, graphs, web services): nothing is done, the
// report's message text (tfGetMessageText) names the slot and what is missing, and
// the answer is -1, which no caller takes for a result.
int32_t tfMissingPart(TFReportRecord* record, const char16_t* slot, const char16_t* part);

// The report object of a live record, or null.
inline TFTabulaform* tfSlotReport(TFReportRecord* record) {
    TFTabulaform* report = nullptr;
    tfReportObjectFromRecord(record, &report);
    return report;
}

// The record a window form acts on: the window's first extra word, or null when the
// handle is no window.
inline TFReportRecord* tfSlotRecordOfWindow(HWND__* window) {
    if (!window || !IsWindow(window)) return nullptr;
    return reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
}

// Runs the operation on a record with its report object and stores its answer in the
// result: 1. Without a report object `missing` goes to the result: 0.
template <class Result, class Work>
int32_t tfRecordSlot(TFReportRecord* record, Result* result, Result missing, Work&& work) noexcept {
    if (!tfSlotReport(record)) {
        if (result) *result = missing;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        Result answer = Result(work(record));
        if (result) *result = answer;
        return int32_t(1);
    });
}

// The usual form: -13 without a report object.
template <class Result, class Work>
int32_t tfRecordSlot(TFReportRecord* record, Result* result, Work&& work) noexcept {
    return tfRecordSlot(record, result, Result(-13), std::forward<Work>(work));
}

// A slot that writes nothing without a report object, and whose work stores what it
// gives itself: the work answers the slot's answer.
template <class Work>
int32_t tfQuietSlot(TFReportRecord* record, Work&& work) noexcept {
    if (!tfSlotReport(record)) return 0;
    return tfExportBoundary(record, int32_t(0), [&] { return int32_t(work(record)); });
}

// A slot that writes -13 without a report object and otherwise lets the work store
// what it gives: the work answers the slot's answer.
template <class Result, class Work>
int32_t tfQuietSlotOr13(TFReportRecord* record, Result* result, Work&& work) noexcept {
    if (!tfSlotReport(record)) {
        if (result) *result = Result(-13);
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] { return int32_t(work(record)); });
}

// A rich-text report (processing style 7) takes the request at its rich-text window:
// true when the record is one, with the window's answer in the result (without the
// window the result stays as it was, or is -1 when `minusOneWithoutWindow`).
template <class Result>
bool tfRichTextRoute(TFReportRecord* record, Result* result, uint32_t message, uintptr_t wParam, intptr_t lParam,
                     bool minusOneWithoutWindow = false) {
    if (record->processing != 7) return false;
    if (record->window) {
        LRESULT answer = SendMessageW(record->window, message, wParam, lParam);
        if (result) *result = Result(answer);
    } else if (minusOneWithoutWindow && result) {
        *result = Result(-1);
    }
    return true;
}

// A slot whose operation is routed for rich-text reports: the route, or the work on
// the report object.
template <class Result, class Work>
int32_t tfRoutedSlot(TFReportRecord* record, Result* result, uint32_t message, uintptr_t wParam, intptr_t lParam,
                     Work&& work, bool minusOneWithoutWindow = false) noexcept {
    if (!tfSlotReport(record)) {
        if (result) *result = Result(-13);
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        if (tfRichTextRoute(record, result, message, wParam, lParam, minusOneWithoutWindow)) return int32_t(1);
        Result answer = Result(work(record));
        if (result) *result = answer;
        return int32_t(1);
    });
}
