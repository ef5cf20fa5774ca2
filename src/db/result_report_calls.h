/*
 * The calls through which a report made from a result set is compiled, set up and
 * put in the place of the old one: the definition language and the control lie
 * above the database road, so the control places them when the engine is loaded
 * (control/result_report_placement.cpp).
 */
#pragma once

struct HWND__;
struct TFReportRecord;

struct TFResultReportCalls {
    // A new live report of the text, or null.
    TFReportRecord* (*compile)(const char16_t* text);
    // The window-less set-up of a compiled report: 1, or 0.
    int (*setUpWindowless)(TFReportRecord* record);
    // The window takes the compiled report in place of its own: true when it shows
    // it (a report it could not take is freed).
    bool (*replaceWindowReport)(HWND__* window, TFReportRecord* replacement);
    // A report taken down with its control.
    void (*destroy)(TFReportRecord* record);
};

TFResultReportCalls& tfPlacedResultReportCalls();
