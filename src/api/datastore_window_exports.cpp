/*
 * The exported switch of the hidden-window rule (tf_datastore_window.h) over the
 * process-wide rule the library reads when it is attached (attach_settings.h).
 */
#include "tf_datastore_window.h"

#include "base/attach_settings.h"
#include "control/export_guard.h"

int32_t tfSetDataStoreHWndBehavior(int32_t flag) {
    return tfExportBoundary(nullptr, int32_t(0), [flag] {
        int32_t previous = tfDataStoreHasWindow;
        tfDataStoreHasWindow = flag;
        return previous;
    });
}
