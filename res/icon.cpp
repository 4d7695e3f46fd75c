// The main window's icon, one image for each size the desktop asks for.
#include "res/commandids.h"
#include "res/iconart.h"
#include "res/restables.h"

namespace {

constexpr ResIcon kIcons[] = {{IDR_MAINFRAME, kIconSizes, &DrawIconArt}};

} // namespace

std::span<const ResIcon> ResIcons() {
  return kIcons;
}
