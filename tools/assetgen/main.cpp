// assetgen: draws every picture and composes every sound of the game into an Assets/
// folder. Same source, same bytes: nothing depends on the clock or on unseeded chance.
//
//   assetgen --out <Assets dir> --font <file.ttf> [--contact-sheet <file.png>]

#include "ContactSheet.h"
#include "Pictures.h"
#include "Songs.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct SoundFile {
    // Relative to the --out folder. Only the Sound folder itself is created for these, so a path
    // with a deeper subfolder would have nowhere to be written.
    const char* path;
    // Called on a worker thread while other sounds and pictures are being made, so it must not
    // change shared state without a lock.
    Audio (*make)();
};

const SoundFile kSounds[] = {
    {"Sound/衛星の夜.wav", TitleMusic},
    {"Sound/Earth_2.wav", StageMusic},
    {"Sound/宇宙の彼方から.wav", MenuMusic},
    {"Sound/Blind_Stars.wav", CreditsMusic},
    {"Sound/ポンッ！.wav", JumpSound},
    {"Sound/CHIPTUNEダメージ.wav", DamageSound},
};

// Runs job(i) for i in [0, n) on a few threads.
template <typename Job>
void Parallel(size_t n, Job job)
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
    // worker. A 16-thread machine gets 8.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker, in rising order, so a
            // slow job holds up only its own thread.
            for (size_t i = next++; i < n; i = next++) {
                job(i);
            }
        });
    }
    // The workers use next, n and job by reference, so all must finish before this frame goes
    // away.
    for (std::thread& th : pool) {
        th.join();
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: assetgen --out <Assets dir> --font <file.ttf> [--contact-sheet <file.png>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, fontPath, sheetPath;
    // Options come in name and value pairs; the i + 1 bound keeps argv[i + 1] a real argument. A
    // repeated option takes its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) {
            out = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--font")) {
            fontPath = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--contact-sheet")) {
            sheetPath = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (out.empty() || fontPath.empty()) {
        return Usage();
    }
    Font font(fontPath);
    // Checked before the folders are cleared, so an unreadable font leaves the earlier output in
    // place.
    if (!font.Ok()) {
        std::fprintf(stderr, "assetgen: cannot read the font %s\n", fontPath.c_str());
        return 1;
    }

    // The generator owns Texture/ and Sound/ whole: start clean so no stale file survives.
    std::error_code ec;
    // With the error_code overload a failed removal does not throw, and a missing folder, as on a
    // first run, is no error.
    fs::remove_all(fs::path(out) / "Texture", ec);
    fs::remove_all(fs::path(out) / "Sound", ec);

    std::vector<Picture> pictures = WorldPictures();
    for (Picture& p : InterfacePictures(font)) {
        pictures.push_back(std::move(p));
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.path < b.path; });
    // Folders are made here on one thread, so every writer finds its own ready.
    for (const Picture& p : pictures) {
        fs::create_directories((fs::path(out) / p.path).parent_path());
    }
    fs::create_directories(fs::path(out) / "Sound");

    // Workers count failures here instead of stopping, so one unwritable file does not cost the
    // rest.
    std::atomic<int> failures{0};
    std::mutex keepLock;
    // Keyed by path, so the sheet's order does not depend on which thread finishes first.
    std::map<std::string, Image> kept;
    const bool keep = !sheetPath.empty();

    // Sounds first: the long songs take the most time, so they start early.
    const size_t sounds = std::size(kSounds);
    // One index range covers both lists: with 6 sounds, i = 5 is the last sound and i = 6 is
    // pictures[0].
    Parallel(sounds + pictures.size(), [&](size_t i) {
        if (i < sounds) {
            Audio a = kSounds[i].make();
            if (!WriteWav((fs::path(out) / kSounds[i].path).string(), a)) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", kSounds[i].path);
                ++failures;
            }
            return;
        }
        const Picture& p = pictures[i - sounds];
        Image img = p.draw();
        if (!WritePng((fs::path(out) / p.path).string(), img)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", p.path.c_str());
            ++failures;
        }
        // Comes after WritePng because the move gives the image away. Only the insertion is
        // locked, so drawing stays parallel.
        if (keep) {
            std::lock_guard<std::mutex> lock(keepLock);
            kept.emplace(p.path, std::move(img));
        }
    });

    if (keep) {
        if (!WritePng(sheetPath, ContactSheet(kept, font))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", sheetPath.c_str());
            ++failures;
        }
    }
    std::printf("assetgen: %zu pictures and %zu sounds in %s\n", pictures.size(), sounds, out.c_str());
    return failures ? 1 : 0;
}
