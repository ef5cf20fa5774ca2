/*
 * Valid and unique names for generated columns, computed fields and objects. Every
 * answer is a new lower-case text on the given heap and group, or null (null input,
 * or no unique name within 390 characters). The exported column namers are declared
 * in include/tf_names.h.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "host/shr/heap.h"

struct ZVHash;

constexpr int TF_NAME_MAX = 390;

// The text made valid: cut to 390 characters, a first character that is not a letter
// replaced by "c", "column" (any case) given "_c", every character other than a
// letter, digit, "_" or "$" replaced by "_", lower-cased. Null for a null text.
char16_t* tfMakeValidName(ZVHeap* heap, ZVGroup group, const char16_t* text);

// The first of base_1, base_2 ... (base_k_t with tFlag) not found in the name table,
// lower-cased; when a candidate grows past 390 characters the base is cut by one and
// the count starts again; null when the base would shrink to one character.
char16_t* tfGenUniqueName(ZVHeap* heap, ZVHash* names, ZVGroup group, const char16_t* base, bool tFlag);

// An object name "obj_%lu" that `isTaken` refuses, counting up from *counter (from the
// tick count when counter is null). The counter receives the value after the one used.
char16_t* tfGenObjectName(ZVHeap* heap, ZVGroup group, uint32_t* counter,
                          const std::function<bool(const char16_t* name)>& isTaken);
