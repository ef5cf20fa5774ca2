/*
 * A file a text output writes through the file replacement: the new bytes replace
 * the old file only when the output completes, and the old file stays as it was
 * on every other way out.
 */
#pragma once
#include "host/shr/file.h"

class TFOutputFile {
public:
    explicit TFOutputFile(ZVFile* file) : file_(file) {}
    ~TFOutputFile() {
        if (!file_) return;
        zvshrFileClose(file_, false);
        zvshrFileRelease(file_);
    }
    TFOutputFile(const TFOutputFile&) = delete;
    TFOutputFile& operator=(const TFOutputFile&) = delete;
    // Null when the file could not be made.
    ZVFile* get() const { return file_; }
    // Puts the new file in place of the old; false when it could not be.
    bool Complete() {
        const bool done = zvshrFileClose(file_, true);
        zvshrFileRelease(file_);
        file_ = nullptr;
        return done;
    }

private:
    ZVFile* file_;
};
