#include "game/screens/RankRecord.h"

void RankRecord::Reset()
{
    allCleared = 0;
    ranks = "XXXXXXX";
    itemCount = 0;
}

bool RankRecord::CheckAllCleared()
{
    if (allCleared != 0) return false;
    for (int i = 0; i < 7; ++i) {
        if (ranks[i] == 'X') return false;
    }
    allCleared = 1;
    return true;
}

namespace {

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
