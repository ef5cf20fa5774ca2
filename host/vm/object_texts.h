/*
 * What the host keeps of a script object for accessibility clients: its texts
 * (kind 3 the accessible name, 4 the accessible description, 16 the object's text)
 * and numbers (kind 5 the accessible role), by the object's class and the 32-bit
 * number the host's control record ("CTLDATA") names it by. The host's window code
 * sets them; the engine's accessibility object of a control reads them. They belong
 * to the process and are read and set on the user-interface thread.
 */
#pragma once
#include <cstdint>
#include <string>

enum : int32_t {
    ZVVM_OBJECT_ACCESSIBLE_NAME = 3,
    ZVVM_OBJECT_ACCESSIBLE_DESCRIPTION = 4,
    ZVVM_OBJECT_ACCESSIBLE_ROLE = 5,
    ZVVM_OBJECT_TEXT = 16,
};

void zvvmSetObjectText(uint32_t classCode, uint32_t object, int32_t kind, const std::u16string& text);
void zvvmSetObjectLong(uint32_t classCode, uint32_t object, int32_t kind, int32_t value);
// The object's text of the kind, empty when none was set.
std::u16string zvvmGetObjectText(uint32_t classCode, uint32_t object, int32_t kind);
// The object's number of the kind, 0 when none was set.
int32_t zvvmGetObjectLong(uint32_t classCode, uint32_t object, int32_t kind);
// Everything kept of the object forgotten (the object went).
void zvvmForgetObjectTexts(uint32_t classCode, uint32_t object);
