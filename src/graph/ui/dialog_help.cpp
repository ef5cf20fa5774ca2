/*
 * The help of the graph pages (dialog_help.h).
 */
#include "graph/ui/dialog_help.h"

#include "base/host_help.h"
#include "base/message_lookup.h"
#include "platform/prompt.h"

namespace {

// Asks the host for help through tfShowHostHelp and turns its NoLibrary result into a message box
// with a title from the string table.
constexpr int16_t kLibraryLoadTitle = 1015;

} // namespace

int32_t BGRShowDialogHelp(void* hostContext, int32_t topic) {
    int32_t answer = 0;
    // With other results the answer stays 0 unless the call fills it.
    if (tfShowHostHelp(reinterpret_cast<uintptr_t>(hostContext), uintptr_t(topic), &answer) == TFHostHelp::NoLibrary) {
        char16_t title[64];
        tfLoadString(kLibraryLoadTitle, title, 64);
        MessageBoxW(nullptr, u"Error loading ZVSYS.DLL", title, MB_OK);
        return 0;
    }
    return answer;
}
