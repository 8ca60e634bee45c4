#include "game/screens/SaveSlot.h"

#include <cerrno>
#include <filesystem>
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
    bool inPlace = stream == nullptr;
    if (stream) {
        errno = 0;
        bool written = std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
        written = std::fflush(stream) == 0 && written;
        const bool noSpace = !written && (errno == ENOSPC || errno == EDQUOT);
        written = std::fclose(stream) == 0 && written;
        stream = nullptr;
        if (!written) {
            // The old record stays whole. On a full disk the new file had no block to
            // write to, but the score file has its own: overwriting it needs none.
            std::remove(temp.c_str());
            inPlace = noSpace;
        } else if (std::rename(temp.c_str(), scorePath) != 0) {
            std::remove(temp.c_str());
            inPlace = true;
        }
    }
    // A folder that takes no new file (or holds a stale one that cannot be replaced) may
    // still let the score file itself be written: then it is written in place.
    if (inPlace) WriteInPlace(bytes);

    ReadOver(record);
}

void SaveSlot::WriteInPlace(const ScoreRecord::Bytes& bytes)
{
    // Over the old bytes rather than truncated first, so the file keeps the block it
    // has (a full disk may give no other); a file that was longer is cut to the record.
    bool existed = true;
    stream = std::fopen(scorePath, "r+b");
    if (!stream) {
        existed = false;
        stream = std::fopen(scorePath, "wb");
    }
    if (!stream) return;
    const bool written = std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
    std::fclose(stream);
    stream = nullptr;
    std::error_code ignored;
    if (written && existed) std::filesystem::resize_file(scorePath, bytes.size(), ignored);
}

void SaveSlot::ReadRecord()
{
    ReadOver(record);
}
