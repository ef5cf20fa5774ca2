/*
 * The control's own messages (0x401 and 0x516 to 0x556): its programmatic interface,
 * which tfSendMessage, the edit control's script functions and the control's own
 * code send. Each maps onto one report operation; W is the first parameter, L the
 * second. Those whose operation belongs to the scroll service, the editors,
 * printing, saving, importing, OLE and the dialogs come with them.
 */
#pragma once

#include "platform/win32_types.h"

class TFTabulaformCtrl;

// Runs the message when it is one the control answers: true with its answer.
bool tfHandlePrivateMessage(TFTabulaformCtrl* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
