/*
 * The machine's table of arrays and the stores of arrays built whole; see
 * array_table.h.
 */
#include "host/vm/array_table.h"

#include <algorithm>
#include <new>

namespace zvvm {

namespace {

constexpr size_t kAlign = 16;

// Rounds up to a multiple of 16: 17 becomes 32, while 0 and 16 stay as they are.
size_t aligned(size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

} // namespace

ArrayTable::~ArrayTable() {
    while (stores_) freeStore(stores_);
}

void ArrayTable::erase(ZVVMArray* array) {
    if (!array->recordInStore) {
        single_.erase(array);
        return;
    }
    // With a count of zero rowAt no longer answers for this record, whose memory stays until
    // freeStore.
    array->references = 0;
    --liveRows_;
}

ZVVMArray* ArrayTable::findRow(const void* p) const {
    if (byRows_.empty()) return nullptr;
    // upper_bound gives the first store whose rows start after p, so the one before it is the only
    // one that can hold p.
    auto it = byRows_.upper_bound(reinterpret_cast<uintptr_t>(p));
    if (it == byRows_.begin()) return nullptr;
    const ArrayStore* store = std::prev(it)->second;
    ZVVMArray* row = rowAt(store, p);
    if (row) lastStore_ = store;
    return row;
}

StoreLayout ArrayTable::makeStore(uint32_t rows, size_t elements, size_t room) {
    const size_t rowsAt = aligned(sizeof(ArrayStore));
    const size_t elementsAt = rowsAt + aligned(size_t(rows) * sizeof(ZVVMArray));
    const size_t roomAt = elementsAt + elements * sizeof(ZVVMHostValue);
    char* block = static_cast<char*>(::operator new(roomAt + room));
    auto* store = new (block) ArrayStore();
    store->rows = reinterpret_cast<ZVVMArray*>(block + rowsAt);
    store->rowCount = rows;
    for (uint32_t r = 0; r < rows; ++r) {
        ZVVMArray* row = new (&store->rows[r]) ZVVMArray();
        row->recordInStore = true;
        row->elementsHome = ElementsHome::Store;
        row->store = store;
    }
    auto* first = reinterpret_cast<ZVVMHostValue*>(block + elementsAt);
    std::fill(first, first + elements, zvvmNullValue(ZVVM_ANY));
    store->room = block + roomAt;
    store->roomEnd = store->room + room;
    store->roomBytes = room;
    store->next = stores_;
    if (stores_) stores_->previous = store;
    stores_ = store;
    // A store without rows has no record to find by address, so it stays out of the map; freeStore
    // tests rowCount likewise.
    if (rows > 0) byRows_.emplace(reinterpret_cast<uintptr_t>(store->rows), store);
    liveRows_ += rows;
    ++storeBlocks_;
    return StoreLayout{store, first};
}

char* ArrayTable::addRoom(ArrayStore* store, size_t size) {
    size = aligned(size);
    char* page = static_cast<char*>(::operator new(size));
    try {
        store->pages.emplace_back(page, page + size);
    } catch (...) {
        ::operator delete(page);
        throw;
    }
    store->roomBytes += size;
    ++storeBlocks_;
    return page;
}

void ArrayTable::releaseStore(ArrayStore* store) {
    // liveArrays counts the rows and the outer array: with 3 rows it starts at 4, and the fourth
    // release frees the block.
    if (--store->liveArrays == 0) freeStore(store);
}

void ArrayTable::freeStore(ArrayStore* store) {
    if (store->previous) store->previous->next = store->next;
    else stores_ = store->next;
    if (store->next) store->next->previous = store->previous;
    if (store->rowCount > 0) byRows_.erase(reinterpret_cast<uintptr_t>(store->rows));
    // find reads through lastStore_ first, so it must not outlive the block.
    if (lastStore_ == store) lastStore_ = nullptr;
    storeBlocks_ -= 1 + store->pages.size();
    for (const auto& page : store->pages) ::operator delete(page.first);
    // The store was built by placement new, so its destructor is called by hand. The row records
    // need no such call, since their destructor deletes only elements with an allocation of their
    // own.
    store->~ArrayStore();
    ::operator delete(static_cast<void*>(store));
}

} // namespace zvvm
