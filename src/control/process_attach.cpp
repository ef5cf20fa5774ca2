/*
 * The process attach and detach of the library (process_attach.h): the classes the
 * control windows use, the atom, the regional separators and the settings switches.
 * The shared library's load constructor attaches and its unload detaches; in the
 * static library the same constructor runs at start-up once this file is linked.
 */
#include "control/process_attach.h"

#include "bgr_graph.h"
#include "base/attach_settings.h"
#include "base/bitmap_resources.h"
#include "base/web_template_resource.h"
#include "base/cursor_resources.h"
#include "base/module_instance.h"
#include "control/rich_text_window.h"
#include "graph/report/report_graphs.h"
#include "reportfile/crosstab_stash.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "tf_window.h"

HINSTANCE tfInstance = nullptr;
ATOM tfPropAtom = 0;
HBRUSH tfCornerBrush = nullptr;

namespace {

constexpr UINT kControlClassStyle = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;   // 0x400B
constexpr UINT kRichTextClassStyle = CS_GLOBALCLASS | CS_DBLCLKS;                           // 0x4008
constexpr int kOneSlot = 4;
constexpr int kTwoSlots = 8;

const char16_t* const kClassNames[] = {TF_CONTROL_CLASS, TF_LISTBOX_CLASS, TF_STATIC_CLASS, TF_RICHTEXT_CLASS};

// The first character of an "intl" value, or the default when it is missing or empty.
char16_t regionalChar(const char16_t* key, const char16_t* fallback) {
    char16_t buffer[10] = {};
    GetProfileStringW(u"intl", key, fallback, buffer, 10);
    return buffer[0] ? buffer[0] : fallback[0];
}

__attribute__((constructor)) void loadLibrary() { DllMain(tfModuleInstance(), 1, nullptr); }
__attribute__((destructor)) void unloadLibrary() { DllMain(tfModuleInstance(), 0, nullptr); }

}  // namespace

int tfRegisterWindowClasses() {
    tfPropAtom = GlobalAddAtomW(u"tfprop");
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    auto windowBrush = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
    const WNDCLASSW classes[] = {
        {kControlClassStyle, tfWinProc, 0, kOneSlot, tfInstance, nullptr, arrow, windowBrush, nullptr, TF_CONTROL_CLASS},
        {kControlClassStyle | CS_SAVEBITS, tfWinProcListbox, 0, kOneSlot, tfInstance, nullptr, arrow, windowBrush,
         nullptr, TF_LISTBOX_CLASS},
        {kControlClassStyle, tfWinProcStatic, 0, kOneSlot, tfInstance, nullptr, arrow, windowBrush, nullptr,
         TF_STATIC_CLASS},
        {kRichTextClassStyle, tfrte_WndProc, 0, kTwoSlots, tfInstance, nullptr, arrow,
         static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), nullptr, TF_RICHTEXT_CLASS},
    };
    for (const WNDCLASSW& cls : classes) RegisterClassW(&cls);
    return 1;
}

int tfProcessAttach(HINSTANCE instance) {
    tfInstance = instance;
    tfRegisterWindowClasses();
    // The module's own bitmaps and cursors, found by id as a library's resources are;
    // the bitmaps are decoded when the first one is asked for.
    pfSetBitmapResourceLoader(tfModuleInstance(), [] { tfRegisterBitmapResources(); });
    tfRegisterCursorResources();
    tfRegisterWebTemplateResource();
    tfInstallCrosstabStash();
    // The graph engine takes its strings and symbol bitmaps from this module.
    BGR_Init(instance);
    tfInstallReportGraphs();
    tfDecimalChar = regionalChar(u"sDecimal", u".");
    tfThousandsChar = regionalChar(u"sThousand", u",");
    tfDataStoreHasWindow = 1;
    tfReadDataStoreBehavior();
    tfReadRtlSetting();
    return 1;
}

void tfDeleteCornerBrush() {
    if (!tfCornerBrush) return;
    DeleteObject(tfCornerBrush);
    tfCornerBrush = nullptr;
}

HBRUSH tfCornerStaticBrush(HDC dc) {
    const COLORREF colour = GetSysColor(COLOR_SCROLLBAR);
    SetTextColor(dc, colour);
    SetBkColor(dc, colour);
    if (!tfCornerBrush) tfCornerBrush = CreateSolidBrush(colour);
    return tfCornerBrush;
}

void tfProcessDetach() {
    for (const char16_t* name : kClassNames) UnregisterClassW(name, tfInstance);
    tfDeleteCornerBrush();
}

int DllMain(HINSTANCE instance, uint32_t reason, void*) {
    if (reason == 1) tfProcessAttach(instance);
    if (reason == 0) tfProcessDetach();
    return 1;
}

TF_EXPORT void WEP(int32_t) {}
