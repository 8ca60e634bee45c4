/*
 * Turns a score record into its 16-byte image and back, field by field at fixed offsets. ReadOver
 * builds on ToBytes, so both must keep the same layout.
 */
#include "game/screens/ScoreRecord.h"

#include <algorithm>

ScoreRecord::Bytes ScoreRecord::ToBytes() const
{
    Bytes out{};
    out[0] = allCleared;
    for (std::size_t i = 0; i < ranks.size(); ++i) out[1 + i] = static_cast<unsigned char>(ranks[i]);
    out[8] = static_cast<unsigned char>(terminator);
    for (std::size_t i = 0; i < reserved.size(); ++i) out[9 + i] = reserved[i];
    const auto count = static_cast<std::uint32_t>(itemCount);
    // Lowest byte first: a count of 300 is stored as 44, 1, 0, 0.
    for (std::size_t i = 0; i < 4; ++i) out[12 + i] = static_cast<unsigned char>(count >> (8 * i));
    return out;
}

void ScoreRecord::ReadOver(const unsigned char* bytes, std::size_t count)
{
    // Starting from the current values lets a 12-byte file replace everything but the item count.
    Bytes image = ToBytes();
    std::copy_n(bytes, std::min(count, kSize), image.begin());
    allCleared = image[0];
    for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<char>(image[1 + i]);
    terminator = static_cast<char>(image[8]);
    for (std::size_t i = 0; i < reserved.size(); ++i) reserved[i] = image[9 + i];
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{image[12 + i]} << (8 * i);
    itemCount = static_cast<std::int32_t>(value);
}
