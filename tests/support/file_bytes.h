#pragma once
// A small file read whole, for tests that compare what the game wrote byte
// for byte.
#include <cstdint>
#include <cstdio>
#include <vector>

// At most limit bytes of the file (ask for one more than expected to see a
// file that is too long); empty when it can't be opened.
inline std::vector<uint8_t> test_file_bytes(const char* name, size_t limit)
{
    std::vector<uint8_t> bytes(limit);
    FILE* f = fopen(name, "rb");
    if (!f) {
        return {};
    }
    bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
    fclose(f);
    return bytes;
}
