// Any bytes at all must read into the 3000-place grid without touching anything
// outside it, and give what a plain two-pass model of the rule gives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/world/MapReader.h"

namespace {

void Model(const std::uint8_t* data, std::size_t size, std::array<char, 3000>& grid) {
    std::vector<char> text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        text.push_back(static_cast<char>(data[i]));
    }
    long long row = 0;
    long long column = 0;
    for (char byte : text) {
        if (byte == '\n') {
            ++row;
            column = 0;
        } else {
            const long long place = row * 20 + column;
            if (place < 3000) grid[static_cast<std::size_t>(place)] = byte;
            ++column;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<char, 3000> read;
    std::array<char, 3000> model;
    read.fill('a');
    model.fill('a');
    ReadMapBytes(reinterpret_cast<const char*>(data), size, read);
    Model(data, size, model);
    if (read != model) std::abort();
    return 0;
}
