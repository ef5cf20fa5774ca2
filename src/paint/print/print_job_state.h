/*
 * What the print job keeps for the whole process: whether a job runs, its abort
 * flag and its abort dialog. All reports of the process share it, so one job
 * prints at a time.
 */
#pragma once
#include "platform/win32_types.h"

struct TFProcessPrintJob {
    bool active = false;           // a job runs
    bool abort = false;            // the job is to stop (stays set after a cancelled job)
    HWND abortDialog = nullptr;    // the running job's abort dialog, null when none is shown
};

// The one state of the process.
TFProcessPrintJob& tfProcessPrintJob();
