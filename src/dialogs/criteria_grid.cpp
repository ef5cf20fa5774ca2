/*
 * The criteria grid (criteria_grid.h): made from the report's columns, set up by
 * one Modify (database names, the columns shown, the lists of the list styles, the
 * required columns), switched into query mode, and applied.
 */
#include "dialogs/criteria_grid.h"

#include <string>

#include "base/decimal_text.h"
#include "base/module_instance.h"
#include "dialogs/builtin_dialogs.h"
#include "api/criteria_services.h"
#include "dialogs/embedded_lists.h"
#include "control/report_entries.h"
#include "control/window_record.h"
#include "db/query_mode.h"
#include "db/retrieval.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "objects/object_lookup.h"
#include "rows/item_value.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_database.h"
#include "tf_library.h"
#include "tf_window.h"

namespace {

// Builds a second report from the columns of the first and shows it inside the dialog as the grid
// where criteria are typed. tfCriteriaGridPrepare compiles that report, gives it a window, has
// tfCriteriaGridSetup adjust its columns through Modify text, switches it to query mode and
// reloads the kept criteria, in that order. tfCriteriaGridApply goes the other way: it accepts the
// open edit, checks the required columns, fetches the statement into the block and keeps the
// criteria rows on the report object. Throughout, `record` is the report being asked about and
// `grid` or `gridRecord` the temporary one.
constexpr uint32_t kGridStyle = 0x56B00003;
constexpr UINT kMsgSqlSelect = 0x53B;
constexpr int16_t kMsgRequired = 33;
constexpr int16_t kMsgNotApplicable = 37;
constexpr int16_t kMsgArgumentsInvalid = 68;
constexpr int32_t kListStyleWidth = 1000;

// Copies the answer and releases the original at once, so callers never own engine text. A null
// answer reads as empty.
std::u16string describe(TFReportRecord* record, const std::u16string& request) {
    char16_t* answer = tfDescribeReport(record, request.c_str());
    std::u16string text = answer != nullptr ? answer : u"";
    if (answer != nullptr) tfReportTextFree(record, answer);
    return text;
}

// Only the exact text "yes" counts; an empty or error answer is taken as no.
bool describesYes(TFReportRecord* record, const std::u16string& request) {
    return describe(record, request) == u"yes";
}

// The list a check box offers in the grid: at most three values of its values text
// ("display<tab>value/..."), each closed by "/", a "/" of a value doubled.
std::u16string checkBoxValues(std::u16string_view values) {
    // Without this a leading "/" would be read as closing an empty first value and use up one of
    // the three.
    if (!values.empty() && values[0] == u'/') values.remove_prefix(1);
    std::u16string out, current;
    int taken = 0;
    // The index runs one past the end, where a supplied "/" closes the last value.
    // "Yes<tab>Y/No<tab>N" drops each display part at its tab and gives "Y/N/".
    for (size_t i = 0; i <= values.size() && taken < 3; ++i) {
        const char16_t c = i < values.size() ? values[i] : u'/';
        if (c == u'/' && i + 1 < values.size() && values[i + 1] == u'/') {
            current += u"//";
            ++i;
        } else if (c == u'\t') {
            current.clear();   // what was read is the display part
        } else if (c == u'/') {
            // A text that already ends in "/" has nothing left here, so "Y/N/" stays "Y/N/" and
            // gains no empty third value.
            if (i == values.size() && current.empty()) break;
            out += current + u"/";
            current.clear();
            ++taken;
        } else {
            current += c;
        }
    }
    return out;
}

// The grid's settings for table column n of the report; `shown` tells whether the
// grid shows it.
std::u16string columnSettings(TFReportRecord* record, TFReportRecord* grid, uint32_t n, bool allColumns, bool* shown) {
    const TFTableColumn& column = record->table->columns[n];
    const std::u16string id = u"#" + tfDecimalText(n);
    const std::u16string name = u"column_" + tfDecimalText(n);
    const bool named = column.dbName != nullptr && *column.dbName;
    // The database name is set for hidden columns too, and an unnamed column gets an explicit
    // empty one.
    std::u16string out = id + u".dbname=" + zvshrLexQuoted(named ? column.dbName : u"") + u" ";
    *shown = tfColumnReadBySelect(column) && (allColumns || (named && (column.flags & TF_COLF_CRITERIA_DIALOG)));
    if (!*shown) return out + id + u".visible=0 " + id + u".tabsequence=0 ";

    const auto* object = reinterpret_cast<const TFColumnRecord*>(tfColumnObjectOf(record, uint16_t(n)));
    const uint32_t kind = object != nullptr ? object->editStyle & TF_STYLE_MASK : 0;
    // Without an edit style there is no list to carry over, so the column gets a plain typed edit.
    // This return also protects the uses of `object` below, which may be null only when kind is 0.
    if (kind == 0) return out + id + u".criteria.override_edit=yes ";
    out += id + u".alignment=0 " + name + u"_t.alignment=0 ";
    // Widens narrow columns only: a width of 400 becomes 1000, while 1500 stays as it is.
    if (_wtoi(describe(grid, id + u".width").c_str()) < kListStyleWidth)
        out += id + u".width=" + tfDecimalText(kListStyleWidth) + u" ";

    // When set, both list branches below are passed over and the column ends with override_edit.
    const bool ownEdit = (object->flags2 & TF_COLOBJ_CRITERIA_OVERRIDE) != 0;
    const bool codeTable = column.values != nullptr && *column.values;
    // Carries a yes/no setting over from the asked report, writing "no" out explicitly instead of
    // leaving the grid's default.
    const auto yesNo = [&](const std::u16string& attribute) {
        return id + u"." + attribute + (describesYes(record, id + u"." + attribute) ? u"=yes " : u"=no ");
    };
    bool override = false;
    if ((kind & TF_STYLE_DDTF) && !ownEdit) {
        const auto* ddtf = static_cast<const TFDdtfRecord*>(object->editRecord);
        // Leaves the attribute out altogether when the report has no value for it.
        const auto text = [&](const char16_t* attribute, const char16_t* value) {
            return value != nullptr && *value ? id + attribute + zvshrLexQuoted(value) + u" " : std::u16string();
        };
        // These are fixed whatever the report says: allowedit lets a criterion be typed that is
        // not in the list, and limit=0 replaces the column's own limit.
        out += id + u".ddtf.limit=0 " + id + u".ddtf.allowedit=yes " + id + u".ddtf.case=any ";
        out += id + u".ddtf.autohscroll=yes " + id + u".ddtf.useasborder=no " + id + u".ddtf.autoretrieve=yes ";
        if (ddtf != nullptr) {
            out += text(u".ddtf.datacolumn=", ddtf->dataColumn) + text(u".ddtf.displaycolumn=", ddtf->displayColumn);
            out += yesNo(u"ddtf.hscrollbar") + yesNo(u"ddtf.hsplitscroll") + text(u".ddtf.name=", ddtf->name);
            out += id + u".ddtf.percentwidth=" + tfDecimalText(ddtf->percentWidth) + u" " + yesNo(u"ddtf.vscrollbar");
        }
    } else if ((kind & (TF_STYLE_DDLB | TF_STYLE_CHECKBOX | TF_STYLE_RADIO) || ((kind & TF_STYLE_EDIT) && codeTable)) &&
               !ownEdit) {
        out += id + u".ddlb.limit=0 " + id + u".ddlb.allowedit=yes " + id + u".ddlb.case=any ";
        out += id + u".ddlb.autohscroll=yes " + id + u".ddlb.useasborder=no ";
        if ((kind & TF_STYLE_DDLB) && describesYes(record, id + u".ddlb.sorted")) out += id + u".ddlb.sorted=yes ";
        // Only a real drop-down list has a scroll bar setting to copy; the converted styles get
        // none.
        out += (kind & TF_STYLE_DDLB) ? yesNo(u"ddlb.vscrollbar") : id + u".ddlb.vscrollbar=no ";
        if (codeTable)
            out += id + u".values=" +
                   zvshrLexQuoted((kind & TF_STYLE_CHECKBOX) ? checkBoxValues(column.values) : column.values) + u" ";
    } else if (kind & (TF_STYLE_EDIT | TF_STYLE_EDITMASK)) {
        override = true;
    }
    if (object->flags2 & TF_COLOBJ_CRITERIA_REQUIRED)
        out += id + u".criteria.required=yes " + name + u"_t.font.underline=1 ";
    if (ownEdit || override) out += id + u".criteria.override_edit=yes ";
    return out;
}

// The drop-down mark in the header above each column that shows a list, named
// "dd_indicator_N" when asked.
std::u16string dropDownIndicators(TFReportRecord* grid, uint32_t columns, bool named) {
    // Reads the grid and not the asked report, so the settings of columnSettings must already be
    // applied.
    std::u16string out;
    const std::u16string background = tfDecimalText(GetSysColor(COLOR_WINDOW));
    for (uint32_t n = 1; n <= columns; ++n) {
        const std::u16string id = u"#" + tfDecimalText(n);
        // Describe answers one line for each attribute, and "?" on both lines means the column has
        // neither kind of list. A single "yes" on either line is enough for a mark.
        if (describe(grid, id + u".ddlb.autohscroll " + id + u".ddtf.autohscroll") == u"?\n?") continue;
        out += u"create text(band=header color='0' alignment='1' border='0' y='20' height='125' width='500'"
               u" font.face='Wingdings' font.height='-8' font.weight='400' font.family='0' font.pitch='2'"
               u" font.charset='2' background.mode='1' x='" +
               describe(grid, id + u".x") + u"' text='~242' background.color='" + background + u"'" +
               (named ? u" name=dd_indicator_" + tfDecimalText(n) : std::u16string()) + u") ";
    }
    return out;
}

// True when the whole request was taken. Modify answers null for success and otherwise an error
// text, which is released here and not passed on.
bool modify(TFReportRecord* grid, const std::u16string& request) {
    if (request.empty()) return true;
    char16_t* error = tfModifyReport(grid, request.c_str());
    if (error == nullptr) return true;
    tfReportTextFree(grid, error);
    return false;
}

// The grid report made from the columns, with the report's libraries; null when the
// definition could not be made or compiled.
TFReportRecord* compileGrid(TFReportRecord* record, HFONT font, const TFCriteriaBlock& block) {
    // The caller owns the returned report. The syntax text is freed whether or not it compiled.
    char16_t* text = nullptr;
    const char16_t* select = block.select ? block.select->c_str() : nullptr;
    if (tfBuildColumnsSyntax(record, &text, font, select) != 1) return nullptr;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* grid = tfCompile(text, error, record->hostObject, 0);
    tfSyntaxFree(record->heap, text);
    if (grid != nullptr && record->libraryCount > 0) tfSetLibrary(grid, record->libraries, record->libraryCount);
    return grid;
}

}  // namespace

bool tfCriteriaGridSetup(TFReportRecord* record, TFReportRecord* grid, bool allColumns, bool namedIndicators,
                         uint32_t* firstShown) {
    *firstShown = 0;
    // Columns are numbered from 1 and the count includes one extra descriptor, so a
    // descriptorCount of 6 means columns 1 to 5.
    const uint32_t columns = record->table->descriptorCount - 1u;
    std::u16string settings;
    for (uint32_t n = 1; n <= columns; ++n) {
        // The grid's columns are all plain: those the report's select does not read are
        // marked, so that each criterion names the select-list column its report reads.
        if (grid->table != nullptr && n < grid->table->descriptorCount) {
            TFTableColumn& gridColumn = grid->table->columns[n];
            if (tfColumnReadBySelect(record->table->columns[n])) gridColumn.flags &= ~TF_COLF_NOT_SELECTED;
            else gridColumn.flags |= TF_COLF_NOT_SELECTED;
        }
        bool shown = false;
        settings += columnSettings(record, grid, n, allColumns, &shown);
        // Stays 0 when nothing is shown, which tells the caller to set no current cell.
        if (shown && *firstShown == 0) *firstShown = n;
    }
    // Two separate requests, because the marks are placed from the x positions and list styles the
    // first one leaves behind. If the first fails the second is not tried.
    return modify(grid, settings) && modify(grid, dropDownIndicators(grid, columns, namedIndicators));
}

// Shows the refusal itself, so a caller only has to stop.
bool tfCriteriaApplicable(TFReportRecord* record) {
    if (tfReportCanApplyCriteria(record)) return true;
    tfDialogWarn(record, record->window, kMsgNotApplicable, nullptr);
    return false;
}

bool tfCriteriaGridPrepare(HWND dialog, HWND fontSource, TFCriteriaBlock& block) {
    TFReportRecord* record = block.record;
    if (HWND help = GetDlgItem(dialog, TF_CRITERIA_HELP); help && !tfDialogHasHelp(record)) ShowWindow(help, SW_HIDE);
    HWND frame = GetDlgItem(dialog, TF_CRITERIA_FRAME);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(fontSource, WM_GETFONT, 0, 0));
    TFReportRecord* gridRecord = compileGrid(record, font, block);
    // The record has no window yet, so it has to be freed here when the frame is missing.
    if (gridRecord == nullptr || frame == nullptr) {
        if (gridRecord != nullptr) tfFree(gridRecord);
        return false;
    }
    RECT area{};
    GetWindowRect(frame, &area);
    // Turns the frame's screen rectangle into the dialog's client coordinates, which a child
    // window is placed by; the 2 covers both corners.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    HWND grid = tfCreateWindowEx(0, u"zvtf110", u"", kGridStyle, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top, dialog, TF_CRITERIA_GRID, tfModuleInstance(), gridRecord);
    if (grid == nullptr) {
        tfFree(gridRecord);
        return false;
    }
    ShowWindow(frame, SW_HIDE);
    block.grid = grid;
    tfSetTrans(grid, block.transaction);

    uint32_t firstShown = 0;
    // On failure the dialog procedure ends the dialog with -1, so a half-prepared grid is never
    // offered for typing.
    if (!tfCriteriaGridSetup(record, gridRecord, block.allColumns, false, &firstShown) ||
        !modify(gridRecord, u"tabulaform.querymode=yes"))
        return false;
    // Tab order among a dialog's children follows their z-order, so placing the grid right after
    // the hidden frame puts it ahead of OK and Cancel.
    SetWindowPos(grid, frame, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Loaded only after query mode is on, since the text fills the criteria rows of that mode.
    // With nothing kept the grid starts blank.
    if (const std::optional<std::u16string>& kept = record->reportObject->keptCriteria())
        tfQueryLoadCriteria(gridRecord, *kept);
    SetFocus(grid);
    if (firstShown != 0) tfSetCurrentRowCol(grid, 1, int32_t(firstShown));
    return true;
}

bool tfCriteriaGridApply(HWND dialog, TFCriteriaBlock& block) {
    HWND grid = block.grid;
    TFReportRecord* gridRecord = tfRecordOfWindow(grid);
    // Accepting comes first: text still in the open cell would otherwise be missed by the required
    // check and the statement. A negative answer means the entry was refused, and the dialog stays
    // open.
    if (gridRecord == nullptr || SendMessageW(grid, TF_LIST_ACCEPT_TEXT, 0, 0) < 0) return false;
    uint32_t column = 0, row = 0;
    // Gives back the cell that still needs a value, which is made current after the warning so
    // that typing can go on there.
    if (tfQueryFindRequired(gridRecord, &column, &row)) {
        const std::u16string name = u"column_" + tfDecimalText(column);
        std::u16string header = describe(gridRecord, name + u"_t.text");
        // An empty header, or one containing the "!" of a failed describe, is replaced by the
        // column's name, such as "column_3".
        if (header.empty() || header.find(u'!') != std::u16string::npos) header = name;
        tfDialogWarn(block.record, dialog, kMsgRequired, header.c_str());
        tfSetCurrentRowCol(grid, int32_t(row), int32_t(column));
        SetFocus(grid);
        return false;
    }
    char16_t* statement = nullptr;
    // The statement comes back through the pointer in lParam, and any answer other than 0 is a
    // failure. The block and the kept criteria are still untouched at this point.
    if (SendMessageW(grid, kMsgSqlSelect, 0, reinterpret_cast<LPARAM>(&statement)) != 0) {
        tfDialogWarn(block.record, dialog, kMsgArgumentsInvalid, nullptr);
        return false;
    }
    // The block still holds the select the dialog was opened with; clearing it keeps that from
    // passing for an answer when no statement came back.
    block.select.reset();
    if (statement != nullptr) {
        block.select = statement;
        tfStgFree(grid, statement);
    }
    // Reached only when everything above succeeded, so a refused OK leaves the earlier kept
    // criteria in place.
    block.record->reportObject->keptCriteria() = tfCriteriaRowsText(gridRecord);
    return true;
}
