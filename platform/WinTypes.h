/*
 * Fixes the width of each Windows integer name whatever the compiler's own long is: LONG and DWORD
 * stay 32 bits, while WPARAM, LPARAM and LRESULT are as wide as a pointer and can carry one.
 * Handles point to structs that are declared but not defined here, so passing an HICON where an
 * HWND is wanted does not compile.
 */
#pragma once
// The basic Windows types and result codes the framework and game are written with.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = int;
using FLOAT = float;
using SIZE_T = std::size_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = std::int32_t;
using ATOM = std::uint16_t;
using WCHAR = char16_t;  // UTF-16 units; wchar_t is 4 bytes on Linux
using LPCWSTR = const char16_t*;
using LPCSTR = const char*;
using LPVOID = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// The value does not fit a signed 32-bit integer; the cast keeps its bits, so it turns negative
// and FAILED sees it.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
// Tests the sign, not equality with S_OK: S_FALSE is 1 and still counts as success.
constexpr inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr inline bool FAILED(HRESULT hr) { return hr < 0; }

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// Handles are opaque pointers, as on the platform.
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using HANDLE = void*;
