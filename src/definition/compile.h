/*
 * The compile entry of the definition language: a definition text made into a new,
 * live report (tfCompile of tabulaform.h runs it at its export boundary).
 */
#pragma once

struct TFHostObject;
struct TFReportRecord;

// Compiles the text (not empty) into a new report on a heap of its own and answers
// its live record. On a failure nothing is left behind (no heap, no record, no report
// object), the answer is null and the first error text goes into the error buffer
// when one is given, else into a "Tabulaform Error" message box unless prompts are
// forbidden. What is thrown (out of memory) leaves nothing behind either, and an
// empty error buffer.
TFReportRecord* tfCompileReport(const char16_t* text, char16_t* errorBuffer, TFHostObject* host);
