#pragma once
#include <cstdio>

#include "game/screens/ScoreRecord.h"

class Game;
class RankRecord;

// One score file: moves the record between that file and the game's RankRecord, and keeps
// its own copy of the file as last read, which the screens show.
class SaveSlot {
public:
    std::FILE* stream = nullptr;        // only open inside one call
    const char* scorePath = nullptr;
    const char* savePath = nullptr;     // kept, never opened
    Game* game = nullptr;
    ScoreRecord record;

    SaveSlot() = default;
    ~SaveSlot();
    SaveSlot(const SaveSlot&) = delete;
    SaveSlot& operator=(const SaveSlot&) = delete;

    void SetPaths(const char* scorePath, const char* savePath);
    void SetOwner(Game* game);
    void LoadScore();   // file -> game's RankRecord, over the defaults
    void SaveScore();   // game's RankRecord -> file, then file -> record
    void ReadRecord();  // file -> record, over what record held

    // The two moves between a rank record and the file, for whichever record is given.
    void LoadScoreInto(RankRecord& rank);
    void SaveScoreFrom(const RankRecord& rank);

private:
    // Reads up to 16 bytes of the score file over target; false when the file cannot be opened.
    bool ReadOver(ScoreRecord& target);
    // Creates or truncates the score file and writes the 16 bytes into it.
    void WriteInPlace(const ScoreRecord::Bytes& bytes);
};
