/*
 * The host script's walk of a dotted property expression, for tests: the expression
 * is split as the host splits it (names separated by "."; a name may carry indexes
 * "[i,j,...]", each read as an unsigned 32-bit number), and the engine's property
 * functions are called name by name on the object reached so far, the last-name
 * flag on the final name; at the end the walk reads, assigns or invokes.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/vm/call.h"
#include "host/vm/machine.h"

struct ZVVMObject;

// The engine's five host functions the walk calls.
struct ZVVMPropertyFunctions {
    ZVVMHostFunction get;        // a plain name
    ZVVMHostFunction getItem;    // a name with indexes
    ZVVMHostFunction set;
    ZVVMHostFunction setItem;
    ZVVMHostFunction invoke;
};

struct ZVVMPathName {
    std::u16string name;
    bool indexed = false;
    std::vector<uint32_t> indexes;
};

// The names of the expression; false for an empty name, an unclosed or empty
// bracket, or an index that is no unsigned 32-bit number.
bool zvvmSplitPath(const std::u16string& expression, std::vector<ZVVMPathName>& names);

struct ZVVMWalkOutcome {
    bool valid = false;          // the expression could be split and walked to its end
    int32_t answer = 0;          // the answer of the last function called
    size_t failedName = 0;       // the name at which the walk stopped (from 0)
    bool hasResult = false;
    ZVVMHostValue result{};      // the caller's own; give it back with zvvmReleaseValue
    bool raised = false;
    ZVVMRaised error;
};

// Reads the expression from `root` (the object holding the root property record).
ZVVMWalkOutcome zvvmWalkGet(ZVVM* vm, ZVVMObject* root, const std::u16string& expression,
                            const ZVVMPropertyFunctions& functions);
// Assigns the value to the expression's last name.
ZVVMWalkOutcome zvvmWalkSet(ZVVM* vm, ZVVMObject* root, const std::u16string& expression,
                            const ZVVMHostValue& value, const ZVVMPropertyFunctions& functions);
// Calls the expression's last name as a method with the arguments.
ZVVMWalkOutcome zvvmWalkInvoke(ZVVM* vm, ZVVMObject* root, const std::u16string& expression,
                               const std::vector<ZVVMHostValue>& arguments, const ZVVMPropertyFunctions& functions);
