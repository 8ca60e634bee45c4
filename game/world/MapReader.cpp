#include "game/world/MapReader.h"

#include <cstdio>

#include "framework/ToWideString.h"

namespace {

constexpr std::size_t kGridSize = 3000;
constexpr int kRowStride = 20;

// The reading state of one file: a row start and a column, advanced byte by byte.
struct GridWriter {
    std::array<char, 3000>& grid;
    std::size_t rowStart = 0;
    std::size_t column = 0;

    void Put(char byte) {
        if (byte == '\n') {
            rowStart += kRowStride;
            column = 0;
            return;
        }
        // A long line runs on into the next row; the next line then overwrites it.
        if (rowStart + column < kGridSize) grid[rowStart + column] = byte;
        ++column;
    }
};

}  // namespace

void ReadMapBytes(const char* data, std::size_t size, std::array<char, 3000>& grid) {
    GridWriter writer{grid};
    for (std::size_t i = 0; i < size; ++i) {
        // Text-mode reading: CR LF arrives as LF.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        writer.Put(data[i]);
    }
}

void ReadMapFile(const std::string& path, std::array<char, 3000>& grid) {
    // Paths are code page 932 text, like every other path of the game.
    std::FILE* file = std::fopen(WideToUtf8(ToWideString(path, 932)).c_str(), "rb");
    if (file == nullptr) return;
    GridWriter writer{grid};
    bool pendingCr = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        const char byte = static_cast<char>(c);
        if (pendingCr) {
            pendingCr = false;
            if (byte != '\n') writer.Put('\r');
        }
        if (byte == '\r') {
            pendingCr = true;
            continue;
        }
        writer.Put(byte);
    }
    if (pendingCr) writer.Put('\r');
    std::fclose(file);
}
