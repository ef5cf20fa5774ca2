/*
 * The module registry and the loader calls over it; see module_registry.h.
 */
#include "host/shr/module_registry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "platform/last_error.h"
#include "platform/optional_module.h"

namespace {

struct ModuleClass {
    WNDCLASSW info;
    std::u16string name;
    bool registered = false;   // registered by this module and not yet unregistered
};

struct Module {
    HMODULE handle;
    std::u16string name;
    std::vector<ModuleClass> classes;
    std::map<std::string, FARPROC> entries;
    int loads = 0;
    void* library = nullptr;   // a module file opened by the system's loader
};

struct Registry {
    std::vector<std::unique_ptr<Module>> modules;
    uintptr_t nextHandle = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The name as the loader looks for it: ".dll" added when it has no extension.
std::u16string loaderName(const char16_t* name) {
    std::u16string n(name);
    size_t slash = n.find_last_of(u"/\\");
    size_t dot = n.find_last_of(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) n += u".dll";
    return n;
}

Module* byName(const char16_t* name) {
    if (!name || !*name) return nullptr;
    std::u16string wanted = loaderName(name);
    for (auto& m : registry().modules)
        if (_wcsicmp(m->name.c_str(), wanted.c_str()) == 0) return m.get();
    return nullptr;
}

// Why the last module file of this thread could not be loaded.
std::u16string& lastFailure() {
    thread_local std::u16string text;
    return text;
}

// A name of a module file of the host's optional services ("libzvx11.so").
bool namesModuleFile(const std::u16string& name) {
    return name.size() > 3 && name.compare(name.size() - 3, 3, u".so") == 0 && name.find(u'/') == std::u16string::npos;
}

// The module file opened and entered in the registry; null when it cannot be opened.
Module* openedModuleFile(const char16_t* name) {
    std::string failure;
    void* library = pfOpenOptionalModule(zvshrUtf16ToUtf8(name).c_str(), &failure);
    if (!library) {
        lastFailure() = zvshrUtf8ToUtf16(failure);
        return nullptr;
    }
    auto made = std::make_unique<Module>();
    made->handle = reinterpret_cast<HMODULE>(uintptr_t(0x7A000000) + (registry().nextHandle++ << 16));
    made->name = name;
    made->library = library;
    registry().modules.push_back(std::move(made));
    return registry().modules.back().get();
}

Module* loadedByHandle(HMODULE handle) {
    for (auto& m : registry().modules)
        if (m->handle == handle && m->loads > 0) return m.get();
    return nullptr;
}

void unregisterClasses(Module& m) {
    for (ModuleClass& c : m.classes)
        if (c.registered && UnregisterClassW(c.name.c_str(), m.handle)) c.registered = false;
}

// Registers the classes not registered yet; on a failure undoes what this
// call registered and answers false with the class's error.
bool registerClasses(Module& m) {
    std::vector<ModuleClass*> done;
    for (ModuleClass& c : m.classes) {
        if (c.registered) continue;
        WNDCLASSW info = c.info;
        info.hInstance = m.handle;
        info.lpszClassName = c.name.c_str();
        if (!RegisterClassW(&info)) {
            DWORD error = GetLastError();
            for (ModuleClass* d : done)
                if (UnregisterClassW(d->name.c_str(), m.handle)) d->registered = false;
            SetLastError(error);
            return false;
        }
        c.registered = true;
        done.push_back(&c);
    }
    return true;
}

} // namespace

HMODULE zvshrRegisterModule(const char16_t* name, const WNDCLASSW* classes, size_t classCount,
                            const ZVShrModuleEntry* entries, size_t entryCount) {
    if (!name || !*name) return nullptr;
    Module* m = byName(name);
    if (m && m->loads > 0) return nullptr;
    if (!m) {
        auto made = std::make_unique<Module>();
        // Handles look like module addresses and are never given twice.
        made->handle = reinterpret_cast<HMODULE>(uintptr_t(0x7A000000) + (registry().nextHandle++ << 16));
        made->name = loaderName(name);
        m = made.get();
        registry().modules.push_back(std::move(made));
    }
    unregisterClasses(*m);   // classes an earlier load left behind for their windows
    m->classes.clear();
    for (size_t i = 0; i < classCount; ++i) {
        ModuleClass c;
        c.info = classes[i];
        c.name = classes[i].lpszClassName ? classes[i].lpszClassName : u"";
        c.info.lpszMenuName = nullptr;
        m->classes.push_back(std::move(c));
    }
    m->entries.clear();
    for (size_t i = 0; i < entryCount; ++i)
        if (entries[i].name) m->entries[entries[i].name] = entries[i].address;
    return m->handle;
}

BOOL zvshrUnregisterModule(const char16_t* name) {
    Module* m = byName(name);
    if (!m || m->loads > 0) return FALSE;
    auto& list = registry().modules;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != m) continue;
        // Classes that outlived their last load because windows held them.
        unregisterClasses(*m);
        list.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL zvshrLibraryAvailable(const char16_t* name) { return byName(name) ? TRUE : FALSE; }

BOOL zvshrModuleLoaded(const char16_t* name) {
    const Module* m = byName(name);
    return m && m->loads > 0 ? TRUE : FALSE;
}

const std::u16string& zvshrModuleFailure() { return lastFailure(); }

HMODULE LoadLibraryW(const char16_t* name) {
    Module* m = byName(name);
    if (!m && name && namesModuleFile(name)) m = openedModuleFile(name);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (m->loads == 0 && !registerClasses(*m)) return nullptr;
    ++m->loads;
    return m->handle;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    Module* m = loadedByHandle(module);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    auto it = name ? m->entries.find(name) : m->entries.end();
    if (it == m->entries.end() && name && m->library) {
        std::string failure;
        if (void* address = pfOptionalModuleEntry(m->library, zvshrUtf16ToUtf8(m->name.c_str()).c_str(), name, &failure))
            return reinterpret_cast<FARPROC>(address);
        lastFailure() = zvshrUtf8ToUtf16(failure);
    }
    if (it == m->entries.end()) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return it->second;
}

BOOL FreeLibrary(HMODULE module) {
    Module* m = loadedByHandle(module);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (--m->loads == 0) unregisterClasses(*m);
    return TRUE;
}
