#include "runtime/win32/system_libraries.h"

namespace win32 {

HMODULE LoadSystemLibrary(const char* name) {
  HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) return module;

  // Systems from before the search flags refuse them: name the file in the
  // system directory in full instead.
  char directory[MAX_PATH];
  const UINT length = GetSystemDirectoryA(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::string path = std::string(directory, length) + "\\" + name;
  // Its own dependencies are then looked for beside it, not beside the program.
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

SystemLibraries::~SystemLibraries() {
  for (const auto& [name, module] : modules_) {
    if (module) FreeLibrary(module);
  }
}

FARPROC SystemLibraries::find(const rt::RoutineDeclaration& declaration) {
  auto found = modules_.find(declaration.library);
  if (found == modules_.end()) {
    const std::string name(declaration.library);
    found = modules_.emplace(name, LoadSystemLibrary(name.c_str())).first;
  }
  if (found->second == nullptr) return nullptr;
  const std::string routine(declaration.routine);
  return GetProcAddress(found->second, routine.c_str());
}

}  // namespace win32
