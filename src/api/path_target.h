/*
 * What every property-path call does first: take over the property object it was
 * called on. The object's record is copied into a fresh one (the call's own, with
 * no path), the old path is kept for the call, and the call's hold on the object is
 * given back, so that a property object is a snapshot later names never change.
 */
#pragma once
#include <cstdint>
#include <string>

#include "api/object_storage.h"

struct ZVVM;
struct ZVVMCallRecord;

struct TFPathTarget {
    ZVVM* vm = nullptr;
    TFReportRecord* record = nullptr;      // the live report the path is on
    TFObjectStorage* storage = nullptr;    // the call's record until it is handed out
    std::u16string oldPath;
    bool hadPath = false;
    uint16_t oldFlags = 0;

    TFPathTarget() = default;
    TFPathTarget(const TFPathTarget&) = delete;
    TFPathTarget& operator=(const TFPathTarget&) = delete;
    ~TFPathTarget() { tfFreeObjectStorage(vm, storage); }
    // Hands the record out (to a property object or a reader).
    TFObjectStorage* release() {
        TFObjectStorage* s = storage;
        storage = nullptr;
        return s;
    }
    // Whether the target was the root of the report's paths.
    bool atRoot() const { return !hadPath && !(oldFlags & (TF_OS_NESTED_ROW | TF_OS_COLUMN | TF_OS_DATA)); }
};

// Ends a property path's binding of a nested child ("object" bound it to the parent
// row): the child's rows go back into that row's instance when `written` (the
// outermost report laid out again), and its bindings are released.
void tfEndNestedWalk(TFReportRecord* child, bool written, int32_t row);

// Takes over the call's target: false when there is none, it holds no record, or the
// record reaches no live report (error 20539; *record the report when one was found).
bool tfTakeOverTarget(ZVVMCallRecord* call, TFPathTarget& target);

// Answers the target's record as a new property object: 0, or -4 when it cannot be made.
int tfAnswerPropertyObject(TFPathTarget& target);
// Answers the text as a string: 0.
int tfAnswerText(TFPathTarget& target, const char16_t* text);

// Applies a buffer or version word after "data", a column or a computed field: true
// when the word is one of "data", "primary", "delete", "filter", "current",
// "original", "selected" and allowed after the words the record already has.
bool tfApplyBufferKeyword(TFObjectStorage& storage, const char16_t* word);

// The Describe of a property path: the answer, or nothing when the path is not valid.
// The object and column number the first name addressed go to the out parameters.
bool tfDescribePathText(TFReportRecord* record, const std::u16string& path, std::u16string& answer,
                        TFObjectRecord** object, uint16_t* column);

// The root's probe of a name: a column (the column flag), a computed field (its flag),
// another layout object; the record's path becomes the name. -1 when the name names
// none of them; 1 when the probe's answer is an attribute's text (the name alone was a
// whole path), 0 otherwise.
int tfResolveAtRoot(TFPathTarget& target, const std::u16string& name, std::u16string& probeAnswer);

// The next argument of the call as a name (empty when none was given).
std::u16string tfNameArgument(ZVVMCallRecord* call);

// Case-free comparison with a keyword.
bool tfIsWord(const char16_t* name, const char16_t* word);
