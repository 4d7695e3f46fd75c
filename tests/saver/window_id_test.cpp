// Window ids as the hosts write them, and the texts that must not pass for one.
#include <gtest/gtest.h>

#include "saver/window_id.h"

namespace saver {
namespace {

// Runs ParseWindowId over texts that are window ids and texts that merely resemble one, expecting
// the number or nullopt. Accepted are whole decimal numbers, or hexadecimal ones after 0x or 0X,
// from 1 to 0xFFFFFFFF. Signs, spaces, trailing characters and zero are refused rather than
// skipped or clamped.
struct IdCase {
  const char *text;
  std::optional<uint32_t> id;
};

TEST(ParseWindowId, TakesOnlyAWholeNonzeroNumberThatFitsAnXId) {
  const IdCase cases[] = {
      {"0x8001B8", 0x8001B8u}, // XScreenSaver
      {"8388024", 8388024u},   // xsecurelock
      {"0X8001b8", 0x8001B8u},
      {"0xabcdef", 0xABCDEFu},
      {"0x1", 1u},
      {"1", 1u},
      {"010", 10u}, // decimal, not octal
      {"0x00000012", 0x12u},
      {"4294967295", 0xFFFFFFFFu},
      {"0xFFFFFFFF", 0xFFFFFFFFu},
      {"4294967296", std::nullopt}, // past 32 bits
      {"0x100000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"0", std::nullopt},
      {"0x0", std::nullopt},
      {"0x", std::nullopt},
      {"", std::nullopt},
      {"x12", std::nullopt},
      {"0x0x12", std::nullopt},
      {"8001B8", std::nullopt}, // hex digits without the prefix
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"0x-5", std::nullopt},
      {"0x+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5\n", std::nullopt},
      {"12abc", std::nullopt},
      {"0x12g", std::nullopt},
      {"abc", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const IdCase &c : cases)
    EXPECT_EQ(ParseWindowId(c.text), c.id) << "for \"" << c.text << "\"";
}

TEST(ParseWindowId, StopsAtTheEndOfTheViewNotAtAZero) {
  const char text[] = "123456";
  // The view covers only "123" of a longer array, so reading on to the terminator would give
  // 123456 instead.
  EXPECT_EQ(ParseWindowId(std::string_view(text, 3)), 123u);
  // The literal is split because "\03" would be read as one octal escape. The explicit length 4
  // keeps the zero byte and the 3 in the view, and the text is refused instead of being cut to 12.
  EXPECT_EQ(ParseWindowId(std::string_view("12\0"
                                           "3",
                                           4)),
            std::nullopt);
}

} // namespace
} // namespace saver
