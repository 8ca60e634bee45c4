#include "framework/ToWideString.h"

#include "platform/Utf.h"
#include "platform/Win32.h"

std::u16string ToWideString(const std::string& source, UINT codePage) {
    // The first call only measures, the second fills a buffer of that size. Empty text measures 0
    // and returns early.
    const int count = MultiByteToWideChar(codePage, 0, source.data(), static_cast<int>(source.size()), nullptr, 0);
    if (count == 0) return {};
    std::u16string wide(static_cast<size_t>(count), u'\0');
    MultiByteToWideChar(codePage, 0, source.data(), static_cast<int>(source.size()), wide.data(), count);
    return wide;
}

std::string WideToUtf8(const std::u16string& wide) { return Utf16ToUtf8(wide); }
