/*
 * The driver of --answer: it fills a dialog in as a person would, from the fields
 * of an answer, and names the button to press. It knows the engine's dialogs by
 * their template ids and control ids:
 * - 9 the retrieval arguments: a field per argument name (its value text, or
 *   "null!" to tick Null), scrolled to as the dialog scrolls, and "remember" (yes
 *   or no);
 * - 7 the filter: "filter", typed into its edit;
 * - 18 Modify Expression: "expression", typed into its edit;
 * - 16 the retrieval criteria: a field per criteria cell, "COLUMN" for row 1 and
 *   "COLUMN.R" for row R (the column by its name, any case), its criterion typed
 *   into the cell's editor;
 * - property sheets (the graph's): the fields of sheet_driver.h;
 * - the file dialogs (known by their file-name edit): "file", typed; "type", the
 *   file type by number or description; "encoding" (ansi, utf8, utf16le,
 *   utf16be) in the save dialog's encoding list.
 */
#pragma once
#include <optional>
#include <string>

#include "host/program/answer_queue.h"
#include "platform/prompt.h"

namespace tabulaform {

// Works the controls of the prompt's dialog; the button id to press, or -1 when a
// field does not belong to the dialog (`error` says which).
int driveDialog(const PFPrompt& prompt, const PromptAnswer& answer, std::string& error);
// A prompt that opens while the driver works a dialog (the Modify Expression dialog
// its double click opens, a box of that dialog) is the driver's own: its answer, or
// nothing when the prompt is the next answer's. Ask it first.
std::optional<int> answerNestedPrompt(const PFPrompt& prompt);

} // namespace tabulaform
