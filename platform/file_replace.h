/*
 * Writing a whole file anew without putting the old one at risk: the bytes go to
 * a new file beside it, which takes the old one's place only once every byte is
 * written and flushed to the disk. Until then, and after any failure, the old
 * file stays as it was. The pieces (the file a link names, the temporary name,
 * the directory flush) also serve the host's file service, which writes its new
 * files piece by piece.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Receives the bytes of the new file in order; answers false when they could not
// be written.
using PFByteSink = std::function<bool(const uint8_t* data, size_t size)>;

// The file that replacing `path` writes: the file a symbolic link names, so that
// the link stays; `path` itself otherwise.
std::string pfReplacedFile(const std::string& path);
// A new name for a temporary file beside `target`, another at each call and of the
// same length: hidden, after the target's name (cut so that the whole fits a file
// name), the process and a count.
std::string pfTemporaryBeside(const std::string& target);
// Writes the entries of the directory holding `path` to the disk, so that a rename
// in it survives a crash.
void pfSyncDirectoryOf(const std::string& path);

// Calls `produce` with a sink into a new file beside `path` (a UTF-8 system path)
// and, when it answers true and every byte was written, puts the new file in the
// place of `path` (keeping an existing file's permissions; a symbolic link is
// followed and stays). Answers whether the file was replaced; on false the new
// file is removed. A name that holds something other than a regular file (a
// folder, a device) is never replaced: false before `produce` is called.
bool pfReplaceFile(const std::string& path, const std::function<bool(const PFByteSink&)>& produce);
