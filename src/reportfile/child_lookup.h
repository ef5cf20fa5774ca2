/*
 * The lookup table of a report file's child definitions ("tflookup" in "tfstg"): one
 * entry per distinct definition name of a nested or drop-down child, numbered from 1
 * in the order first met. The table is walked in the order of insertion, so that the
 * stream written from it is the same on every save.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TFChildLookup {
public:
    struct Entry {
        std::u16string name;
        uint16_t number;
    };
    // The entry of the name (compared ignoring case), or null.
    const Entry* find(const std::u16string& name) const;
    // Adds an entry; the caller found none of the name before.
    void add(std::u16string name, uint16_t number) { entries_.push_back({std::move(name), number}); }
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};
