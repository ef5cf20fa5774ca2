/*
 * The engine's module handle: the instance under which its dialog templates, bitmaps
 * and cursors are registered as resources and found again by id.
 */
#pragma once
#include "platform/win32_types.h"

// The module handle of the engine; the same for the life of the process.
HINSTANCE tfModuleInstance();
