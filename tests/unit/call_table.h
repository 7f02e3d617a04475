// Compares the recorded system calls with the steps a test writes as a
// table; a failure names the first row that differs.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "fake_system.h"

namespace fake {

::testing::AssertionResult CallsMatch(const std::vector<Call>& actual,
                                      const std::vector<Call>& expected);

std::string Describe(const Call& call);

}  // namespace fake
