/*
 * The boundary of the graph exports: no exception leaves one; running out of
 * memory answers the export's failure value.
 */
#pragma once
#include <new>

template <class Result, class Body>
Result bgrGuard(Result failure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    }
}
