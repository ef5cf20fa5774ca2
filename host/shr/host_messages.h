/*
 * The host layer's own message table: the texts its services give their callers to
 * show or trace, by number.
 */
#pragma once
#include <string>

// The text of host message id; empty for a number the table does not hold. A "%1"
// and "%2" in a text stand for the arguments a caller formats in.
std::u16string zvshrLoadMessage(int id);

// The message with "%1" and "%2" replaced by the arguments.
std::u16string zvshrFormatMessage(int id, const std::u16string& first = {}, const std::u16string& second = {});
