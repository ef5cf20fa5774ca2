/*
 * A report drawn whole, all rows at once and unscrolled, into a Windows metafile
 * picture (in global memory, for a host) or an enhanced metafile. The report's view
 * is put back exactly as it was afterwards.
 */
#pragma once
#include <cstdint>

#include "platform/kernel.h"
#include "platform/metafile.h"

struct TFReportRecord;

// The description every enhanced metafile of a report carries.
inline constexpr char16_t kTFMetafileDescription[] = u"Zelvantorium Tabulaform Enhanced Metafile\0\0";

// A global memory block holding the METAFILEPICT of the report (anisotropic, the
// extents in tenths of a millimetre, the Windows metafile); on 64 bits the record
// is 24 bytes: three 32-bit words, 4 bytes of padding and the 8-byte handle.
// `width` and `height` in pixels replace the measured size when both are above 0;
// null when either is negative or the drawing would exceed 32767 pixels.
HGLOBAL tfMetafilePicture(TFReportRecord* record, int32_t width, int32_t height);
// The enhanced metafile of the report, sized and refused the same way.
HENHMETAFILE tfReportEnhancedMetafile(TFReportRecord* record, int32_t width, int32_t height);
