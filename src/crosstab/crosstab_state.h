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

struct TFCrosstabState {
    TFReportRecord* source = nullptr;              // the hidden source report, or null
    bool templateTaken = false;
    std::vector<TFTableColumn> templateColumns;    // descriptors 0 .. row keys + values of the definition
    TFTableColumn* builtColumns = nullptr;         // the table's columns as the last rebuild made them
    std::vector<char16_t*> generatedTexts;         // names of generated descriptors, freed at the next rebuild
    std::vector<uint16_t> valueIndex;              // per table column: its value number from 1, 0 for none
    std::vector<std::vector<std::u16string>> headerValues;   // per table column: key text per level
};

// The record's crosstab state, made when missing.
TFCrosstabState* tfCrosstabStateOf(TFReportRecord* record);
// Frees the state, the hidden source report with it.
void tfFreeCrosstabState(TFReportRecord* record);
