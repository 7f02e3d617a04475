/*
 * Renders a recorded call as text and compares two call lists row by row, for tests that write the
 * expected system calls as a table. CallsMatch stops at the first row where the calls differ or
 * one list runs out. It names both sides of that row through Describe.
 */
#include "call_table.h"

#include <sstream>

namespace fake {

std::string Describe(const Call& call) {
  std::ostringstream out;
  out << call.routine << "(";
  // The text part is printed quoted, and only when it is non-empty, so a call with no text and
  // arguments 3 and 4 reads Name(3, 4).
  if (!call.text.empty()) out << '"' << call.text << "\", ";
  for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
  out << ")";
  return out.str();
}

::testing::AssertionResult CallsMatch(const std::vector<Call>& actual,
                                      const std::vector<Call>& expected) {
  const size_t rows = std::max(actual.size(), expected.size());
  for (size_t row = 0; row < rows; ++row) {
    const bool haveActual = row < actual.size();
    const bool haveExpected = row < expected.size();
    if (haveActual && haveExpected && actual[row] == expected[row]) continue;
    // A list that has ended shows as "no more calls", so calls that are missing or extra at the
    // end fail like a mismatch.
    return ::testing::AssertionFailure()
           << "row " << row << ": expected "
           << (haveExpected ? Describe(expected[row]) : std::string("no more calls")) << ", got "
           << (haveActual ? Describe(actual[row]) : std::string("no more calls"));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace fake
