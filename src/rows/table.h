/*
 * The table object: the class over a report's table record. It writes the table(
 * block back as definition text. The retrieval object of the data source joins it
 * once database access exists.
 */
#pragma once
#include "definition/object.h"

struct TFReportRecord;
struct TFTableBlock;

class TFTable : public TFObject {
public:
    // Stores itself in the table record as its table object.
    TFTable(TFReportRecord* record, TFTableBlock* table);
    ~TFTable() override;
    TFTableBlock* tableBlock() const { return table_; }

    // The table( block, CR LF between its parts, so that it reads back unchanged.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFReportRecord* record_;
    TFTableBlock* table_;
};
