/*
 * What a crosstab report keeps beside its definition: the hidden source report whose
 * table receives the retrieved rows, the table's columns as the definition declared
 * them (the row keys and one group of value columns, the template every rebuild
 * starts from), and per table column the value it shows and the key texts it stands
 * under. The report object frees it with the report.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/table_block.h"

struct TFReportRecord;

// The layout a dynamic crosstab's definition gives one column key group, taken before
// its first rebuild: the value columns' objects, the other objects over the group (its
// headings, the computed fields of its totals), and the objects to the right of it,
// which move right by a group's stride for every further group.
struct TFCrosstabLayoutObject {
    std::u16string name;
    std::u16string band;          // as Describe names it: "detail", "header[2]" ...
    uint16_t kind = 0;            // TF_OBJ_TEXT, TF_OBJ_COMPUTE ...
    int32_t x = 0;                // lines: the x of the first end
    int32_t x2 = 0;               // lines: the x of the second end
    std::u16string text;          // texts: the text as written
    std::u16string expression;    // computed fields: the expression as written
    uint16_t column = 0;          // columns: the table column shown
};
struct TFCrosstabLayoutTemplate {
    bool taken = false;
    int32_t stride = 0;                                // from one group's left edge to the next's
    std::vector<TFCrosstabLayoutObject> valueColumns;  // in table column order
    std::vector<TFCrosstabLayoutObject> groupObjects;  // the group's other objects
    std::vector<TFCrosstabLayoutObject> trailing;      // right of the group
};

struct TFCrosstabState {
    TFReportRecord* source = nullptr;              // the hidden source report, or null
    bool sourceFromFile = false;                   // made from a report file's columns, not the statement
    bool templateTaken = false;
    std::vector<TFTableColumn> templateColumns;    // descriptors 0 .. row keys + values of the definition
    TFTableColumn* builtColumns = nullptr;         // the table's columns as the last rebuild made them
    std::vector<char16_t*> generatedTexts;         // names of generated descriptors, freed at the next rebuild
    std::vector<uint16_t> valueIndex;              // per table column: its value number from 1, 0 for none
    std::vector<std::vector<std::u16string>> headerValues;   // per table column: key text per level
    TFCrosstabLayoutTemplate layout;
    std::vector<std::u16string> layoutCopies;      // objects the last layout rebuild made
    TFReportRecord* designed = nullptr;            // the definition a designer last enumerated
    std::u16string stashPath;                      // the file the source rows wait in between builds
};

// The record's crosstab state, made when missing.
TFCrosstabState* tfCrosstabStateOf(TFReportRecord* record);
// Frees the state, the hidden source report and the stash file with it.
void tfFreeCrosstabState(TFReportRecord* record);
