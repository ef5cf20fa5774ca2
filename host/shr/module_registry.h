/*
 * The host's module registry: the libraries the engine may load by name. This
 * platform has no dynamic libraries of the host's own (the rich-text control,
 * the web-service runtime ...), so a host or a test registers a named module
 * with the window classes it brings and its entry points, and the stand-ins
 * for LoadLibraryW, GetProcAddress and FreeLibrary answer from the registry.
 *
 * A module's classes exist while it is loaded: the first LoadLibraryW
 * registers them (with the module's handle as their instance), the last
 * FreeLibrary unregisters them (a class that still has windows stays until
 * the module is loaded and freed again). Names are matched ignoring case; a
 * name without an extension is taken with ".dll", as the system's loader does.
 *
 * A name of a module file of the host's optional services ("libzvdistill.so") that
 * no host registered is opened from the module folder (optional_module.h) at its
 * first load, and its entry points are its exported symbols; when it cannot be
 * opened, zvshrModuleFailure says why.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win32_types.h"
#include "platform/window.h"

using HMODULE = HINSTANCE;
using FARPROC = intptr_t (*)();

// One entry point: its exported name (matched exactly) and its address.
struct ZVShrModuleEntry {
    const char* name;
    FARPROC address;
};

// Registers the module `name` with its window classes (their hInstance is
// ignored) and entry points, all copied. Answers the module's handle, which
// stays the same when a name is registered again with new contents; null for
// a null or empty name, or for a module that is loaded now (free it first).
HMODULE zvshrRegisterModule(const char16_t* name, const WNDCLASSW* classes, size_t classCount,
                            const ZVShrModuleEntry* entries, size_t entryCount);
// Forgets a module that is not loaded; FALSE for an unknown or loaded one.
BOOL zvshrUnregisterModule(const char16_t* name);
// Nonzero when the host has a module of that name, so that LoadLibraryW finds it.
BOOL zvshrLibraryAvailable(const char16_t* name);
// Nonzero when a module of that name is loaded now (the stand-in of asking the system
// for a module's handle without loading it).
BOOL zvshrModuleLoaded(const char16_t* name);

// Why the last module file this thread asked for could not be opened, or had no
// entry of the name asked for.
const std::u16string& zvshrModuleFailure();

// The module's handle, one more load counted; its classes are registered at
// the first load. Null for an unknown name (ERROR_MOD_NOT_FOUND) or when a
// class cannot be registered (the class's error; nothing stays registered).
HMODULE LoadLibraryW(const char16_t* name);
// The entry point `name` of a loaded module; null for an unknown name
// (ERROR_PROC_NOT_FOUND) or a handle that is not a loaded module
// (ERROR_MOD_NOT_FOUND).
FARPROC GetProcAddress(HMODULE module, const char* name);
// One load less; the last unregisters the module's classes. FALSE for a
// handle that is not a loaded module.
BOOL FreeLibrary(HMODULE module);
