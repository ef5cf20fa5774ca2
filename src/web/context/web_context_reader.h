/*
 * The reader of the context an interactive page posts back: the header with the page's
 * first row, the data group (the report's row state as the page was written, under
 * the generation id of that rendering, or the transform and tree state of an XML
 * page), and the changes group (what the user did: modified, inserted and selected
 * rows, query criteria, the action row, the current cell, the sort request). It reads
 * the text with the host lexer and checks every column and value of both groups
 * against the report before anything is applied.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "web/context/web_action.h"

struct TFReportRecord;
struct ZVHeap;

class TFWebContextReader {
public:
    explicit TFWebContextReader(ZVHeap* heap) : heap_(heap) {}

    // True when the whole text reads; the entries read before a failure are kept.
    bool Parse(const char16_t* text);
    // 0 when every column of both groups lies in the report's table and every value
    // and key text reads by its column's type; -5 otherwise.
    int32_t Check(TFReportRecord* record) const;
    // The changes group's row entry when it carries the action row's keys (its
    // resolved row is the row they found once applied), else null.
    const TFWebAction* RowEntry() const;

    int64_t headerNumber = -1;             // the page's first row
    bool hasState = false;
    int64_t stateNumber = 0;               // the generation id of the page's rendering
    int64_t actionRow = -1;
    int64_t currentColumn = 0xFFFF;        // 0xFFFF absent
    int64_t currentRow = -1;
    std::optional<std::u16string> sortText;
    int64_t viewNumbers[2] = {0, 0};
    bool viewFlag = false;                 // "xsl" rather than "xml"
    std::vector<int64_t> treeNodes;
    std::optional<std::u16string> selectedNode;
    std::vector<TFWebAction> stateActions;    // the data group
    std::vector<TFWebAction> currentActions;  // the changes group

private:
    ZVHeap* heap_;
};
