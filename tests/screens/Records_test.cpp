/*
 * Checks the 16-byte score record from three sides: its byte layout, the rank rules that change
 * it, and the way a SaveSlot moves it to and from disk. The file tests share one fixture with a
 * private temporary folder, a slot pointed at a score file and a RankRecord as the game-side copy.
 * A typical test seeds the file or the RankRecord, saves or loads, then compares raw bytes on disk
 * with the slot's own copy. Tests that need a size limit, another user or a mount run the save in
 * a forked child and report through its exit status.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/RankRecord.h"
#include "game/screens/SaveSlot.h"
#include "game/screens/ScoreRecord.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, not an error, so a test that indexes into
// the result has to know the file is there. Stream-buffer iterators copy raw bytes, where
// formatted input would skip whitespace values such as 0x20.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held, so a short image leaves no tail of a longer one. The stream
// closes on return, so the bytes have left its buffer before a caller reads the file back or
// forks.
void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives a record the same type as ReadFile returns, so records, files and literal byte lists
// compare with one ==. The tests expect the flag at byte 0, the letters at 1 to 7 and the item
// count at 12 to 15.
Bytes ImageOf(const ScoreRecord& record)
{
    const auto image = record.ToBytes();
    return Bytes(image.begin(), image.end());
}

fs::path Fixture(const char* name)
{
    return fs::path(ZQ_FIXTURES) / "score" / name;
}

// A record that no file and no default looks like, so a test sees which bytes a read replaced.
ScoreRecord MarkedRecord()
{
    ScoreRecord record;
    record.allCleared = 9;
    record.ranks = {'E', 'E', 'E', 'E', 'E', 'E', 'E'};
    record.terminator = 'T';
    record.reserved = {7, 7, 7};
    // Four different bytes, 44 33 22 11 in file order, so a partial overwrite shows how many of
    // them a read replaced.
    record.itemCount = 0x11223344;
    return record;
}

// A slot on a private folder, moving one rank record to and from its score file.
class ScoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so this has to be a modifiable array,
        // not a pointer to a literal.
        char pattern[] = "/tmp/zq_records_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        UsePath(m_folder / "Score1.dat");
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }

    void UsePath(const fs::path& path)
    {
        // The string lives in the fixture, so the pointer given to SetPaths stays valid until the
        // next UsePath. It is declared before m_slots and therefore destroyed after the slot.
        m_path = path.string();
        Slot().SetPaths(m_path.c_str(), "unused/Save1.dat");
    }

    SaveSlot& Slot() { return m_slots[0]; }
    RankRecord& Rank() { return m_rank; }

    fs::path m_folder;
    std::string m_path;
    std::array<SaveSlot, 1> m_slots;  // as the game holds them
    RankRecord m_rank;
};

TEST(ScoreRecordLayout, TwoClearsAndFiveItemsGiveTheDocumentedBytes)
{
    RankRecord rank;
    rank.ranks[0] = 'S';
    rank.ranks[2] = 'B';
    rank.itemCount = 5;
    // 'S' (0x53) for stage 1 lands at byte 1 and ranks[2] at byte 3, because the flag takes byte
    // 0. Stages not yet cleared hold 'X' (0x58), and the count 5 starts with its low byte at 12.
    const Bytes expected = {0x00, 0x53, 0x58, 0x42, 0x58, 0x58, 0x58, 0x58,
                            0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(ImageOf(rank.ToScore()), expected);
}

TEST(ScoreRecordLayout, ItemCountIsLittleEndianTwosComplement)
{
    ScoreRecord record;
    record.itemCount = -2;
    const Bytes image = ImageOf(record);
    EXPECT_EQ(Bytes(image.begin() + 12, image.end()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    // Four different bytes expose a wrong order that the three equal FF bytes of -2 (0xFFFFFFFE)
    // could hide.
    record.itemCount = 0x01020304;
    const Bytes image2 = ImageOf(record);
    EXPECT_EQ(Bytes(image2.begin() + 12, image2.end()), (Bytes{0x04, 0x03, 0x02, 0x01}));
}

TEST(BetterRank, KeepsTheBetterLetterAndTheStoredOneOnATie)
{
    struct Case {
        char fresh, stored, expected;
        const char* name;
    };
    // The new letter has to be strictly better to win. An unknown letter counts as E, so 'Q'
    // against 'E' returns whichever is stored, yet 'Q' against 'X' returns 'Q', because X lies
    // below E.
    const Case cases[] = {
        {'B', 'A', 'A', "a worse clear keeps the stored A"},
        {'E', 'X', 'E', "any clear beats an uncleared stage"},
        {'S', 'S', 'S', "a tie keeps the stored letter"},
        {'A', 'S', 'S', "a stored S always stays"},
        {'S', 'A', 'S', "a better clear replaces"},
        {'D', 'E', 'D', "D beats E"},
        {'X', 'E', 'E', "X never replaces a clear"},
        {'Q', 'D', 'D', "a garbled new letter ranks like E"},
        {'Q', 'E', 'E', "a garbled letter ties with E and loses"},
        {'E', 'Q', 'Q', "E ties with a garbled stored letter and keeps it"},
        {'D', 'Q', 'D', "D beats a garbled stored letter"},
        {'Q', 'X', 'Q', "a garbled letter still beats X"},
    };
    for (const Case& c : cases) EXPECT_EQ(BetterRank(c.fresh, c.stored), c.expected) << c.name;
}

TEST(RankRecord, RaisesTheAllClearedFlagOnlyInTheCallThatClearsTheLastStage)
{
    struct Case {
        const char* ranks;
        unsigned char flagBefore;
        bool result;
        unsigned char flagAfter;
        const char* name;
    };
    // The check looks for open stages, not for valid letters: an 'X' or a missing position keeps a
    // stage open, so "SSSS" still lacks stages 5 to 7. The result reports the change from 0 to 1,
    // so a flag that is already nonzero gives false and keeps its value, even 5.
    const Case cases[] = {
        {"SABCDEX", 0, false, 0, "the last stage still open"},
        {"XSSSSSS", 0, false, 0, "the first stage still open"},
        {"SABCDES", 0, true, 1, "every stage cleared"},
        {"Q?ZZZZZ", 0, true, 1, "garbled letters count as cleared"},
        {"SABCDES", 1, false, 1, "already set: no second report"},
        {"XXXXXXX", 5, false, 5, "a set flag is never cleared here"},
        {"SSSS", 0, false, 0, "a text cut short leaves its missing stages open"},
    };
    for (const Case& c : cases) {
        RankRecord rank;
        rank.ranks = c.ranks;
        rank.allCleared = c.flagBefore;
        EXPECT_EQ(rank.CheckAllCleared(), c.result) << c.name;
        EXPECT_EQ(rank.allCleared, c.flagAfter) << c.name;
    }
}

TEST(RankRecord, ResetRestoresTheDefaults)
{
    RankRecord rank;
    rank.allCleared = 1;
    rank.ranks = "SSSSSSS";
    rank.itemCount = 40;
    rank.Reset();
    EXPECT_EQ(rank.allCleared, 0);
    EXPECT_EQ(rank.ranks, "XXXXXXX");
    EXPECT_EQ(rank.itemCount, 0);
}

TEST_F(ScoreFile, SavesTheRankRecordAndReadsItBackIntoTheSlot)
{
    Rank().ranks = "SXBXXXX";
    Rank().itemCount = 5;
    // The save ends by reading the file back into the slot, so the slot's record shows what is on
    // disk. Later tests use this to tell a lost save from a completed one.
    Slot().SaveScoreFrom(Rank());
    EXPECT_EQ(ReadFile(m_path), ReadFile(Fixture("stage1S_stage3B_5items.dat")));
    EXPECT_EQ(ImageOf(Slot().record), ReadFile(m_path));
    EXPECT_FALSE(fs::exists(m_path + ".tmp")) << "no temporary file is left behind";
    EXPECT_EQ(Slot().stream, nullptr);
}

TEST_F(ScoreFile, AClearAfterTheLastOpenStageSavesTheFlagAsOne)
{
    Rank().ranks = "SABCDEX";
    Rank().ranks[6] = BetterRank('C', Rank().ranks[6]);
    // Has to run after the letter is stored and before the save, which writes the flag as it
    // stands; without this call byte 0 would stay 0.
    Rank().CheckAllCleared();
    Slot().SaveScoreFrom(Rank());
    const Bytes file = ReadFile(m_path);
    ASSERT_EQ(file.size(), 16u);
    EXPECT_EQ(file[0], 1);
    EXPECT_EQ(file[7], 'C');

    // A later clear keeps the flag.
    Slot().LoadScoreInto(Rank());
    Rank().ranks[0] = BetterRank('E', Rank().ranks[0]);
    Rank().CheckAllCleared();
    Slot().SaveScoreFrom(Rank());
    EXPECT_EQ(ReadFile(m_path)[0], 1);
    EXPECT_EQ(ReadFile(m_path)[1], 'S');
}

TEST_F(ScoreFile, AConfirmedResetWritesTheDefaults)
{
    WriteFile(m_path, ReadFile(Fixture("all_cleared.dat")));
    // Loading first brings in flag 1 and 1234567 items, so the test shows that a save does not
    // merge with the file: the lower values replace the higher ones.
    Slot().LoadScoreInto(Rank());
    Rank().Reset();
    Slot().SaveScoreFrom(Rank());
    const Bytes defaults = {0x00, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadFile(m_path), defaults);
    EXPECT_EQ(ImageOf(Slot().record), defaults);
}

TEST_F(ScoreFile, LoadsWhateverBytesTheFileSupplies)
{
    struct Case {
        const char* fixture;  // nullptr: no file at all
        unsigned char flag;
        const char* ranks;
        std::int32_t items;
    };
    // Positions the file lacks take the defaults, and bytes past the sixteenth are ignored. The
    // count 1234567 is 0x0012D687, stored as 87 D6 12 00; with fifteen bytes the last 00 is absent
    // and the default supplies it. Nine bytes end before the count, so the letters come through
    // with 0 items.
    const Case cases[] = {
        {nullptr, 0, "XXXXXXX", 0},
        {"empty.dat", 0, "XXXXXXX", 0},
        {"one_byte.dat", 1, "XXXXXXX", 0},
        {"nine_bytes.dat", 0, "ABCDESA", 0},
        {"fifteen_bytes.dat", 1, "SABCDES", 1234567},   // the top byte of the count is 0 either way
        {"all_cleared.dat", 1, "SABCDES", 1234567},
        {"long.dat", 1, "SABCDES", 1234567},
        {"garbled.dat", 0x7F, "Q?AXXXX", -3},           // a zero among the letters ends them
    };
    for (const Case& c : cases) {
        const std::string name = c.fixture ? c.fixture : "no file";
        fs::remove(m_path);
        if (c.fixture) fs::copy_file(Fixture(c.fixture), m_path);
        // Whatever the record held before must not show through.
        Rank().allCleared = 3;
        Rank().ranks = "SSSSSSS";
        Rank().itemCount = 99;
        Slot().LoadScoreInto(Rank());
        EXPECT_EQ(Rank().allCleared, c.flag) << name;
        EXPECT_EQ(Rank().ranks, c.ranks) << name;
        EXPECT_EQ(Rank().itemCount, c.items) << name;
    }
}

TEST_F(ScoreFile, ReadRecordLaysTheFileOverTheSlotsCopy)
{
    const char* fixtures[] = {nullptr, "empty.dat", "one_byte.dat", "nine_bytes.dat", "fifteen_bytes.dat",
                              "all_cleared.dat", "long.dat", "garbled.dat"};
    for (const char* fixture : fixtures) {
        const std::string name = fixture ? fixture : "no file";
        fs::remove(m_path);
        Bytes expected = ImageOf(MarkedRecord());
        if (fixture) {
            fs::copy_file(Fixture(fixture), m_path);
            const Bytes file = ReadFile(m_path);
            // Models the overlay: byte i of the file replaces byte i of the copy, up to the
            // shorter length. With nine bytes the marked count stays whole; with no file or an
            // empty one nothing changes.
            for (std::size_t i = 0; i < file.size() && i < expected.size(); ++i) expected[i] = file[i];
        }
        Slot().record = MarkedRecord();
        Slot().ReadRecord();
        EXPECT_EQ(ImageOf(Slot().record), expected) << name;
    }

    // Fifteen bytes leave the top byte of the count from the copy before.
    fs::remove(m_path);
    fs::copy_file(Fixture("fifteen_bytes.dat"), m_path);
    Slot().record = MarkedRecord();
    Slot().ReadRecord();
    // The top byte 0x11 of 0x11223344 stays and the file supplies 0x12D687. LoadScoreInto gives
    // 1234567 for the same file, because it fills the gap from the defaults, not from the slot's
    // copy.
    EXPECT_EQ(Slot().record.itemCount, 0x1112D687);
}

TEST_F(ScoreFile, AMissingFolderIsNotCreatedAndNothingIsWritten)
{
    const fs::path folder = m_folder / "Assets" / "Data" / "Score";
    UsePath(folder / "Score1.dat");
    Rank().ranks = "SSSSSSS";
    Slot().record = MarkedRecord();
    Slot().SaveScoreFrom(Rank());
    EXPECT_FALSE(fs::exists(m_folder / "Assets"));
    // The read-back finds no file and leaves the copy alone; the load after it gives the defaults.
    EXPECT_EQ(ImageOf(Slot().record), ImageOf(MarkedRecord()));
    Slot().LoadScoreInto(Rank());
    EXPECT_EQ(Rank().ranks, "XXXXXXX");
}

TEST_F(ScoreFile, AFolderThatTakesNoNewFilesLeavesTheSlotsCopyAlone)
{
    // /proc takes no new files, not even from root.
    UsePath("/proc/Score1.dat");
    Rank().ranks = "SSSSSSS";
    Slot().record = MarkedRecord();
    Slot().SaveScoreFrom(Rank());
    EXPECT_FALSE(fs::exists("/proc/Score1.dat.tmp"));
    EXPECT_EQ(ImageOf(Slot().record), ImageOf(MarkedRecord()));
}

TEST_F(ScoreFile, AFolderThatTakesNoNewFileStillGetsTheNewRecordInPlace)
{
    // The folder refuses new files, the score file itself is writable: the clear is saved.
    const fs::path folder = m_folder / "readonly";
    fs::create_directory(folder);
    UsePath(folder / "Score1.dat");
    WriteFile(m_path, ReadFile(Fixture("stage1S_stage3B_5items.dat")));
    Rank().ranks = "AAAAAAA";
    const Bytes expected = ImageOf(Rank().ToScore());

    // Root ignores the mode bits, so the save runs in a child that is nobody (CI runs as root).
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        // mkdtemp creates the folder with mode 0700, so without the search bit for others the
        // child could not reach the subfolder once it gives up root.
        fs::permissions(m_folder, fs::perms::others_exec, fs::perm_options::add);
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(m_path.c_str(), kNobody, kNobody), 0);
    }
    // Read and search without write: files inside can be opened, but no name can be added, renamed
    // or removed. That rules out a temporary file renamed over the old one, so the save has to
    // overwrite the score file itself.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: changing the groups needs root's rights, and setuid gives those up.
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        if (access(folder.c_str(), W_OK) == 0) _exit(4);  // the folder must refuse new files
        Slot().SaveScoreFrom(Rank());
        // A failure recorded by the test framework in the child would stay in the child's memory,
        // so the result travels as an exit status. _exit also skips destructors and exit handlers,
        // so the child does not run TearDown and delete the folder under the parent.
        _exit(ImageOf(Slot().record) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write permission comes back before the checks that can end the test early, so TearDown can
    // delete the file inside.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not become nobody";
    ASSERT_NE(WEXITSTATUS(status), 4) << "the folder still takes new files";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-back should show the new record";
    EXPECT_EQ(ReadFile(m_path), expected);
    EXPECT_FALSE(fs::exists(m_path + ".tmp"));
}

TEST_F(ScoreFile, AStaleTemporaryFileThatCannotBeReplacedStillLetsTheRecordBeSaved)
{
    // What cannot be opened for writing, even by root: a folder where the file would go.
    WriteFile(m_path, ReadFile(Fixture("stage1S_stage3B_5items.dat")));
    fs::create_directory(m_path + ".tmp");
    Rank().ranks = "BBBBBBB";
    Slot().SaveScoreFrom(Rank());
    EXPECT_EQ(ReadFile(m_path), ImageOf(Rank().ToScore()));
    EXPECT_EQ(ImageOf(Slot().record), ImageOf(Rank().ToScore()));
}

TEST_F(ScoreFile, ADiskThatFillsMidWriteLeavesTheOldRecordWhole)
{
    const Bytes old = ReadFile(Fixture("all_cleared.dat"));
    WriteFile(m_path, old);
    Rank().Reset();
    Rank().ranks = "EXXXXXX";

    // In a child process, so the file-size limit touches nothing else: only 8 of the 16 bytes
    // fit, as on a full disk. Writing the score file in place would leave half a record.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error, and the save gets to handle it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        Slot().SaveScoreFrom(Rank());
        _exit(ImageOf(Slot().record) == old ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-back should have found the old record";
    EXPECT_EQ(ReadFile(m_path), old);
    EXPECT_FALSE(fs::exists(m_path + ".tmp")) << "the half-written file is removed";
}

TEST_F(ScoreFile, ADiskFilledToTheLastBlockStillTakesTheNewRecord)
{
    // A tiny file system of our own, in a child with its own mounts so it goes with it.
    // Mounting needs the right to; where a test has none, this case is skipped.
    const Bytes old = ReadFile(Fixture("stage1S_stage3B_5items.dat"));
    const fs::path disk = m_folder / "disk";
    fs::create_directory(disk);
    UsePath(disk / "Score1.dat");
    Rank().ranks = "SSASXXX";
    const Bytes expected = ImageOf(Rank().ToScore());
    enum { kSaved = 0, kLost = 1, kNotFull = 2, kLeftTemp = 3, kNoMount = 77 };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // unshare comes first, so the next two calls change this child's mount table alone. Making
        // "/" private stops the tmpfs from spreading to the parent where mounts are shared.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            _exit(kNoMount);
        }
        // Written before the filling starts, so the score file already has its block and none is
        // left for a second file.
        WriteFile(m_path, old);
        {
            // Fill every block that is left.
            std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
            const std::vector<char> block(4096, 'f');
            // The flush matters: fwrite alone may just fill the stdio buffer and report success.
            // The loop ends at the first block the file system refuses.
            while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
            }
            if (filler) std::fclose(filler);
            std::FILE* probe = std::fopen((disk / "probe").c_str(), "wb");
            const bool full = probe && (std::fputc('x', probe), std::fflush(probe) != 0);
            if (probe) std::fclose(probe);
            std::remove((disk / "probe").c_str());
            if (!full) _exit(kNotFull);
        }
        Slot().SaveScoreFrom(Rank());
        if (fs::exists(m_path + ".tmp")) _exit(kLeftTemp);
        // The mount is visible in the child alone, so the contents have to be judged here; the
        // parent sees an empty folder at the same path.
        _exit(ReadFile(m_path) == expected && ImageOf(Slot().record) == expected ? kSaved : kLost);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no right to mount a file system here";
    ASSERT_NE(WEXITSTATUS(status), kNotFull) << "the file system did not fill";
    EXPECT_NE(WEXITSTATUS(status), kLeftTemp) << "the temporary file is left behind";
    EXPECT_EQ(WEXITSTATUS(status), kSaved) << "the new rank should be on disk and in the slot's copy";
}

TEST_F(ScoreFile, ACrashBeforeTheRenameLeavesTheOldRecordInForce)
{
    // What a crash between writing the new bytes and the rename leaves on disk.
    const Bytes old = ReadFile(Fixture("stage1S_stage3B_5items.dat"));
    WriteFile(m_path, old);
    // The temporary file holds a complete but different record, so a load that took it would show
    // other letters and 1234567 items.
    WriteFile(m_path + ".tmp", ReadFile(Fixture("all_cleared.dat")));

    Slot().LoadScoreInto(Rank());
    EXPECT_EQ(Rank().ranks, "SXBXXXX");
    EXPECT_EQ(Rank().itemCount, 5);
    Slot().ReadRecord();
    EXPECT_EQ(ImageOf(Slot().record), old);

    // The next save overwrites the stale file and completes.
    Rank().ranks[1] = 'D';
    Slot().SaveScoreFrom(Rank());
    EXPECT_EQ(ReadFile(m_path)[2], 'D');
    EXPECT_FALSE(fs::exists(m_path + ".tmp"));
}

TEST(SaveSlot, IgnoresANullScorePath)
{
    SaveSlot slot;
    slot.SetPaths("a/Score.dat", "a/Save.dat");
    // A null score path rejects the whole call, so "b/Save.dat" is dropped too. A null save path,
    // further down, still updates the score path and keeps the earlier save path.
    slot.SetPaths(nullptr, "b/Save.dat");
    EXPECT_STREQ(slot.scorePath, "a/Score.dat");
    EXPECT_STREQ(slot.savePath, "a/Save.dat");
    slot.SetPaths("c/Score.dat", nullptr);
    EXPECT_STREQ(slot.scorePath, "c/Score.dat");
    EXPECT_STREQ(slot.savePath, "a/Save.dat");
    EXPECT_EQ(slot.game, nullptr);
    EXPECT_EQ(ImageOf(slot.record), ImageOf(ScoreRecord{})) << "a new slot holds the defaults";
}

}  // namespace
