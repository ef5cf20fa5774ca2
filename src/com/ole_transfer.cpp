/*
 * The transfer of an OLE object's rows to its server (see ole_transfer.h).
 */
#include "com/ole_transfer.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "com/ole_payloads.h"
#include "control/cursor_guard.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "expr/row_compare.h"
#include "host/shr/refstring.h"
#include "host/shr/sort.h"
#include "host/vm/ole_container.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "platform/automation.h"
#include "platform/kernel.h"
#include "platform/ole_transfer.h"
#include "tf_ole.h"

namespace {

// Sends the rows of an OLE object to its server in a form chosen for that server.
// tfOleTransferData reads the rows from the primary buffer, sorts them first when targets
// aggregate over a groupby, then picks the form from the server's interfaces, ProgID and user
// type. One kind of worksheet is filled cell by cell through automation; the other servers get a
// block of text or RTF through SetData. The helpers pass rows as positions in the primary buffer,
// so the object's rows must stay installed there throughout, and one SortContext carries the flags
// and the shared row evaluation.
constexpr int32_t kComFailed = -8;
constexpr int kWaitCursor = 32514;
// Lists up to this length go to the sort whose count is cast to 16 bits, longer ones to the large
// sort, so the value must stay below 65536.
constexpr uint32_t kLargeSort = 16000;
const IID kHeadingInterface = {0x51A42C60, 0xF781, 0x11D0, {0xAF, 0xB2, 0x00, 0xA0, 0xC9, 0x03, 0xB2, 0xB3}};
const CLSID kSheetExtentClass = {0x00020820, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

enum class Form { Text, Rtf, Sheet, SheetExtent };

std::u16string upper(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    return text;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned. Case is ignored for ASCII letters alone.
bool startsWith(const std::u16string& text, const std::u16string& prefix) {
    return upper(text).rfind(upper(prefix), 0) == 0;
}

bool equalsAny(const std::u16string& text, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names)
        if (upper(text) == upper(name)) return true;
    return false;
}

// A missing list and an expression that is not a list both give a count of 0, so callers can loop
// on the count without testing the pointer.
TFAttrValue** listItems(const TFAttrValue* list, uint16_t* count) {
    *count = list && list->opcode == TF_OP_EXPR_LIST ? list->itemCount : 0;
    return *count ? list->items : nullptr;
}

bool anyAggregate(const TFAttrValue* list) {
    uint16_t count = 0;
    TFAttrValue** items = listItems(list, &count);
    for (uint16_t i = 0; i < count; ++i)
        if (tfExprHasAggregate(items[i])) return true;
    return false;
}

// The evaluation of the primary rows, made after the object's rows were installed.
struct RowEval {
    explicit RowEval(TFReportRecord* record) : attrs(record, 0) {}
    // Moves the one shared evaluation to the row and returns a context that points into it, so a
    // context should be used up before the next one is asked for.
    TFEvalContext at(int32_t row) {
        attrs.get()->currentRow = row;
        return TFEvalContext{&attrs.get()->eval, attrs.get()->items, row};
    }
    TFRecordAttrReport attrs;
};

struct SortContext {
    TFOleTransferContext transfer;
    RowEval* eval;
};

// Two rows of the installed list by the object's groupby expressions in order: the
// first difference, 0 when all are equal or there is none.
int32_t compareRows(TFOleRecord* ole, RowEval& eval, int32_t a, int32_t b) {
    uint16_t count = 0;
    TFAttrValue** items = listItems(ole->groupBy, &count);
    TFEvalContext ctx = eval.at(a);
    // The first expression weighs most: with groupby region, year, the rows (East, 2001) and
    // (East, 2003) tie on region and are ordered by year.
    for (uint16_t i = 0; i < count; ++i) {
        const int16_t order = tfCompareRowsByExpr(&ctx, items[i], a, b, false, nullptr);
        if (order != 0) return order;
    }
    return 0;
}

// The sort's comparison within a transfer, over the transfer's own evaluation.
int32_t sortCompare(void* context, const void* rowA, const void* rowB) {
    auto* sort = static_cast<SortContext*>(context);
    return compareRows(sort->transfer.ole, *sort->eval, *static_cast<const int32_t*>(rowA),
                       *static_cast<const int32_t*>(rowB));
}

// The target values of a row as texts.
TFOleLine lineAt(TFReportRecord* record, TFOleRecord* ole, RowEval& eval, int32_t row) {
    TFOleLine line;
    uint16_t count = 0;
    TFAttrValue** items = listItems(ole->target, &count);
    record->currentRow = row;
    TFEvalContext ctx = eval.at(row);
    for (uint16_t j = 0; j < count; ++j) {
        // The text belongs to the record's heap, so it is copied into the line and then released
        // there. A null text still adds an empty value, which keeps each value at its target's
        // index.
        ZVRefString* text = tfValueToText(items[j], &ctx);
        const uint16_t type = tfExprResultType(items[j]);
        line.push_back(TFOleValue{text ? std::u16string(text->text) : std::u16string(),
                                  type == TF_TYPE_NUMBER || type == TF_TYPE_DECIMAL});
        if (text) zvshrRefStringRelease(record->heap, text);
    }
    return line;
}

// The target values of the run of installed rows [first, end). Targets that
// aggregate see the run's rows alone: they are installed as the primary buffer for
// the evaluation, the aggregates computed over them.
TFOleLine runLine(SortContext& sort, uint32_t first, uint32_t end) {
    TFReportRecord* record = sort.transfer.record;
    if (!anyAggregate(sort.transfer.ole->target)) return lineAt(record, sort.transfer.ole, *sort.eval, int32_t(first));
    TFDataBuffer* primary = tfPrimaryDataRows(tfTableRowsOf(record));
    TFDataBuffer run(record, record->table);
    run.SetStorage(primary->storage());
    // For the run [3, 5), rows 3 and 4 become rows 0 and 1 of the temporary buffer. After the swap
    // they are the primary rows, the aggregates cover just those two, and the line is read at row
    // 0.
    for (uint32_t i = first; i < end; ++i) run.AppendRow(primary->row(i));
    primary->SwapRowsWith(run);
    tfRecalcAggregatesDeferred(record);
    TFOleLine line;
    try {
        line = lineAt(record, sort.transfer.ole, *sort.eval, 0);
    } catch (...) {
        // The full list must be back before the exception leaves, or later evaluation would see
        // the run alone. The aggregates are computed again because they still describe the run.
        primary->SwapRowsWith(run);
        tfRecalcAggregatesDeferred(record);
        throw;
    }
    primary->SwapRowsWith(run);
    tfRecalcAggregatesDeferred(record);
    return line;
}

// One line per run: adjacent rows equal by the groupby expressions when grouped,
// else every row.
std::vector<TFOleLine> lines(SortContext& sort, uint32_t rows) {
    std::vector<TFOleLine> out;
    // Each following row is compared with the first of its run. Grouped keys A, A, B give the runs
    // [0, 2) and [2, 3), so two lines; ungrouped they give three. Only neighbouring rows can join,
    // so grouping depends on sortRows having run.
    for (uint32_t first = 0; first < rows;) {
        uint32_t end = first + 1;
        if (sort.transfer.grouped) {
            while (end < rows) {
                int32_t a = int32_t(first), b = int32_t(end);
                if (sortCompare(&sort, &a, &b) != 0) break;
                ++end;
            }
        }
        out.push_back(runLine(sort, first, end));
        first = end;
    }
    return out;
}

// A moveable, shared, zero-filled block holding the bytes and a zero after them.
HGLOBAL globalBlock(const void* bytes, size_t size, size_t zero) {
    // The zero fill supplies the terminator: two bytes with `zero` = 1 take a block of three, the
    // last staying 0. The caller owns the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size + zero);
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// The text form in the ANSI code page, or as UTF-16 when the conversion fails.
HGLOBAL textBlock(const std::u16string& text) {
    const size_t count = pfWcstombs(nullptr, text.c_str(), 0);
    if (count != size_t(-1) && count > 0) {
        std::string bytes(count, '\0');
        pfWcstombs(bytes.data(), text.c_str(), count);
        return globalBlock(bytes.data(), bytes.size(), 1);
    }
    return globalBlock(text.data(), text.size() * 2, 2);
}

// Looks the member up by name and calls it. The arguments are copied as plain VARIANTs, so strings
// and interfaces inside them remain the caller's to clear.
HRESULT invoke(IDispatch* target, const char16_t* name, uint16_t flags, std::vector<VARIANT> args, bool put,
               VARIANT* result) {
    OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
    DISPID id = 0;
    HRESULT hr = target->lpVtbl->GetIDsOfNames(target, IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    std::reverse(args.begin(), args.end());   // the last argument first
    // DISPPARAMS holds arguments backwards: Cells(row, column, text) travels as text, column, row.
    // That puts a property's new value first, where the single named argument of a property put
    // must stand.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), put ? &named : nullptr, uint32_t(args.size()), put ? 1u : 0u};
    return target->lpVtbl->Invoke(target, id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result, nullptr,
                                  nullptr);
}

VARIANT longValue(int32_t v) {
    VARIANT out;
    VariantInit(&out);
    out.vt = VT_I4;
    out.lVal = v;
    return out;
}

// Sets a number in the far corner of the area the rows take up, capped at row 1000 and column 256:
// 2500 rows of 3 targets mark Cells(1000, 3). The range comes back as a reference, which
// VariantClear releases.
HRESULT markExtent(IDispatch* sheet, uint32_t rows, uint16_t targets) {
    VARIANT range;
    VariantInit(&range);
    HRESULT hr = invoke(sheet, u"Cells", DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                        {longValue(int32_t(std::min<uint32_t>(rows, 1000))), longValue(std::min<int32_t>(targets, 256))},
                        false, &range);
    if (FAILED(hr)) return hr;
    if (range.vt != VT_DISPATCH || !range.pdispVal) {
        VariantClear(&range);
        return E_FAIL;
    }
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R8;
    value.dblVal = 99.0;
    hr = invoke(range.pdispVal, u"Value", DISPATCH_PROPERTYPUT, {value}, true, nullptr);
    VariantClear(&range);
    return hr;
}

void fillCells(IDispatch* dispatch, SortContext& sort, uint32_t rows, uint16_t targets) {
    VARIANT sheet;
    VariantInit(&sheet);
    if (FAILED(invoke(dispatch, u"ActiveSheet", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, false, &sheet)) ||
        sheet.vt != VT_DISPATCH || !sheet.pdispVal) {
        VariantClear(&sheet);
        return;
    }
    IDispatch* cells = sheet.pdispVal;
    bool failed = FAILED(invoke(cells, u"Cells", DISPATCH_PROPERTYPUT,
                                {longValue(int32_t(std::min<uint32_t>(rows, 1000))),
                                 longValue(std::min<int32_t>(targets, 256)), longValue(137)},
                                true, nullptr));
    for (uint32_t i = 0; i < rows && !failed; ++i) {
        const TFOleLine line = runLine(sort, i, i + 1);
        for (size_t j = 0; j < line.size() && !failed; ++j) {
            if (line[j].text.empty()) continue;
            VARIANT text;
            VariantInit(&text);
            text.vt = VT_BSTR;
            text.bstrVal = SysAllocString(line[j].text.c_str());
            // Sheet rows and columns count from 1, so the first target of row 0 goes to Cells(1,
            // 1). A failed write ends both loops.
            failed = FAILED(invoke(cells, u"Cells", DISPATCH_PROPERTYPUT,
                                   {longValue(int32_t(i + 1)), longValue(int32_t(j + 1)), text}, true, nullptr));
            VariantClear(&text);
        }
    }
    VariantClear(&sheet);
}

// Sorts the installed rows by the groupby expressions.
void sortRows(SortContext& sort, TFDataBuffer* primary) {
    const uint32_t n = primary->rowCount();
    std::vector<int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sort moves indexes, not rows. The comparison reads rows by position, so the buffer must
    // stay unchanged until the whole order is known.
    if (n <= kLargeSort) zvshrSortWithContext(order.data(), uint16_t(n), sizeof(int32_t), sortCompare, &sort);
    else zvshrSortLargeWithContext(order.data(), n, sizeof(int32_t), sortCompare, &sort);
    std::vector<TFRow*> rows(n);
    // An order of 2, 0, 1 puts the old row 2 first. The pointers are gathered aside because
    // writing in place would overwrite entries still to be read.
    for (uint32_t i = 0; i < n; ++i) rows[i] = primary->row(uint32_t(order[i]));
    std::copy(rows.begin(), rows.end(), primary->rows());
}

// What a transfer gives back on every return. A server started by this transfer is closed before
// its interface is released; one that was already running is left running.
struct Held {
    IDataObject* data = nullptr;
    IOleObject* ole = nullptr;
    bool ran = false;
    HGLOBAL block = nullptr;
    ~Held() {
        if (ran && ole) ole->lpVtbl->Close(ole, OLECLOSE_SAVEIFDIRTY);
        if (ole) ole->lpVtbl->Release(ole);
        if (data) data->lpVtbl->Release(data);
        if (block) GlobalFree(block);
    }
};

}  // namespace

int32_t tfOleSortCmp(void* context, const void* rowA, const void* rowB) {
    const auto* transfer = static_cast<const TFOleTransferContext*>(context);
    if (!transfer || !transfer->ole || !transfer->record) return 0;
    RowEval eval(transfer->record);
    return compareRows(transfer->ole, eval, *static_cast<const int32_t*>(rowA), *static_cast<const int32_t*>(rowB));
}

int32_t tfOleTransferData(TFReportRecord* record, TFOleRecord* ole, uint32_t container, IDataObject* data) {
    Held held;
    // Taken over before anything can fail, so each return below releases the caller's reference.
    held.data = data;
    TFDataBuffer* primary = tfPrimaryDataRows(tfTableRowsOf(record));
    RowEval eval(record);
    SortContext sort{TFOleTransferContext{ole, record, record->table, 0, 0, 0, 0, 0}, &eval};
    const uint32_t rows = primary->rowCount();
    uint16_t targets = 0;
    listItems(ole->target, &targets);
    // With a groupby but no aggregate the rows keep their order and each gives its own line.
    // Sorting brings equal keys together, as lines() needs.
    if (ole->groupBy && anyAggregate(ole->target)) {
        sort.transfer.grouped = 1;
        sortRows(sort, primary);
    }
    if (FAILED(data->lpVtbl->QueryInterface(data, IID_IOleObject, reinterpret_cast<void**>(&held.ole))))
        return kComFailed;
    if (!OleIsRunning(held.ole)) {
        TFCursor wait(kWaitCursor);
        if (SUCCEEDED(OleRun(reinterpret_cast<IUnknown*>(held.ole)))) held.ran = true;
    }
    OLECHAR* typeName = nullptr;
    if (FAILED(held.ole->lpVtbl->GetUserType(held.ole, USERCLASSTYPE_FULL, &typeName)) || !typeName) return kComFailed;
    std::u16string userType(typeName);
    CoTaskMemFree(typeName);
    if (userType.size() > 256) userType.resize(256);

    Form form = Form::Text;
    std::u16string progId;
    CLSID clsid{};
    if (SUCCEEDED(held.ole->lpVtbl->GetUserClassID(held.ole, &clsid))) {
        OLECHAR* name = nullptr;
        if (SUCCEEDED(ProgIDFromCLSID(clsid, &name)) && name) progId = name;
        CoTaskMemFree(name);
    }
    struct Heading {
        const struct {
            void* q;
            void* a;
            ULONG (*release)(void*);
            HRESULT (*wantsHeading)(void*, uint32_t*);
        }* vtbl;
    }* heading = nullptr;
    // Asked before the names are looked at, so a server with this interface gets text whatever it
    // is called, with headings if it answers non-zero.
    if (SUCCEEDED(data->lpVtbl->QueryInterface(data, kHeadingInterface, reinterpret_cast<void**>(&heading))) &&
        heading) {
        uint32_t wants = 0;
        heading->vtbl->wantsHeading(heading, &wants);
        heading->vtbl->release(heading);
        sort.transfer.heading = wants != 0;
    } else if (startsWith(userType, u"Microsoft Graph")) {
        sort.transfer.chart = 1;
    } else if ((!progId.empty() && startsWith(progId, u"Excel.Sheet")) ||
               equalsAny(userType, {u"Microsoft Excel 5.0 Worksheet", u"Microsoft Excel Worksheet",
                                    u"Microsoft Excel Macrosheet", u"Microsoft Excel 5.0 Macrosheet"})) {
        form = clsid == kSheetExtentClass ? Form::SheetExtent : Form::Sheet;
    } else if ((!progId.empty() && startsWith(progId, u"Word.Document")) ||
               equalsAny(userType, {u"Microsoft Word 6.0 Document", u"Microsoft Word Document"})) {
        form = Form::Rtf;
    }
    if (form == Form::Sheet || form == Form::SheetExtent) {
        IDispatch* dispatch = nullptr;
        if (FAILED(data->lpVtbl->QueryInterface(data, IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
            return kComFailed;
        if (form == Form::Sheet) {
            fillCells(dispatch, sort, rows, targets);
            dispatch->lpVtbl->Release(dispatch);
            return 0;
        }
        // After its corner is marked, this kind of sheet goes on to the text path below. The
        // dispatch is not kept in `held`, so it is released before the result is tested.
        const HRESULT marked = markExtent(dispatch, rows, targets);
        dispatch->lpVtbl->Release(dispatch);
        if (FAILED(marked)) return kComFailed;
    }

    const std::vector<TFOleLine> content = lines(sort, rows);
    uint16_t format = CF_TEXT;
    if (form == Form::Rtf) {
        const std::u16string rtf = tfOleRtfForm(content, targets);
        held.block = globalBlock(rtf.data(), rtf.size() * 2, 2);
        format = uint16_t(RegisterClipboardFormatW(u"Rich Text Format"));
    } else {
        std::vector<std::u16string> headings;
        if (sort.transfer.heading) {
            uint16_t count = 0;
            TFAttrValue** items = listItems(ole->target, &count);
            // A target without text still adds an empty heading, which keeps the headings in step
            // with the columns.
            for (uint16_t j = 0; j < count; ++j) headings.push_back(items[j]->text ? items[j]->text : u"");
        }
        held.block = textBlock(tfOleTextForm(content, sort.transfer.chart != 0,
                                             sort.transfer.heading ? &headings : nullptr));
    }
    if (!held.block) return 0;
    FORMATETC formatEtc{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{TYMED_HGLOBAL, held.block, nullptr};
    // FALSE leaves the block with the caller of SetData, so `held` frees it afterwards.
    if (FAILED(data->lpVtbl->SetData(data, &formatEtc, &medium, FALSE))) return kComFailed;
    held.ole->lpVtbl->Update(held.ole);
    if (form == Form::Rtf) zvvmOleDataChanged(container, 0);
    return 0;
}
