/*
 * The OLE objects' data in a report file (see tlr_ole.h).
 */
#include "reportfile/tlr_ole.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "objects/common_attrs.h"
#include "objects/ole_object.h"
#include "reportfile/held_elements.h"
#include "reportfile/tlr_fields.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_layout.h"

namespace {

// The largest data an object's stream may give (the image's own limit).
constexpr uint32_t kMostDataBytes = uint32_t(1) << 30;

// Index 3 gives "ole_3" for the report's own object and "ole_3_2" for child 2. Saving and loading
// both take the name from here, so they must pass the same index and child number. The text is
// plain ASCII, so widening it char by char is exact.
std::u16string streamName(int32_t index, uint16_t child) {
    std::string name = "ole_" + std::to_string(index);
    if (child != TF_TLR_OLE_OWN) name += "_" + std::to_string(child);
    return std::u16string(name.begin(), name.end());
}

// The walk takes a plain callback and one untyped argument, so the visitor's address travels
// through that argument and is cast back to its type inside.
template <typename Visit>
void forEachOle(TFReportRecord* record, Visit visit) {
    tfForEachObject(record, [](TFObjectRecord* object, void* arg) {
        if (object->kind == TF_OBJ_OLE) (*static_cast<Visit*>(arg))(reinterpret_cast<TFOleRecord*>(object));
    }, &visit);
}

bool writeData(TFStorage* ole, int32_t index, uint16_t child, const std::vector<uint8_t>& data) {
    TFHeldStream stream = tfMakeStream(ole, streamName(index, child).c_str());
    if (!stream) return false;
    const auto count = uint32_t(data.size());
    ULONG written = 0;
    // A short write counts as a failure even when the call returns S_OK.
    if (stream->Write(&count, 4, &written) != S_OK || written != 4) return false;
    if (count && (stream->Write(data.data(), count, &written) != S_OK || written != count)) return false;
    return true;
}

}  // namespace

void tfTLRNumberOleObjects(TFReportRecord* record) {
    if (!record || !(record->oleFlags & TF_REPORT_OLE_OBJECTS)) return;
    forEachOle(record, [record](TFOleRecord* ole) {
        std::vector<uint8_t> data;
        // The data are fetched only to learn whether there are any; an object without data keeps
        // index 0.
        if (ole->binaryIndex == 0 && tfOleStoredData(record, ole, &data)) tfOleTakeBinaryIndex(record, ole);
    });
}

int16_t tfTLRSaveOleObjects(TFStorage* storage, TFReportRecord* record, uint16_t child) {
    if (!storage || !record) return -5;
    // An existing storage is reused, so the report and its children can share it under their
    // different stream names.
    TFHeldStorage ole = tfOpenSubStorage(storage, TF_TLR_OLE);
    if (!ole) ole = tfMakeStorage(storage, TF_TLR_OLE);
    if (!ole) return TF_TLR_FAILED;
    return tfTLRSaveOleObjectsInto(ole.get(), record, child);
}

int16_t tfTLRSaveOleObjectsInto(TFStorage* ole, TFReportRecord* record, uint16_t child) {
    if (!ole || !record) return -5;
    if (!(record->oleFlags & TF_REPORT_OLE_OBJECTS)) return 0;
    bool failed = false;
    forEachOle(record, [&](TFOleRecord* object) {
        std::vector<uint8_t> data;
        // The visitor cannot end the walk, so after the first failure the remaining objects are
        // passed over. Streams already written stay.
        if (failed || !tfOleStoredData(record, object, &data)) return;
        // Loading skips index 0, so an object must have its number before its stream is named.
        if (object->binaryIndex == 0) tfOleTakeBinaryIndex(record, object);
        failed = !writeData(ole, object->binaryIndex, child, data);
    });
    return failed ? TF_TLR_FAILED : int16_t(0);
}

void tfTLRLoadOleObjects(TFStorage* storage, TFReportRecord* record, uint16_t child) {
    if (!storage || !record || !(record->oleFlags & TF_REPORT_OLE_OBJECTS)) return;
    TFHeldStorage ole = tfOpenSubStorage(storage, TF_TLR_OLE);
    if (!ole) return;
    forEachOle(record, [&](TFOleRecord* object) {
        if (object->binaryIndex == 0) return;
        TFHeldStream stream = tfOpenStream(ole.get(), streamName(object->binaryIndex, child).c_str());
        if (!stream) return;
        std::vector<uint8_t> block;
        try {
            TFTLRReader in(stream.get());
            const uint32_t count = in.u32();
            // Checked before the buffer is made, so a damaged count cannot cause a huge
            // allocation.
            if (count > kMostDataBytes || count > in.left()) return;
            // The block has the stream's own layout, count first: 10 data bytes make a block of
            // 14.
            block.resize(4 + size_t(count));
            std::memcpy(block.data(), &count, 4);
            in.bytes(block.data() + 4, count);
        } catch (const TFTLRBroken&) {
            // A damaged stream costs only this object its load; the walk goes on with the next.
            return;
        }
        tfOleLoadData(record, object, block.data());
    });
}
