/*
 * Internal to the printer drivers: plays a page's drawing journal onto a
 * cairo context in device units, as vectors and text, for the PDF and
 * PostScript drivers.
 */
#pragma once
#include <cairo.h>

#include <vector>

#include "platform/journal.h"

void pfReplayJournal(cairo_t* cr, const std::vector<PFJournalEntry>& entries);
