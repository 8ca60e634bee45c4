#pragma once
#include <string>

#include "platform/WinTypes.h"

// The UTF-16 form of 8-bit text read in a code page (the game always passes 932).
// Invalid bytes are replaced, not rejected.
std::u16string ToWideString(const std::string& source, UINT codePage);

// UTF-8 of a wide string: how a converted path reaches the Linux file system.
std::string WideToUtf8(const std::u16string& wide);
