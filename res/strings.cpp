// The string table.
#include "res/commandids.h"
#include "res/restables.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_DESCRIPTION, "Ravelon"}, // the saver's name in Windows' list of screen savers
    {IDR_MAINFRAME, "Ravelon"},   // the main window's caption
};

} // namespace

std::span<const ResString> ResStrings() {
  return kStrings;
}
