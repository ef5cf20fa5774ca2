/*
 * Opening the optional modules (see optional_module.h) with the system's loader.
 */
#include "platform/optional_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

// The folder the modules are looked for in, with a slash at its end.
std::string moduleFolder() {
    // A variable that is set but empty counts as not set, so the search falls back to the
    // library's own folder.
    if (const char* set = std::getenv("ZV_MODULE_PATH"); set != nullptr && *set != 0) {
        std::string folder(set);
        if (folder.back() != '/') folder += '/';
        return folder;
    }
    Dl_info info{};
    // dladdr is asked which file holds this function's own code. If it cannot tell, the folder is
    // empty and dlopen gets a bare file name, which it looks up along the loader's own search
    // path.
    if (dladdr(reinterpret_cast<void*>(&pfOpenOptionalModule), &info) == 0 || info.dli_fname == nullptr) return "";
    const std::string self(info.dli_fname);
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "" : self.substr(0, slash + 1);
}

}  // namespace

void* pfOpenOptionalModule(const char* fileName, std::string* failure) {
    static std::mutex lock;
    static std::map<std::string, void*> opened;
    std::lock_guard<std::mutex> guard(lock);
    // Only successes are kept. A module that failed is tried again on the next call, with the
    // folder worked out afresh.
    if (auto it = opened.find(fileName); it != opened.end()) return it->second;
    const std::string path = moduleFolder() + fileName;
    // RTLD_NOW makes unresolved symbols fail here, where the reason can be reported, and
    // RTLD_LOCAL keeps the module's symbols out of the lookups of libraries loaded later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        if (failure) *failure = "The optional library " + path + " cannot be loaded: " + (why ? why : "unknown reason");
        return nullptr;
    }
    opened[fileName] = module;
    return module;
}

void* pfOptionalModuleEntry(void* module, const char* fileName, const char* entry, std::string* failure) {
    dlerror();
    void* address = module ? dlsym(module, entry) : nullptr;
    // A null module ends here too, with the same text as a missing entry.
    if (address == nullptr && failure) *failure = std::string("The optional library ") + fileName + " has no entry " + entry + ".";
    return address;
}
