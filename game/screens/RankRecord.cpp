/*
 * Holds the all-cleared flag, rank letters and item count in working form and converts them to and
 * from the score file's record. TakeFrom and ToScore are the two directions, and both fill gaps
 * with 'X'.
 */
#include "game/screens/RankRecord.h"

#include <limits>

void RankRecord::Reset()
{
    allCleared = 0;
    ranks = "XXXXXXX";
    itemCount = 0;
}

void RankRecord::CountItem()
{
    if (itemCount < std::numeric_limits<std::int32_t>::max()) ++itemCount;
}

bool RankRecord::CheckAllCleared()
{
    // A flag already raised gives false, so a caller can react to the change just once.
    if (allCleared != 0) return false;
    // A letter text cut short by a caller counts its missing stages as not cleared.
    for (std::size_t i = 0; i < 7; ++i) {
        if (i >= ranks.size() || ranks[i] == 'X') return false;
    }
    allCleared = 1;
    return true;
}

void RankRecord::TakeFrom(const ScoreRecord& score)
{
    allCleared = score.allCleared;
    ranks = "XXXXXXX";
    for (std::size_t i = 0; i < score.ranks.size() && score.ranks[i] != 0; ++i) ranks[i] = score.ranks[i];
    itemCount = score.itemCount;
}

ScoreRecord RankRecord::ToScore() const
{
    ScoreRecord score;
    score.allCleared = allCleared;
    for (std::size_t i = 0; i < score.ranks.size(); ++i) score.ranks[i] = i < ranks.size() ? ranks[i] : 'X';
    score.itemCount = itemCount;
    return score;
}

namespace {

// A lower number is better. 'X' is 6, below even a garbled letter, so a first 'E' (5) replaces it.
int RankOrder(char letter)
{
    switch (letter) {
    case 'S': return 0;
    case 'A': return 1;
    case 'B': return 2;
    case 'C': return 3;
    case 'D': return 4;
    case 'E': return 5;
    case 'X': return 6;
    default: return 5;  // a garbled letter ranks like E
    }
}

}  // namespace

char BetterRank(char newRank, char storedRank)
{
    return RankOrder(newRank) < RankOrder(storedRank) ? newRank : storedRank;
}
