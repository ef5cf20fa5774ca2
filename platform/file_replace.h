/*
 * Writing a whole file anew without putting the old one at risk: the bytes go to
 * a new file beside it, made exclusively, which takes the old one's place only once
 * every byte is written and flushed to the disk (the folder's entries too). Until
 * then, and after any failure, the old file stays as it was and the new one goes.
 * A symbolic link is followed and stays a link; the replaced file keeps its
 * permissions. Every writer of a whole file takes this road: at once through
 * pfReplaceFile, or piece by piece through PFFileReplacement.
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

// One replacement written piece by piece. Begin makes the new file; Write appends to
// it, WriteAt writes where the caller places its bytes (the new file may be read
// back through its descriptor); Commit puts it in the target's place. A replacement that is destroyed, or
// abandoned, before its commit removes the new file and leaves the target alone.
class PFFileReplacement {
public:
    PFFileReplacement() = default;
    ~PFFileReplacement() { Abandon(); }
    PFFileReplacement(const PFFileReplacement&) = delete;
    PFFileReplacement& operator=(const PFFileReplacement&) = delete;

    // Makes the new file beside `path` (a UTF-8 system path). False, with nothing
    // made, when the name holds something other than a regular file (a folder, a
    // device) or no new file can be made beside it.
    bool Begin(const std::string& path);
    // Appends bytes; answers how many were written. Once a write fell short the
    // commit fails, whatever is written after it.
    size_t Write(const void* data, size_t size);
    // Writes bytes at `offset`, a gap before them left as zeros; answers how many
    // were written. A short write fails the commit as Write's does.
    size_t WriteAt(uint64_t offset, const void* data, size_t size);
    // Appends the bytes of the file at `path` (one a writer of its own made beside the
    // target); false when it cannot be read whole or a write fell short.
    bool WriteFileOf(const std::string& path);
    // Flushes the new file and renames it onto the target. False (the new file
    // removed, the target as it was) after a failed write or when a step fails.
    bool Commit();
    // Removes the new file; the target stays as it was.
    void Abandon();

    // Whether Begin succeeded and neither Commit nor Abandon has ended it yet.
    bool open() const { return fd_ >= 0; }
    // The descriptor of the new file, open for reading and writing, while open, else -1.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    bool failed_ = false;
    bool replacing_ = false;   // a file of the name was there at Begin
    unsigned mode_ = 0;        // its permissions
    std::string target_, temporary_;
};

// Calls `produce` with a sink into a new file beside `path` and, when it answers
// true and every byte was written, puts the new file in the place of `path`
// (PFFileReplacement). Answers whether the file was replaced; a name that holds
// something other than a regular file is never replaced: false before `produce` is
// called.
bool pfReplaceFile(const std::string& path, const std::function<bool(const PFByteSink&)>& produce);
