// Routines bound by library and routine name at their first call, from
// libraries of the system directory only.
#pragma once

#include <windows.h>

#include "runtime/system.h"

#include <map>
#include <string>

namespace win32 {

// Loads a library from the system directory, never from the current or the
// program's directory; nullptr where it is not there.
HMODULE LoadSystemLibrary(const char* name);

// The libraries loaded so far, each loaded once (a failure too) and freed
// when this goes.
class SystemLibraries {
 public:
  SystemLibraries() = default;
  ~SystemLibraries();
  SystemLibraries(const SystemLibraries&) = delete;
  SystemLibraries& operator=(const SystemLibraries&) = delete;

  // nullptr where the library or its routine cannot be found.
  FARPROC find(const rt::RoutineDeclaration& declaration);

 private:
  std::map<std::string, HMODULE, std::less<>> modules_;
};

// One declared routine's binding: made at its first call and kept, a
// failure included.
template <class Routine>
class LateBound {
 public:
  explicit constexpr LateBound(const rt::RoutineDeclaration& declaration)
      : declaration_(declaration) {}

  Routine get(SystemLibraries& libraries) {
    if (!tried_) {
      tried_ = true;
      // Through the generic function pointer type, which converts to any
      // other without a cast warning.
      routine_ = reinterpret_cast<Routine>(
          reinterpret_cast<void (*)()>(libraries.find(declaration_)));
    }
    return routine_;
  }

 private:
  rt::RoutineDeclaration declaration_;
  bool tried_ = false;
  Routine routine_ = nullptr;
};

}  // namespace win32
