/*
 * What a report keeps of report files: its binding to the report file it was loaded
 * from (the file object every later load and save of it uses, the file's path, the
 * lookup of its child definitions, the root and "tfstg" storages while an operation
 * holds them), the "neststg" storage of its last data load and the storage of the
 * memory block it was made from. The record's state is made on first use and given
 * back, with everything it holds, when the report goes.
 */
#pragma once
#include <string>

#include "platform/storage.h"
#include "reportfile/child_lookup.h"

class TFStorage;
class TFTLRFile;
struct TFReportRecord;

struct TFTLRBinding {
    bool hasLookup = false;
    TFChildLookup lookup;
    TFStorage* children = nullptr;   // "tfstg" while an operation holds it
    TFStorage* root = nullptr;       // the root while an operation holds it
    std::u16string path;             // empty when none
    TFTLRFile* file = nullptr;
};

struct TFReportFileState {
    TFTLRBinding* binding = nullptr;
    IStorage* keptNest = nullptr;    // "neststg" of the last data load
    bool nestKeyedById = false;      // its children are keyed by the rows' identifiers
    IStorage* keptBlock = nullptr;   // the storage of the memory block the report came from
};

// The record's state, made when missing.
TFReportFileState* tfReportFileStateOf(TFReportRecord* record);
// The record's binding, or null.
TFTLRBinding* tfBindingOf(const TFReportRecord* record);
// The record's binding, made when missing.
TFTLRBinding* tfMakeBinding(TFReportRecord* record);
// Replaces a kept storage (either may be null); the old one is released.
void tfKeepStorage(IStorage** slot, IStorage* storage);
