/*
 * The exported calls through which the layers below the exports make the reports
 * they hold as children (a nested report's child, a drop-down list's report, the
 * copy a window-less print works on, the hidden source of a crosstab): the report
 * loaded from the libraries, from a report file or from the child library of a
 * parent's file, its control window made, and a report no control holds released.
 * They run as the host's calls do, inside the exports' boundary. The exports place
 * them when the engine is loaded (the loads and the release by `api`, the windows by
 * `control`).
 */
#pragma once
#include <cstdint>

struct HINSTANCE__;
struct HWND__;
struct TFHostObject;
struct TFReportRecord;

struct TFChildReportCalls {
    TFReportRecord* (*loadFromLibraries)(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                         TFHostObject* host);
    TFReportRecord* (*loadFile)(const char16_t* path, TFHostObject* host);
    TFReportRecord* (*loadFromParentFile)(TFReportRecord* parent, const char16_t* name);
    int (*release)(TFReportRecord* record);
    HWND__* (*createWindow)(const char16_t* className, const char16_t* text, uint32_t style, int32_t x, int32_t y,
                            int32_t width, int32_t height, HWND__* parent, uintptr_t idOrMenu,
                            HINSTANCE__* instance, void* param);
    HWND__* (*createWindowEx)(uint32_t exStyle, const char16_t* className, const char16_t* text, uint32_t style,
                              int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parent,
                              uintptr_t idOrMenu, HINSTANCE__* instance, void* param);
};

// The calls in place, for the exports to fill when the engine is loaded.
TFChildReportCalls& tfPlacedChildReportCalls();

// The placed calls, with the answers of tfLoadLibrary, tfLoadFile, tfLoadTF, tfFree,
// tfCreateWindow and tfCreateWindowEx.
TFReportRecord* tfLoadChildFromLibraries(const char16_t* const* libraries, int32_t count, const char16_t* entry,
                                         TFHostObject* host);
TFReportRecord* tfLoadChildFile(const char16_t* path, TFHostObject* host);
TFReportRecord* tfLoadChildFromParentFile(TFReportRecord* parent, const char16_t* name);
int tfReleaseChildReport(TFReportRecord* record);
HWND__* tfCreateChildWindow(const char16_t* className, const char16_t* text, uint32_t style, int32_t x, int32_t y,
                            int32_t width, int32_t height, HWND__* parent, uintptr_t idOrMenu,
                            HINSTANCE__* instance, void* param);
HWND__* tfCreateChildWindowEx(uint32_t exStyle, const char16_t* className, const char16_t* text, uint32_t style,
                              int32_t x, int32_t y, int32_t width, int32_t height, HWND__* parent,
                              uintptr_t idOrMenu, HINSTANCE__* instance, void* param);
