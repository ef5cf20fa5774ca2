/*
 * The driver of --answer for property sheets (the graph's sheet): the fields of
 * an answer worked on the sheet as a person would.
 * - "page": the page of that tab title (any case) is shown;
 * - "text": the text page's text of that name is chosen;
 * - "help" without a value: Help is pressed;
 * - any other field names a control of the page shown: by its label (the static
 *   text before it, or a check box's or push button's own text, "&" and a last
 *   ":" left out, any case), optionally led by its group box's title and "/", or
 *   by "#ID". An edit is typed into and left; a list or combo box gets the entry
 *   of that text (an editable combo box takes another text as typed); a check box yes or no; a scroll bar V (the thumb released at V)
 *   or +N / -N (N presses of its up or left, down or right arrow); an edit with a
 *   spin beside it takes +N / -N on the spin; a push button is pressed, and the
 *   dialog it opens takes the field's value as its answer (its one text field
 *   when the value holds no "=").
 * A field of a disabled control, or a page the sheet does not offer, fails.
 */
#pragma once
#include <string>

#include "host/program/answer_queue.h"
#include "platform/win32_types.h"

namespace tabulaform {

// Works the fields on the sheet; false (and `error` says why) when one fails.
bool fillPropertySheet(HWND sheet, const PromptAnswer& answer, std::string& error);
// The value of the push-button field being pressed, for the dialog it opens; null
// when no button is being pressed.
const std::u16string* pushedButtonAnswer();

} // namespace tabulaform
