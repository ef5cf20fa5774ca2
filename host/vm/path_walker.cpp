/*
 * The walk of a dotted property expression: split, then one call per name.
 */
#include "host/vm/path_walker.h"

#include "host/vm/array.h"
#include "host/vm/host_value.h"
#include "host/vm/object.h"

namespace {

// Leaves `out` untouched on failure. The cap of 10 characters counts leading zeros too, and keeps
// the sum far inside 64 bits, so the range test after the loop sees the true number: 4294967295
// passes, 4294967296 fails.
bool readIndex(const std::u16string& text, uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t n = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + uint64_t(c - u'0');
    }
    if (n > UINT32_MAX) return false;
    out = uint32_t(n);
    return true;
}

// What happens at the final name; the names before it are read whatever the kind.
enum class Last { Get, Set, Invoke };

// The arguments of one call: the name, the indexes (count and array) when the name
// has them, then the last-name flag (reads) or the value (assignments) or the
// method's arguments.
std::vector<ZVVMHostValue> callArguments(ZVVM* vm, const ZVVMPathName& name, bool last, Last kind,
                                         const std::vector<ZVVMHostValue>& tail) {
    std::vector<ZVVMHostValue> args;
    args.push_back(zvvmTextValue(vm, name.name.c_str()));
    if (name.indexed && !(last && kind == Last::Invoke)) {
        const ZVVMArrayBounds bounds{1, int32_t(name.indexes.size())};
        ZVVMArray* array = zvvmCreateArray(vm, ZVVM_ULONG, 1, &bounds, 0);
        // Items are addressed from 1: for `[3,4]`, item 1 holds 3 and item 2 holds 4.
        for (size_t i = 0; i < name.indexes.size(); ++i)
            *zvvmArrayItem(vm, array, int32_t(i + 1)) = zvvmULongValue(name.indexes[i]);
        args.push_back(zvvmLongValue(int32_t(name.indexes.size())));
        args.push_back(zvvmArrayValue(array));
    }
    // Reading `a.b[3,4]` sends (a, 0), then (b, 2, array, 1); assigning to it ends with (b, 2,
    // array, value) instead. The tail must stay at the end, because the walk releases the values
    // made here as the front part of the list.
    if (!last || kind == Last::Get) args.push_back(zvvmInt16Value(last ? 1 : 0));
    else args.insert(args.end(), tail.begin(), tail.end());
    return args;
}

ZVVMWalkOutcome walk(ZVVM* vm, ZVVMObject* root, const std::u16string& expression, Last kind,
                     const std::vector<ZVVMHostValue>& tail, const ZVVMPropertyFunctions& f) {
    ZVVMWalkOutcome outcome;
    std::vector<ZVVMPathName> names;
    // No function has been called at this point, so a `failedName` of 0 with `valid` false can
    // also mean that the split failed.
    if (!zvvmSplitPath(expression, names)) return outcome;
    ZVVMObject* object = root;
    ZVVMHostValue held = zvvmNullValue(ZVVM_ANY);   // our reference to the object reached
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        std::vector<ZVVMHostValue> args = callArguments(vm, names[i], last, kind, tail);
        ZVVMCallRecord* call = zvvmCallBegin(vm, object, args.data(), uint16_t(args.size()));
        // The call holds copies; what the caller gave for the tail stays the caller's.
        const size_t own = last && kind != Last::Get ? args.size() - tail.size() : args.size();
        for (size_t a = 0; a < own; ++a) zvvmReleaseValue(vm, &args[a]);
        const int32_t count = int32_t(args.size());
        const ZVVMHostFunction& function = last && kind == Last::Set    ? (names[i].indexed ? f.setItem : f.set)
                                           : last && kind == Last::Invoke ? f.invoke
                                           : names[i].indexed             ? f.getItem
                                                                          : f.get;
        outcome.answer = function(call, count);
        outcome.failedName = i;
        // The error is copied out while the call record still exists, and the result is likewise
        // taken before the record is ended.
        if (const ZVVMRaised* raised = zvvmCallRaised(call)) {
            outcome.raised = true;
            outcome.error = *raised;
        }
        ZVVMHostValue result{};
        const bool hasResult = zvvmCallTakeResult(call, &result);
        zvvmCallEnd(call);
        // The object just called lives through this reference, so it is given up only once the
        // call has ended. In the first round it is the null value; the walk never releases `root`.
        zvvmReleaseValue(vm, &held);
        // Only a raised error stops the walk here early; the function's answer is recorded but not
        // tested. A result taken alongside an error still goes to the caller, who must release it.
        if (outcome.raised || last) {
            outcome.valid = !outcome.raised && last;
            outcome.hasResult = hasResult;
            if (hasResult) outcome.result = result;
            return outcome;
        }
        // `valid` stays false with `raised` false, which tells this ending from an error;
        // `failedName` says where it happened.
        if (!hasResult || result.type != ZVVM_CLASS_PROPERTY) {
            // The engine answered a value (or nothing) before the last name: the walk ends here.
            outcome.hasResult = hasResult;
            if (hasResult) outcome.result = result;
            return outcome;
        }
        // The reference moves from the result to `held`, which keeps `object` alive through the
        // next round's call.
        held = result;
        object = reinterpret_cast<ZVVMObject*>(result.value);
    }
    return outcome;
}

}  // namespace

// `a.b[1,2]` gives "a" without indexes and "b" with 1 and 2. On failure `names` may keep the names
// split so far.
bool zvvmSplitPath(const std::u16string& expression, std::vector<ZVVMPathName>& names) {
    names.clear();
    size_t i = 0;
    while (true) {
        ZVVMPathName name;
        while (i < expression.size() && expression[i] != u'.' && expression[i] != u'[') name.name += expression[i++];
        if (name.name.empty()) return false;
        if (i < expression.size() && expression[i] == u'[') {
            const size_t close = expression.find(u']', i);
            if (close == std::u16string::npos) return false;
            name.indexed = true;
            const std::u16string inside = expression.substr(i + 1, close - i - 1);
            size_t start = 0;
            while (true) {
                const size_t comma = inside.find(u',', start);
                uint32_t index = 0;
                // Empty text is no number, so `[]`, `[1,]` and `[,1]` all fail here.
                if (!readIndex(inside.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start),
                               index))
                    return false;
                name.indexes.push_back(index);
                if (comma == std::u16string::npos) break;
                start = comma + 1;
            }
            i = close + 1;
        }
        names.push_back(name);
        if (i == expression.size()) return true;
        // After a closing bracket only a dot or the end may follow: `a[1]b` fails.
        if (expression[i] != u'.') return false;
        // A dot demands another name, so `a.` fails on the empty name in the next round.
        ++i;
    }
}

ZVVMWalkOutcome zvvmWalkGet(ZVVM* vm, ZVVMObject* root, const std::u16string& expression,
                            const ZVVMPropertyFunctions& functions) {
    return walk(vm, root, expression, Last::Get, {}, functions);
}

// The value stays the caller's to release; the walk leaves the tail out of its own releases.
ZVVMWalkOutcome zvvmWalkSet(ZVVM* vm, ZVVMObject* root, const std::u16string& expression,
                            const ZVVMHostValue& value, const ZVVMPropertyFunctions& functions) {
    return walk(vm, root, expression, Last::Set, {value}, functions);
}

ZVVMWalkOutcome zvvmWalkInvoke(ZVVM* vm, ZVVMObject* root, const std::u16string& expression,
                               const std::vector<ZVVMHostValue>& arguments, const ZVVMPropertyFunctions& functions) {
    return walk(vm, root, expression, Last::Invoke, arguments, functions);
}
