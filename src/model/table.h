/*
 * The table object: the class over a report's table record. It writes the table(
 * block back as definition text. The retrieval object of the data source joins it
 * once database access exists.
 */
#pragma once
#include "model/object.h"

struct TFReportRecord;
struct TFTableBlock;
struct TFDescribeContext;
struct TFModifyContext;

class TFTable : public TFObject {
public:
    // Stores itself in the table record as its table object.
    TFTable(TFReportRecord* record, TFTableBlock* table);
    ~TFTable() override;
    TFTableBlock* tableBlock() const { return table_; }
    // Moves over to another table record of the report (a table replaced at run
    // time): that record points at this object, the old one no longer does.
    void Rebind(TFTableBlock* table);

    // Describe and Modify of one table attribute (the path after "table."): 1 done,
    // 0 failed (a failed Modify changes nothing), -1 not a table attribute. A Modify
    // reads "=" and the value from the request.
    int Describe(TFDescribeContext& ctx, const char16_t* attribute) const;
    int Modify(TFModifyContext& ctx, const char16_t* attribute);

    // The table( block, CR LF between its parts, so that it reads back unchanged.
    void WriteSyntax(TFTextBuffer& out) const override;

private:
    TFReportRecord* record_;
    TFTableBlock* table_;
};
