/*
 * The references of the objects a dynamic crosstab copies into one column key group.
 * A copy's attribute expressions are compiled from its template's, so they still read
 * the first group's columns (by number) and computed fields (by name). The tracker
 * keeps, per copy, every column reference and reference by name of its expressions,
 * and rewrites them against each copy of the same group: a column reference of a
 * template column becomes a reference of the column its copy shows, a name of a
 * template object the name of its copy. A reference is rewritten once, and leaves
 * its list when it is.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TFExprColumnRef;
struct TFExprNamedRef;
struct TFExprNode;
struct TFObjectRecord;
struct TFReportRecord;
struct TFTableColumn;

// One tracked copy.
struct TFCrosstabRefEntry {
    uint32_t empty = 1;                   // 1 while unused or cleared
    uint32_t index = 0;                   // position in the tracker
    TFObjectRecord* object = nullptr;
    const char16_t* originName = nullptr; // the template object's name
    const char16_t* ownName = nullptr;
    int32_t originColumn = 0;             // columns: the template's column number
    int32_t newColumn = 0;                // columns: the copy's own
    TFExprNode* extra1 = nullptr;         // computed fields: expressions the caller hands in
    TFExprNode* extra2 = nullptr;
    std::vector<TFExprColumnRef*> columnRefs;
    std::vector<TFExprNamedRef*> nameRefs;

    // The references of the object's expressions: every attribute value of it (its
    // font and link settings included, its edit style and a computed field's own
    // expression not) that no other copy shares, and the extra expressions.
    void collect();
    size_t countRefs() const { return empty ? 0 : columnRefs.size() + nameRefs.size(); }
    void clear();
};

class TFCrosstabRefTracker {
public:
    // `templateColumns` are the columns of the definition the copies are made from
    // (the table the copies' expressions were compiled against, by position).
    void Init(TFReportRecord* record, const std::vector<TFTableColumn>* templateColumns);
    // Tracks the copy of `origin` and fixes the references between it and every copy
    // tracked before; a computed field may bring two expressions of its own to be
    // looked at as well. An object that is neither a column nor a computed field and
    // holds no reference is not kept.
    void AddObject(TFObjectRecord* object, const TFObjectRecord* origin, TFExprNode* extra1 = nullptr,
                   TFExprNode* extra2 = nullptr);
    // Forgets every entry: the tracker is ready for the next group.
    void Free();
    size_t count() const { return entries_.size(); }

private:
    // Rewrites a's references by b's identity.
    void fixUp(TFCrosstabRefEntry& a, const TFCrosstabRefEntry& b);

    TFReportRecord* record_ = nullptr;
    const std::vector<TFTableColumn>* templateColumns_ = nullptr;
    std::vector<TFCrosstabRefEntry> entries_;
};
