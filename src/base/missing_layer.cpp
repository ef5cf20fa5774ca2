/*
 * The stop of a call no layer placed (missing_layer.h).
 */
#include "base/missing_layer.h"

#include <cstdio>
#include <cstdlib>

void tfMissingLayer(const char* part) {
    std::fprintf(stderr, "Tabulaform: %s is not linked into this program\n", part);
    std::abort();
}
