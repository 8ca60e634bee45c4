#include "game/screens/SaveSlot.h"

#include <string>

#include "game/screens/RankRecord.h"

SaveSlot::~SaveSlot()
{
    if (stream) std::fclose(stream);
}

void SaveSlot::SetPaths(const char* newScorePath, const char* newSavePath)
{
    if (!newScorePath) return;
    scorePath = newScorePath;
    if (newSavePath) savePath = newSavePath;
}

void SaveSlot::SetOwner(Game* owner)
{
    if (owner) game = owner;
}

bool SaveSlot::ReadOver(ScoreRecord& target)
{
    if (!scorePath) return false;
    stream = std::fopen(scorePath, "rb");
    if (!stream) return false;
    ScoreRecord::Bytes bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    std::fclose(stream);
    stream = nullptr;
    target.ReadOver(bytes.data(), got);
    return true;
}

void SaveSlot::LoadScoreInto(RankRecord& rank)
{
    ScoreRecord local;
    ReadOver(local);
    rank.TakeFrom(local);
}

void SaveSlot::SaveScoreFrom(const RankRecord& rank)
{
    if (!scorePath) return;
    const ScoreRecord::Bytes bytes = rank.ToScore().ToBytes();

    // Truncating the score file in place would lose the whole record to a crash or a full
    // disk mid-write. The new bytes go to a file beside it, which replaces it only once it
    // is complete; a rename within one folder is all or nothing.
    const std::string temp = std::string(scorePath) + ".tmp";
    stream = std::fopen(temp.c_str(), "wb");
    if (stream) {
        bool written = std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
        written = std::fflush(stream) == 0 && written;
        written = std::fclose(stream) == 0 && written;
        stream = nullptr;
        if (!written || std::rename(temp.c_str(), scorePath) != 0) std::remove(temp.c_str());
    }

    ReadOver(record);
}

void SaveSlot::ReadRecord()
{
    ReadOver(record);
}
