/*
 * Walks the file's access list, stopping at the first entry that is not a plain allow entry for
 * this process's user or the system account; the user's entry must also carry full access. Without
 * the list, the user's SID or the system's SID the answer is false.
 */
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "platform/paths.h"
#include "platform/platform.h"
#include "private_file.h"

namespace {

// The user this test runs as (a TOKEN_USER); empty when the system does not say.
std::vector<BYTE> ThisUser() {
  std::vector<BYTE> user;
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return user;
  DWORD size = 0;
  // This call only asks for the size, which varies because the SID that User.Sid points to lies in
  // the same buffer.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  user.resize(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) user.clear();
  CloseHandle(token);
  return user;
}

}  // namespace

bool OnlyItsOwnerMayUse(const std::string& path, std::string& found) {
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::wstring wide = plat::PathFromUtf8(path).wstring();
  found = "no access list";
  if (GetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  LPWSTR text = nullptr;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
          descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
    found = plat::ToUtf8(text);
    LocalFree(text);
  }
  const std::vector<BYTE> user = ThisUser();
  BYTE system[SECURITY_MAX_SID_SIZE];
  DWORD systemSize = sizeof system;
  // A null list grants everyone access, so it fails here; an empty one grants nobody any and fails
  // through userAllowed.
  bool ours = list != nullptr && !user.empty() &&
              CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize);
  bool userAllowed = false;
  for (DWORD i = 0; ours && i < list->AceCount; ++i) {
    void* entry = nullptr;
    ours = GetAce(list, i, &entry) &&
           static_cast<ACE_HEADER*>(entry)->AceType == ACCESS_ALLOWED_ACE_TYPE;
    if (!ours) break;
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    if (EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid)) {
      userAllowed = (allowed->Mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS;
    } else {
      ours = EqualSid(sid, system) != FALSE;
    }
  }
  // The list lies inside the descriptor, so it is freed only after the walk.
  LocalFree(descriptor);
  return ours && userAllowed;
}

bool NarrowsAFileThatExists() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Wine's ntdll exports this function and the one of Windows does not.
  return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}
