/*
 * Metafiles of the platform layer: a device context that records what is
 * drawn into it through the ordinary DC front end (gdi.h, text.h, region.h,
 * dib.h) as enhanced-metafile records, the enhanced metafile it closes into,
 * its bits and header, playing it back into any DC, and the Windows metafile
 * form (its 16-bit records) made from the same recording. The report's
 * metafile output and the saving of metafile files are built on these.
 *
 * A metafile DC measures like the screen and owns no pixels. Its mapping
 * mode (MM_TEXT, MM_ANISOTROPIC, MM_ISOTROPIC, the last played as the one
 * before it) and extents are part of its state and recorded; they do not
 * change how it measures. Other DCs know MM_TEXT only.
 */
#pragma once
#include "platform/gdi.h"

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;
struct HMETAFILE__;
using HMETAFILE = HMETAFILE__*;


// The header of an enhanced metafile as GetEnhMetaFileHeader hands it out.
struct ENHMETAHEADER {
    DWORD iType, nSize;
    RECT rclBounds, rclFrame;
    DWORD dSignature, nVersion, nBytes, nRecords;
    WORD nHandles, sReserved;
    DWORD nDescription, offDescription, nPalEntries;
    SIZE szlDevice, szlMillimeters;
    DWORD cbPixelFormat, offPixelFormat, bOpenGL;
    SIZE szlMicrometers;
};
enum : DWORD { ENHMETA_SIGNATURE = 0x464D4520 };

// The picture record a host receives for a Windows metafile.
struct METAFILEPICT {
    LONG mm, xExt, yExt;
    HMETAFILE hMF;
};

// The 18-byte header of a Windows metafile.
struct METAHEADER {
    WORD mtType, mtHeaderSize, mtVersion;
    DWORD mtSize;
    WORD mtNoObjects;
    DWORD mtMaxRecord;
    WORD mtNoParameters;
};

// Records into memory (`file` null) or also into that file when closed. The
// reference DC gives the device size (null: the screen); the frame in .01 mm
// (null: computed from what was drawn); the description, when given, is two
// texts each ended by a NUL and then one more NUL, all of which are kept.
HDC CreateEnhMetaFileW(HDC reference, const char16_t* file, const RECT* frame, const char16_t* description);
// Ends the recording and deletes the DC; null for a DC that is not a
// metafile DC or a file that could not be written.
HENHMETAFILE CloseEnhMetaFile(HDC hdc);
BOOL DeleteEnhMetaFile(HENHMETAFILE emf);
// Copies the metafile's bytes (all of them, or none when `size` is too small)
// and answers their number; `out` null asks for the size only. 0 on failure.
UINT GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, BYTE* out);
// An enhanced metafile made from bytes (checked: a header, records that fit,
// an end record); null when they are not one.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// Copies up to `size` bytes of the header (out null: answers the header's
// size); the number of bytes copied, 0 on failure.
UINT GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, ENHMETAHEADER* out);
// Plays the metafile into `hdc`, its frame stretched onto `rc` (right and
// bottom exclusive). The DC's state is as it was afterwards; records that do
// not fit or are not known are skipped.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE emf, const RECT* rc);

// Windows metafiles: recorded in memory only (`file` must be null).
HDC CreateMetaFileW(const char16_t* file);
HMETAFILE CloseMetaFile(HDC hdc);
BOOL DeleteMetaFile(HMETAFILE mf);
UINT GetMetaFileBitsEx(HMETAFILE mf, UINT size, void* out);
// The Windows metafile form of an enhanced metafile for playing in
// `mapMode` (MM_ANISOTROPIC: the picture's window is its bounds) on the
// reference DC; sizes and copying as GetEnhMetaFileBits.
UINT GetWinMetaFileBits(HENHMETAFILE emf, UINT size, BYTE* out, int mapMode, HDC reference);

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old);
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old);

// Live metafile handles of both kinds, for leak checks in tests.
int pfLiveMetafileCount();
