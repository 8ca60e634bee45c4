#pragma once
#include <cstdint>
#include <string>

#include "game/screens/ScoreRecord.h"

// The working copy of the record: best rank per stage, all-cleared flag, items collected.
class RankRecord {
public:
    unsigned char allCleared = 0;
    std::string ranks = "XXXXXXX";  // always seven letters, index 0 = stage 1
    std::int32_t itemCount = 0;

    void Reset();
    // One more crystal or time-stop item; the count stops at the largest the file can hold.
    void CountItem();
    // Raises the flag once no stage is left at 'X'; true only in the call that raised it.
    bool CheckAllCleared();

    // Takes a record read from the score file: a zero among the letters ends them, and the
    // stages it leaves out stay at 'X'.
    void TakeFrom(const ScoreRecord& score);
    // The record as the score file stores it.
    ScoreRecord ToScore() const;
};

// The better of two rank letters: S A B C D E X, anything else counts as E; a tie keeps the stored one.
char BetterRank(char newRank, char storedRank);
