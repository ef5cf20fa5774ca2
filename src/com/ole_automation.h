/*
 * An OLE object's server as scripts see it: an automation server of the host's
 * machine over the server's IDispatch, reading properties and calling methods by
 * name. Values cross as the machine's numbers, texts and booleans; an object the
 * server answers becomes an automation object of its own.
 */
#pragma once

struct TFOleRecord;
struct TFReportRecord;
struct ZVVM;
struct ZVVMOleServer;

// The automation server of the object's server, with one reference the caller
// gives back (zvvmOleServerRelease). An object without a container is refreshed
// for the report's current row first; null when it has no server with automation
// afterwards.
ZVVMOleServer* tfOleAutomationServer(TFReportRecord* record, TFOleRecord* ole, ZVVM* vm);
