/*
 * Sending an OLE object's rows to its server. The rows are those of the primary
 * buffer while the transfer runs (the caller installs the object's rows there,
 * numbered from 0). The form is chosen by the kind of server: tab-separated text,
 * an RTF table, or spreadsheet cells set through automation.
 */
#pragma once
#include <cstdint>

struct IDataObject;
struct TFOleRecord;
struct TFReportRecord;
struct TFTableBlock;

// The context of a transfer, which the sort hands to tfOleSortCmp.
struct TFOleTransferContext {
    TFOleRecord* ole;
    TFReportRecord* record;
    TFTableBlock* table;
    uint32_t reserved1;
    uint32_t grouped;
    uint32_t chart;
    uint32_t reserved2;
    uint32_t heading;
};

// Sends the primary buffer's rows to the server behind the data object (whose
// reference it consumes): 0, or -8 when a step of the exchange failed.
int32_t tfOleTransferData(TFReportRecord* record, TFOleRecord* ole, uint32_t container, IDataObject* data);
