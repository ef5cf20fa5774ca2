/*
 * The layer's clipboard text: what the edits cut and copy and what they
 * paste, kept for the process. Controls built over an edit (the host's mask
 * edit) read it to paste through their own rules, and tests set it.
 */
#pragma once
#include <string>

// The text last cut or copied (empty at first).
const std::u16string& pfClipboardText();
void pfSetClipboardText(const std::u16string& text);
