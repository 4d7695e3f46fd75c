// Which backend the full-screen saver starts on, from the environment alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/wayland/saver_choice.h"

namespace waylandbackend {
namespace {

struct ChoiceCase {
  std::string name;
  SaverDisplaySources sources;
  SaverBackend expected;
};

class SaverChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SaverChoiceTest, Chooses) {
  EXPECT_EQ(ChooseSaverBackend(GetParam().sources), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SaverChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoWaylandDisplay", {"", "", ""}, SaverBackend::Qt},
        ChoiceCase{"WaylandDisplay", {"", "wayland-1", ""}, SaverBackend::LayerShell},
        // A host hands over a socket, with no display name and no X server.
        ChoiceCase{"WaylandSocketAlone", {"", "", "5"}, SaverBackend::LayerShellOnly},
        ChoiceCase{"SocketBeforeDisplay", {"", "wayland-1", "5"}, SaverBackend::LayerShellOnly},
        // The user's own platform list: Wayland first keeps the layer shell, any other
        // platform is the user's choice.
        ChoiceCase{"QtPlatformWayland", {"wayland", "wayland-1", ""}, SaverBackend::LayerShell},
        ChoiceCase{
            "QtPlatformWaylandThenX", {"wayland;xcb", "wayland-1", ""}, SaverBackend::LayerShell},
        ChoiceCase{"QtPlatformX11", {"xcb", "wayland-1", ""}, SaverBackend::Qt},
        ChoiceCase{"QtPlatformOffscreen", {"offscreen", "", "5"}, SaverBackend::Qt}),
    [](const ::testing::TestParamInfo<ChoiceCase> &info) { return info.param.name; });

// Only the one word asks for the background: anything else keeps the overlay, which ends at
// input as a saver must.
TEST(SaverLayerTest, TheBackgroundOnlyWhenAskedForByName) {
  EXPECT_EQ(ChooseSaverLayer("background"), SaverLayer::Background);
  for (const char *value : {"", "overlay", "Background", "background ", "1"})
    EXPECT_EQ(ChooseSaverLayer(value), SaverLayer::Overlay) << "'" << value << "'";
}

} // namespace
} // namespace waylandbackend
