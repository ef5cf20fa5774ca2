/*
 * Valid and unique names for generated columns, computed fields and objects. Every
 * answer is a new lower-case text on the given heap and group, or null (null input,
 * or no unique name within 390 characters). The column namers are exported through
 * include/tf_names.h, which gives their rules.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "host/shr/heap.h"

struct ZVHash;
struct TFGenColumnDesc;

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

// The name of a generated column or computed field from its database description, by
// the rules of tfGenTableName; null for a null description.
char16_t* tfGenColumnName(ZVHeap* heap, ZVGroup group, int32_t tFlag, int32_t index, int32_t count,
                          const TFGenColumnDesc* column, int32_t tableCount, int32_t columnNumber);

// The same from a plain name, by the rules of tfGenXTableName.
char16_t* tfGenPlainColumnName(ZVHeap* heap, ZVGroup group, int32_t tFlag, int32_t index, int32_t count,
                               const char16_t* name, int32_t columnNumber);
