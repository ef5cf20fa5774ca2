/*
 * The semantic slots with logic of their own beyond a forward: ink picture items,
 * save-as, scrolling, the transaction's fields, object descriptions and the tab
 * sequence, the tree slots, the web-service connection and a transaction closing.
 */
#include <algorithm>
#include <string>

#include "api/semantic_slots.h"
#include "base/text_copy.h"
#include "control/database_operations.h"
#include "control/report_item_helpers.h"
#include "control/renderer_front_end.h"
#include "control/scroll_service.h"
#include "control/tree_operations.h"
#include "db/retrieval.h"
#include "db/ws_binding.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/row_operations.h"
#include "tf_report_file.h"
#include "tf_ws_connection.h"

namespace tfsemantic {
namespace {

// The encoding of the text types a table save writes (UTF-16, as message 0x519's).
constexpr int32_t kSaveEncoding = 8;

// The scroll codes the report's scroll service performs.
bool isScrollCode(int32_t code) {
    return code == 1315 || (code >= 1316 && code <= 1319) || code == 1324 || code == 1326;
}

// The text of `answer` into the caller's buffer, cut to capacity - 1 and terminated.
void putText(const std::u16string& answer, char16_t* text, int32_t capacity) { tfCopyTextCut(answer, text, capacity); }

std::u16string numberText(long value) {
    std::u16string out;
    std::string digits = std::to_string(value);
    out.assign(digits.begin(), digits.end());
    return out;
}

// Describes a column object: "1\tname\tid" (or the table-blob form with 8).
std::u16string columnDescription(const TFObjectRecord* object, long kind) {
    const auto* column = reinterpret_cast<const TFColumnRecord*>(object);
    const char16_t* name = object->name ? object->name : u"";
    return numberText(kind) + u"\t" + name + u"\t" + numberText(column->columnId);
}

// Ink slots: the ink picture object of the name, or the code for the result (-5) when
// there is none for the row; a row above the rows also makes the slot answer 0.
struct InkTarget {
    uint16_t column = 0;    // the ink picture's column
    int32_t code = 0;       // nonzero: the result
    int32_t slotAnswer = 1;
};

InkTarget inkTarget(TFReportRecord* record, const char16_t* name, int32_t row, int32_t lowestRow) {
    InkTarget t;
    if (row > tfRowCount(record)) {
        t.code = -5;
        t.slotAnswer = 0;
        return t;
    }
    const TFObjectRecord* object = tfFindLayoutObject(record, name);
    if (!object || row < lowestRow || object->kind != TF_OBJ_INKPIC) {
        t.code = -5;
        return t;
    }
    t.column = reinterpret_cast<const TFInkPicRecord*>(object)->columnId;
    return t;
}

template <class Work>
int32_t inkSlot(TFReportRecord* record, const char16_t* name, int32_t row, int32_t lowestRow, int32_t* result,
                Work&& work) {
    if (!tfSlotReport(record)) {
        if (result) *result = -13;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        InkTarget t = inkTarget(record, name, row, lowestRow);
        int32_t answer = t.code ? t.code : work(t.column);
        if (result) *result = answer;
        return t.slotAnswer;
    });
}

// The tree slots set the result to 1 before they look at the report. A report holds
// no tree until it has a tree style, so the operations answer -16.
template <class Work>
int32_t treeSlot(TFReportRecord* record, int32_t* result, Work&& work) {
    if (result) *result = 1;
    return tfRecordSlot(record, result, [&](TFReportRecord* r) { return r->treeRecord ? work(r) : -16; });
}

}  // namespace

int32_t ResetInk(TFSem*, TFRec* record, const char16_t* name, int32_t row, int32_t* result) {
    return inkSlot(record, name, row, 0, result, [&](uint16_t column) { return tfResetInk(record, column, row); });
}

// The exchanges run on the column's ink container through the host's two script
// ink operations.
int32_t InkItemExchange(TFSem*, TFRec* record, const char16_t* name, int32_t row, intptr_t a, intptr_t b,
                        intptr_t c, int32_t* result) {
    return inkSlot(record, name, row, 1, result,
                   [&](uint16_t column) { return tfInkItemExchange(record, column, row - 1, a, b, c); });
}

int32_t InkItemExchangeRedraw(TFSem*, TFRec* record, const char16_t* name, int32_t row, intptr_t a, intptr_t b,
                              intptr_t c, int32_t* result) {
    return inkSlot(record, name, row, 1, result,
                   [&](uint16_t column) { return tfInkItemExchangeRedraw(record, column, row - 1, a, b, c); });
}

// The item of an ink picture or, as well, of a table-blob object: its data read whole.
int32_t GetBlobItem(TFSem*, TFRec* record, const char16_t* name, int32_t row, void** block, int32_t* result) {
    if (tfSlotReport(record) && row >= 1 && row <= tfRowCount(record)) {
        const TFObjectRecord* object = tfFindLayoutObject(record, name);
        if (object && object->kind == TF_OBJ_TABLEBLOB) {
            return tfExportBoundary(record, int32_t(0), [&] {
                const uint16_t column = reinterpret_cast<const TFTableBlobRecord*>(object)->columnId;
                const int32_t answer = block ? tfGetBlobItem(record, column, row - 1, block) : -5;
                if (result) *result = answer;
                return int32_t(1);
            });
        }
    }
    return inkSlot(record, name, row, 1, result, [&](uint16_t column) {
        if (!block) return -5;
        return tfGetBlobItem(record, column, row - 1, block);
    });
}

int32_t SaveAs(TFSem*, TFRec* record, int32_t type, const char16_t* fileName, int32_t headings, int32_t* result) {
    return tfQuietSlotOr13(record, result, [&](TFReportRecord* r) {
        // A name the request block cannot hold is refused whole: a cut name would
        // save under another file.
        const char16_t* name = fileName ? fileName : u"";
        size_t length = wcslen(name);
        if (length >= std::size(TFSaveAsRequest{}.fileName)) {
            if (result) *result = -1;
            return 1;
        }
        TFSaveAsRequest request{};
        std::copy(name, name + length, request.fileName);
        // The headings switch asks for a heading row as a negative type does.
        request.type = headings && type > 0 && type != 999 ? -type : type;
        request.encoding = kSaveEncoding;
        if (tfRichTextRoute(r, result, TF_MSG_SAVE_AS, 0, reinterpret_cast<intptr_t>(&request))) return 1;
        if (result) *result = tfControlSaveAs(r, &request, request.type);
        return 1;
    });
}

int32_t Scroll(TFSem*, TFRec* record, int32_t code, int32_t value, int32_t* result) {
    return tfQuietSlotOr13(record, result, [&](TFReportRecord* r) {
        if (tfRichTextRoute(r, result, uint32_t(code), 0, value)) return 1;
        if (!isScrollCode(code)) return 1;
        if (result) *result = tfScrollByMessage(r, uint32_t(code), value);
        return 1;
    });
}

int32_t SetTransactionFields(TFSem*, TFRec* record, const char16_t* database, const char16_t* vendor,
                             const char16_t* databasePassword, const char16_t* logId, const char16_t* logPassword,
                             const char16_t* server, const char16_t* userId, const char16_t* parameters,
                             int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        const std::pair<TFConnectionText, const char16_t*> fields[] = {
            {TF_DB_DATABASE, database}, {TF_DB_VENDOR, vendor},   {TF_DB_DATABASEPASS, databasePassword},
            {TF_DB_LOGID, logId},       {TF_DB_LOGPASS, logPassword}, {TF_DB_SERVER, server},
            {TF_DB_USERID, userId},     {TF_DB_PARM, parameters},
        };
        int32_t answer = 0;
        for (const auto& [which, text] : fields) answer = int16_t(tfSetConnectionText(r, which, text ? text : u""));
        return answer;
    });
}

int32_t DescribeObjectByName(TFSem*, TFRec* record, const char16_t* name, char16_t* text, int32_t capacity,
                             int32_t* result) {
    return tfQuietSlotOr13(record, result, [&](TFReportRecord* r) {
        const TFObjectRecord* object = tfFindLayoutObject(r, name);
        if (!object) {
            uint16_t column = tfFindColumnByName(r, name);
            object = column ? tfColumnObjectOf(r, column) : nullptr;
        }
        if (!object) {
            if (result) *result = -5;
            return 1;
        }
        const char16_t* objectName = object->name ? object->name : u"";
        if (object->kind == TF_OBJ_COLUMN)
            putText(columnDescription(object, 1), text, capacity);
        else if (object->kind == TF_OBJ_COMPUTE)
            putText(u"2\t" + std::u16string(objectName), text, capacity);
        else
            putText(numberText(object->kind) + u"\t" + objectName, text, capacity);
        return 1;
    });
}

int32_t DescribeColumnObject(TFSem*, TFRec* record, int32_t column, char16_t* text, int32_t capacity,
                             int32_t* result) {
    // Works on the record alone: no report object is needed.
    if (!zvshrLiveContains(record)) {
        if (result) *result = -13;
        return 0;
    }
    return tfExportBoundary(record, int32_t(0), [&] {
        const TFTableBlock* table = record->table;
        int32_t columns = table ? table->descriptorCount - 1 : 0;
        if (column < 1 || column > columns) {
            if (result) *result = -2;
            return int32_t(1);
        }
        const TFObjectRecord* object = tfColumnObjectOf(record, uint16_t(column));
        if (!object) {
            if (result) *result = -5;
            return int32_t(1);
        }
        if (object->kind == TF_OBJ_COLUMN) putText(columnDescription(object, 1), text, capacity);
        if (object->kind == TF_OBJ_TABLEBLOB) putText(columnDescription(object, 8), text, capacity);
        return int32_t(1);
    });
}

int32_t GetTabSequence(TFSem*, TFRec* record, const char16_t* name, int16_t* sequence, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        const TFObjectRecord* object = tfFindLayoutObject(r, name);
        if (!object || object->kind != TF_OBJ_COLUMN) return -5;
        uint16_t stored = reinterpret_cast<const TFColumnRecord*>(object)->tabSequence;
        if (sequence) *sequence = stored == 32766 ? 0 : int16_t(stored);
        return 0;
    });
}

int32_t Expand(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t* result) {
    return treeSlot(record, result, [&](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_EXPAND, row, level); });
}
int32_t Collapse(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t* result) {
    return treeSlot(record, result,
                    [&](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_COLLAPSE, row, level); });
}
int32_t ExpandAll(TFSem*, TFRec* record, int32_t* result) {
    return treeSlot(record, result, [](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_EXPAND_ALL, -1, -1); });
}
int32_t CollapseAll(TFSem*, TFRec* record, int32_t* result) {
    return treeSlot(record, result,
                    [](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_COLLAPSE_ALL, -1, -1); });
}
int32_t ExpandAllChildren(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t* result) {
    return treeSlot(record, result,
                    [&](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_EXPAND_CHILDREN, row, level); });
}
int32_t CollapseAllChildren(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t* result) {
    return treeSlot(record, result,
                    [&](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_COLLAPSE_CHILDREN, row, level); });
}
int32_t ExpandLevel(TFSem*, TFRec* record, int32_t level, int32_t* result) {
    return treeSlot(record, result,
                    [&](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_EXPAND_LEVEL, -1, level); });
}
int32_t CollapseLevel(TFSem*, TFRec* record, int32_t level, int32_t* result) {
    return treeSlot(record, result,
                    [&](TFReportRecord* r) { return tfTreeChangeNodes(r, TF_TREE_COLLAPSE_LEVEL, -1, level); });
}
int32_t IsExpanded(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t* expanded, int32_t* result) {
    return treeSlot(record, result, [&](TFReportRecord* r) { return tfTreeIsExpanded(r, row, level, expanded); });
}
int32_t SelectTreeNode(TFSem*, TFRec* record, int32_t row, int32_t level, int32_t select, int32_t* result) {
    return treeSlot(record, result, [&](TFReportRecord* r) { return tfTreeSelectNode(r, row, level, select != 0); });
}

int32_t SetWebServiceConnection(TFSem*, TFRec* record, const void* settings, int32_t* result) {
    // Only a web-service source takes the settings; any other source is left as it is.
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        return tfWSConnectFromHost(r, static_cast<const TFWSConnection*>(settings));
    });
}

int32_t TransactionClosing(TFSem*, TFRec* record, uint32_t code, uint32_t message, ZVDbiTransaction*,
                           uintptr_t fourth, int32_t* result) {
    if (code != 0x4088 || message != 0x546) return 1;
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        TFRetrieval* retrieval = tfRetrievalOf(r);
        if (retrieval->transaction && reinterpret_cast<uintptr_t>(retrieval->transaction) == fourth)
            tfResetTransaction(r);
        return 0;
    });
}

}  // namespace tfsemantic
