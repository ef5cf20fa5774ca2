/*
 * What a table keeps for a row beside its record, by the row's identifier: the extra
 * block (row.h), the owning report's display record of a table with one display slot
 * and the change count. A row that was only retrieved needs none of them, so they stay
 * out of the row record.
 *
 * Identifiers come from the table's row counter and are dense, and no two live rows
 * of a table share one: the entries lie in pages of consecutive identifiers, a page
 * made (zeroed) on the first write of something other than zero into it. A read where
 * no page was made answers a zero entry. The pages go with the table's row store.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFRowExtra;
struct TFRowDisplay;

// A row's extra block, one-slot display record and change count; all zero for a row
// that has none of them.
struct TFRowSide {
    TFRowExtra* extra;            // null until needed
    TFRowDisplay* onlySlot;       // the slot array of a table with one slot
    uint32_t changeCount;         // tracked stores
    bool operator==(const TFRowSide&) const = default;
};

template <typename Entry>
class TFRowSideTable {
public:
    static constexpr uint32_t kPageBits = 12;
    static constexpr uint32_t kPageEntries = 1u << kPageBits;

    TFRowSideTable() = default;
    ~TFRowSideTable() { FreePages(); }
    TFRowSideTable(const TFRowSideTable&) = delete;
    TFRowSideTable& operator=(const TFRowSideTable&) = delete;

    // The entry of the identifier, or null when its page was never made (the entry
    // reads zero then).
    Entry* Find(uint32_t id) const {
        const uint32_t page = id >> kPageBits;
        return page < pages_.size() && pages_[page] ? pages_[page] + (id & (kPageEntries - 1)) : nullptr;
    }
    // The entry of the identifier, its page made when missing. Throws std::bad_alloc.
    Entry& At(uint32_t id) {
        Entry* entry = Find(id);
        return entry ? *entry : MakeEntry(id);
    }
    // Writes the entry; writing zero where no page was made makes none.
    void Set(uint32_t id, const Entry& value) {
        if (Entry* entry = Find(id)) *entry = value;
        else if (!(value == Entry{})) MakeEntry(id) = value;
    }
    // Gives the entry of `from` to `to` (which had none) and zeroes the first.
    void Move(uint32_t from, uint32_t to) {
        Entry* entry = Find(from);
        if (!entry || from == to) return;
        const Entry moved = *entry;
        *entry = Entry{};
        Set(to, moved);
    }
    // Whether any entry was ever written (every entry reads zero when none was).
    bool HasPages() const { return !pages_.empty(); }
    // Frees every page: every entry reads zero again.
    void FreePages() {
        for (Entry* page : pages_) delete[] page;
        pages_.clear();
    }

private:
    Entry& MakeEntry(uint32_t id) {
        const uint32_t page = id >> kPageBits;
        if (page >= pages_.size()) pages_.resize(page + 1, nullptr);
        pages_[page] = new Entry[kPageEntries]();
        return pages_[page][id & (kPageEntries - 1)];
    }

    std::vector<Entry*> pages_;
};

// The rows' extra blocks, one-slot display records and change counts.
using TFRowSides = TFRowSideTable<TFRowSide>;
