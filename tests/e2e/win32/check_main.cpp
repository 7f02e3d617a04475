// Runs every registered case, or those named on the command line, and ends
// with the count line CTest's log shows.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "check.h"
#include "test_support.h"

namespace check {

namespace {
// Counts every failed check across all cases; main compares it before and after each case to give
// that case its verdict.
int failures = 0;
// The names of the open Rows, innermost last; Fail prints each as "[name]" after the message.
std::vector<std::string>& Rows() {
  static std::vector<std::string> rows;
  return rows;
}
}  // namespace

// A function-local static, so CHECK_CASE registrations made during static initialization in other
// files find it already built.
std::vector<Case>& Cases() {
  static std::vector<Case> cases;
  return cases;
}

void Fail(const char* file, int line, const std::string& message) {
  ++failures;
  // Only the part after the last '/' is printed; a path with no '/' is printed whole.
  const char* base = std::strrchr(file, '/');
  std::printf("  FAILED %s:%d: %s", base ? base + 1 : file, line, message.c_str());
  for (const std::string& row : Rows()) std::printf(" [%s]", row.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// Each Row pushes its name and pops it when destroyed, so rows nest by scope.
Row::Row(std::string name) { Rows().push_back(std::move(name)); }
Row::~Row() { Rows().pop_back(); }

}  // namespace check

int main(int argc, char** argv) {
  int first = 1;
  // "--assets DIR" counts only as the first two arguments; case names or the child argument follow
  // it.
  if (argc > 2 && std::strcmp(argv[1], "--assets") == 0) {
    testing::SetAssetsDirectory(argv[2]);
    first = 3;
  }
  // A child started by a case to look at something in a fresh process.
  if (argc > first && std::strncmp(argv[first], "--child=", 8) == 0) {
    return testing::RunChild(argv[first] + 8);
  }

  int passed = 0;
  int failed = 0;
  for (const check::Case& c : check::Cases()) {
    // With no names given every case runs; otherwise only the named ones, so an unknown name runs
    // nothing.
    bool wanted = argc == first;
    for (int i = first; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], c.name) == 0;
    if (!wanted) continue;
    std::printf("[ RUN  ] %s\n", c.name);
    std::fflush(stdout);
    const int before = check::failures;
    try {
      c.run();
    } catch (const std::exception& e) {
      check::Fail(__FILE__, __LINE__, std::string("exception: ") + e.what());
    } catch (...) {
      check::Fail(__FILE__, __LINE__, "unknown exception");
    }
    const bool ok = check::failures == before;
    std::printf("[ %s ] %s\n", ok ? " OK " : "FAIL", c.name);
    std::fflush(stdout);
    (ok ? passed : failed) += 1;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  // Exit code 1 also when no case ran, for example when every name given matched none.
  return failed == 0 && passed > 0 ? 0 : 1;
}
