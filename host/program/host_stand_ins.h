/*
 * The host libraries the graph pages ask for by name, as this program brings them:
 * "zvsys110.dll" with the help (ZV_HelpForDialogEx prints "help: TOPIC" on the
 * message stream and keeps the host context and topic) and "zvtfp110.dll" with
 * the display formats (shFormatLoad fills a box with the formats of a kind, 80
 * text, 81 number, 82 date, 83 time, 84 date-time; shFormatDlg asks for a format
 * in the small "Display Format" dialog, answered by --answer "format=TEXT").
 */
#pragma once
#include <cstdint>
#include <iosfwd>

#include "platform/win32_types.h"

namespace tabulaform {

constexpr int kDisplayFormatDialog = 7001;
constexpr int kDisplayFormatEdit = 100;

// Registers both libraries; their messages go to `err` until registered again.
void registerHostStandIns(std::ostream& err);

// The last help asked for: its host context and topic (0 and -1 before any).
struct HelpAsked {
    uintptr_t context = 0;
    intptr_t topic = -1;
};
HelpAsked lastHelpAsked();

} // namespace tabulaform
