/*
 * The recording side of a metafile DC, internal to the platform layer. The
 * DC front end calls these hooks where it journals its calls; the recorder
 * turns each drawing call into enhanced-metafile records, first writing
 * whatever state (objects, colours, modes, origins, clip) differs from what
 * the records so far leave a player in, so that a metafile needs nothing
 * from the DC it is played into.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi_store.h"
#include "platform/journal.h"

namespace pf {

struct EmfHeader;

// Starts recording on a metafile DC: `frame` may be null (computed from the
// bounds); `device` and `millimeters` describe the reference device; `file`
// is where the metafile goes when closed (empty: memory only).
// `windows`: the recording becomes a Windows metafile when closed.
void metaStart(DC* dc, const RECT* frame, const std::u16string& description, SIZE device, SIZE millimeters,
               const std::u16string& file, bool windows);
bool metaWindows(DC* dc);
std::u16string metaFileName(DC* dc);
// Ends the recording: the whole metafile (header, records, end record).
std::vector<uint8_t> metaFinish(DC* dc);

// A journaled drawing call (its journal name and argument text, the brush it
// paints with when not the DC's).
void metaCall(DC* dc, const char* call, const std::string& args, GdiObject* brush);
// The source pixels of the bitmap call just journaled.
void metaImage(DC* dc, const PFJournalImage& image);
// A line of text as laid out: the point the font's escapement turns around,
// the line's start and baseline, its characters and their offsets from the
// start, its width, and the clip rectangle it was drawn with (logical; may be
// null).
void metaTextLine(DC* dc, int refX, int refY, int startX, int baseline, const std::u16string& chars,
                  const std::vector<int>& offsets, int width, const RECT* clipRect);

// The bar under a line's prefixed character, a logical rectangle painted in
// the text colour (cut to `clipRect` when given). Not recorded for a turned
// font, whose bar would turn with it.
void metaUnderline(DC* dc, const RECT& bar, const RECT* clipRect);

} // namespace pf
