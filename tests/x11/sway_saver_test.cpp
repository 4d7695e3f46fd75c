// The saver on a headless sway with two outputs: it covers every output with its part of one
// room, above a floating window and a top-layer client, shows no pointer, covers an output made
// while it runs, and ends at a key, a button, the tenth pointer motion or SIGTERM.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

#include "tests/x11/ravelon_on_x.h"
#include "tests/x11/saver_on_sway.h"
#include "tests/x11/sway_session.h"

namespace x11test {
namespace {

constexpr uint32_t kDesktop = 0x3F3F3F; // sway's own background, with no wallpaper program

// The middle of the second output, where nothing but the desktop lies before the saver.
constexpr int kPointerX = 640 + 400, kPointerY = 300;

// The type of the node in sway's tree that shows the app_id ("floating_con" for a floating
// window), or empty when there is none.
std::string NodeType(const QJsonObject &node, const QString &appId) {
  if (node["app_id"].toString() == appId)
    return node["type"].toString().toStdString();
  for (const char *children : {"nodes", "floating_nodes"}) {
    for (const QJsonValue &child : node[children].toArray()) {
      if (std::string type = NodeType(child.toObject(), appId); !type.empty())
        return type;
    }
  }
  return "";
}

// How many pixels of the square of side 2 * r around (x, y) are not the desktop's colour.
int NotDesktopAround(const Image &image, int x, int y, int r) {
  int count = 0;
  for (int j = std::max(0, y - r); j < std::min(image.height, y + r); ++j) {
    for (int i = std::max(0, x - r); i < std::min(image.width, x + r); ++i)
      count += image.at(i, j) != kDesktop;
  }
  return count;
}

TEST_F(SaverOnSway, CoversEveryOutputAboveAWindowAndATopLayerWithNoPointer) {
  const auto window = ShowClient({"window", "200", "150", kWindowColour}, "window");
  const auto panel = ShowClient({"layer", "top", "0", "60", kTopLayerColour, "none"}, "panel");
  ASSERT_FALSE(HasFailure());
  std::string tree;
  ASSERT_TRUE(sway_->msg({"--raw", "-t", "get_tree"}, &tree));
  ASSERT_EQ(NodeType(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(),
                     "ravelon-test-window"),
            "floating_con");
  ASSERT_NO_FATAL_FAILURE(StartPointer());
  ASSERT_TRUE(PointerTo(kPointerX, kPointerY));
  // The pointer is drawn over the desktop, so that its absence later means something.
  const std::optional<Image> desktop = sway_->shot("HEADLESS-2", true);
  ASSERT_TRUE(desktop);
  ASSERT_GT(NotDesktopAround(*desktop, kPointerX - 640, kPointerY, 24), 0)
      << "sway draws no pointer over the desktop";

  ASSERT_NO_FATAL_FAILURE(StartSaver());
  // The room's pixels under the pointer already say it is not drawn; grim's own view of the
  // cursor must agree on every output.
  for (const SwayOutput &output : SwaySession::StartOutputs()) {
    const std::optional<Image> with = sway_->shot(output.name, true);
    const std::optional<Image> without = sway_->shot(output.name, false);
    ASSERT_TRUE(with && without);
    EXPECT_EQ(with->pixels, without->pixels) << "the pointer shows on " << output.name;
  }
  EXPECT_TRUE(window->running() && panel->running()) << "a client went under the saver";
  ASSERT_TRUE(sway_->typeKey("x"));
  ExpectSaverEnded();
}

TEST_F(SaverOnSway, CoversAnOutputMadeWhileItRuns) {
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  std::string why;
  ASSERT_TRUE(sway_->addOutput(&why)) << why;
  const std::string mismatch = WaitCovered();
  EXPECT_EQ(mismatch, "") << "with " << SwaySession::AddedOutput().name << " added"
                          << LogOf("saver");
  ASSERT_TRUE(saver_->running()) << saver_->describe() << LogOf("saver");
  ASSERT_TRUE(sway_->typeKey("x"));
  ExpectSaverEnded();
}

struct SwayInputCase {
  const char *name;
  const char *key; // typed through a virtual keyboard; none: a button of the virtual pointer
  friend void PrintTo(const SwayInputCase &c, std::ostream *out) { *out << c.name; }
};

class SaverInputOnSway : public SaverOnSway, public ::testing::WithParamInterface<SwayInputCase> {};

TEST_P(SaverInputOnSway, EndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartPointer());
  ASSERT_TRUE(PointerTo(kPointerX, kPointerY));
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  if (GetParam().key)
    ASSERT_TRUE(sway_->typeKey(GetParam().key));
  else
    ASSERT_TRUE(Pointer("button"));
  ExpectSaverEnded();
}

INSTANTIATE_TEST_SUITE_P(AnyKeyOrButton, SaverInputOnSway,
                         ::testing::Values(SwayInputCase{"Letter", "x"},
                                           SwayInputCase{"Space", "space"},
                                           SwayInputCase{"Escape", "Escape"},
                                           SwayInputCase{"LeftButton", nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SaverOnSway, NinePointerMotionsKeepItTheTenthEndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartPointer());
  ASSERT_TRUE(PointerTo(kPointerX, kPointerY));
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  // Each motion its own event, done by sway and taken by the program before the next is sent.
  for (int i = 1; i <= 9; ++i) {
    ASSERT_TRUE(Pointer("motion 7 5"));
    ASSERT_EQ(WaitForTwoNewFrames(), "") << "after motion " << i << LogOf("saver");
  }
  EXPECT_TRUE(saver_->running()) << "the saver ended before the tenth motion: "
                                 << saver_->describe() << LogOf("saver");
  EXPECT_EQ(CoverMismatch(), "");
  ASSERT_TRUE(Pointer("motion 7 5"));
  ExpectSaverEnded();
}

TEST_F(SaverOnSway, SigtermEndsItAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartSaver());
  ASSERT_TRUE(saver_->sendSignal(SIGTERM));
  ASSERT_TRUE(saver_->waitExit(kWaitMs)) << "the saver did not end on SIGTERM" << LogOf("saver");
  // Ended by that signal, as every mode ends on it.
  EXPECT_EQ(saver_->signal(), SIGTERM) << saver_->describe();
  ExpectQuietAndUnsaved();
}

} // namespace
} // namespace x11test
