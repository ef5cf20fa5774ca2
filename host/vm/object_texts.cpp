/*
 * The script objects' accessibility texts and numbers (object_texts.h).
 */
#include "host/vm/object_texts.h"

#include <map>
#include <tuple>

namespace {

using Key = std::tuple<uint32_t, uint32_t, int32_t>;   // class, object, kind

// Keeps texts and numbers in two process-wide maps, each sorted by class, object and kind. Setting
// replaces the earlier value, and reading uses find, so asking for a missing entry does not create
// one.
std::map<Key, std::u16string>& texts() {
    static std::map<Key, std::u16string> kept;
    return kept;
}

std::map<Key, int32_t>& numbers() {
    static std::map<Key, int32_t> kept;
    return kept;
}

template <typename Map>
void forget(Map& map, uint32_t classCode, uint32_t object) {
    // Starts at the smallest possible kind, and the sorting keeps an object's entries together.
    // For class 2, object 7 with kinds 3 and 16, the loop erases (2,7,3) and (2,7,16) and stops at
    // the first key of another object or class.
    auto it = map.lower_bound(Key{classCode, object, INT32_MIN});
    while (it != map.end() && std::get<0>(it->first) == classCode && std::get<1>(it->first) == object)
        it = map.erase(it);
}

}  // namespace

void zvvmSetObjectText(uint32_t classCode, uint32_t object, int32_t kind, const std::u16string& text) {
    texts()[Key{classCode, object, kind}] = text;
}

void zvvmSetObjectLong(uint32_t classCode, uint32_t object, int32_t kind, int32_t value) {
    numbers()[Key{classCode, object, kind}] = value;
}

std::u16string zvvmGetObjectText(uint32_t classCode, uint32_t object, int32_t kind) {
    const auto it = texts().find(Key{classCode, object, kind});
    return it == texts().end() ? std::u16string() : it->second;
}

int32_t zvvmGetObjectLong(uint32_t classCode, uint32_t object, int32_t kind) {
    const auto it = numbers().find(Key{classCode, object, kind});
    return it == numbers().end() ? 0 : it->second;
}

void zvvmForgetObjectTexts(uint32_t classCode, uint32_t object) {
    forget(texts(), classCode, object);
    forget(numbers(), classCode, object);
}
