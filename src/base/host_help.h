/*
 * The host's help for a dialog or page: the host keeps it in its system library
 * zvsys110.dll, which is loaded for the one call and asked for ZV_HelpForDialogEx
 * (host context, help topic).
 */
#pragma once
#include <cstdint>

using TFHostHelpFunction = int32_t (*)(uintptr_t context, uintptr_t topic);

enum class TFHostHelp { Shown, NoLibrary, NoFunction };

// Asks the host's help for the topic; its answer goes into *answer (when given).
TFHostHelp tfShowHostHelp(uintptr_t context, uintptr_t topic, int32_t* answer);
