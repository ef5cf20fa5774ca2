/*
 * The rows of a report's nested and drop-down children in a report file. Every child instance a
 * parent row holds gets one data stream in the nest storage of the parent's buffer,
 * "datanest_" K "_" N with "_" and the child's object path and, below the outermost
 * report, "_" and the parent's row path; K is the parent row's key plus 1 (its
 * identifier when the rows carry their headers, else its position), N the nested
 * object's number. Band kinds number their objects apart: an object whose number an
 * object of an earlier slot of the row's entry has (detail first) has "_b" and its
 * slot appended, so that each keeps a stream of its own; the one met first keeps the
 * plain name. A crosstab child's stream holds the source rows it was built from,
 * under their own columns, and the crosstab is built from them again when read. The children of children go into the same storage. The streams
 * are written from the instances the rows hold and read back when a child of a
 * loaded report is retrieved. The drop-down child of a column keeps its rows in
 * "neststg" as "dataddtf_" D "_" A "_" B, with "_" and the report's row path below the
 * outermost report: D is the report's nesting depth, A the column's table column and
 * B its row in the detail band; they are read with the report's own rows.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFDataBuffer;
class TFFreshRows;
class TFStorage;
class TFTLRFile;
struct TFColumnRecord;
struct TFNestedInstance;
struct TFReportRecord;
struct TFRow;

// The stream name of a child instance.
std::u16string tfTLRNestedStreamName(uint32_t key, uint16_t number, const std::u16string& objectPath,
                                     const std::u16string& rowPath);
// The same name after another prefix: the prefix, the key + 1, "_", the object's
// number, then "_" and each path that is not empty.
std::u16string tfTLRChildStreamName(const char16_t* prefix, uint32_t key, uint16_t number,
                                    const std::u16string& objectPath, const std::u16string& rowPath);

// Writes the streams of the children of the buffer's rows (and of their children)
// into the nest storage; `keyedById` when the buffer's rows carry their headers.
// 0, or -8 when a stream cannot be made or written.
int16_t tfTLRWriteNestedData(TFTLRFile* file, TFStorage* nest, TFReportRecord* record, const TFDataBuffer* buffer,
                             bool keyedById);

// The saved rows of the bound child's parent row put into the child, when its
// outermost report keeps the nest storage of a data load: true then (the child holds
// no rows when none were saved for it or they cannot be read), else false.
bool tfTLRLoadSavedChildRows(TFReportRecord* child);

// The child instances (each with its child) the row of the report holds, slot by
// slot in object order.
std::vector<TFNestedInstance*> tfTLRChildInstances(const TFReportRecord* record, const TFRow* row);

// The drop-down children of the report's columns that exist, in edit order.
struct TFTLRDropDown {
    TFColumnRecord* column;
    TFReportRecord* child;
    const char16_t* name;   // the child's definition name
};
std::vector<TFTLRDropDown> tfTLRDropDownChildren(TFReportRecord* record);

// Writes the primary rows of each drop-down child into the nest storage: 0, or -8.
int16_t tfTLRWriteDropDownData(TFTLRFile* file, TFStorage* nest, TFReportRecord* record);
// Reads the rows of each drop-down child from the nest storage into fresh rows of the
// child, appended to `into`: 0, or -8 when a child's stream is missing or cannot be
// read.
int16_t tfTLRReadDropDownData(TFTLRFile* file, TFStorage* nest, TFReportRecord* record,
                              std::vector<std::unique_ptr<TFFreshRows>>& into);
// A child's rows after they were installed: sorted, filtered, summed and laid out.
void tfTLRRefreshChildRows(TFReportRecord* child);
