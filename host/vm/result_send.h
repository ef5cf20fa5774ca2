/*
 * The virtual machine's call made before a report sends its rows as the application
 * server's result set. The machine has nothing to prepare here; it keeps the context
 * words it was given, in order, for a test to read.
 */
#pragma once
#include <cstdint>
#include <vector>

// Answers 0.
int32_t zvvmPrepareResultSend(uintptr_t hostContext);
// The context words of every call so far, and their reset.
std::vector<uintptr_t> zvvmResultSendPreparations();
void zvvmResultSendPreparationsReset();
