/*
 * The table record in the compiled definition image: the 304-byte header and the
 * column descriptors (slot 0 included), the arrays that hang from it as blocks of
 * their own (sort keys, retrieval arguments and their references, key columns, update
 * methods with their arguments, crosstab data) and the rows given with the definition.
 * Run-time members (the transaction, the row buffers, the criteria, the error text,
 * the edit list, the connection settings) are stored as 0: a loaded table has no rows
 * and connects and edits afresh. Every column number a part names is checked against
 * the descriptors.
 */
#include <cstring>

#include "definition/image_load.h"
#include "definition/image_save.h"
#include "expr/attr_value.h"
#include "model/table_block.h"
#include "platform/little_endian.h"

namespace {

// Descriptor i starts at 304 plus i times the column layout size. The block size and both the save
// and the load loop use this sum, so the three must change together.
constexpr uint32_t kDescriptorsOffset = 304;
// An argument reference holding this value names no argument and passes the range check in
// tfImageLoadTable whatever the argument count is.
constexpr uint16_t kNoArgument = 0xFFFF;
// The update table name a table with update methods and no table of its own keeps.
constexpr char16_t kStoredProcedure[] = u"Stored Procedure";

// The block kind of a definition-row item of a column type (0: no item is kept).
TFImageBlockKind itemKind(const TFTableColumn& column) {
    // Tested before the type, so a computed column keeps no item even when its type has a storable
    // kind. Saving and loading both choose the kind here, and any change to the mapping changes
    // which blocks an existing image is expected to hold.
    if (column.computeText) return TF_IMAGE_UNUSED;
    switch (column.type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP: return TF_IMAGE_STRING;
    case TF_COL_NUMBER: return TF_IMAGE_VALUE8;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: return TF_IMAGE_VALUE12;
    case TF_COL_DECIMAL: return TF_IMAGE_VALUE16;
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG: return TF_IMAGE_VALUE4;
    default: return TF_IMAGE_UNUSED;
    }
}

// Accepts two ranges of type numbers and one single value. tfImageLoadTable refuses a descriptor
// of any other type before its items are looked at.
bool knownType(uint8_t type) {
    return type <= TF_COL_BLOB2 || (type >= TF_COL_DECIMAL && type <= TF_COL_ULONG) || type == TF_COL_RESERVED;
}

// An array of `count` entries of the layout, counted in its first word.
template <class Entry>
uint32_t saveArray(TFImageSaveContext& ctx, const Entry* entries, uint16_t count, TFImageBlockKind kind,
                   const TFImageLayout& layout) {
    // An empty array is stored like a missing one, as number 0, and comes back as a null pointer
    // with count 0.
    if (!entries || !count) return 0;
    // The count takes the first two bytes but entries start at byte 4. Three entries of an 8-byte
    // layout would take 4 + 24 = 28 bytes, the last of them at byte 20.
    TFImageSaveContext::Registered r = ctx.registerBlock(entries, kind, 4 + layout.size * count);
    // An array already registered would have two owners. The format gives each array one owner, so
    // the save is given up instead of writing a second reference.
    if (r.existed) throw TFImageUnsavable{};
    TFImageSaveContext::putU16(r.bytes, 0, count);
    for (uint16_t i = 0; i < count; ++i) ctx.writeFields(layout, &entries[i], r.bytes + 4 + layout.size * i);
    return r.number;
}

// Gives back the entries and sets *count in every case, so a caller can loop up to the count
// without first testing the pointer. Checks on what the entries mean, such as column numbers, are
// left to the caller.
template <class Entry>
Entry* loadArray(TFImageLoadContext& ctx, uint32_t number, TFImageBlockKind kind, const TFImageLayout& layout,
                 uint16_t* count) {
    *count = 0;
    TFImageLoadContext::Block* b = ctx.ownBlock(number, kind);
    if (!b) return nullptr;
    // State 1 marks a block that is being read and state 2 one that is finished. tfImageLoadTable
    // relies on the same two values to tell a finished table from one that refers back to itself.
    b->state = 1;
    *count = ctx.u16(b->bytes, 0);
    Entry* entries = *count ? ctx.make<Entry>(*count) : nullptr;
    for (uint16_t i = 0; i < *count; ++i) ctx.readFields(layout, b->bytes + 4 + layout.size * i, &entries[i]);
    b->state = 2;
    b->loaded = entries;
    return entries;
}

// Unlike saveArray, the words follow the count directly at byte 2. Three key columns take 2 + 6 =
// 8 bytes, with the last at byte 6, and loadKeyColumns reads them at the same places.
uint32_t saveWords(TFImageSaveContext& ctx, const uint16_t* words, uint16_t count) {
    if (!words || !count) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(words, TF_IMAGE_WORDS, 2 + 2u * count);
    if (r.existed) throw TFImageUnsavable{};
    TFImageSaveContext::putU16(r.bytes, 0, count);
    for (uint16_t i = 0; i < count; ++i) TFImageSaveContext::putU16(r.bytes, 2 + 2 * i, words[i]);
    return r.number;
}

uint32_t saveMethod(TFImageSaveContext& ctx, const TFUpdateMethod* method) {
    if (!method) return 0;
    TFImageSaveContext::Registered r = ctx.registerBlock(method, TF_IMAGE_METHOD, tfImageMethodLayout.size);
    if (r.existed) throw TFImageUnsavable{};
    ctx.writeFields(tfImageMethodLayout, method, r.bytes);
    // The arguments become a block of their own. Its number goes at byte 12 of the method block,
    // where loadMethod reads it.
    TFImageSaveContext::putU32(r.bytes, 12,
                               saveArray(ctx, method->args, method->argCount, TF_IMAGE_METHODARGS, tfImageMethodArgLayout));
    return r.number;
}

// Needs ctx.descriptorCount to be set for the table being loaded, because the argument columns are
// checked against it.
TFUpdateMethod* loadMethod(TFImageLoadContext& ctx, uint32_t number) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_METHOD);
    if (!b) return nullptr;
    b->state = 1;
    auto* method = ctx.make<TFUpdateMethod>();
    ctx.readFields(tfImageMethodLayout, b->bytes, method);
    method->args = loadArray<TFMethodArg>(ctx, ctx.u32(b->bytes, 12), TF_IMAGE_METHODARGS, tfImageMethodArgLayout,
                                          &method->argCount);
    // With 5 descriptors, columns 0 to 4 pass and 5 is refused. Column 0 is allowed here, while
    // loadKeyColumns refuses it.
    for (uint16_t i = 0; i < method->argCount; ++i)
        if (method->args[i].column >= ctx.descriptorCount) TFImageLoadContext::refuse();
    b->state = 2;
    b->loaded = method;
    return method;
}

// A null item is stored as number 0, which loadItem turns back into null. The kind must come from
// itemKind for the item's column, since the pointer itself says nothing about its type or size.
uint32_t saveItem(TFImageSaveContext& ctx, TFImageBlockKind kind, const void* item) {
    if (!item || kind == TF_IMAGE_UNUSED) return 0;
    if (kind == TF_IMAGE_STRING) return ctx.saveString(static_cast<const char16_t*>(item));
    const uint32_t size = kind == TF_IMAGE_VALUE4 ? 4 : kind == TF_IMAGE_VALUE8 ? 8 : kind == TF_IMAGE_VALUE12 ? 12 : 16;
    TFImageSaveContext::Registered r = ctx.registerBlock(item, kind, size);
    if (r.existed) throw TFImageUnsavable{};
    const auto* bytes = static_cast<const uint8_t*>(item);
    // Each value is copied into a typed local and then written field by field, so the stored byte
    // order does not depend on the machine and the item needs no particular alignment.
    switch (kind) {
    case TF_IMAGE_VALUE4: {
        uint32_t v;
        std::memcpy(&v, bytes, 4);
        pfPutU32(r.bytes, v);
        break;
    }
    case TF_IMAGE_VALUE8: {
        uint64_t v;
        std::memcpy(&v, bytes, 8);
        pfPutU64(r.bytes, v);
        break;
    }
    case TF_IMAGE_VALUE12: {
        TFDateTime d;
        std::memcpy(&d, bytes, sizeof d);
        pfPutU32(r.bytes, d.microseconds);
        pfPutU16(r.bytes + 4, uint16_t(d.year));
        // The six bytes from month on are copied as they lie in memory, so the order of the
        // members after month is part of the format. With 4 bytes of microseconds and 2 of year
        // they fill the 12 bytes.
        std::memcpy(r.bytes + 6, &d.month, 6);
        break;
    }
    default: std::memcpy(r.bytes, bytes, 16); break;
    }
    return r.number;
}

// The reverse of saveItem. The caller passes the kind derived from the column, and the block is
// asked for by that kind.
void* loadItem(TFImageLoadContext& ctx, TFImageBlockKind kind, uint32_t number) {
    if (kind == TF_IMAGE_UNUSED) {
        if (number) TFImageLoadContext::refuse();   // computed and binary columns keep no item
        return nullptr;
    }
    if (kind == TF_IMAGE_STRING) return ctx.loadString(number);
    TFImageLoadContext::Block* b = ctx.ownBlock(number, kind);
    if (!b) return nullptr;
    const uint8_t* in = b->bytes;
    void* item = ctx.allocate(b->size);
    switch (kind) {
    case TF_IMAGE_VALUE4: {
        const uint32_t v = ctx.u32(in, 0);
        std::memcpy(item, &v, 4);
        break;
    }
    case TF_IMAGE_VALUE8: {
        uint64_t v = pfGetU64(in);
        // pfGetU64 reads in one fixed order, so an image of the other byte order needs this swap.
        // The ctx.u32 and ctx.u16 reads in the other cases take no such step here.
        if (ctx.swapped()) v = __builtin_bswap64(v);
        std::memcpy(item, &v, 8);
        break;
    }
    case TF_IMAGE_VALUE12: {
        TFDateTime d;
        d.microseconds = ctx.u32(in, 0);
        d.year = int16_t(ctx.u16(in, 4));
        std::memcpy(&d.month, in + 6, 6);
        std::memcpy(item, &d, sizeof d);
        break;
    }
    default: {
        TFDecimal d;
        std::memcpy(&d, in, 16);
        // The 16 bytes were stored as one piece, so a swapped image is put right for the decimal
        // as a whole.
        if (ctx.swapped()) d = zvshrSwapDecimal(d);
        std::memcpy(item, &d, 16);
        break;
    }
    }
    b->state = 2;
    b->loaded = item;
    return item;
}

// Writes one block of row numbers and, for each row, one block of item numbers. The row count is
// not in either of them: it stands in the table header at byte 200.
uint32_t saveDefinitionRows(TFImageSaveContext& ctx, const TFTableBlock* table) {
    if (!table->definitionRows || !table->definitionRowCount) return 0;
    TFImageSaveContext::Registered rows =
        ctx.registerBlock(table->definitionRows, TF_IMAGE_ROWS, 4 * table->definitionRowCount);
    if (rows.existed) throw TFImageUnsavable{};
    for (uint32_t r = 0; r < table->definitionRowCount; ++r) {
        void** items = table->definitionRows[r].items;
        // One 4-byte number per descriptor, slot 0 included. With 5 descriptors a row takes 20
        // bytes and the item of column 3 is named at byte 12. Word 0 is not written here, and
        // loading refuses a row where it is not 0.
        TFImageSaveContext::Registered row = ctx.registerBlock(items, TF_IMAGE_ROW, 4u * table->descriptorCount);
        if (row.existed) throw TFImageUnsavable{};
        TFImageSaveContext::putU32(rows.bytes, 4 * r, row.number);
        for (uint16_t c = 1; items && c < table->descriptorCount; ++c)
            TFImageSaveContext::putU32(row.bytes, 4 * c, saveItem(ctx, itemKind(table->columns[c]), items[c]));
    }
    return rows.number;
}

uint32_t saveCrosstabData(TFImageSaveContext& ctx, const TFTableBlock* table) {
    if (!table->crosstabData || !table->crosstabDataCount) return 0;
    // The count sits in the first two bytes and the text numbers start at byte 4, so three texts
    // take 16 bytes.
    TFImageSaveContext::Registered r =
        ctx.registerBlock(table->crosstabData, TF_IMAGE_CROSSTAB, 4 + 4u * table->crosstabDataCount);
    if (r.existed) throw TFImageUnsavable{};
    TFImageSaveContext::putU16(r.bytes, 0, table->crosstabDataCount);
    for (uint16_t i = 0; i < table->crosstabDataCount; ++i)
        TFImageSaveContext::putU32(r.bytes, 4 + 4 * i, ctx.saveString(table->crosstabData[i]));
    return r.number;
}

void loadCrosstabData(TFImageLoadContext& ctx, TFTableBlock* table, uint32_t number) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_CROSSTAB);
    if (!b) return;
    b->state = 1;
    table->crosstabDataCount = ctx.u16(b->bytes, 0);
    table->crosstabData = table->crosstabDataCount ? ctx.make<char16_t*>(table->crosstabDataCount) : nullptr;
    // An entry that yields no text is refused, so crosstabData has no null entry within its count.
    for (uint16_t i = 0; i < table->crosstabDataCount; ++i)
        if (!(table->crosstabData[i] = ctx.loadString(ctx.u32(b->bytes, 4 + 4 * i)))) TFImageLoadContext::refuse();
    b->state = 2;
}

void loadKeyColumns(TFImageLoadContext& ctx, TFTableBlock* table, uint32_t number) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_WORDS);
    if (!b) return;
    // Marked finished at once, since the words refer to no other blocks.
    b->state = 2;
    table->keyCount = ctx.u16(b->bytes, 0);
    table->keyColumns = table->keyCount ? ctx.make<uint16_t>(table->keyCount) : nullptr;
    for (uint16_t k = 0; k < table->keyCount; ++k) {
        table->keyColumns[k] = ctx.u16(b->bytes, 2 + 2 * k);
        // Slot 0 cannot be a key column. With 5 descriptors only 1 to 4 are accepted.
        if (table->keyColumns[k] == 0 || table->keyColumns[k] >= table->descriptorCount) TFImageLoadContext::refuse();
    }
}

}  // namespace

uint32_t tfImageSaveTable(TFImageSaveContext& ctx, const TFTableBlock* table) {
    if (!table) return 0;
    TFImageSaveContext::Registered r =
        ctx.registerBlock(table, TF_IMAGE_TABLE, kDescriptorsOffset + tfImageColumnLayout.size * table->descriptorCount);
    // A table met again gives the number it already has, so several references share one block.
    // The parts below are saved only the first time, which is why a part found already registered
    // counts as an error.
    if (r.existed) return r.number;
    uint8_t* bytes = r.bytes;
    ctx.writeFields(tfImageTableLayout, table, bytes);
    for (uint16_t i = 0; i < table->descriptorCount; ++i)
        ctx.writeFields(tfImageColumnLayout, &table->columns[i], bytes + kDescriptorsOffset + tfImageColumnLayout.size * i);
    TFImageSaveContext::putU16(bytes, 224, table->descriptorCount);
    // From here on each part is saved as its own block and its number put at a fixed header
    // offset. tfImageLoadTable reads the same offsets, so the two functions must be changed
    // together.
    TFImageSaveContext::putU32(bytes, 4, saveArray(ctx, table->sortKeys, table->sortKeyCount, TF_IMAGE_SORTKEYS,
                                                   tfImageSortKeyLayout));
    TFImageSaveContext::putU32(bytes, 8, saveArray(ctx, table->argumentRefs, table->argumentRefCount, TF_IMAGE_ARGREFS,
                                                   tfImageArgRefLayout));
    TFImageSaveContext::putU32(bytes, 12, saveArray(ctx, table->arguments, table->argumentCount, TF_IMAGE_ARGUMENTS,
                                                    tfImageArgumentLayout));
    TFImageSaveContext::putU32(bytes, 16, saveWords(ctx, table->keyColumns, table->keyCount));
    const bool hasMethods = table->methods[0] || table->methods[1] || table->methods[2];
    // The substituted name is not undone on load: the loaded table has it as its updateTable.
    TFImageSaveContext::putU32(bytes, 20,
                               ctx.saveString(table->updateTable ? table->updateTable
                                              : hasMethods      ? kStoredProcedure
                                                                : nullptr));
    if (hasMethods) {
        // The block is registered under the address of the member array and holds three numbers, 0
        // for an empty slot. It is written only if at least one method exists; otherwise byte 24
        // gets no number.
        TFImageSaveContext::Registered methods = ctx.registerBlock(&table->methods, TF_IMAGE_METHODS, 12);
        for (int slot = 0; slot < 3; ++slot)
            TFImageSaveContext::putU32(methods.bytes, 4 * slot, saveMethod(ctx, table->methods[slot]));
        TFImageSaveContext::putU32(bytes, 24, methods.number);
    }
    // Without a rows array the count is stored as 0 whatever the member says, because loading
    // refuses a count that has no rows block.
    TFImageSaveContext::putU32(bytes, 200, table->definitionRows ? table->definitionRowCount : 0);
    TFImageSaveContext::putU32(bytes, 204, saveDefinitionRows(ctx, table));
    TFImageSaveContext::putU32(bytes, 220, saveCrosstabData(ctx, table));
    return r.number;
}

TFTableBlock* tfImageLoadTable(TFImageLoadContext& ctx, uint32_t number) {
    TFImageLoadContext::Block* b = ctx.block(number, TF_IMAGE_TABLE);
    if (!b) return nullptr;
    // A table already loaded is handed out again, so references that shared a block when saved
    // share one object after loading.
    if (b->state == 2) return static_cast<TFTableBlock*>(b->loaded);
    // State 1 here means the table was reached again while its own parts were being read.
    if (b->state == 1) TFImageLoadContext::refuse();
    b->state = 1;
    const uint8_t* bytes = b->bytes;
    auto* table = ctx.make<TFTableBlock>();
    ctx.readFields(tfImageTableLayout, bytes, table);
    table->descriptorCount = ctx.u16(bytes, 224);
    if (table->descriptorCount == 0) TFImageLoadContext::refuse();   // slot 0 is always there
    // Kept in the context for loadMethod, so it has to be set before the methods are loaded.
    ctx.descriptorCount = table->descriptorCount;
    table->columns = ctx.make<TFTableColumn>(table->descriptorCount);
    // The descriptors are read before the definition rows, whose items are interpreted by column
    // type.
    for (uint16_t i = 0; i < table->descriptorCount; ++i) {
        TFTableColumn& column = table->columns[i];
        ctx.readFields(tfImageColumnLayout, bytes + kDescriptorsOffset + tfImageColumnLayout.size * i, &column);
        if (!knownType(column.type)) TFImageLoadContext::refuse();
    }
    table->sortKeys = loadArray<TFSortKey>(ctx, ctx.u32(bytes, 4), TF_IMAGE_SORTKEYS, tfImageSortKeyLayout,
                                           &table->sortKeyCount);
    // Loaded before the references, although its number comes later in the header, because the
    // check below needs argumentCount.
    table->arguments = loadArray<TFRetrieveArg>(ctx, ctx.u32(bytes, 12), TF_IMAGE_ARGUMENTS, tfImageArgumentLayout,
                                                &table->argumentCount);
    table->argumentRefs = loadArray<TFArgumentRef>(ctx, ctx.u32(bytes, 8), TF_IMAGE_ARGREFS, tfImageArgRefLayout,
                                                   &table->argumentRefCount);
    for (uint16_t i = 0; i < table->argumentRefCount; ++i) {
        const uint16_t argument = table->argumentRefs[i].argument;
        // With two arguments, 0, 1 and 0xFFFF pass and 2 is refused.
        if (argument != kNoArgument && argument >= table->argumentCount) TFImageLoadContext::refuse();
    }
    loadKeyColumns(ctx, table, ctx.u32(bytes, 16));
    table->updateTable = ctx.loadString(ctx.u32(bytes, 20));
    if (TFImageLoadContext::Block* methods = ctx.ownBlock(ctx.u32(bytes, 24), TF_IMAGE_METHODS)) {
        methods->state = 1;
        for (int slot = 0; slot < 3; ++slot) table->methods[slot] = loadMethod(ctx, ctx.u32(methods->bytes, 4 * slot));
        methods->state = 2;
    }
    tfImageLoadDefinitionRows(ctx, table, ctx.u32(bytes, 204), ctx.u32(bytes, 200));
    loadCrosstabData(ctx, table, ctx.u32(bytes, 220));
    b->state = 2;
    b->loaded = table;
    return table;
}

// Clears both members first, so the table shows rows only once the rows block has been found and
// its size matched.
void tfImageLoadDefinitionRows(TFImageLoadContext& ctx, TFTableBlock* table, uint32_t number, uint32_t count) {
    table->definitionRows = nullptr;
    table->definitionRowCount = 0;
    TFImageLoadContext::Block* rows = ctx.ownBlock(number, TF_IMAGE_ROWS);
    if (!rows || count == 0) {
        // A rows block and a count above 0 must come together; either one alone is refused.
        if (rows || count) TFImageLoadContext::refuse();
        return;
    }
    // The product is formed in 64 bits. In 32 bits a count of 0x40000001 would wrap to 4 and match
    // a block with a single row number.
    if (rows->size != 4ull * count) TFImageLoadContext::refuse();
    rows->state = 1;
    table->definitionRows = ctx.make<TFDefinitionRow>(count);
    table->definitionRowCount = count;
    for (uint32_t r = 0; r < count; ++r) {
        TFImageLoadContext::Block* row = ctx.ownBlock(ctx.u32(rows->bytes, 4 * r), TF_IMAGE_ROW);
        // A row must have exactly one number per descriptor, so the item loop below stays within
        // the block.
        if (!row || row->size != 4u * table->descriptorCount || ctx.u32(row->bytes, 0) != 0) TFImageLoadContext::refuse();
        row->state = 2;
        void** items = ctx.make<void*>(table->descriptorCount);
        for (uint16_t c = 1; c < table->descriptorCount; ++c)
            items[c] = loadItem(ctx, itemKind(table->columns[c]), ctx.u32(row->bytes, 4 * c));
        table->definitionRows[r].items = items;
    }
    rows->state = 2;
}
