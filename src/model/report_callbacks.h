/*
 * The callbacks a host can install for a report: a file-name resolver and a host
 * function-call context. Each is looked for in the report's own record.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The resolver: (name, buffer, capacity in characters, two words of the caller);
// nonzero when it wrote a resolved name into the buffer.
using TFFileResolver = int32_t (*)(const char16_t* name, char16_t* buffer, uint32_t capacity, uintptr_t first,
                                   uintptr_t second);

// The report's resolver, or null.
TFFileResolver tfFindResolver(const TFReportRecord* record);
// 1 when the report has a resolver, else 0.
int tfHasResolver(const TFReportRecord* record);
// Resolves the name: the buffer is cleared (capacity characters) and the name handed
// over as it is ("/" is this platform's separator). 1 when the resolver answered
// nonzero, 0 without a resolver or when it answered 0.
int tfResolveFileName(const TFReportRecord* record, const char16_t* name, char16_t* buffer, uint32_t capacity,
                      uintptr_t first, uintptr_t second);
