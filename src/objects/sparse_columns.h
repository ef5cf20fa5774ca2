/*
 * The report's sparse columns: the layout objects its sparse names (the `sparse`
 * block or attribute, tab-separated column numbers and names) stand for, in the
 * order the names give them. Painting leaves such an object's value out where it
 * repeats the row above (rows/sparse_repeats.h).
 */
#pragma once

struct TFReportRecord;

// Makes the record's list of sparse objects from its sparse names again. Every
// column object and computed field first loses its repeat mark. Each tab-separated
// item that starts with a digit is a column number from 1 to the column count (others
// are skipped) standing for the column object of that column; any other item names an
// object (ignoring case) or, failing that, a table column whose column object it
// stands for. Only column objects and computed fields are taken; items that name
// nothing are skipped. Answers 1, or 0 when the list could not grow (it keeps the
// objects found until then).
int tfResolveSparseColumns(TFReportRecord* record);
