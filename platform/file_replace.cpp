/*
 * Whole-file replacement through a new file and a rename (see file_replace.h).
 * The new file is made in the same directory, so that the rename stays on one
 * file system and is atomic; it is flushed before the rename, so that a crash
 * leaves either the old file or the complete new one.
 */
#include "platform/file_replace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a new file beside `target`; -1 when none can be made.
int createSibling(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = pfTemporaryBeside(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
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

void pfSyncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool pfReplaceFile(const std::string& path, const std::function<bool(const PFByteSink&)>& produce) {
    const std::string target = pfReplacedFile(path);
    // Only a regular file is replaced: a folder, device or pipe of the name stays.
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return false;
    std::string sibling;
    const int fd = createSibling(target, sibling);
    if (fd < 0) return false;
    bool ok = true;
    const PFByteSink sink = [&](const uint8_t* data, size_t size) {
        ok = ok && writeAll(fd, data, size);
        return ok;
    };
    ok = produce(sink) && ok;
    if (ok && replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(sibling.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(sibling.c_str());
        return false;
    }
    pfSyncDirectoryOf(target);
    return true;
}
