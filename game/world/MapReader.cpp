#include "game/world/MapReader.h"

#include <cstdio>

#include "framework/ToWideString.h"

namespace {

constexpr std::size_t kGridSize = 3000;
constexpr int kRowStride = 20;

// The reading state of one file, fed byte by byte: a row start and a column.
// A carriage return waits for the next byte, since CR LF arrives as LF in text mode.
class GridWriter {
public:
    explicit GridWriter(std::array<char, 3000>& grid) : m_grid(grid) {}

    void Feed(char byte) {
        if (m_pendingCr) {
            m_pendingCr = false;
            if (byte != '\n') Put('\r');
        }
        if (byte == '\r') {
            m_pendingCr = true;
            return;
        }
        Put(byte);
    }

    // A carriage return that ends the file is an ordinary byte.
    void Finish() {
        if (m_pendingCr) Put('\r');
        m_pendingCr = false;
    }

private:
    void Put(char byte) {
        if (byte == '\n') {
            m_rowStart += kRowStride;
            m_column = 0;
            return;
        }
        // A long line runs on into the next row; the next line then overwrites it.
        if (m_rowStart + m_column < kGridSize) m_grid[m_rowStart + m_column] = byte;
        ++m_column;
    }

    std::array<char, 3000>& m_grid;
    std::size_t m_rowStart = 0;
    std::size_t m_column = 0;
    bool m_pendingCr = false;
};

}  // namespace

void ReadMapBytes(const char* data, std::size_t size, std::array<char, 3000>& grid) {
    GridWriter writer(grid);
    for (std::size_t i = 0; i < size; ++i) writer.Feed(data[i]);
    writer.Finish();
}

void ReadMapFile(const std::string& path, std::array<char, 3000>& grid) {
    // Paths are code page 932 text, like every other path of the game.
    std::FILE* file = std::fopen(WideToUtf8(ToWideString(path, 932)).c_str(), "rb");
    if (file == nullptr) return;
    GridWriter writer(grid);
    // End of file and a read failure both end the reading.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) writer.Feed(static_cast<char>(c));
    writer.Finish();
    std::fclose(file);
}
