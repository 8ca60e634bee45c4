#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The 16 bytes of the score file. The byte image is built field by field, little-endian,
// so the file reads the same whatever the compiler does with padding.
//   0      flag, 0 = not all cleared
//   1..7   one rank letter per stage, 'X' = not cleared yet
//   8      always 0
//   9..11  reserved, written as 0
//   12..15 item count, signed, little-endian
struct ScoreRecord {
    static constexpr std::size_t kSize = 16;
    using Bytes = std::array<unsigned char, kSize>;

    unsigned char allCleared = 0;
    std::array<char, 7> ranks{'X', 'X', 'X', 'X', 'X', 'X', 'X'};
    char terminator = 0;
    std::array<unsigned char, 3> reserved{};
    std::int32_t itemCount = 0;

    Bytes ToBytes() const;
    // Lays the first count bytes of a file over this record; the rest keep what they held.
    void ReadOver(const unsigned char* bytes, std::size_t count);
};
