#pragma once
// UTF-16 to UTF-8, for handing the game's wide paths and texts to Linux and SDL.
#include <string>
#include <string_view>

std::string Utf16ToUtf8(std::u16string_view text);
