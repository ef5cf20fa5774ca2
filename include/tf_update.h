/*
 * The events of writing a report's changes back to the database: update start
 * 0x400, the statement before it is sent 0x90F, the counts at the end 0x401 and a
 * database error 0x600 (tf_events.h).
 */
#pragma once
#include <cstdint>

// Event codes and mask bits of the update (second mask word unless said).
enum : uint32_t {
    TFN_UPDATESTART = 0x400,
    TFN_UPDATEEND = 0x401,
    TF_EVMASK2_UPDATESTART = 0x01000000,
    TF_EVMASK2_UPDATEEND = 0x02000000,
    TF_EVMASK2_SQLPREVIEW = 0x20000000,
};
