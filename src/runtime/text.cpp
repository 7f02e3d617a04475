/*
 * Text helpers with 1-based positions and 0 for a failed find, plus a parser that turns printed
 * window handles into signed 32-bit values.
 */
#include "text.h"

#include <cstdint>

namespace rt {

// Bytes outside A to Z, including 8-bit letters, are kept as they are.
std::string LCase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// find gives a 0-based offset, so "b" in "abc" gives 2; an empty sought text is found at 0 and
// gives 1.
Long InStr(std::string_view text, std::string_view sought) {
  const auto at = text.find(sought);
  return at == std::string_view::npos ? 0 : static_cast<Long>(at + 1);
}

// substr clamps, so an n past the end gives the whole text.
std::string Left(std::string_view text, Long n) {
  if (n <= 0) return {};
  return std::string(text.substr(0, static_cast<size_t>(n)));
}

// Right("abcd", 2) takes count 2 and starts at offset 2, giving "cd".
std::string Right(std::string_view text, Long n) {
  if (n <= 0) return {};
  const auto count = std::min(text.size(), static_cast<size_t>(n));
  return std::string(text.substr(text.size() - count));
}

Long Len(std::string_view text) { return static_cast<Long>(text.size()); }

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::optional<Long> TextToHandle(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;

  constexpr int64_t kLargest = 4294967295;  // the largest handle Windows prints
  int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // Checking after every digit keeps magnitude bounded however many digits follow.
    if (magnitude > kLargest) return std::nullopt;
  }
  if (negative) {
    // "-2147483648" is the lowest value taken.
    if (magnitude > 2147483648) return std::nullopt;
    return static_cast<Long>(-magnitude);
  }
  // Values above 2147483647 wrap through 32 bits: "4294967295" becomes -1.
  return static_cast<Long>(static_cast<uint32_t>(magnitude));
}

}  // namespace rt
