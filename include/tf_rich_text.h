/*
 * The rich-text callbacks: what the host's rich-text control asks of a rich-text
 * report (processing style 7) and hands back to it. They are slots 149 to 176 of the
 * semantic function table and the same functions are exported by name, so that the
 * control can call them without a table.
 *
 * Calling convention: the first argument is unused (the table object for a table
 * call, any value for a call by name); then the report record or the field record the
 * callback works on; then its arguments; the result pointer last where there is one.
 * A callback on a record that is not live or has no report object writes 0 into its
 * result and answers 0; otherwise it answers 1 with its answer in the result. Rows
 * and columns out of range answer 0 (or a null or empty text) and change nothing.
 *
 * The field records the control walks are the report's own column and computed
 * field records (`next` is their first word); they live as long as the report.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;
struct IZV_TF_SemanticFunctions;
typedef IZV_TF_SemanticFunctions TFSem;
typedef TFReportRecord TFRec;

// Bytes of the jump-frame copy of tfrte_terminate_check and tfrte_terminate_save.
#define TF_RT_JUMP_FRAME_SIZE 64

// What tfrte_column fills for an input field. The format is a copy on the report
// heap of the text of the field's display format for the current row (left as it
// was when the field has none); it goes with the report. tfrte_format_column takes
// a format the control compiled from it (zvshrFormatCompile), or null for the
// column's own display.
struct TFRichTextColumnField {
    const char16_t* name;
    uint16_t flags;   // 0x20 visible, 0x01 aligned, 0x04 takes input, 0x40 line remove,
                      // 0x100 multiline, 0x80 fixed width
    uint16_t width;
    void* field;
    char16_t* format;
};

// What tfrte_compute fills for a computed field (flags as above, without 0x04).
struct TFRichTextComputeField {
    const char16_t* name;
    const char16_t* expression;
    uint16_t flags;
    uint16_t width;
    void* field;
    char16_t* format;
};

// The print settings of tfrte_print_info and tfrte_print_info_set: the 62-byte block
// of little-endian words at its fixed offsets (16, 20, 24, 28 the margins left,
// right, top, bottom; 32 copies; 34 the page range include word; 36 paper size;
// 38 paper source; 40 orientation; 42 collate; 46 printing more; 50 left as it is;
// 54 prompt; 58 no user prompts). Its four 32-bit text words (0 to 12) cannot hold an
// address of this platform: they stay 0 and the texts follow the block.
struct TFRichTextPrintInfo {
    uint8_t block[64];                 // the 62 bytes and two of padding
    const char16_t* pageRange;         // the report's
    const char16_t* documentName;      // the report's; tfrte_print_info_set takes a copy
    char16_t* driver;                  // the printer's, until tfrte_print_cleanup
    char16_t* port;
};

// The block of message 0x0C17, which tells the control of a computed field.
struct TFRichTextComputeNotice {
    const char16_t* name;
    const char16_t* expression;
    uintptr_t unused[2];
    const char16_t* format;
};

// The callbacks: slot number, name, result type and parameters.
#define TF_RICH_TEXT_SLOTS(X) \
    X(149, tfrte_check_tblcol_compute, int32_t, (TFSem*, TFRec*, int32_t column, int32_t*)) \
    X(150, tfrte_check_gobcol_update, int32_t, (TFSem*, void* columnObject, int32_t*)) \
    X(151, tfrte_column, int32_t, (TFSem*, TFRec*, void* columnObject, void* field)) \
    X(152, tfrte_column_name, int32_t, (TFSem*, void* firstColumnObject, int32_t column, intptr_t*)) \
    X(153, tfrte_column_updateable, int32_t, (TFSem*, void* firstColumnObject, int32_t column, int32_t*)) \
    X(154, tfrte_compute, int32_t, (TFSem*, TFRec*, void* computeObject, void* field)) \
    X(155, tfrte_delete_row, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(156, tfrte_expr_compute, int32_t, (TFSem*, TFRec*, void* computeObject, int32_t row, int32_t page, \
                                         intptr_t*)) \
    X(157, tfrte_format_column, int32_t, (TFSem*, TFRec*, void* format, int32_t column, int32_t row, \
                                          int32_t* status, intptr_t*)) \
    X(158, tfrte_get_initial_value, int32_t, (TFSem*, TFRec*, int32_t column, intptr_t*)) \
    X(159, tfrte_insert_row, int32_t, (TFSem*, TFRec*, int32_t row, int32_t*)) \
    X(160, tfrte_next_column, int32_t, (TFSem*, void* columnObject, intptr_t*)) \
    X(161, tfrte_next_compute, int32_t, (TFSem*, void* computeObject, intptr_t*)) \
    X(162, tfrte_notify, int32_t, (TFSem*, TFRec*, int32_t code, int32_t*)) \
    X(163, tfrte_print_info, int32_t, (TFSem*, TFRec*, void* printInfo)) \
    X(164, tfrte_printingmore_off, int32_t, (TFSem*, TFRec*)) \
    X(165, tfrte_print_cleanup, int32_t, (TFSem*, TFRec*)) \
    X(166, tfrte_print_info_set, int32_t, (TFSem*, TFRec*, const void* printInfo)) \
    X(167, tfrte_print_info_set_margins, int32_t, (TFSem*, TFRec*, const void* margins)) \
    X(168, tfrte_print_preview_set, int32_t, (TFSem*, TFRec*, int32_t flag)) \
    X(169, tfrte_retrieve_as_required, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(170, tfrte_retrieve_pending, int32_t, (TFSem*, TFRec*, int32_t*)) \
    X(171, tfrte_set_notifyarg, int32_t, (TFSem*, TFRec*, int32_t index, uintptr_t value, int32_t*)) \
    X(172, tfrte_set_notifyarg_tfo, int32_t, (TFSem*, TFRec*, int32_t index, void* firstColumnObject, \
                                              int32_t column, int32_t*)) \
    X(173, tfrte_set_units, int32_t, (TFSem*, TFRec*, int32_t value)) \
    X(174, tfrte_terminate_check, int32_t, (TFSem*, TFRec*, void* jumpFrameCopy, int32_t*)) \
    X(175, tfrte_terminate_save, int32_t, (TFSem*, TFRec*, const void* jumpFrameCopy)) \
    X(176, tfrte_update_inputfield, int32_t, (TFSem*, TFRec*, int32_t row, int32_t column, const char16_t* text, \
                                              void* firstColumnObject, int32_t notify, int32_t clear, int32_t*))

#define TF_RICH_TEXT_EXPORT(slot, name, result, parameters) TF_EXPORT result name parameters;
TF_RICH_TEXT_SLOTS(TF_RICH_TEXT_EXPORT)
#undef TF_RICH_TEXT_EXPORT
