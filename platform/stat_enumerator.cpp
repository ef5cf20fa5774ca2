/*
 * The snapshot enumerator of statistics records (see stat_enumerator.h).
 */
#include "platform/stat_enumerator.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace {

// Walks over a private list of statistics records through a COM-style interface made of a function
// table and static functions. Each function finds its object through the interface pointer, then
// reads or moves the shared position in the list. The object starts with one reference and deletes
// itself when the last is released. Cloning copies the list and the position, after which the two
// enumerators move independently.
class StatEnumerator {
public:
    explicit StatEnumerator(std::vector<PFStatItem> items) : items_(std::move(items)) {}
    IEnumSTATSTG* face() { return &face_.iface; }

private:
    // The interface is the first member, so a pointer to it is also a pointer to the Face, and
    // self leads back to the object. This holds only for pointers that came from face().
    struct Face {
        IEnumSTATSTG iface;
        StatEnumerator* self;
    };
    static StatEnumerator* of(IEnumSTATSTG* e) { return reinterpret_cast<Face*>(e)->self; }

    static HRESULT queryInterface(IEnumSTATSTG* self, REFIID iid, void** out) {
        return pfQueryInterface(self, iid, out, {&IID_IEnumSTATSTG});
    }
    static ULONG addRef(IEnumSTATSTG* self) { return ++of(self)->references_; }
    static ULONG release(IEnumSTATSTG* self) {
        StatEnumerator* e = of(self);
        // The count is kept in a local, since the object may be gone by the return.
        const ULONG left = --e->references_;
        if (left == 0) delete e;
        return left;
    }
    // Fills up to `count` records, each with a name of its own; on a failed name
    // copy the names already handed out in this call are taken back.
    static HRESULT next(IEnumSTATSTG* self, ULONG count, STATSTG* out, ULONG* fetched) {
        StatEnumerator* e = of(self);
        if (fetched) *fetched = 0;
        if (!out) return STG_E_INVALIDPOINTER;
        ULONG n = 0;
        for (; n < count && e->position_ < e->items_.size(); ++n, ++e->position_) {
            const PFStatItem& item = e->items_[e->position_];
            // Copies the whole record, then replaces its name pointer with a fresh copy that the
            // caller frees.
            out[n] = item.record;
            out[n].pwcsName = pfTaskStrDup(item.name.data(), item.name.size());
            if (out[n].pwcsName) continue;
            // Returns to where the call began: starting at 4, a failure on the third record finds
            // the position at 6 and n at 2, which gives 4 again.
            e->position_ -= n;
            while (n) CoTaskMemFree(out[--n].pwcsName);
            return STG_E_INSUFFICIENTMEMORY;
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    static HRESULT skip(IEnumSTATSTG* self, ULONG count) {
        StatEnumerator* e = of(self);
        const size_t left = e->items_.size() - e->position_;
        // Stops at the end of the list: with 2 records left, skipping 4 moves by 2 and returns
        // S_FALSE.
        e->position_ += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    static HRESULT reset(IEnumSTATSTG* self) {
        of(self)->position_ = 0;
        return S_OK;
    }
    static HRESULT clone(IEnumSTATSTG* self, IEnumSTATSTG** out) {
        if (!out) return STG_E_INVALIDPOINTER;
        *out = nullptr;
        // A failed allocation becomes a result code, so the exception does not cross the
        // interface.
        try {
            auto* copy = new StatEnumerator(of(self)->items_);
            copy->position_ = of(self)->position_;
            *out = copy->face();
            return S_OK;
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
    }

    static const IEnumSTATSTGVtbl methods;
    // Holds this object's own address, so a member-wise copy would point back at the original;
    // clone therefore constructs a new object.
    Face face_{{&methods}, this};
    std::atomic<ULONG> references_{1};
    std::vector<PFStatItem> items_;
    size_t position_ = 0;
};

// The entries must stand in the order in which IEnumSTATSTGVtbl declares them.
const IEnumSTATSTGVtbl StatEnumerator::methods = {
    StatEnumerator::queryInterface, StatEnumerator::addRef, StatEnumerator::release, StatEnumerator::next,
    StatEnumerator::skip,           StatEnumerator::reset,  StatEnumerator::clone,
};

}  // namespace

// The caller owns the first reference and ends the enumerator's life by releasing it.
IEnumSTATSTG* pfStatEnumerator(std::vector<PFStatItem> items) {
    return (new StatEnumerator(std::move(items)))->face();
}
