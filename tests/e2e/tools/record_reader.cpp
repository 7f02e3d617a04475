// The record reader: reads the program file's records the way other programs
// find them, without running it: the strings the display settings take
// (LoadString from the file loaded as data) and the type library
// (LoadTypeLibEx, registering nothing).
//
//   record_reader.exe FILE
//
// Prints key=value lines:
//   string.N=TEXT      for N = 1, 2, 3; empty when the table has no such string
//   library=NAME GUID  the type library's name and identity
//   types=COUNT        how many type infos it holds
//   type.I=NAME KIND dual|plain BASE GUID
//                      each type info in the library's order: KIND is
//                      dispatch, interface or the TYPEKIND number; BASE the
//                      name of the first type it implements or derives from
// and "FAIL: ..." for what cannot be read; the exit code is then 1.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

// CODE: the error or HRESULT that says why.
void Fail(const char* what, long code) {
  std::printf("FAIL: %s (%#lx)\n", what, static_cast<unsigned long>(code));
  ++failures;
}

std::string Narrow(const BSTR text) {
  if (!text) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
  return out;
}

std::string GuidText(const GUID& id) {
  char text[40];
  std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

std::string TypeName(ITypeInfo* info) {
  BSTR name = nullptr;
  if (FAILED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr))) return "?";
  std::string out = Narrow(name);
  SysFreeString(name);
  return out;
}

std::string KindText(TYPEKIND kind) {
  switch (kind) {
    case TKIND_DISPATCH: return "dispatch";
    case TKIND_INTERFACE: return "interface";
    default: return std::to_string(static_cast<int>(kind));
  }
}

// The first type an interface implements or derives from: IDispatch for a
// form's default interface, found in stdole2 through the library's import.
std::string BaseName(ITypeInfo* info) {
  HREFTYPE reference = 0;
  ITypeInfo* base = nullptr;
  if (FAILED(info->GetRefTypeOfImplType(0, &reference)) ||
      FAILED(info->GetRefTypeInfo(reference, &base))) {
    return "none";
  }
  std::string name = TypeName(base);
  base->Release();
  return name;
}

void PrintStrings(const char* file) {
  const HMODULE module = LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return Fail("LoadLibraryExA as data file", static_cast<long>(GetLastError()));
  for (UINT id = 1; id <= 3; ++id) {
    char text[256] = "";
    LoadStringA(module, id, text, sizeof text);
    std::printf("string.%u=%s\n", id, text);
  }
  FreeLibrary(module);
}

void PrintTypeInfo(ITypeLib* library, UINT index) {
  ITypeInfo* info = nullptr;
  const HRESULT read = library->GetTypeInfo(index, &info);
  if (FAILED(read)) return Fail("GetTypeInfo", read);
  TYPEATTR* attributes = nullptr;
  const HRESULT described = info->GetTypeAttr(&attributes);
  if (SUCCEEDED(described)) {
    std::printf("type.%u=%s %s %s %s %s\n", index, TypeName(info).c_str(),
                KindText(attributes->typekind).c_str(),
                attributes->wTypeFlags & TYPEFLAG_FDUAL ? "dual" : "plain", BaseName(info).c_str(),
                GuidText(attributes->guid).c_str());
    info->ReleaseTypeAttr(attributes);
  } else {
    Fail("GetTypeAttr", described);
  }
  info->Release();
}

void PrintTypeLibrary(const char* file) {
  wchar_t path[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, file, -1, path, MAX_PATH)) {
    return Fail("the file's name", static_cast<long>(GetLastError()));
  }
  ITypeLib* library = nullptr;
  const HRESULT loaded = LoadTypeLibEx(path, REGKIND_NONE, &library);
  if (FAILED(loaded)) return Fail("LoadTypeLibEx", loaded);

  BSTR name = nullptr;
  TLIBATTR* attributes = nullptr;
  HRESULT described = library->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
  if (SUCCEEDED(described)) described = library->GetLibAttr(&attributes);
  if (SUCCEEDED(described)) {
    std::printf("library=%s %s\n", Narrow(name).c_str(), GuidText(attributes->guid).c_str());
    library->ReleaseTLibAttr(attributes);
  } else {
    Fail("the library's name and attributes", described);
  }
  SysFreeString(name);

  const UINT count = library->GetTypeInfoCount();
  std::printf("types=%u\n", count);
  for (UINT index = 0; index < count; ++index) PrintTypeInfo(library, index);
  library->Release();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: record_reader.exe FILE\n");
    return 2;
  }
  PrintStrings(argv[1]);
  PrintTypeLibrary(argv[1]);
  return failures == 0 ? 0 : 1;
}
