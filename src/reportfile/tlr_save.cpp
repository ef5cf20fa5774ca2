/*
 * Writing report files into a storage (see tlr_save.h).
 */
#include "reportfile/tlr_save.h"

#include <algorithm>

#include "base/text_buffer.h"
#include "crosstab/crosstab_layout.h"
#include "crosstab/crosstab_source.h"
#include "definition/report_release.h"
#include "host/shr/heap.h"
#include "definition/report_image.h"
#include "model/report_object.h"
#include "model/report_message.h"
#include "model/report_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "nested/nested_binding.h"
#include "reportfile/child_lookup.h"
#include "reportfile/held_elements.h"
#include "reportfile/nested_data.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_layout.h"
#include "reportfile/tlr_ole.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

constexpr int32_t kSaveFailed = -1;
constexpr int16_t kMsgChildNameTooLong = 3280;

// Writes bytes into a stream in one call; false unless every byte was taken.
bool writeWhole(TFStream* stream, const void* data, uint32_t size) {
    ULONG written = 0;
    return stream->Write(data, size, &written) == S_OK && written == size;
}

bool writeImage(TFStream* stream, TFReportRecord* record) {
    // A rebuilt dynamic crosstab keeps the definition its rebuilds start from.
    TFReportRecord* definition = tfCrosstabDefinitionReport(record);
    struct Release {
        TFReportRecord* record;
        ~Release() {
            if (record) tfReleaseReport(record);
        }
    } release{definition};
    if (definition) record = definition;
    try {
        TFTLRWriter out(stream);
        const bool written = tfWriteReportImage(record, [&](const void* data, size_t size) {
            if (size > UINT32_MAX) return false;
            try {
                out.bytes(data, uint32_t(size));
                return true;
            } catch (const TFTLRBroken&) {
                return false;
            }
        });
        if (written) out.flush();
        return written;
    } catch (const TFTLRBroken&) {
        return false;
    }
}

// "FSInfo": its size, its version and the report's name, cut to 63 units before a
// surrogate pair that would be split.
bool writeInfo(TFStorage* storage, const TFReportRecord* record) {
    TFHeldStream stream = tfMakeStream(storage, TF_TLR_FSINFO);
    if (!stream) return false;
    uint8_t block[TF_TLR_INFO_SIZE] = {};
    block[0] = uint8_t(TF_TLR_INFO_SIZE);
    block[2] = uint8_t(TF_TLR_INFO_VERSION);
    const char16_t* name = record->libraryEntry;
    uint32_t units = 0;
    for (; name && name[units] && units + 1 < TF_TLR_INFO_NAME_UNITS; ++units) {
        block[4 + 2 * units] = uint8_t(name[units]);
        block[5 + 2 * units] = uint8_t(name[units] >> 8);
    }
    if (units + 1 == TF_TLR_INFO_NAME_UNITS && name[units] && (name[units - 1] & 0xFC00) == 0xD800) {
        block[4 + 2 * (units - 1)] = 0;
        block[5 + 2 * (units - 1)] = 0;
    }
    return writeWhole(stream.get(), block, TF_TLR_INFO_SIZE);
}

// The rows of a buffer of a kind, with their nest storage.
int16_t writeBufferRows(TFTLRFile* file, TFStorage* storage, TFTabulaform* report, TFDataBuffer* buffer, int kind,
                        bool fullState) {
    const TFTLRBufferNames& names = TF_TLR_BUFFER_NAMES[kind];
    TFHeldStream data = tfMakeStream(storage, names.data);
    TFHeldStorage nest = tfMakeStorage(storage, names.nest);
    if (!data || !nest) return TF_TLR_FAILED;
    TFRow* const* rows = buffer ? buffer->rows() : nullptr;
    const uint32_t count = buffer ? buffer->rowCount() : 0;
    if (int16_t result = file->WriteData(data.get(), report, rows, count, kind, fullState)) return result;
    if (kind == 0)
        if (int16_t result = tfTLRWriteDropDownData(file, nest.get(), report->record())) return result;
    return tfTLRWriteNestedData(file, nest.get(), report->record(), buffer, fullState);
}

int16_t writeOriginals(TFTLRFile* file, TFStorage* storage, TFTabulaform* report, TFDataBuffer* buffer, int kind) {
    TFHeldStream stream = tfMakeStream(storage, TF_TLR_BUFFER_NAMES[kind].originals);
    if (!stream) return TF_TLR_FAILED;
    TFRow* const* rows = buffer ? buffer->rows() : nullptr;
    const uint32_t count = buffer ? buffer->rowCount() : 0;
    return file->WriteOriginalValues(stream.get(), report, rows, count);
}

// The library of child definitions being written: "olestg" (which takes the
// children's OLE data), "tfstg", the lookup table and the last child number given.
struct ChildLibrary {
    TFStorage* ole;
    TFStorage* storage;
    TFChildLookup lookup;
    uint16_t last;
};

// Writes "source_N" and "object_N" of the child under a new number, and its OLE
// objects' data as "olestg/ole_I_N", unless its name is in the lookup already. 0, or
// -8 (the name too long for its lookup entry, or a stream that cannot be made or
// written).
int16_t saveChildDefinition(ChildLibrary& library, TFReportRecord* parent, TFReportRecord* child,
                            const char16_t* name) {
    if (!name || !*name || library.lookup.find(name)) return 0;
    if (std::char_traits<char16_t>::length(name) >= TF_TLR_LOOKUP_NAME_UNITS || library.last == TF_TLR_NO_CHILD - 1) {
        tfShowReportMessage(parent, kMsgChildNameTooLong, {name});
        return TF_TLR_FAILED;
    }
    const uint16_t number = ++library.last;
    library.lookup.add(name, number);
    // The definition names the streams the child's OLE data go to.
    tfTLRNumberOleObjects(child);
    TFTextBuffer text{};
    text.heap = child->heap;
    child->reportObject->WriteSyntax(text);
    if (!text.text) return TF_TLR_FAILED;
    const size_t units = std::char_traits<char16_t>::length(text.text);
    TFHeldStream source = tfMakeStream(library.storage, tfTLRNumbered(TF_TLR_SOURCE, number).c_str());
    const bool written = source && units <= UINT32_MAX / 2 && writeWhole(source.get(), text.text, uint32_t(units * 2));
    zvshrPoolFree(child->heap, text.text);
    if (!written) return TF_TLR_FAILED;
    TFHeldStream object = tfMakeStream(library.storage, tfTLRNumbered(TF_TLR_OBJECT, number).c_str());
    if (!object || !writeImage(object.get(), child)) return TF_TLR_FAILED;
    return tfTLRSaveOleObjectsInto(library.ole, child, number);
}

// The definitions of the report's drop-down children and of the children its primary
// rows hold, and of their children, each once.
int16_t saveChildDefinitions(ChildLibrary& library, TFReportRecord* record) {
    for (const TFTLRDropDown& dropDown : tfTLRDropDownChildren(record)) {
        if (int16_t result = saveChildDefinition(library, record, dropDown.child, dropDown.name)) return result;
        if (int16_t result = saveChildDefinitions(library, dropDown.child)) return result;
    }
    if (!(record->state2 & TF_STATE2_NESTED) || !record->table) return 0;
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    for (uint32_t r = 0; rows && r < rows->rowCount(); ++r) {
        for (TFNestedInstance* instance : tfTLRChildInstances(record, rows->row(r))) {
            TFNestedReport guard;
            TFReportRecord* child = guard.BindInstance(record, instance);
            if (!child || !child->reportObject) return TF_TLR_FAILED;
            const auto* object = reinterpret_cast<const TFNestedReportRecord*>(instance->object);
            if (int16_t result = saveChildDefinition(library, record, child, object->dataObject)) return result;
            if (int16_t result = saveChildDefinitions(library, child)) return result;
        }
    }
    return 0;
}

// "tflookup": the entry count and the entries in the order they were made; nothing
// while there are none.
int16_t writeLookup(TFStream* stream, const TFChildLookup& lookup) {
    if (lookup.empty()) return 0;
    try {
        TFTLRWriter out(stream);
        out.u32(uint32_t(lookup.entries().size()));
        for (const TFChildLookup::Entry& entry : lookup.entries()) {
            for (uint32_t i = 0; i < TF_TLR_LOOKUP_NAME_UNITS; ++i)
                out.u16(i < entry.name.size() ? uint16_t(entry.name[i]) : uint16_t(0));
            out.u16(entry.number);
        }
        out.flush();
        return 0;
    } catch (const TFTLRBroken&) {
        return TF_TLR_FAILED;
    }
}

} // namespace

int16_t tfTLRWriteReportData(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState) {
    if (!file || !storage || !record || !record->reportObject || !record->table) return TF_TLR_FAILED;
    // A crosstab keeps the rows it was built from, its source rows, under their own
    // columns, and a load builds it from them again. Before its first retrieve it has
    // none, and its own (empty) table stands in.
    TFReportRecord* source = nullptr;
    TFDataBuffer* built = nullptr;
    const int builtFrom = tfCrosstabBuiltFrom(record, &source, &built);
    if (builtFrom < 0) return TF_TLR_FAILED;
    if (builtFrom > 0) {
        if (int16_t result = writeBufferRows(file, storage, source->reportObject, built, 0, false)) return result;
        return writeOriginals(file, storage, source->reportObject, built, 0);
    }
    TFTabulaform* report = record->reportObject;
    TFTableRows* store = tfTableRowsOf(record);
    // In query mode the data rows are those kept aside, not the criteria shown.
    TFDataBuffer* buffers[3] = {tfPrimaryDataRows(store), store->deleted, store->filter};
    if (int16_t result = writeBufferRows(file, storage, report, buffers[0], 0, fullState)) return result;
    for (int kind : {1, 2}) {
        if (!buffers[kind] || buffers[kind]->rowCount() == 0) continue;
        if (int16_t result = writeBufferRows(file, storage, report, buffers[kind], kind, fullState)) return result;
    }
    if (int16_t result = writeOriginals(file, storage, report, buffers[0], 0)) return result;
    for (int kind : {2, 1}) {
        if (!buffers[kind] || buffers[kind]->rowCount() == 0) continue;
        if (int16_t result = writeOriginals(file, storage, report, buffers[kind], kind)) return result;
    }
    return 0;
}

int16_t tfTLRWriteEmptyData(TFStorage* storage, bool withOle) {
    if (withOle && !tfMakeStorage(storage, TF_TLR_OLE)) return TF_TLR_FAILED;
    TFHeldStream data = tfMakeStream(storage, TF_TLR_DATA);
    const uint8_t empty[4] = {};
    if (!data || !writeWhole(data.get(), empty, sizeof(empty))) return TF_TLR_FAILED;
    return tfMakeStorage(storage, TF_TLR_NEST) ? 0 : TF_TLR_FAILED;
}

int16_t tfTLRWriteDefinition(TFStorage* storage, const char16_t* text, TFReportRecord* record, bool withRsm) {
    if (!storage) return -5;
    if (!record || !text) return 0;
    if (!tfMakeStorage(storage, TF_TLR_OLE)) return TF_TLR_FAILED;
    TFHeldStream source = tfMakeStream(storage, TF_TLR_SOURCE);
    const size_t units = std::char_traits<char16_t>::length(text);
    if (!source || units > UINT32_MAX / 2 || !writeWhole(source.get(), text, uint32_t(units * 2))) return 0;
    TFHeldStream object = tfMakeStream(storage, TF_TLR_OBJECT);
    if (!object || !writeImage(object.get(), record)) return 0;
    if (withRsm && !tfMakeStream(storage, TF_TLR_RSM)) return 0;
    return 1;
}

int16_t tfTLRSaveChildLibrary(TFStorage* storage, TFReportRecord* record) {
    if (!storage || !record) return -5;
    TFHeldStorage ole = tfOpenSubStorage(storage, TF_TLR_OLE);
    TFHeldStorage children = tfMakeStorage(storage, TF_TLR_CHILDREN);
    if (!ole || !children) return TF_TLR_FAILED;
    TFHeldStream lookup = tfMakeStream(children.get(), TF_TLR_LOOKUP);
    if (!lookup) return TF_TLR_FAILED;
    ChildLibrary library{ole.get(), children.get(), {}, 0};
    if (int16_t result = saveChildDefinitions(library, record)) return result;
    return writeLookup(lookup.get(), library.lookup);
}

int32_t tfTLRSaveReport(TFTLRFile* file, TFStorage* storage, TFReportRecord* record, bool fullState) {
    if (!storage || !record || !record->reportObject) return -5;
    // The definition names the streams the OLE objects' data go to.
    tfTLRNumberOleObjects(record);
    TFTextBuffer text{};
    text.heap = record->heap;
    record->reportObject->WriteSyntax(text);
    if (!text.text) return kSaveFailed;
    int32_t result = kSaveFailed;
    if (writeInfo(storage, record) && tfTLRWriteDefinition(storage, text.text, record, true) == 1 &&
        tfTLRSaveOleObjects(storage, record, TF_TLR_OLE_OWN) == 0 && tfTLRSaveChildLibrary(storage, record) == 0 && tfTLRWriteReportData(file, storage, record, fullState) == 0)
        result = int32_t(tfTableBufferRowCount(record->table, 0));
    zvshrPoolFree(record->heap, text.text);
    return result;
}
