/*
 * Host value records: the makers, the reading of their data and numbers, the
 * machine's value blocks, and the ownership rules every holder of values (call,
 * result, array, structure, cell) follows; see host_value.h.
 */
#include "host/vm/host_value.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "host/shr/wstr.h"
#include "host/vm/machine_state.h"

namespace {

uint16_t nullFlags(uint16_t type) {
    switch (type) {
    case ZVVM_BOOLEAN:
    case ZVVM_INT16:
    case ZVVM_UINT16: return ZVVM_FLAGS_BOOLEAN | ZVVM_FLAG_NULL;
    case ZVVM_REAL: return ZVVM_FLAGS_REAL | ZVVM_FLAG_NULL;
    case ZVVM_LONG:
    case ZVVM_ULONG: return ZVVM_FLAGS_INTEGER | ZVVM_FLAG_NULL;
    default: return ZVVM_FLAGS_POINTER | ZVVM_FLAG_NULL;
    }
}

// The bytes a value's data takes when the machine copies it; 0 for data of
// unknown size, which is never copied.
size_t dataSize(const ZVVMHostValue& v) {
    const void* p = reinterpret_cast<const void*>(v.value);
    switch (v.type) {
    case ZVVM_NUMBER:
    case ZVVM_LONGLONG: return 8;
    case ZVVM_DECIMAL: return sizeof(TFDecimal);
    case ZVVM_DATE:
    case ZVVM_TIME:
    case ZVVM_DATETIME: return sizeof(TFDateTime);
    case ZVVM_TEXT: return (wcslen(static_cast<const char16_t*>(p)) + 1) * sizeof(char16_t);
    case ZVVM_BLOB: {
        uint32_t n;
        std::memcpy(&n, p, sizeof n);
        return sizeof n + n;
    }
    default: return 0;
    }
}

// A numeric value read: an integer, a floating-point number or a decimal.
struct Number {
    enum Kind { None, Integer, Floating, Decimal } kind = None;
    int64_t integer = 0;
    double floating = 0;
    TFDecimal decimal{};
};

template <typename T>
T readAs(const void* data) {
    T v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

Number readNumber(ZVVM* vm, const ZVVMHostValue* value) {
    Number n;
    if (!value || zvvmIsNull(*value)) return n;
    const void* data = zvvmValueData(vm, value);
    if (!data) return n;
    switch (value->type) {
    case ZVVM_INT16: n.kind = Number::Integer; n.integer = readAs<int16_t>(data); break;
    case ZVVM_UINT16: n.kind = Number::Integer; n.integer = readAs<uint16_t>(data); break;
    case ZVVM_LONG: n.kind = Number::Integer; n.integer = readAs<int32_t>(data); break;
    case ZVVM_ULONG: n.kind = Number::Integer; n.integer = readAs<uint32_t>(data); break;
    case ZVVM_LONGLONG: n.kind = Number::Integer; n.integer = readAs<int64_t>(data); break;
    case ZVVM_REAL: n.kind = Number::Floating; n.floating = readAs<float>(data); break;
    case ZVVM_NUMBER: n.kind = Number::Floating; n.floating = readAs<double>(data); break;
    case ZVVM_DECIMAL:
        n.decimal = readAs<TFDecimal>(data);
        if (!tfDecimalIsNull(n.decimal)) n.kind = Number::Decimal;
        break;
    default: break;
    }
    return n;
}

template <typename T>
T saturate(double d) {
    if (std::isnan(d)) return 0;
    if (d <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (d >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(d);
}

template <typename T>
T saturate(int64_t i) {
    if (i < int64_t(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (i > int64_t(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(i);
}

bool decimalIsNegative(const TFDecimal& d) { return (d.bytes[14] & 0x01) != 0; }

// A number as an integer of T: truncated toward zero, held to T's range.
template <typename T>
T toInteger(const Number& n, int (*fromDecimal)(const TFDecimal*, T*)) {
    switch (n.kind) {
    case Number::Integer: return saturate<T>(n.integer);
    case Number::Floating: return saturate<T>(n.floating);
    case Number::Decimal: {
        T out = 0;
        if (fromDecimal(&n.decimal, &out) == ZV_DECIMAL_OK) return out;
        return decimalIsNegative(n.decimal) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    default: return 0;
    }
}

ZVVMHostValue pointing(void* block, uint16_t flags, uint16_t type) {
    return ZVVMHostValue{reinterpret_cast<intptr_t>(block), flags, type};
}

} // namespace

namespace zvvm {

void releaseOwned(ZVVM* vm, ZVVMHostValue* value) {
    if (!vm || !value) return;
    void* p = reinterpret_cast<void*>(value->value);
    if (value->flags & ZVVM_FLAG_REFERENCE) {
        if (ZVVMHostValue* cell = find(vm->cells, p)) {
            releaseOwned(vm, cell);
            vm->cells.erase(cell);
        }
    } else if (zvvmPointsAtValue(*value) && p) {
        // The tables hold distinct addresses: the flags only choose which to ask first.
        if (value->flags & ZVVM_FLAG_ARRAY) {
            if (ZVVMArray* a = find(vm->arrays, p)) dropArray(vm, a);
            else if (ZVVMStructure* s = find(vm->structures, p)) dropStructure(vm, s);
            else if (!freeBlock(vm, p)) {
                if (ZVVMObject* o = find(vm->objects, p)) dropObject(vm, o);
            }
        } else if (!freeBlock(vm, p)) {
            if (ZVVMObject* o = find(vm->objects, p)) dropObject(vm, o);
            else if (ZVVMArray* a = find(vm->arrays, p)) dropArray(vm, a);
            else if (ZVVMStructure* s = find(vm->structures, p)) dropStructure(vm, s);
        }
    }
    *value = zvvmNullValue(value->type);
}

ZVVMHostValue ownCopy(ZVVM* vm, const ZVVMHostValue& value) {
    void* p = reinterpret_cast<void*>(value.value);
    if (value.flags & ZVVM_FLAG_REFERENCE) {
        ZVVMHostValue* cell = find(vm->cells, p);
        return cell ? ownCopy(vm, *cell) : zvvmNullValue(value.type);
    }
    if (!zvvmPointsAtValue(value) || !p) return value;
    if (ZVVMObject* o = find(vm->objects, p)) {
        ++o->references;
        return value;
    }
    if (ZVVMArray* a = find(vm->arrays, p)) {
        ++a->references;
        return value;
    }
    if (ZVVMStructure* s = find(vm->structures, p)) {
        ++s->references;
        return value;
    }
    size_t size = dataSize(value);
    if (size == 0) return value;
    void* block = ownBlock(vm, size);
    std::memcpy(block, p, size);
    return pointing(block, value.flags, value.type);
}

void takeOver(ZVVM* vm, const ZVVMHostValue& value) {
    void* p = reinterpret_cast<void*>(value.value);
    if (value.type != ZVVM_TEXT || !p || !zvvmPointsAtValue(value) || (value.flags & ZVVM_FLAG_REFERENCE)) return;
    // A text of the call's heap (the machine's) becomes the machine's block; one of
    // the machine's own value blocks is its already.
    if (!vm->slabs.owns(p)) vm->blocks.insert(p);
}

} // namespace zvvm

ZVVMHostValue zvvmNullValue(uint16_t type) { return ZVVMHostValue{0, nullFlags(type), type}; }
ZVVMHostValue zvvmInt16Value(int16_t v) { return ZVVMHostValue{v, ZVVM_FLAGS_BOOLEAN, ZVVM_INT16}; }
ZVVMHostValue zvvmLongValue(int32_t v) { return ZVVMHostValue{v, ZVVM_FLAGS_INTEGER, ZVVM_LONG}; }
ZVVMHostValue zvvmULongValue(uint32_t v) { return ZVVMHostValue{intptr_t(v), ZVVM_FLAGS_INTEGER, ZVVM_ULONG}; }
ZVVMHostValue zvvmBooleanValue(bool v) { return ZVVMHostValue{v ? 1 : 0, ZVVM_FLAGS_BOOLEAN, ZVVM_BOOLEAN}; }
ZVVMHostValue zvvmEnumValue(uint16_t type, int16_t v) { return ZVVMHostValue{v, ZVVM_FLAGS_BOOLEAN, type}; }

ZVVMHostValue zvvmRealValue(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return ZVVMHostValue{intptr_t(bits), ZVVM_FLAGS_REAL, ZVVM_REAL};
}

ZVVMHostValue zvvmObjectValue(ZVVM* vm, ZVVMObject* object) {
    return pointing(object, ZVVM_FLAGS_POINTER, zvvmGetObjectClass(vm, object));
}

ZVVMHostValue zvvmArrayValue(ZVVMArray* array) { return pointing(array, ZVVM_FLAGS_ARRAY, ZVVM_ANY); }

ZVVMHostValue zvvmTextValue(ZVVM* vm, const char16_t* text) {
    if (!vm || !text) return zvvmNullValue(ZVVM_TEXT);
    size_t size = (wcslen(text) + 1) * sizeof(char16_t);
    void* block = zvvm::ownBlock(vm, size);
    std::memcpy(block, text, size);
    return pointing(block, ZVVM_FLAGS_POINTER, ZVVM_TEXT);
}

ZVVMHostValue zvvmDoubleValue(ZVVM* vm, double v) {
    if (!vm) return zvvmNullValue(ZVVM_NUMBER);
    auto* block = static_cast<double*>(zvvm::ownBlock(vm, sizeof v));
    *block = v;
    return pointing(block, ZVVM_FLAGS_POINTER, ZVVM_NUMBER);
}

ZVVMHostValue zvvmDecimalValue(ZVVM* vm, const TFDecimal& v) {
    if (!vm) return zvvmNullValue(ZVVM_DECIMAL);
    TFDecimal* block = zvvmAllocDecimal(vm);
    *block = v;
    return pointing(block, uint16_t(ZVVM_FLAGS_DECIMAL | (tfDecimalIsNull(v) ? ZVVM_FLAG_NULL : 0)), ZVVM_DECIMAL);
}

ZVVMHostValue zvvmDateTimeValue(ZVVM* vm, const TFDateTime& v, uint16_t type) {
    if (!vm) return zvvmNullValue(type);
    TFDateTime* block = zvvmAllocDateTime(vm);
    *block = v;
    return pointing(block, ZVVM_FLAGS_POINTER, type);
}

void* zvvmValueData(ZVVM*, const ZVVMHostValue* value) {
    if (!value) return nullptr;
    if (zvvmPointsAtValue(*value) || (value->flags & ZVVM_FLAG_REFERENCE))
        return reinterpret_cast<void*>(value->value);
    return const_cast<intptr_t*>(&value->value);
}

int32_t zvvmIsNumericType(ZVVM*, uint16_t type) {
    switch (type) {
    case ZVVM_INT16: case ZVVM_LONG: case ZVVM_REAL: case ZVVM_NUMBER: case ZVVM_DECIMAL:
    case ZVVM_UINT16: case ZVVM_ULONG: case ZVVM_LONGLONG: return 1;
    default: return 0;
    }
}

int32_t zvvmValueToLong(ZVVM* vm, const ZVVMHostValue* value) {
    return toInteger<int32_t>(readNumber(vm, value), zvshrDecimalToLong);
}

uint32_t zvvmValueToULong(ZVVM* vm, const ZVVMHostValue* value) {
    return toInteger<uint32_t>(readNumber(vm, value), zvshrDecimalToULong);
}

double zvvmValueToDouble(ZVVM* vm, const ZVVMHostValue* value) {
    Number n = readNumber(vm, value);
    switch (n.kind) {
    case Number::Integer: return double(n.integer);
    case Number::Floating: return n.floating;
    case Number::Decimal: return zvshrDecimalToDouble(&n.decimal);
    default: return 0;
    }
}

float zvvmValueToReal(ZVVM* vm, const ZVVMHostValue* value) {
    Number n = readNumber(vm, value);
    if (n.kind == Number::Decimal) return zvshrDecimalToReal(&n.decimal);
    return float(zvvmValueToDouble(vm, value));
}

TFDecimal* zvvmValueToDecimal(ZVVM* vm, const ZVVMHostValue* value) {
    if (!vm || !value || !zvvmIsNumericType(vm, value->type)) return nullptr;
    TFDecimal* out = zvvmAllocDecimal(vm);
    Number n = readNumber(vm, value);
    switch (n.kind) {
    case Number::Integer: {
        std::string digits = std::to_string(n.integer);
        std::u16string text(digits.begin(), digits.end());
        zvshrDecimalFromText(out, text.c_str());
        break;
    }
    case Number::Floating: zvshrDecimalFromDouble(out, n.floating); break;
    case Number::Decimal: *out = n.decimal; break;
    default: zvshrDecimalInit(out, 1); break;
    }
    return out;
}

void* zvvmAllocValueData(ZVVM* vm, size_t size) { return vm ? zvvm::ownBlock(vm, size) : nullptr; }

TFDecimal* zvvmAllocDecimal(ZVVM* vm) {
    return static_cast<TFDecimal*>(zvvmAllocValueData(vm, sizeof(TFDecimal)));
}

TFDateTime* zvvmAllocDateTime(ZVVM* vm) {
    auto* d = static_cast<TFDateTime*>(zvvmAllocValueData(vm, sizeof(TFDateTime)));
    if (d) {
        d->year = TF_DATE_NULL_YEAR;
        d->hour = TF_TIME_NULL_HOUR;
    }
    return d;
}

void zvvmFreeValueData(ZVVM* vm, void* block) {
    if (vm && block) zvvm::freeBlock(vm, block);
}

void zvvmReleaseValue(ZVVM* vm, ZVVMHostValue* value) { zvvm::releaseOwned(vm, value); }

void zvvmCopyValue(ZVVM* vm, ZVVMHostValue* value) {
    if (!vm || !value) return;
    for (auto it = vm->entered.begin(); it != vm->entered.end(); ++it) {
        if (it->local != value) continue;
        vm->entered.erase(it);
        return;
    }
    *value = zvvm::ownCopy(vm, *value);
}
