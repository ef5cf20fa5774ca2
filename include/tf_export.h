/*
 * Export marking of the engine's C interface: only functions marked TF_EXPORT are
 * visible outside libzvtfe110.so; everything else is hidden.
 */
#pragma once

#if defined(TF_BUILDING_ENGINE)
#define TF_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TF_EXPORT extern "C"
#endif
