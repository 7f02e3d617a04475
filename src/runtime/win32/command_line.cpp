#include "runtime/win32/command_line.h"

namespace win32 {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string CommandTail(const char* line) {
  if (line == nullptr) return {};
  const char* p = line;
  if (*p == '"') {
    // A quoted name may hold blanks; a name whose quote never closes takes
    // the whole line.
    ++p;
    while (*p != '\0' && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p != '\0' && !IsBlank(*p)) ++p;
  }
  while (IsBlank(*p)) ++p;
  return p;
}

}  // namespace win32
