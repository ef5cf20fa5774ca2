/*
 * Finding and removing layout objects and columns (see object_lookup.h).
 */
#include "objects/object_lookup.h"

#include "base/generated_names.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/dependency_lists.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/gob.h"

namespace {

struct NameSearch {
    const char16_t* name;
    TFObjectRecord* found;
};

// The walk has no way to stop early, so once a match is found the remaining objects are passed
// over and the first match wins. Unnamed objects never match.
void matchName(TFObjectRecord* object, void* arg) {
    auto* search = static_cast<NameSearch*>(arg);
    if (!search->found && object->name && _wcsicmp(object->name, search->name) == 0) search->found = object;
}

struct ColumnSearch {
    uint16_t column;
    TFObjectRecord* found;
};

void matchColumn(TFObjectRecord* object, void* arg) {
    auto* search = static_cast<ColumnSearch*>(arg);
    // The kind must be tested before the cast below, since columnId exists only in a column
    // object's record.
    if (search->found || object->kind != TF_OBJ_COLUMN) return;
    if (reinterpret_cast<TFColumnRecord*>(object)->columnId == search->column) search->found = object;
}

} // namespace

// The bands are searched before the rich text fields, so a band object wins when both carry the
// name. An empty name finds nothing.
TFObjectRecord* tfFindLayoutObject(const TFReportRecord* record, const char16_t* name) {
    if (!record || !name || !name[0]) return nullptr;
    NameSearch search{name, nullptr};
    tfForEachObject(record, matchName, &search);
    tfForEachRichTextField(record, matchName, &search);
    return search.found;
}

// A candidate is refused when an object or a column has it, because both are addressed by name.
// The counter goes back into the record so that the next call carries on from there.
char16_t* tfGenerateObjectName(TFReportRecord* record) {
    uint32_t counter = uint32_t(record->nextObjectNumber);
    char16_t* name = tfGenObjectName(record->heap, 0, &counter, [record](const char16_t* candidate) {
        return tfFindLayoutObject(record, candidate) != nullptr || tfFindColumnByName(record, candidate) != 0;
    });
    record->nextObjectNumber = int32_t(counter);
    return name;
}

uint16_t tfFindColumnByName(const TFReportRecord* record, const char16_t* name) {
    const TFTableBlock* table = record ? record->table : nullptr;
    if (!table || !name) return 0;
    // Slot 0 is not a column, which leaves 0 free to mean "not found": a descriptorCount of 4
    // means columns 1 to 3. Deleted columns keep their slot, so numbers stay stable, but their
    // names no longer match.
    for (uint16_t n = 1; n < table->descriptorCount; ++n) {
        const TFTableColumn& c = table->columns[n];
        if (!(c.flags & TF_COLF_DELETED) && c.name && _wcsicmp(c.name, name) == 0) return n;
    }
    return 0;
}

// Unlike the search by name, this also returns a column marked as deleted; a caller that cares
// must test the flag. The pointer leads into the table's own array.
TFTableColumn* tfTableColumnOf(const TFReportRecord* record, int32_t n) {
    TFTableBlock* table = record ? record->table : nullptr;
    if (!table || n < 1 || n >= int32_t(table->descriptorCount)) return nullptr;
    return &table->columns[n];
}

TFObjectRecord* tfColumnObjectOf(const TFReportRecord* record, uint16_t n) {
    ColumnSearch search{n, nullptr};
    tfForEachObject(record, matchColumn, &search);
    tfForEachRichTextField(record, matchColumn, &search);
    return search.found;
}

void tfRemoveLayoutObject(TFReportRecord* record, TFObjectRecord* object) {
    // Dependencies are unregistered first, while the object is still linked and its band is known.
    tfUnregisterObjectDependencies(record, object);
    TFGob* gob = tfCreateGob(record, object);
    // Without a class object there is no kind-specific removal, so only the shared unlinking is
    // done.
    if (!gob) {
        tfUnlinkLayoutObject(record, object);
        return;
    }
    gob->Remove();
    delete gob;
}

// Rich text fields are tried first, and the band's list is touched only when the object was not
// one of them. Call it once per object: the name stays set, so a second call would lower
// objectCount again.
void tfUnlinkLayoutObject(TFReportRecord* record, TFObjectRecord* object) {
    if (!tfUnlinkRichTextField(record, object) && object->band) tfUnlinkBandObject(object->band, object);
    object->next = object->previous = nullptr;
    object->band = nullptr;
    if (object->name && record->objectCount > 0) --record->objectCount;
}

// Rich text fields are not visited, although both searches above include them.
void tfVisitLayoutObjects(const TFReportRecord* record, void (*fn)(TFObjectRecord*, void*), void* arg) {
    tfForEachObject(record, fn, arg);
}
