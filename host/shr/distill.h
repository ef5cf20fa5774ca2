/*
 * The host's PostScript-to-PDF conversion: a PostScript file printed by the engine
 * turned into a PDF file by an embedded PostScript interpreter. The PostScript runs
 * in the interpreter's safe mode (it can read and write no other file), and the PDF
 * replaces an old file only once it is whole.
 */
#pragma once
#include <cstdint>

enum : int32_t {
    ZV_DISTILL_PS_TO_PDF = 3,   // the one conversion there is
};

// Converts the PostScript file `psPath` into the PDF file `pdfPath`. Answers 0 on
// success; -1 for another mode, a missing input or a failed write; -2 when the
// interpreter refused the PostScript (the old PDF file, if any, is kept then); -3
// when the interpreter's module cannot be loaded (zvshrModuleFailure says why).
int32_t zvshrDistillPostScript(const char16_t* psPath, const char16_t* pdfPath, int32_t mode);
