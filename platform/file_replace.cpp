/*
 * Whole-file replacement through a new file and a rename (see file_replace.h).
 * The new file is made in the same directory, so that the rename stays on one
 * file system and is atomic; it is flushed before the rename, and the directory
 * after it, so that a crash leaves either the old file or the complete new one.
 */
#include "platform/file_replace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the entries of the directory holding `path` to the disk, so that a rename
// in it survives a crash.
void syncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string pfTemporaryBeside(const std::string& target) {
    static std::atomic<unsigned> made{0};
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x%08x.tmp", unsigned(::getpid()), unsigned(made++));
    return directory + "." + base + suffix;
}

std::string pfReplacedFile(const std::string& path) {
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool PFFileReplacement::Begin(const std::string& path) {
    Abandon();
    failed_ = false;
    target_ = pfReplacedFile(path);
    // Only a regular file is replaced: a folder, device or pipe of the name stays.
    struct stat old;
    replacing_ = ::stat(target_.c_str(), &old) == 0;
    if (replacing_ && !S_ISREG(old.st_mode)) return false;
    mode_ = replacing_ ? unsigned(old.st_mode & 07777) : 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary_ = pfTemporaryBeside(target_);
        do {
            fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    return fd_ >= 0;
}

size_t PFFileReplacement::Write(const void* data, size_t size) {
    if (fd_ < 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    if (done < size) failed_ = true;
    return done;
}

size_t PFFileReplacement::WriteAt(uint64_t offset, const void* data, size_t size) {
    if (fd_ < 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, bytes + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    if (done < size) failed_ = true;
    return done;
}

bool PFFileReplacement::WriteFileOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> chunk(1 << 16);
    while (in) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        const size_t got = size_t(in.gcount());
        if (got && Write(chunk.data(), got) != got) return false;
    }
    return in.eof();
}

bool PFFileReplacement::Commit() {
    if (fd_ < 0) return false;
    bool ok = !failed_;
    if (ok && replacing_) ok = ::fchmod(fd_, mode_) == 0;
    ok = ok && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary_.c_str());
        return false;
    }
    syncDirectoryOf(target_);
    return true;
}

void PFFileReplacement::Abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

bool pfReplaceFile(const std::string& path, const std::function<bool(const PFByteSink&)>& produce) {
    PFFileReplacement file;
    if (!file.Begin(path)) return false;
    const PFByteSink sink = [&](const uint8_t* data, size_t size) { return file.Write(data, size) == size; };
    if (!produce(sink)) return false;
    return file.Commit();
}
