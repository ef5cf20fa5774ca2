/*
 * The Windows metafile form of an enhanced metafile, internal to the platform
 * layer: an 18-byte header and 16-bit records (META_*) for what the recorder
 * writes, written field by field, little-endian, in wmf_convert.cpp only.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace pf {

// Converts the enhanced metafile `emf`. `mapMode` 0 keeps the metafile's own
// mapping records (a Windows metafile DC's recording); MM_ANISOTROPIC or
// MM_ISOTROPIC starts the records with that mode and a window of the
// picture's bounds instead. Coordinates become the recording's device units,
// held to 16 bits. False when `emf` is not an enhanced metafile.
bool convertToWmf(const std::vector<uint8_t>& emf, int mapMode, std::vector<uint8_t>* out);

} // namespace pf
