/*
 * The one report of a failed web-service operation: event 1537 to the owner with the
 * operation, row, buffer, service, method and fault text, and, when the owner leaves
 * it unanswered and prompts are allowed, the "Web Service Error" box. Sent only when
 * the owner asked for web-service errors (bit 14 of its second event-mask word).
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;
struct TFWebServiceSource;

// The event's answer (0 when the owner did not ask for it).
int32_t tfReportWSError(TFReportRecord* record, const char16_t* operation, int32_t row, const char16_t* buffer,
                        const char16_t* location, const char16_t* method, const char16_t* message);

// A location as it may be shown: the user name and password of a URL left out.
std::u16string tfWSShownLocation(const char16_t* location);

// The location a source's failures name: its WSDL, else its proxy file; empty for none.
const char16_t* tfWSSourceLocation(const TFWebServiceSource* source);
