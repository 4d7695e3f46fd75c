#include "platform/backend/qt/menu_bar_sync.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qtbackend {
namespace {

// The model's check state; Qt flips a checkable action's own state when it is picked.
constexpr char kModelChecked[] = "ravelonChecked";

enum class Kind { Command, Separator, Popup };

Kind KindOf(const backend::MenuItemModel &item) {
  if (item.separator)
    return Kind::Separator;
  return item.popup ? Kind::Popup : Kind::Command;
}

Kind KindOf(const QAction *action) {
  if (action->isSeparator())
    return Kind::Separator;
  return QMenu::menuInAction(action) ? Kind::Popup : Kind::Command;
}

void Discard(QAction *action) {
  if (QMenu *menu = QMenu::menuInAction(action))
    delete menu; // takes its action with it
  else
    delete action;
}

QAction *Create(QWidget *container, const backend::MenuItemModel &item,
                const MenuCommandHandler &onCommand) {
  switch (KindOf(item)) {
  case Kind::Separator: {
    auto *action = new QAction(container);
    action->setSeparator(true);
    return action;
  }
  case Kind::Popup:
    return (new QMenu(container))->menuAction();
  case Kind::Command:
    break;
  }
  auto *action = new QAction(container);
  QObject::connect(action, &QAction::triggered, action, [action, onCommand] {
    action->setChecked(action->property(kModelChecked).toBool());
    onCommand(action->data().toUInt());
  });
  return action;
}

void SyncItems(QWidget *container, const std::vector<backend::MenuItemModel> &items,
               const MenuCommandHandler &onCommand);

// Brings one action in line with its item; true when the action looks different in its own
// menu (its caption or its check mark). A pop-up's items are its own menu's business.
bool Update(QAction *action, const backend::MenuItemModel &item,
            const MenuCommandHandler &onCommand) {
  if (item.separator)
    return false;
  bool changed = false;
  const QString text = QString::fromUtf8(item.caption.c_str());
  if (action->text() != text) {
    action->setText(text);
    changed = true;
  }
  if (QMenu *menu = QMenu::menuInAction(action)) {
    SyncItems(menu, item.children, onCommand);
    return changed;
  }
  changed = changed || action->isCheckable() != item.checked || action->isChecked() != item.checked;
  action->setData(item.id);
  action->setProperty(kModelChecked, item.checked);
  action->setCheckable(item.checked);
  action->setChecked(item.checked);
  return changed;
}

void SyncItems(QWidget *container, const std::vector<backend::MenuItemModel> &items,
               const MenuCommandHandler &onCommand) {
  QList<QAction *> actions = container->actions();
  bool changed = false;
  qsizetype i = 0;
  for (const backend::MenuItemModel &item : items) {
    QAction *action = i < actions.size() ? actions[i] : nullptr;
    if (action && KindOf(action) != KindOf(item)) {
      QAction *replacement = Create(container, item, onCommand);
      container->insertAction(action, replacement);
      Discard(action);
      action = replacement;
      changed = true;
    } else if (!action) {
      action = Create(container, item, onCommand);
      container->addAction(action);
      changed = true;
    }
    changed = Update(action, item, onCommand) || changed;
    ++i;
  }
  for (; i < actions.size(); ++i) {
    Discard(actions[i]);
    changed = true;
  }
  // A change to an open menu shows at once, not at the next turn of the loop; a menu whose
  // own items are as they were is not drawn again (the menu bar is open all the time, and the
  // program sets check marks in its closed pop-ups while it paints).
  if (changed && container->isVisible())
    container->repaint();
}

} // namespace

void SyncMenuBar(QMenuBar *bar, const std::vector<backend::MenuItemModel> &model,
                 const MenuCommandHandler &onCommand) {
  SyncItems(bar, model, onCommand);
}

} // namespace qtbackend
