/*
 * What the host program asks of the report by Describe: one answer as text, and the
 * layout object of a kind that shows a column.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulaform {

struct HostSession;

// The Describe answer of the request, or an empty text when there is none.
std::u16string describedText(HostSession& session, std::u16string_view request);

// The name of the first object of `type` ("tableblob", "inkpic" …) whose id is the
// column, or an empty text.
std::u16string objectShowingColumn(HostSession& session, int32_t column, std::u16string_view type);

} // namespace tabulaform
