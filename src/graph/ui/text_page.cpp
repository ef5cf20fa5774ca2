// placeholder while the text page is written
#include "bgr_graph.h"
#include "platform/dialog.h"
intptr_t ZVBGraphTextDlgProc(HWND page, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_INITDIALOG) EndDialog(page, -1);
    return 0;
}
#include "base/module_instance.h"
#include "graph/ui/property_pages.h"
namespace {
const bool placed = [] {
    PFDialogTemplate t;
    t.cx = 288; t.cy = 188;
    pfRegisterDialogTemplate(tfModuleInstance(), BGR_DIALOG_TEXT_PAGE, t);
    return true;
}();
}
