#include "runtime/win32/resource_file.h"

#include <string>

namespace win32 {

std::optional<ResourceInFile> LocateResource(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  if (found == nullptr) return std::nullopt;
  const DWORD size = SizeofResource(module, found);
  // Only the address is taken: the bytes behind it stay unread.
  const void* data = LockResource(LoadResource(module, found));
  if (data == nullptr || size == 0) return std::nullopt;

  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return std::nullopt;

  const uintptr_t rva = reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(base);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    // The file holds a section's first SizeOfRawData bytes; whatever lies
    // beyond them in memory is zeros that no file offset gives.
    const uintptr_t start = section->VirtualAddress;
    if (rva >= start && rva + size <= start + section->SizeOfRawData) {
      return ResourceInFile{static_cast<uint32_t>(rva - start + section->PointerToRawData), size};
    }
  }
  return std::nullopt;
}

ModuleFile::ModuleFile(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: a long path
  }
  file_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ModuleFile::~ModuleFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool ModuleFile::Read(uint32_t offset, void* destination, uint32_t size) const {
  if (file_ == INVALID_HANDLE_VALUE) return false;
  auto* into = static_cast<BYTE*>(destination);
  while (size > 0) {
    // A synchronous handle reads from the overlapped structure's offset.
    OVERLAPPED at{};
    at.Offset = offset;
    DWORD read = 0;
    if (!ReadFile(file_, into, size, &read, &at) || read == 0) return false;
    into += read;
    offset += read;
    size -= read;
  }
  return true;
}

}  // namespace win32
