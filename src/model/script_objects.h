/*
 * The script machine's objects the engine holds a reference to (property objects it
 * hands to an event or a drag): the one way the engine lets go of them.
 */
#pragma once
#include <cstdint>

struct ZVVM;
struct ZVVMObject;

// Drops one reference of the object and destroys it when none is left: the
// references left (-1 for no object of the machine).
int32_t tfReleaseScriptObject(ZVVM* vm, ZVVMObject* object);
