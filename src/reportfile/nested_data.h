/*
 * The rows of a report's nested children in a report file. Every child instance a
 * parent row holds gets one data stream in the nest storage of the parent's buffer,
 * "datanest_" K "_" N with "_" and the child's object path and, below the outermost
 * report, "_" and the parent's row path; K is the parent row's key plus 1 (its
 * identifier when the rows carry their headers, else its position), N the nested
 * object's number. The children of children go into the same storage. The streams
 * are written from the instances the rows hold and read back when a child of a
 * loaded report is retrieved.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TFDataBuffer;
class TFStorage;
class TFTLRFile;
struct TFNestedInstance;
struct TFReportRecord;
struct TFRow;

// The stream name of a child instance.
std::u16string tfTLRNestedStreamName(uint32_t key, uint16_t number, const std::u16string& objectPath,
                                     const std::u16string& rowPath);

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
