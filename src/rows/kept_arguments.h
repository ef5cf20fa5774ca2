/*
 * The retrieval argument values a table keeps (TFKeptArgument, table_block.h): those of
 * its last retrieve, or those a report file carried. Report files write them with the
 * rows and read them back.
 */
#pragma once
#include <cstdint>

struct TFKeptArgument;
struct TFReportRecord;

// Replaces the table's kept values by copies of the `count` given ones on the report
// heap; a value is copied only for a single value (elements 0xFFFF) of the types 1 to
// 5 and 10, every other is kept as null.
void tfSetKeptArguments(TFReportRecord* record, const TFKeptArgument* arguments, uint16_t count);
// Frees the kept values; the table keeps none.
void tfFreeKeptArguments(TFReportRecord* record);
// Bytes of the memory form of a kept value of the type, 0 for a text or a type whose
// value is not kept.
uint32_t tfKeptArgumentFixedSize(uint8_t type);
