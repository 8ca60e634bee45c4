// Any bytes where the score file should be: the reader takes what it can and the record it
// hands on still holds seven letters and survives the trip back to bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/screens/RankRecord.h"
#include "game/screens/ScoreRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScoreRecord record;
    record.ReadOver(data, size);

    const std::size_t taken = size < ScoreRecord::kSize ? size : ScoreRecord::kSize;
    const ScoreRecord::Bytes image = record.ToBytes();
    if (std::memcmp(image.data(), data, taken) != 0) std::abort();

    RankRecord rank;
    rank.TakeFrom(record);
    if (rank.ranks.size() != 7) std::abort();
    for (char letter : rank.ranks) {
        if (letter == 0) std::abort();
    }
    rank.CheckAllCleared();

    // What the game writes back reads in as the same record.
    const ScoreRecord::Bytes written = rank.ToScore().ToBytes();
    ScoreRecord again;
    again.ReadOver(written.data(), written.size());
    RankRecord reloaded;
    reloaded.TakeFrom(again);
    if (reloaded.ranks != rank.ranks || reloaded.itemCount != rank.itemCount ||
        reloaded.allCleared != rank.allCleared) {
        std::abort();
    }
    return 0;
}
