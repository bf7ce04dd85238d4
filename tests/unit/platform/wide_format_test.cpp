#include "platform/wide_format.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/debug_print.h"
#include "support/debug_capture.h"

namespace dashview {
namespace {

struct FormatCase {
    const char16_t* format;
    int number;
    const char16_t* expected;
};

TEST(WideFormat, NumbersWithWidthAndPadding) {
    const FormatCase cases[] = {
        {u"%d", -42, u"-42"},     {u"%5d", 42, u"   42"},       {u"%05d", -42, u"-0042"},
        {u"%-4d|", 7, u"7   |"},  {u"%u", -1, u"4294967295"},   {u"%x", 0xBEEF, u"beef"},
        {u"%X", 0xBEEF, u"BEEF"}, {u"%4x", 0x1F, u"  1f"},      {u"%02X", 5, u"05"},
        {u"%02d", 123, u"123"},   {u"n=%d\r\n", 0, u"n=0\r\n"}, {u"%4x/", 0x2189, u"2189/"},
        {u"100%%", 0, u"100%"},
    };
    for (const auto& c : cases) {
        char16_t out[64];
        FormatWide(out, 64, c.format, c.number);
        EXPECT_EQ(std::u16string(out), std::u16string(c.expected))
            << "format " << Utf16ToUtf8(c.format);
    }
}

TEST(WideFormat, StringsCharactersAndMixed) {
    char16_t out[128];
    FormatWide(out, 128, u"Trip.exe(COM=%s ,Model=%s)\r\n", u"COM4:", u"");
    EXPECT_EQ(std::u16string(out), u"Trip.exe(COM=COM4: ,Model=)\r\n");
    FormatWide(out, 128, u"F:%s/A:%s", u"1.00A", u"V1.12");
    EXPECT_EQ(std::u16string(out), u"F:1.00A/A:V1.12");
    FormatWide(out, 128, u"[%c%c]", u'가', 'A');
    EXPECT_EQ(std::u16string(out), u"[가A]");
    FormatWide(out, 128, u"%s %d", u"Insert Disc", 3);
    EXPECT_EQ(std::u16string(out), u"Insert Disc 3");
    FormatWide(out, 128, u"CRC16 is not different(%4x/%x%x)\r\n", 0x1A, 0xB4, 0x9D);
    EXPECT_EQ(std::u16string(out), u"CRC16 is not different(  1a/b49d)\r\n");
}

TEST(WideFormat, NeverWritesPastTheBuffer) {
    char16_t out[8];
    out[7] = u'#';
    size_t n = FormatWide(out, 6, u"%s and more", u"0123456789");
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(std::u16string(out), u"01234");
    EXPECT_EQ(out[7], u'#');
    EXPECT_EQ(FormatWide(out, 0, u"x"), 0u);
}

// Digit runs that do not fit an int: the width stays at its cap of 256 (the field is cut by the
// buffer), a precision that large cuts nothing.
TEST(WideFormat, HugeWidthsAndPrecisionsSaturate) {
    char16_t out[300];
    FormatWide(out, 300, u"%3000000000d|", 5);
    EXPECT_EQ(std::u16string(out), std::u16string(255, u' ') + u"5|");
    FormatWide(out, 300, u"%-99999999999999999999d|", 5);
    EXPECT_EQ(std::u16string(out), u"5" + std::u16string(255, u' ') + u"|");
    FormatWide(out, 300, u"[%.4294967297s]", u"abc");
    EXPECT_EQ(std::u16string(out), u"[abc]");
    FormatWide(out, 300, u"[%.2s]", u"abc");
    EXPECT_EQ(std::u16string(out), u"[ab]");
    char16_t small[8];
    EXPECT_EQ(FormatWide(small, 8, u"%99999999999x", 0xAB), 7u);
    EXPECT_EQ(std::u16string(small), std::u16string(7, u' '));
}

TEST(WideFormat, MalformedUtf8BecomesOneReplacementEach) {
    struct Case {
        const char* bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a\xC0\x80"
         "b",
         u"a\uFFFDb"},                        // overlong NUL
        {"\xE0\x80\xAF", u"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD"},          // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"},      // past U+10FFFF
        {"\xF7\xBF\xBF\xBF", u"\uFFFD"},      // far past it
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a real pair
        {"\xEF\xBF\xBF", u"\uFFFF"},          // the last of the first plane
        {"\x80z", u"\uFFFDz"},                // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.expected) << c.bytes;
}

TEST(WideFormat, Utf8RoundTrip) {
    std::u16string text = u"Trip Board(CAN) 가\n연동되지 않았습니다.";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("\xE0\xA0"), u"\uFFFD");  // cut off
}

TEST(DebugPrint, SinkSeesEachLineExactly) {
    std::u16string seen;
    SetDebugSink([&](std::u16string_view line) {
        seen += line;
        seen += u'|';
    });
    DebugPrint(u"threadWatchCnt=%d\r\n", 2);
    DebugPrint(u"SetupComm is failed.");
    SetDebugSink(nullptr);
    EXPECT_EQ(seen, u"threadWatchCnt=2\r\n|SetupComm is failed.|");
}

TEST(DebugPrint, SetDebugSinkGivesBackTheSinkItReplaces) {
    std::u16string seen;
    SetDebugSink([&](std::u16string_view line) { seen += line; });
    DebugSink previous = SetDebugSink(nullptr);
    ASSERT_TRUE(previous);
    previous(u"x");
    EXPECT_EQ(seen, u"x");
    EXPECT_FALSE(SetDebugSink(nullptr)) << "none was set";
}

// A capture made while another lives hands every line on to it and puts it back at its end,
// while another thread keeps writing lines: none is lost for the outer one.
TEST(DebugPrint, CapturesNestWhileAnotherThreadWrites) {
    testing::DebugCapture outer;
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        while (!stop) {
            DebugPrint(u"writer\r\n");
            ++written;
        }
    });
    size_t innerLines = 0;
    for (int i = 0; i < 200; ++i) {
        testing::DebugCapture inner;
        DebugPrint(u"inner %d\r\n", i);
        innerLines += inner.Count("inner " + std::to_string(i) + "\r\n");
    }
    stop = true;
    writer.join();
    DebugPrint(u"after\r\n");
    EXPECT_EQ(innerLines, 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(outer.Count("inner " + std::to_string(i) + "\r\n"), 1u) << i;
    EXPECT_EQ(outer.Count("writer\r\n"), static_cast<size_t>(written.load()));
    EXPECT_EQ(outer.Lines().back(), "after\r\n") << "the outer capture is the sink again";
}

}  // namespace
}  // namespace dashview
