// The system's folder dialog on Windows (the common item dialog, choosing folders).
#include <shobjidl.h>
#include <windows.h>

#include "platform/folder_chooser.h"
#include "platform/platform.h"

namespace plat::detail {

std::optional<std::string> RunFolderChooser(const std::string& title, bool& available) {
  available = true;
  // Fails when the thread already belongs to another apartment model; the result is kept for the
  // end and the dialog is tried all the same.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  std::optional<std::string> result;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Added to the options the dialog already has, so its defaults stay. FOS_FORCEFILESYSTEM
    // limits the choice to items with a real path, which SIGDN_FILESYSPATH below relies on.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    const std::wstring wideTitle = FromUtf8(title);
    dialog->SetTitle(wideTitle.c_str());
    // No owner: the program's window is minimised while the dialog is up.
    if (SUCCEEDED(dialog->Show(nullptr))) {
      IShellItem* item = nullptr;
      if (SUCCEEDED(dialog->GetResult(&item))) {
        PWSTR path = nullptr;
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path) {
          result = ToUtf8(path);
          CoTaskMemFree(path);
        }
        item->Release();
      }
    }
    dialog->Release();
  } else {
    // A cancelled dialog does not come here: Show fails, `available` stays true and the result
    // stays empty.
    available = false;
  }
  // Balances a successful start only, S_FALSE included, and comes after the interfaces are
  // released.
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

}  // namespace plat::detail
