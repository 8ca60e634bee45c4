/*
 * Checks the conversion from code page 932 bytes to UTF-16, and from there to UTF-8 for file
 * names, including input that is not valid in the code page.
 */
#include <gtest/gtest.h>

#include "framework/ToWideString.h"

TEST(ToWideString, ConvertsCodePage932Text) {
    struct Case {
        const char* name;
        std::string source;
        std::u16string expected;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "Window", u"Window"},
        {"shift-jis", "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45", u"ウィンドウ"},
        {"wave dash is the Microsoft mapping", "\x81\x60", u"\uFF5E"},
        {"path with kanji", "Assets/Sound/\x8c\xf8\x89\xca\x89\xb9.wav", u"Assets/Sound/効果音.wav"},
        {"half-width katakana", "\xb1", u"\uFF71"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWideString(c.source, 932), c.expected) << c.name;
    }
}

// The first literal is split before B because B is a hex digit and would otherwise be read as part
// of the \x20 escape.
TEST(ToWideString, ReplacesInvalidBytesInsteadOfFailing) {
    // 0x81 0x20 is a lead byte with an invalid trail; a lone lead byte ends the text.
    const std::u16string bad = ToWideString(std::string("A\x81\x20" "B"), 932);
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ(bad.front(), u'A');
    EXPECT_EQ(bad.back(), u'B');
    EXPECT_NE(bad.find(u'\u30FB'), std::u16string::npos);

    const std::u16string truncated = ToWideString(std::string("AB\x83"), 932);
    EXPECT_EQ(truncated.substr(0, 2), u"AB");
    // Two letters plus one unit standing in for the lone lead byte.
    EXPECT_EQ(truncated.size(), 3u);
}

TEST(ToWideString, WideToUtf8GivesTheLinuxFileName) {
    EXPECT_EQ(WideToUtf8(ToWideString("\x8c\xf8\x89\xca\x89\xb9", 932)), "効果音");
    // U+1F600 takes two UTF-16 units, which must be joined into one four-byte UTF-8 sequence.
    EXPECT_EQ(WideToUtf8(u"a\U0001F600"), "a\xF0\x9F\x98\x80");
}
