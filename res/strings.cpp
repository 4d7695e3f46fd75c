// String table.
#include "platform/api/resources.h"

namespace {

const platform::ResourceRegistrar kStrings([] {
  platform::RegisterStringResource(128, "Ravelon"); // the main window's caption
});

} // namespace
