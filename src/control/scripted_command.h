/*
 * The scripted command of message 0x552: an outside tool writes a request into
 * "qorvani.ini" (in the host settings folder) and asks a running control to
 * answer it into the file the settings name. Command 1 answers a Describe request,
 * 2 one item's text, 3 saves the rows; the answer file is UTF-16 LE with its mark,
 * replacing the old one only when written whole.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// The settings file's path: "qorvani.ini" beside the host settings file.
std::u16string tfScriptedCommandSettingsPath();

// 0 when the answer file was written; -1 when it could not be, or command 3 had
// no file name or failed (its own negative answer then); -5 when command 1 has no
// request or command 2 lacks a row or column; the item's negative answer for 2.
int32_t tfRunScriptedCommand(TFReportRecord* record, int32_t command);
