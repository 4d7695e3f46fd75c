/*
 * Turns an OPENFILENAMEA into a backend request, waits in RunModal for the answer and copies the
 * chosen path back to the caller. Opening and saving take the same path and differ only in one
 * flag. The answer arrives through the fileDialog fields of state(), which hold one answer at a
 * time.
 */
#include "platform/api/commdlg.h"

#include <cstring>

#include "platform/api/internal.h"
#include "platform/api/winapi.h"

using namespace platform::detail;

namespace {

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
    return FALSE;
  backend::FileDialogSpec request;
  request.save = save;
  Window *owner = FindWindow(ofn->hwndOwner);
  request.owner = owner ? owner->native : 0;
  request.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  // "Text\0*.txt\0\0" gives one pair; p then rests on the last NUL and the loop ends.
  for (const char *p = ofn->lpstrFilter; p && *p;) {
    std::string name = p;
    p += name.size() + 1;
    std::string patterns = p;
    p += patterns.size() + 1;
    request.filters.emplace_back(name, patterns);
  }
  request.filterIndex = ofn->nFilterIndex > 0 ? int(ofn->nFilterIndex) - 1 : 0;
  request.initialDirectory = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  request.fileName = ofn->lpstrFile;
  request.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  request.flags = ofn->Flags;

  auto &s = state();
  // Cleared before the start, since a done flag left from an earlier dialog would end RunModal at
  // once.
  s.fileDialogDone = false;
  s.fileDialogAccepted = false;
  s.fileDialogPath.clear();
  if (!backend::CurrentBackend().startFileDialog(request))
    return FALSE;
  RunModal(ofn->hwndOwner, nullptr, [] { return state().fileDialogDone; });
  if (!s.fileDialogAccepted)
    return FALSE;
  if (s.fileDialogPath.size() >= ofn->nMaxFile)
    return FALSE; // no room for the path: as good as no answer
  std::memcpy(ofn->lpstrFile, s.fileDialogPath.c_str(), s.fileDialogPath.size() + 1);
  size_t slash = s.fileDialogPath.find_last_of('/');
  // For "/tmp/a.ini" the last slash is at 4, so the offset is 5.
  ofn->nFileOffset = WORD(slash == std::string::npos ? 0 : slash + 1);
  return TRUE;
}

} // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA lpofn) {
  return RunFileDialog(lpofn, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA lpofn) {
  return RunFileDialog(lpofn, true);
}
