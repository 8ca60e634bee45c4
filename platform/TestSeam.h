#pragma once
// Test seam: lets tests drive the real program without a person at the keyboard.
// Only tests, benches and tools include this header; their targets ask for the seam
// with zq_use_test_seam (platform/CMakeLists.txt), which builds the platform with its
// hooks. The game never does, and the shipped program holds none of it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioInternal.h"
#include "platform/d3d11/SeamState.h"

namespace testseam {

// ---- Clock: when manual, timeGetTime reads this value and Sleep advances it.
void UseManualClock(bool manual, std::uint32_t startMs = 0);
bool IsManualClock();
void AdvanceClock(std::uint32_t ms);
std::uint32_t ManualClockNow();

// ---- Input: the same key and button table that real SDL events feed.
// Virtual-key codes as in platform/Win32.h (VK_SPACE, 'M', VK_LBUTTON, VK_ESCAPE).
void SetKeyDown(int virtualKey, bool down);   // held state, and a press sets the low bit
void SetCursorClient(int x, int y);           // cursor in client pixels, y down
void PushKeyMessage(int virtualKey);          // a WM_KEYDOWN to the main window (Esc closes)
void PushCloseRequest();                      // the close box / Alt+F4
void ResetInput();

// ---- Per-frame hook: called at the start of every message pump (the first
// PeekMessageW of each frame), with the number of pumps so far. Tests use it to
// feed that frame's input and to end the run (PushKeyMessage(VK_ESCAPE)).
using FrameHook = void (*)(void* user, std::uint64_t frameIndex);
void SetFrameHook(FrameHook hook, void* user);

// ---- Audio: which device the next DirectX::AudioEngine opens, and what a
// loopback device has mixed. Loopback mixes only when asked, so a test hears exact
// samples at its own pace.
using AudioDevice = audio::Device;  // System, Loopback, None
void UseAudioDevice(AudioDevice device, int loopbackRate = 44100);
// Stereo, interleaved float frames from the current engine's loopback device
// (empty when the current engine has none).
std::vector<float> RenderAudio(size_t frames);
// The loading path of the audio kit over bytes in memory (for the fuzz target and the
// malformed-file table): false when the kit would refuse the file.
struct WavInfo {
    int rate = 0;
    size_t frames = 0;
    std::vector<std::int16_t> samples;  // 16-bit stereo, interleaved
};
bool DecodeWavBytes(const void* data, size_t size, WavInfo* info = nullptr);
// The same through SDL alone, for every format: what the kit's own reader must match.
bool DecodeWavBytesThroughSdl(const void* data, size_t size, WavInfo* info = nullptr);
// Live OpenAL sources and buffers of the audio kit (a leak check).
int LiveAudioObjects();

}  // namespace testseam

// ---- Graphics (platform/testseam/Graphics.cpp): failure injection, draw records, frames.
class ID3D11Texture2D;
class ID3D11VertexShader;
class ID3D11PixelShader;

namespace testseam {

// Platform calls that a test can make fail, one call at a time (CreateDevice, ...).
using GfxCall = d3d11detail::GfxCall;
// The next call of that kind (the nth from now, n >= 1) fails as a refused call would.
void FailGfxCall(GfxCall call, int nth = 1);
void ClearGfxFailures();
// Calls of that kind that reached the platform so far, refused ones included.
std::uint64_t GfxCallCount(GfxCall call);
// Direct3D and DXGI objects alive right now (a leak check).
int LiveGfxObjects();

// One record a draw: topology, vertices of input slot 0, the texture it sampled, the
// vertex stage's constant block 0, and the blend, depth, rasterizer and sampler states.
using DrawRecord = d3d11detail::DrawRecord;
void RecordDraws(bool on);  // also clears what was recorded
std::vector<DrawRecord> TakeDrawRecords();

// When on, every Present reads the presented frame back (which also waits for it).
void ReadBackFrames(bool on);
using Frame = d3d11detail::Frame;  // width, height, rgba top row first, presents
const Frame& LastFrame();

// A mip level of a colour texture as 8-bit RGBA, top row first; empty when unreadable.
std::vector<std::uint8_t> ReadTexture(ID3D11Texture2D* texture, unsigned mip);
// Links a program pair as a draw would; false when GL refuses it.
bool LinkShaders(ID3D11VertexShader* vs, ID3D11PixelShader* ps);
// On (the default), consecutive draws that share every state go to GL as one call; off,
// each draw is its own call. The pictures are the same either way.
void GatherDraws(bool on);
// How many draws the pair's gathering form takes in one call; 0 when it has none.
unsigned GatheredDraws(ID3D11VertexShader* vs, ID3D11PixelShader* ps);
// Byte offset of a uniform-block member in the linked pair, or -1.
int UniformOffset(ID3D11VertexShader* vs, ID3D11PixelShader* ps, const char* name);

}  // namespace testseam
