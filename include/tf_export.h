/*
 * Export marking of the engine's C interface: only functions marked TF_EXPORT are
 * visible outside libzvtfe110.so; everything else is hidden.
 *
 * What every export keeps: a report handle that is not a live report (null, or a
 * report already destroyed) is refused with the export's failure value and never
 * touched, and no exception leaves an export (running out of memory answers the
 * failure value too).
 */
#pragma once

#if defined(TF_BUILDING_ENGINE)
#define TF_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TF_EXPORT extern "C"
#endif
