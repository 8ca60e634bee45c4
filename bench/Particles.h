#pragma once
// What bench_sprite_shader and bench_gl_floor draw alike: the particle's texels, where
// each particle stands, and the CPU clock both count frames by.
#include <cstdint>
#include <ctime>
#include <vector>

namespace bench {

constexpr int kParticleSide = 32;

// Orange, its alpha stepping through every value so the alpha test discards some.
inline std::vector<std::uint8_t> ParticleTexels() {
    std::vector<std::uint8_t> texels(kParticleSide * kParticleSide * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = 255;
        texels[i + 1] = 200;
        texels[i + 2] = 80;
        texels[i + 3] = static_cast<std::uint8_t>(i % 256);
    }
    return texels;
}

// Particle i's centre in game pixels from the screen centre, y up.
inline float ParticleX(int i) { return static_cast<float>((i * 37) % 1200 - 600); }
inline float ParticleY(int i) { return static_cast<float>((i * 53) % 680 - 340); }

// CPU seconds of every thread of the process: the driver's rasterizer threads too.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Milliseconds of CPU, every thread's, per frame since startSeconds.
inline double CpuMsPerFrame(double startSeconds, std::int64_t frames) {
    return (ProcessCpuSeconds() - startSeconds) * 1e3 / static_cast<double>(frames);
}

}  // namespace bench
