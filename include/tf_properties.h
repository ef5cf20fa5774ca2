/*
 * Property paths: a host script walks a dotted expression ("tabulaform.header[2].height",
 * "salary.primary.original[3]", "data[1,2,5,4]") one name at a time and, for each
 * name, calls one of these host functions on the object reached so far. Between
 * names the engine answers a property object (class 0x409D) whose field 1 holds the
 * record of how far the path is resolved; for the last name it answers the value, or
 * assigns it.
 *
 * Each host function takes the call record of the script machine (host/vm/call.h) and
 * the argument count. Arguments, in order: tfGetProperty the name and the last-name
 * flag; tfGetPropertyItem the name, the index count, the index array (each index an
 * unsigned 32-bit number) and the last-name flag; tfSetProperty the name and the
 * value; tfSetPropertyItem the name, the index count, the index array and the value;
 * tfInvokeMethod the method name. A failure goes to the report's host "error" event
 * when the script has one, else it raises "TFRuntimeError" with its number:
 *   20536 the name names nothing, 20537 a value of a type that cannot be assigned,
 *   20538 a wrong number of indexes, 20539 any other failure, 20559 a column out of
 *   range, 20560 no such row, 20506 a number out of range.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;
struct ZVVM;
struct ZVVMCallRecord;
struct ZVVMObject;

// 1 when a result was set; 0 when an error was raised, 1 when the "error" event took
// the error over.
TF_EXPORT int32_t tfGetProperty(ZVVMCallRecord* call, int32_t argumentCount);
TF_EXPORT int32_t tfGetPropertyItem(ZVVMCallRecord* call, int32_t argumentCount);
// 1 when assigned, else as above (an assignment never takes a value from the event).
TF_EXPORT int32_t tfSetProperty(ZVVMCallRecord* call, int32_t argumentCount);
TF_EXPORT int32_t tfSetPropertyItem(ZVVMCallRecord* call, int32_t argumentCount);
// Methods belong to the servers of OLE objects; the engine has none of its own.
TF_EXPORT int32_t tfInvokeMethod(ZVVMCallRecord* call, int32_t argumentCount);
// The class destroy function of property objects: frees the call target's record. 1.
TF_EXPORT int32_t tfDestroyObjectStorage(ZVVMCallRecord* call, int32_t argumentCount);

// The root record of a report's script object, for the host to keep in field 1 of
// that object: the report of the window (when one is given; it must be a window with a
// report), else of the DataStore object `host`. The report keeps `host` as its script
// object and `vm` as its machine. Null when there is no such report.
TF_EXPORT void* tfCreateObjectStorage(HWND__* window, ZVVMObject* host, ZVVM* vm);
// A new property object for the report (no object and column 0), a layout object or a
// column number; null when the report has no script machine.
TF_EXPORT ZVVMObject* tfCreatePropertyObject(TFReportRecord* record, void* layoutObject, int16_t column);
// Drops one reference of the host object and destroys it when none is left: the
// references left (-1 for no object of the machine).
TF_EXPORT int32_t tfReleaseHostObject(ZVVM* vm, ZVVMObject* object);
TF_EXPORT int32_t tfReleaseCallObject(ZVVMCallRecord* call, ZVVMObject* object);
// Releases the bindings of the nested child a property object's record reached by
// "object" (nothing for any other record).
TF_EXPORT void tfReleaseBoundNested(void* objectStorage);
