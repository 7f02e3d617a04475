/*
 * Pins down the runtime text helpers. TextToHandle reads an optionally signed decimal with
 * surrounding whitespace, accepts anything that fits 32 bits as either signed or unsigned, and
 * refuses everything else. LCase, InStr, Left, Right and Len count from one and clamp their
 * lengths.
 */
#include <gtest/gtest.h>

#include "runtime/text.h"

namespace {

struct HandleCase {
  const char* text;
  std::optional<rt::Long> handle;
};

// Values from 2147483648 to 4294967295 wrap to negative longs. "-2147483648" yields the same bits
// as "2147483648".
TEST(TextToHandle, ReadsDecimalHandlesInEveryFormWindowsPrints) {
  const HandleCase cases[] = {
      {"540", 540},
      {"0", 0},
      {"  540  ", 540},
      {"\t540", 540},
      {"+540", 540},
      {"-540", -540},
      {"2147483647", 2147483647},
      {"2147483648", static_cast<rt::Long>(0x80000000u)},  // printed unsigned
      {"4294967295", -1},
      {"-2147483648", static_cast<rt::Long>(0x80000000u)},
      {"000540", 540},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::TextToHandle(c.text), c.handle) << '"' << c.text << '"';
}

TEST(TextToHandle, RefusesWhatIsNoHandle) {
  const char* cases[] = {"",        "   ",        "junk",         "54o",         "5 40",
                         "0x21C",   "+",          "-",            "4294967296",  "-2147483649",
                         "99999999999999999999",  "1e3", "540;", "--5", "12.5"};
  for (const char* text : cases) EXPECT_EQ(rt::TextToHandle(text), std::nullopt) << '"' << text << '"';
}

TEST(Text, OperationsCountFromOneAndClampTheirLengths) {
  EXPECT_EQ(rt::LCase("/S Mixed -C"), "/s mixed -c");
  // InStr returns the 1-based position of the match, or 0 when there is none or the text is empty.
  EXPECT_EQ(rt::InStr("/p 540", "p"), 2);
  EXPECT_EQ(rt::InStr("/x 540", "p"), 0);
  EXPECT_EQ(rt::InStr("", "s"), 0);
  EXPECT_EQ(rt::Left("/a 540", 2), "/a");
  // Left and Right clamp the count to the text's length, and a negative count gives an empty
  // string.
  EXPECT_EQ(rt::Left("/", 2), "/");
  EXPECT_EQ(rt::Right("/a 540", 3), "540");
  EXPECT_EQ(rt::Right("/a", -1), "");
  EXPECT_EQ(rt::Right("ab", 5), "ab");
  EXPECT_EQ(rt::Len(""), 0);
}

}  // namespace
