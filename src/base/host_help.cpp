/*
 * The host's help through its system library (host_help.h).
 */
#include "base/host_help.h"

#include "host/shr/module_registry.h"

// Loads the library, finds the function by name and calls it inside one load. *answer is left
// untouched on NoLibrary and set to 0 on NoFunction.
TFHostHelp tfShowHostHelp(uintptr_t context, uintptr_t topic, int32_t* answer) {
    HMODULE library = LoadLibraryW(u"zvsys110.dll");
    if (!library) return TFHostHelp::NoLibrary;
    auto show = reinterpret_cast<TFHostHelpFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "ZV_HelpForDialogEx")));
    const int32_t shown = show ? show(context, topic) : 0;
    // The help call has returned by now; show is only tested against null below.
    FreeLibrary(library);
    if (answer) *answer = shown;
    return show ? TFHostHelp::Shown : TFHostHelp::NoFunction;
}
