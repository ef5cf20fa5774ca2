/*
 * The process-wide state of the print job (see print_job_state.h).
 */
#include "paint/print/print_job_state.h"

TFProcessPrintJob& tfProcessPrintJob() {
    static TFProcessPrintJob job;
    return job;
}
