// The menu bar mirrors our menu model: captions with their mnemonics, separators, check
// marks, commands on the bar itself; a pick is a MenuCommand, and a rebuild keeps open menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include "qt_test_support.h"

namespace {

using backend::EventType;
using backend::MenuItemModel;
using qttest::Backend;
using qttest::Command;
using qttest::Drain;
using qttest::Only;
using qttest::Popup;
using qttest::ScopedWindow;
using qttest::Separator;

std::vector<MenuItemModel> Model(bool soundOn, const char *soundCaption = "&Sound",
                                 const char *helpCaption = "&Help!") {
  return {Popup("&File", {Command("&Open...", 101), Separator(),
                          Command(soundCaption, 102, soundOn), Command("E&xit", 103)}),
          Popup("&View", {Popup("&Zoom", {Command("&In", 201), Command("&Out", 202)})}),
          Command(helpCaption, 300)};
}

// Counts the paints a widget is sent.
class PaintCount : public QObject {
public:
  explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
  int paints = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

QMenu *MenuOf(QAction *action) {
  return QMenu::menuInAction(action);
}

class MenuBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    Drain();
    window_ = std::make_unique<ScopedWindow>(qttest::TopLevelSpec(300, 200, &model_));
    ASSERT_TRUE(window_->ok());
    window_->show();
  }
  void TearDown() override { window_.reset(); }
  QMenuBar *bar() const { return Backend().menuBarOf(window_->id()); }

  std::vector<MenuItemModel> model_ = Model(true);
  std::unique_ptr<ScopedWindow> window_;
};

TEST_F(MenuBarTest, ActionsMirrorTheModel) {
  const QList<QAction *> top = bar()->actions();
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->text(), "&File");
  EXPECT_EQ(top[1]->text(), "&View");
  EXPECT_EQ(top[2]->text(), "&Help!");
  ASSERT_NE(MenuOf(top[0]), nullptr);
  EXPECT_EQ(MenuOf(top[2]), nullptr); // a command right on the bar
  const QList<QAction *> file = MenuOf(top[0])->actions();
  ASSERT_EQ(file.size(), 4);
  EXPECT_EQ(file[0]->text(), "&Open...");
  EXPECT_FALSE(file[0]->isChecked());
  EXPECT_TRUE(file[1]->isSeparator());
  EXPECT_EQ(file[2]->text(), "&Sound");
  EXPECT_TRUE(file[2]->isCheckable());
  EXPECT_TRUE(file[2]->isChecked());
  EXPECT_EQ(file[3]->text(), "E&xit");
  const QList<QAction *> zoom = MenuOf(MenuOf(top[1])->actions().at(0))->actions();
  ASSERT_EQ(zoom.size(), 2);
  EXPECT_EQ(zoom[1]->text(), "&Out");
}

TEST_F(MenuBarTest, APickIsAMenuCommandAndLeavesTheCheckToTheModel) {
  const QList<QAction *> file = MenuOf(bar()->actions()[0])->actions();
  struct Pick {
    QAction *action;
    UINT command;
  };
  const Pick picks[] = {{file[0], 101},
                        {file[2], 102},
                        {MenuOf(MenuOf(bar()->actions()[1])->actions()[0])->actions()[0], 201},
                        {bar()->actions()[2], 300}};
  for (const Pick &pick : picks) {
    SCOPED_TRACE(pick.command);
    pick.action->trigger();
    const std::vector<backend::Event> commands =
        Only(Drain(), EventType::MenuCommand, window_->id());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].command, pick.command);
  }
  EXPECT_TRUE(file[2]->isChecked()); // Qt would have unchecked it; our layer had not
}

TEST_F(MenuBarTest, RebuildingUpdatesInPlaceAndKeepsAnOpenMenuOpen) {
  QMenu *file = MenuOf(bar()->actions()[0]);
  QAction *sound = file->actions()[2];
  file->popup(QPoint(0, 0));
  Drain();
  ASSERT_TRUE(file->isVisible());
  file->setActiveAction(sound); // the pick in progress
  Backend().setMenuBar(window_->id(), Model(false, "&Sound off"));
  EXPECT_EQ(MenuOf(bar()->actions()[0]), file);
  EXPECT_EQ(file->actions()[2], sound);
  EXPECT_EQ(sound->text(), "&Sound off");
  EXPECT_FALSE(sound->isChecked());
  EXPECT_TRUE(file->isVisible());
  EXPECT_EQ(file->activeAction(), sound);
  Drain();
  EXPECT_TRUE(file->isVisible());
  file->hide();
}

TEST_F(MenuBarTest, AMenuIsDrawnAtOnceWhenItsOwnItemsChangeAndOnlyThen) {
  QMenu *file = MenuOf(bar()->actions()[0]);
  file->popup(QPoint(0, 0));
  Drain();
  ASSERT_TRUE(file->isVisible());
  PaintCount barPaints(bar()), filePaints(file);
  // The model as it is: nothing to draw.
  Backend().setMenuBar(window_->id(), Model(true));
  EXPECT_EQ(barPaints.paints, 0);
  EXPECT_EQ(filePaints.paints, 0);
  // A check mark in the open menu: it is drawn before the call returns; the bar is not.
  Backend().setMenuBar(window_->id(), Model(false));
  EXPECT_GE(filePaints.paints, 1);
  EXPECT_EQ(barPaints.paints, 0);
  // A caption on the bar: the bar is drawn at once, the open menu is left alone.
  filePaints.paints = 0;
  Backend().setMenuBar(window_->id(), Model(false, "&Sound", "&Help?"));
  EXPECT_GE(barPaints.paints, 1);
  EXPECT_EQ(filePaints.paints, 0);
  EXPECT_EQ(bar()->actions()[2]->text(), "&Help?");
  file->hide();
}

TEST_F(MenuBarTest, ChangedShapesAndAnEmptyModel) {
  const int bar0 = bar()->height();
  std::vector<MenuItemModel> other{Command("&Go", 7), Popup("&More", {Command("&One", 8)})};
  Backend().setMenuBar(window_->id(), other);
  const QList<QAction *> top = bar()->actions();
  ASSERT_EQ(top.size(), 2);
  EXPECT_EQ(MenuOf(top[0]), nullptr);
  EXPECT_EQ(top[0]->text(), "&Go");
  ASSERT_NE(MenuOf(top[1]), nullptr);
  EXPECT_EQ(MenuOf(top[1])->actions().size(), 1);
  top[0]->trigger();
  std::vector<backend::Event> commands = Only(Drain(), EventType::MenuCommand, window_->id());
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].command, 7u);
  // No menu bar at all: the client area grows by its height.
  Backend().setMenuBar(window_->id(), {});
  EXPECT_EQ(Backend().menuBarOf(window_->id()), nullptr);
  const std::vector<backend::Event> resized = Only(Drain(), EventType::Resized, window_->id());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0].height, 200);
  EXPECT_GT(bar0, 0);
}

} // namespace
