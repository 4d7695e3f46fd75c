// What Windows itself reads from a program file's resources, through its own functions: the
// version resource (as Explorer's Details show it), string 1 (the name that the Screen Saver
// Settings list shows), the manifests, and the activation context that the loader makes of
// manifest 1 (its DPI settings, run level, supported systems and assemblies). Prints one
// "name=value" line for each. The file is loaded as data, so a 32-bit file is read too.
//
//   ravelon-file-details.exe PATH
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t *text, int length = -1) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(size_t(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length < 0 && !out.empty())
    out.pop_back(); // the terminating NUL
  return out;
}

std::string Version(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
         std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

void PrintVersionResource(const wchar_t *path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  std::vector<BYTE> data(size);
  if (size == 0 || !GetFileVersionInfoW(path, 0, size, data.data())) {
    std::printf("version=none\n");
    return;
  }
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) && fixed) {
    std::printf("fixed.FileVersion=%s\n",
                Version(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
    std::printf("fixed.ProductVersion=%s\n",
                Version(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    std::printf("fixed.FileType=%lu\n", static_cast<unsigned long>(fixed->dwFileType));
  }
  // The strings of the first language the resource lists, as Explorer takes them.
  struct Translation {
    WORD language, codePage;
  } *translations = nullptr;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void **>(&translations), &length) ||
      length < sizeof(Translation)) {
    std::printf("translation=none\n");
    return;
  }
  wchar_t block[64];
  swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language,
           translations->codePage);
  std::printf("translation=%s\n", Utf8(block).c_str());
  for (const wchar_t *name : {L"ProductName", L"FileDescription", L"FileVersion", L"ProductVersion",
                              L"CompanyName", L"LegalCopyright", L"OriginalFilename"}) {
    wchar_t *value = nullptr;
    const std::wstring query = std::wstring(block) + name;
    if (VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) &&
        value)
      std::printf("string.%s=%s\n", Utf8(name).c_str(), Utf8(value).c_str());
  }
}

BOOL CALLBACK CountManifest(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  std::string &ids = *reinterpret_cast<std::string *>(param);
  ids += (ids.empty() ? "" : ",") +
         (IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : Utf8(name));
  return TRUE;
}

void PrintResources(const wchar_t *path) {
  HMODULE module =
      LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    std::printf("load=failed %lu\n", static_cast<unsigned long>(GetLastError()));
    return;
  }
  const wchar_t *text = nullptr;
  // A length of 0 gives a pointer to the resource's own text.
  const int length = LoadStringW(module, 1, reinterpret_cast<wchar_t *>(&text), 0);
  std::printf("string1=%s\n", length > 0 ? Utf8(text, length).c_str() : "");
  std::string ids;
  EnumResourceNamesW(module, MAKEINTRESOURCEW(24), CountManifest, reinterpret_cast<LONG_PTR>(&ids));
  std::printf("manifests=%s\n", ids.c_str());
  FreeLibrary(module);
}

std::string Guid(const GUID &g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

// The activation context made from manifest 1, as the loader makes it when the program starts:
// a manifest it cannot parse, or a dependency it cannot find, fails here.
void PrintActivationContext(const wchar_t *path) {
  ACTCTXW request = {};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path;
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  if (context == INVALID_HANDLE_VALUE) {
    std::printf("context=failed %lu\n", static_cast<unsigned long>(GetLastError()));
    return;
  }
  std::printf("context=ok\n");
  const struct {
    const char *name;
    const wchar_t *space, *setting;
  } kSettings[] = {
      {"dpiAware", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"},
      {"dpiAwareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"},
  };
  for (const auto &s : kSettings) {
    wchar_t value[128] = {};
    SIZE_T written = 0;
    if (QueryActCtxSettingsW(0, context, s.space, s.setting, value, 128, &written))
      std::printf("setting.%s=%s\n", s.name, Utf8(value).c_str());
  }

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
  if (QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level,
                   sizeof level, nullptr))
    std::printf("runLevel=%d\nuiAccess=%lu\n", int(level.RunLevel),
                static_cast<unsigned long>(level.UiAccess));

  std::vector<BYTE> buffer(4096);
  SIZE_T needed = 0;
  if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer.data(),
                   buffer.size(), &needed)) {
    // Windows 10 1903 and Wine add MaxVersionTested to each element, which the MinGW-w64
    // headers' element lacks: the size written tells the layouts apart.
    struct ElementWithMaxVersion {
      GUID Id;
      ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
      ULONGLONG MaxVersionTested;
    };
    const DWORD count = *reinterpret_cast<const DWORD *>(buffer.data());
    const bool withMaxVersion =
        needed != offsetof(ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION, Elements) +
                      count * sizeof(COMPATIBILITY_CONTEXT_ELEMENT);
    for (DWORD i = 0; i < count; ++i) {
      const BYTE *at =
          withMaxVersion
              ? buffer.data() + alignof(ElementWithMaxVersion) + i * sizeof(ElementWithMaxVersion)
              : buffer.data() + offsetof(ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION, Elements) +
                    i * sizeof(COMPATIBILITY_CONTEXT_ELEMENT);
      const auto *element = reinterpret_cast<const COMPATIBILITY_CONTEXT_ELEMENT *>(at);
      if (element->Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
        std::printf("supportedOS=%s\n", Guid(element->Id).c_str());
    }
  }

  // The assemblies: the program's own first, then those it depends on.
  if (QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, buffer.data(),
                   buffer.size(), &needed)) {
    const DWORD count =
        reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION *>(buffer.data())
            ->ulAssemblyCount;
    for (DWORD index = 1; index <= count; ++index) {
      if (QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                       buffer.data(), buffer.size(), &needed)) {
        const auto *assembly =
            reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION *>(
                buffer.data());
        std::printf("assembly=%s\n", Utf8(assembly->lpAssemblyEncodedAssemblyIdentity).c_str());
      }
    }
  }
  ReleaseActCtx(context);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ravelon-file-details.exe PATH\n");
    return 2;
  }
  // Lines end in a bare newline, as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  PrintVersionResource(argv[1]);
  PrintResources(argv[1]);
  PrintActivationContext(argv[1]);
  std::fflush(stdout);
  return 0;
}
