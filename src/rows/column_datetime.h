/*
 * The parts of a date-time a column of each type keeps: a date column's values have
 * no time of day and a time column's no date, whatever the record given holds.
 */
#pragma once
#include <cstdint>

#include "host/shr/datetime.h"
#include "model/table_block.h"

inline TFDateTime tfDateTimeOfColumnType(TFDateTime d, uint8_t type) {
    if (type == TF_COL_DATE) d.hour = TF_TIME_NULL_HOUR;
    if (type == TF_COL_TIME) d.year = TF_DATE_NULL_YEAR;
    return d;
}
