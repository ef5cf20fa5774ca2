/*
 * Objects of the host's virtual machine: reference-counted, each of a class
 * (host_types.h). A DataStore (0x4088) carries its report record, a control
 * (0x4089) its window, a property object (0x409D) numbered fields (field 1
 * holds the engine's property record); OLE automation objects (0x4094) come
 * from ole.h. Other class codes make plain objects with fields.
 *
 * Releasing is in two steps, as the engine does it: zvvmObjectRelease drops
 * one reference and answers how many are left; at 0 the engine destroys the
 * object with zvvmObjectDestroy, which runs the class's destroy function
 * (machine.h) first. What the machine releases itself (a call's target, a
 * value it owns) is destroyed when its last reference goes.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct ZVVM;
struct ZVVMObject;

// New objects with one reference, the caller's.
ZVVMObject* zvvmCreateObject(ZVVM* vm, uint16_t classCode);
ZVVMObject* zvvmCreateDataStore(ZVVM* vm, void* record, HWND window);
ZVVMObject* zvvmCreateControl(ZVVM* vm, HWND window);

// 0 for an object that is not (or no longer) the machine's.
uint16_t zvvmGetObjectClass(ZVVM* vm, const ZVVMObject* object);
// The report control's window (a DataStore's hidden one), 0 for none.
HWND zvvmGetObjectWindow(ZVVM* vm, const ZVVMObject* object);
// A DataStore's report record; null for other objects.
void* zvvmGetDataStoreRecord(ZVVM* vm, const ZVVMObject* object);
// A numbered field's word (null when never set); setting answers 1, or 0 for
// an object that is not the machine's.
void* zvvmGetObjectField(ZVVM* vm, const ZVVMObject* object, uint16_t field);
int32_t zvvmSetObjectField(ZVVM* vm, ZVVMObject* object, uint16_t field, void* value);

// One reference more; answers the references now, -1 for no object of the machine.
int32_t zvvmObjectAddRef(ZVVM* vm, ZVVMObject* object);
// One reference less; answers the references left (never below 0), -1 for
// null or no object of the machine.
int32_t zvvmObjectRelease(ZVVM* vm, ZVVMObject* object);
// Destroys an object without references: 1, else 0 and nothing happens.
int32_t zvvmObjectDestroy(ZVVM* vm, ZVVMObject* object);
// The references held, -1 for no object of the machine.
int32_t zvvmObjectReferences(ZVVM* vm, const ZVVMObject* object);
