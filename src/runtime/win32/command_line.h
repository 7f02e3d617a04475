// The program's command line as the forms see it: what follows the
// program's own name.
#pragma once

#include <string>

namespace win32 {

// The line as GetCommandLineA gives it, less the program's name (in quotes,
// or up to the first blank) and the blanks that follow the name. The rest is
// kept as it is, inner and trailing blanks included.
std::string CommandTail(const char* line);

}  // namespace win32
