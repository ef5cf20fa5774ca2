// A compound file made by an independent writer, for tests of the readers: the
// folder DIR/src with the files small, large and sub/inner becomes DIR/NAME through
// the gsf tool, so that the file has the storage src with the streams small and large
// and the storage sub holding inner.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/command_output.h"
#include "tests/tools/test_bytes.h"

namespace testtools {

// The contents of the three streams.
struct ForeignTree {
    std::vector<uint8_t> small = pattern(100, 5);
    std::vector<uint8_t> large = pattern(5000, 6);
    std::vector<uint8_t> inner = pattern(3, 7);
};

// Writes the tree as DIR/NAME and answers the tool's output, for the message of a
// test that finds no file.
inline std::string makeForeignCompoundFile(const std::filesystem::path& dir, const std::string& name,
                                           const ForeignTree& tree) {
    const std::filesystem::path source = dir / "src";
    std::filesystem::create_directories(source / "sub");
    auto put = [](const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    put(source / "small", tree.small);
    put(source / "large", tree.large);
    put(source / "sub" / "inner", tree.inner);
    return run("cd '" + dir.string() + "' && gsf createole '" + name + "' src 2>&1");
}

} // namespace testtools
