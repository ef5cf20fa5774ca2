/*
 * The compile context of a report: columns, named objects and retrieval arguments
 * that expression names resolve to. Names are kept lower case; the keyed tables
 * compare them ignoring case.
 */
#include "expr/expr_context.h"

#include "base/hash_size.h"
#include "host/shr/wstr.h"

namespace {

// Bucket count of a keyed table for about n entries.
uint32_t bucketsFor(uint32_t n) { return uint32_t(tfNextHashSize(int32_t(n + n / 4))); }

// The tables take their key from the entry itself, so a name must not be changed or freed while
// its entry can still be looked up.
const void* columnKey(const void* value) { return static_cast<const TFExprColumn*>(value)->name; }

const void* objectKey(const void* value) {
    return static_cast<const TFExprNamedObject*>(value)->name;
}

// The copy belongs to the entry it is stored in and is freed with the context.
char16_t* lowerCopy(TFExprContext* ctx, const char16_t* name) {
    char16_t* copy = zvshrPoolStrDup(ctx->heap, name, ctx->group);
    return copy == nullptr ? nullptr : _wcslwr(copy);
}

// Rebuilds the column-name table after the column array moved.
void indexColumns(TFExprContext* ctx) {
    if (ctx->columnNames != nullptr)
        zvshrHashDestroy(ctx->columnNames);
    // Sized by capacity rather than by count, so columns added before the next growth already have
    // their room: a capacity of 16 asks for at least 20 buckets.
    ctx->columnNames = zvshrHashCreate(bucketsFor(ctx->columnCapacity), columnKey,
                                       ZV_HASH_IGNORE_CASE, ctx->heap, ctx->group);
    // Unnamed columns are left out and can be reached by number only.
    for (uint16_t i = 1; i <= ctx->columnCount; ++i)
        if (ctx->columns[i].name != nullptr && ctx->columns[i].name[0] != 0)
            zvshrHashInsert(ctx->columnNames, nullptr, &ctx->columns[i]);
}

// Always adds a new entry, even when the name is already present, so a column object and a
// computed field may share a name. An object without a name is not registered, since nothing could
// refer to it.
void addObject(TFExprContext* ctx, const char16_t* name, uint16_t kind, uint16_t column,
               TFAttrValue* value, uint8_t storedKind) {
    if (name == nullptr || name[0] == 0)
        return;
    auto* entry = static_cast<TFExprNamedObject*>(
        zvshrPoolAlloc(ctx->heap, sizeof(TFExprNamedObject), ctx->group));
    entry->name = lowerCopy(ctx, name);
    entry->kind = kind;
    entry->column = column;
    entry->value = value;
    entry->storedKind = storedKind;
    zvshrHashInsert(ctx->objectNames, nullptr, entry);
}

}  // namespace

TFExprContext* tfNewExprContext(ZVHeap* heap, ZVGroup group) {
    auto* ctx = static_cast<TFExprContext*>(zvshrPoolAlloc(heap, sizeof(TFExprContext), group));
    ctx->heap = heap;
    ctx->group = group;
    ctx->objectNames = zvshrHashCreate(31, objectKey, ZV_HASH_IGNORE_CASE, heap, group);
    // Creates the empty column table. It reads columnNames, columnCapacity and columnCount, which
    // are not set above, so the context block has to arrive zeroed.
    indexColumns(ctx);
    return ctx;
}

// Frees the names, arrays and tables the context made for itself. The attribute values of computed
// fields and the host-call context are not freed here; whoever supplied them keeps them.
void tfFreeExprContext(TFExprContext* ctx) {
    if (ctx == nullptr)
        return;
    ZVHeap* heap = ctx->heap;
    for (uint16_t i = 1; i <= ctx->columnCount; ++i)
        zvshrPoolFree(heap, ctx->columns[i].name);
    zvshrPoolFree(heap, ctx->columns);
    zvshrHashDestroy(ctx->columnNames);
    ZVHashCursor cursor;
    for (void* v = zvshrHashFirst(ctx->objectNames, &cursor); v != nullptr;
         v = zvshrHashNext(ctx->objectNames, &cursor)) {
        zvshrPoolFree(heap, static_cast<TFExprNamedObject*>(v)->name);
        zvshrPoolFree(heap, v);
    }
    zvshrHashDestroy(ctx->objectNames);
    for (uint16_t i = 0; i < ctx->argumentCount; ++i)
        zvshrPoolFree(heap, ctx->arguments[i].name);
    zvshrPoolFree(heap, ctx->arguments);
    zvshrPoolFree(heap, ctx);
}

uint16_t tfExprContextAddColumn(TFExprContext* ctx, const char16_t* name, uint8_t storedKind,
                                int32_t width) {
    // Entry 0 stays unused, so the array is full one column early: a capacity of 16 holds columns
    // 1 to 15, and the next one grows it to 32. Growth may move the array, and the name table
    // points into it, so the table is rebuilt before the new column is added.
    if (ctx->columnCount + 1 >= ctx->columnCapacity) {
        uint16_t capacity = uint16_t(ctx->columnCapacity + 16);
        ctx->columns = static_cast<TFExprColumn*>(zvshrPoolRealloc(
            ctx->heap, ctx->columns, capacity * sizeof(TFExprColumn), ctx->group));
        ctx->columnCapacity = capacity;
        indexColumns(ctx);
    }
    uint16_t number = ++ctx->columnCount;
    TFExprColumn& column = ctx->columns[number];
    column.storedKind = storedKind;
    column.referenced = 0;
    column.name = name != nullptr && name[0] != 0 ? lowerCopy(ctx, name) : nullptr;
    column.number = number;
    column.width = width;
    // Must follow the assignment of the name, because the table reads the key through the column.
    if (column.name != nullptr)
        zvshrHashInsert(ctx->columnNames, nullptr, &column);
    return number;
}

void tfExprContextAddColumnObject(TFExprContext* ctx, const char16_t* name, uint16_t column) {
    addObject(ctx, name, TF_NAMED_COLUMN_OBJECT, column, nullptr, 0);
}

void tfExprContextAddComputedField(TFExprContext* ctx, const char16_t* name, TFAttrValue* value) {
    if (name == nullptr || name[0] == 0)
        return;
    // A field's value replaced by Modify takes the place of the one it had.
    ZVHashCursor cursor;
    // Entries of another kind under the same name are passed over, so replacing a computed field
    // never touches a column object that shares its name.
    for (void* v = zvshrHashFind(ctx->objectNames, name, &cursor); v != nullptr;
         v = zvshrHashFindNext(ctx->objectNames, &cursor)) {
        auto* entry = static_cast<TFExprNamedObject*>(v);
        if (entry->kind != TF_NAMED_COMPUTE) continue;
        entry->value = value;
        // Clears a kind left by tfExprContextAddComputedKind: a field announced with only its
        // stored kind is completed in place once its value exists.
        entry->storedKind = 0;
        return;
    }
    addObject(ctx, name, TF_NAMED_COMPUTE, 0, value, 0);
}

// Registers a field whose type is known before its value is compiled, so that other expressions
// can already name it.
void tfExprContextAddComputedKind(TFExprContext* ctx, const char16_t* name, uint8_t storedKind) {
    addObject(ctx, name, TF_NAMED_COMPUTE, 0, nullptr, storedKind);
}

void tfExprContextAddArgument(TFExprContext* ctx, const char16_t* name, uint8_t storedKind,
                              bool isArray) {
    if (ctx->argumentCount >= ctx->argumentCapacity) {
        uint16_t capacity = uint16_t(ctx->argumentCapacity + 8);
        ctx->arguments = static_cast<TFExprArgument*>(zvshrPoolRealloc(
            ctx->heap, ctx->arguments, capacity * sizeof(TFExprArgument), ctx->group));
        ctx->argumentCapacity = capacity;
    }
    // Arguments count from 0, unlike columns. One without a name is still stored, under an empty
    // name, because dropping it would shift the index of those after it.
    TFExprArgument& arg = ctx->arguments[ctx->argumentCount++];
    arg.name = zvshrPoolStrDup(ctx->heap, name != nullptr ? name : u"", ctx->group);
    arg.storedKind = storedKind;
    arg.isArray = isArray ? 1 : 0;
}

void tfExprContextSetGroupCount(TFExprContext* ctx, uint16_t groupCount) {
    ctx->groupCount = groupCount;
}

// The pointer is only stored, so it must stay valid for as long as the context uses it.
void tfExprContextSetHostCalls(TFExprContext* ctx, ZVVMContext* hostCalls) {
    ctx->hostCalls = hostCalls;
}

// The result points into the column array, so do not keep it across tfExprContextAddColumn, which
// may move the array.
TFExprColumn* tfExprContextFindColumn(const TFExprContext* ctx, const char16_t* name) {
    if (ctx->columnNames == nullptr || name == nullptr)
        return nullptr;
    return static_cast<TFExprColumn*>(zvshrHashFind(ctx->columnNames, name));
}

// Answers a single entry whatever its kind. Where several objects share the name, the caller must
// check kind before using column or value.
TFExprNamedObject* tfExprContextFindObject(const TFExprContext* ctx, const char16_t* name) {
    if (ctx->objectNames == nullptr || name == nullptr)
        return nullptr;
    return static_cast<TFExprNamedObject*>(zvshrHashFind(ctx->objectNames, name));
}
