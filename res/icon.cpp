// Icon 128: the main window's icon, one image for each size the desktop asks for.
#include "platform/api/resources.h"
#include "res/iconart.h"

namespace {

const platform::ResourceRegistrar kIcons([] {
  for (int iSide : kIconSizes) {
    const std::vector<COLORREF> pixels = DrawIconArt(iSide);
    platform::RegisterIconResource(128, iSide, iSide, pixels.data());
  }
});

} // namespace
