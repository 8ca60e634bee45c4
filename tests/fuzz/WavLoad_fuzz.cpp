// The WAV loading path of the audio kit over any bytes: it refuses or decodes,
// and what it decodes is whole 16-bit stereo frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/TestSeam.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    testseam::WavInfo info;
    if (testseam::DecodeWavBytes(data, size, &info)) {
        if (info.samples.size() != info.frames * 2 || info.rate <= 0) std::abort();
    }
    return 0;
}
