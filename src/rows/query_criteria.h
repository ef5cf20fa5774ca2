/*
 * What the row store knows of query mode: the parsed criteria of a table, kept with
 * its rows (TFTableRows::criteria) and released with them. Query mode itself (the
 * switch, the criterion grammar, the where and sort builders) lives with the database
 * road; acceptance reaches it through this interface while the criteria rows are
 * shown.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

class TFQueryCriteria {
public:
    virtual ~TFQueryCriteria() = default;
    // Accepts the text (null: the edit window's) as the criterion of the current
    // item: 1 accepted or nothing to accept, 0 refused (the edit stays).
    virtual int AcceptText(TFReportRecord* record, char16_t* text, int32_t dropDownRow) = 0;
    // Forgets every criterion: the criteria rows stay, emptied.
    virtual void Forget(TFReportRecord* record) = 0;
};
