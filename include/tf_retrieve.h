/*
 * The retrieval arguments a host hands to a retrieve (tfRetrieve, tf_database.h).
 */
#pragma once
#include <cstdint>

// One retrieval argument: its type code (1 char, 2 number, 3 datetime, 4 date,
// 5 time, 10 decimal) and its value (a UTF-16 text, a double, the 12-byte date-time
// record or the 16-byte decimal; null for null).
struct TFRetrieveArgument {
    int32_t type;
    const void* value;
};

// The arguments of a retrieve, in the order the definition declares them.
struct TFRetrieveArgBlock {
    uint16_t count;
    const TFRetrieveArgument* items;
};
