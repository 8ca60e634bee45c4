#pragma once
#include <array>
#include <string>

// Reads a map file into a 150 x 20 grid, row-major. Each line feed starts the
// next row; a carriage return before a line feed is dropped. Bytes that would
// fall outside the grid are ignored, a short line leaves the rest of its row as
// it was, and a file that cannot be opened changes nothing.
void ReadMapFile(const std::string& path, std::array<char, 3000>& grid);

// The same rule over bytes already in memory (the reader and the fuzz target).
void ReadMapBytes(const char* data, std::size_t size, std::array<char, 3000>& grid);
