/*
 * The help of the graph pages, from the host's help (base/host_help.h).
 */
#pragma once
#include <cstdint>

enum : int32_t { BGR_HELP_GRAPH_PAGE = 171, BGR_HELP_AXIS_PAGE = 174, BGR_HELP_TEXT_PAGE = 312 };

// Shows the topic for the host context of the page's request; answers the help's
// answer, 0 when the host has no help function. Without the host's system library
// a message box says "Error loading ZVSYS.DLL" and the answer is 0.
int32_t BGRShowDialogHelp(void* hostContext, int32_t topic);
