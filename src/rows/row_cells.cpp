/*
 * Item cells of row records (see row_cells.h). Inline values are copied with memcpy so
 * that a cell never needs more alignment than the layout gave it.
 */
#include "rows/row_cells.h"

#include <cstring>

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/item_value.h"
#include "rows/value_file.h"
#include "rows/value_pool.h"

namespace {

// Columns map to bits from the low end of each byte: column 10 is mask 4 of byte 1 (10 >> 3 = 1,
// 10 & 7 = 2). The other columns sharing the byte keep their bits.
void setBit(unsigned char* image, const TFRowLayout& l, uint32_t c, bool on) {
    unsigned char& byte = image[l.bitsOffset + (c >> 3)];
    unsigned char bit = static_cast<unsigned char>(1u << (c & 7));
    byte = on ? (byte | bit) : (byte & ~bit);
}

void setWord(unsigned char* image, const TFCell& cell, TFItemSlot word) {
    std::memcpy(image + cell.offset, &word, sizeof word);
}

// The word of a pooled copy of a text: one byte a unit when every unit fits, else
// UTF-16.
TFItemSlot textWord(TFValuePool* pool, const char16_t* text) {
    char16_t units = 0;
    size_t n = 0;
    for (; text[n] != 0; ++n) units |= text[n];
    // One test of the ORed units covers the whole text, since a high bit in any unit survives the
    // OR: 0x0041 | 0x20AC = 0x20ED no longer fits a byte. The low bit set in a narrow word also
    // keeps it from ever being 0, the word of a null.
    if (tfFitsNarrow(units)) return tfNarrowTextWord(pool->CopyNarrowText(text, n));
    return reinterpret_cast<uintptr_t>(pool->CopyText(text));
}

// The low bit of the word picks the pool call that matches how the text was made. A word of 0 has
// the bit clear, so a null cell freed by tfCellFree reaches FreeText as a null pointer.
void freeTextWord(TFValuePool* pool, TFItemSlot word) {
    if (tfTextWordIsNarrow(word))
        pool->FreeNarrowText(static_cast<unsigned char*>(const_cast<void*>(tfTextWordAddress(word))));
    else
        pool->FreeText(reinterpret_cast<char16_t*>(uintptr_t(word)));
}

}  // namespace

// Call it only for a word with the low bit set. The wide copy is made before the narrow text is
// freed because it is read from it; any pointer taken earlier to the narrow text is dead
// afterwards.
const char16_t* tfCellWidenText(const TFCellStore& s, unsigned char* image, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    const TFItemSlot narrow = tfCellSlot(image, cell);
    char16_t* wide = s.pool->WidenNarrowText(static_cast<const unsigned char*>(tfTextWordAddress(narrow)));
    freeTextWord(s.pool, narrow);
    setWord(image, cell, reinterpret_cast<uintptr_t>(wide));
    return wide;
}

// An inline zero is a value, not a null, so inline cells are judged by their present bit alone;
// the other kinds use word 0 as null.
bool tfCellIsNull(const TFCellStore& s, const unsigned char* image, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    return cell.kind == TF_CELL_INLINE ? !tfCellPresent(image, *s.layout, column) : tfCellSlot(image, cell) == 0;
}

TFItemSlot tfCellWord(const TFCellStore& s, const unsigned char* image, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    return cell.kind == TF_CELL_INLINE ? 0 : tfCellSlot(image, cell);
}

const void* tfCellLoadFromFile(const TFCellStore& s, const unsigned char* image, uint32_t column) {
    return tfLoadItemValue(s.record, column, 1, tfCellSlot(image, s.layout->cells[column]));
}

void tfCellRelease(const TFCellStore& s, uint32_t column, const void* value) {
    // Only copies read from the file are given back; other pointers lead into the row or its
    // pooled values, which must outlive the read.
    if (tfCellLoadsCopies(s, column)) tfReleaseItemValue(s.record, column, 1, value);
}

// No image is touched here, so a refused value leaves the row as it was and the caller can still
// give up before the put.
bool tfCellPrepare(const TFCellStore& s, uint32_t column, const void* value, bool owned, TFCellValue* out) {
    *out = TFCellValue{};
    if (!value) return true;
    switch (s.layout->cells[column].kind) {
    case TF_CELL_INLINE: out->bytes = value; return true;
    case TF_CELL_TEXT: out->word = textWord(s.pool, static_cast<const char16_t*>(value)); return true;
    case TF_CELL_BLOCK:
        if (owned) out->word = reinterpret_cast<uintptr_t>(value);
        return true;
    default:
        out->word = tfValueFileWriteItem(s.record, column, value);
        // Offset 0 counts as a refusal, since a cell holding word 0 would read as null.
        return out->word != 0;
    }
}

TFCellValue tfCellPrepareNarrowText(const TFCellStore& s, const unsigned char* text, size_t length) {
    TFCellValue value;
    value.word = tfNarrowTextWord(s.pool->CopyNarrowText(text, length));
    return value;
}

// Inline bytes are only borrowed and need nothing; a block's word is not freed here either.
void tfCellDropPrepared(const TFCellStore& s, uint32_t column, const TFCellValue& value) {
    if (s.layout->cells[column].kind == TF_CELL_TEXT && value.word != 0) freeTextWord(s.pool, value.word);
}

// The old word is overwritten without being freed, so a text or block still in the cell would be
// lost: free or move it first.
void tfCellPut(const TFCellStore& s, unsigned char* image, uint32_t column, const TFCellValue& value) {
    const TFCell& cell = s.layout->cells[column];
    if (cell.kind != TF_CELL_INLINE) {
        setWord(image, cell, value.word);
        return;
    }
    if (value.bytes) tfCopyInlineValue(image + cell.offset, value.bytes, cell.size);
    setBit(image, *s.layout, column, value.bytes != nullptr);
}

void tfCellFree(const TFCellStore& s, unsigned char* image, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    switch (cell.kind) {
    // Only the bit is cleared; the old bytes stay in the cell but no longer count as a value.
    case TF_CELL_INLINE: setBit(image, *s.layout, column, false); return;
    case TF_CELL_TEXT: freeTextWord(s.pool, tfCellSlot(image, cell)); break;
    // Blocks belong to the record's heap, not to the row pool that holds the texts.
    case TF_CELL_BLOCK: zvshrPoolFree(s.record->heap, reinterpret_cast<void*>(uintptr_t(tfCellSlot(image, cell)))); break;
    default: break;   // the record stays in the file
    }
    setWord(image, cell, 0);
}

// The two images must differ: the source is cleared last, so a move onto itself would lose the
// value. Clearing it leaves one owner, and freeing both images later frees the text once.
void tfCellMove(const TFCellStore& s, unsigned char* from, unsigned char* to, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    if (cell.kind == TF_CELL_INLINE) {
        bool present = tfCellPresent(from, *s.layout, column);
        if (present) tfCopyInlineValue(to + cell.offset, from + cell.offset, cell.size);
        setBit(to, *s.layout, column, present);
        setBit(from, *s.layout, column, false);
        return;
    }
    setWord(to, cell, tfCellSlot(from, cell));
    setWord(from, cell, 0);
}

void tfCellCopy(const TFCellStore& s, const unsigned char* from, unsigned char* to, uint32_t column) {
    const TFCell& cell = s.layout->cells[column];
    switch (cell.kind) {
    case TF_CELL_INLINE: {
        bool present = tfCellPresent(from, *s.layout, column);
        if (present) tfCopyInlineValue(to + cell.offset, from + cell.offset, cell.size);
        // Set for an absent value too, so the target's bit follows the source either way.
        setBit(to, *s.layout, column, present);
        return;
    }
    case TF_CELL_TEXT: {
        // A one-byte text stays one byte a unit.
        const TFTextUnits text = tfCellText(s, from, column);
        setWord(to, cell, text.narrow ? tfNarrowTextWord(s.pool->CopyNarrowText(text.bytes(), text.length()))
                                      : reinterpret_cast<uintptr_t>(s.pool->CopyText(text.wide())));
        return;
    }
    // A shared pointer would be freed twice, once through each image.
    case TF_CELL_BLOCK: setWord(to, cell, 0); return;
    default: setWord(to, cell, tfCellSlot(from, cell)); return;
    }
}

void tfCellPrefetchRecord(const TFCellStore& s, const TFRow* row) {
    const char* bytes = reinterpret_cast<const char*>(row);
    for (uint32_t at = 0; at < s.layout->rowSize; at += 64) __builtin_prefetch(bytes + at);
    // A record need not start on a 64-byte boundary, so the steps can miss its last line: 100
    // bytes starting 40 into a line are touched at 40 and 104, while the end at 139 lies in a
    // third line.
    __builtin_prefetch(bytes + s.layout->rowSize - 1);
}

void tfCellPrefetchTexts(const TFCellStore& s, const TFRow* row) {
    const uint32_t n = uint32_t(s.layout->cells.size());
    for (uint32_t c = 1; c < n; ++c) {
        const TFCell& cell = s.layout->cells[c];
        if (cell.kind != TF_CELL_TEXT) continue;
        // A null text gives address 0, which is harmless because a prefetch does not fault.
        __builtin_prefetch(tfTextWordAddress(tfCellSlot(row->image(), cell)));
    }
}

TFRow* tfNewRowRecord(const TFCellStore& s) { return static_cast<TFRow*>(s.pool->Alloc(s.layout->rowSize)); }

// Kept bits and image are one allocation, so the free must pass the same sum of sizes.
unsigned char* tfNewOriginals(const TFCellStore& s) {
    return static_cast<unsigned char*>(s.pool->Alloc(s.layout->keptBytes + s.layout->rowSize));
}

// The side entry is found by identifier, so the row's identifier must be set before this is
// called.
TFRowExtra* tfRowExtraIn(const TFCellStore& s, TFRow* row) {
    TFRowSide& side = s.side->At(row->trailer.id);
    if (!side.extra) side.extra = static_cast<TFRowExtra*>(s.pool->Alloc(sizeof(TFRowExtra)));
    return side.extra;
}

void tfSetRowOriginals(const TFCellStore& s, TFRow* row, unsigned char* originals) {
    if (originals) tfRowExtraIn(s, row)->originals = originals;
    else if (TFRowExtra* extra = tfRowExtra(s, row)) extra->originals = nullptr;
}

void tfSetRowChangeCount(const TFCellStore& s, const TFRow* row, uint32_t count) {
    // A count of 0 makes no side entry, as a row without one already reads as 0.
    if (TFRowSide* side = s.side->Find(row->trailer.id)) side->changeCount = count;
    else if (count) s.side->At(row->trailer.id).changeCount = count;
}

void tfRenumberRow(const TFCellStore& s, TFRow* row, uint32_t id) {
    // The entries move first, while the trailer still holds the old identifier.
    s.side->Move(row->trailer.id, id);
    row->trailer.id = id;
}

void tfFreeOriginalsBlock(const TFCellStore& s, TFRow* row) {
    unsigned char* originals = tfRowOriginals(s, row);
    if (!originals) return;
    unsigned char* image = tfOriginalsImage(s, originals);
    // By the kept bits, a byte at a time: a row of a wide table keeps few originals.
    const uint32_t n = uint32_t(s.layout->cells.size());
    for (uint32_t at = 0; at * 8 < n; ++at) {
        // Each round takes the lowest set bit and clears it: 0x05 in byte 1 frees columns 8 and
        // 10. The mask 0xFE skips bit 0 of the first byte, as columns count from 1.
        for (unsigned bits = originals[at] & (at == 0 ? 0xFEu : 0xFFu); bits != 0; bits &= bits - 1) {
            const uint32_t c = at * 8 + uint32_t(__builtin_ctz(bits));
            if (c < n) tfCellFree(s, image, c);
        }
    }
    s.pool->Free(originals, s.layout->keptBytes + s.layout->rowSize);
    tfSetRowOriginals(s, row, nullptr);
}

// The change count is reset along with the extra block, since the whole side entry is cleared.
void tfFreeRowExtra(const TFCellStore& s, TFRow* row) {
    TFRowSide* side = s.side->Find(row->trailer.id);
    if (!side) return;
    s.pool->Free(side->extra, sizeof(TFRowExtra));
    *side = TFRowSide{};
}

void tfFreeRowRecord(const TFCellStore& s, TFRow* row) {
    // Must come before the record is freed, because the side entry is looked up by the identifier
    // in its trailer.
    tfFreeRowExtra(s, row);
    s.pool->Free(row, s.layout->rowSize);
}

void tfFreeReplacedRowRecord(const TFCellStore& s, TFRow* row) { s.pool->Free(row, s.layout->rowSize); }
