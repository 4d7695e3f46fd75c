#include "platform/backend/qt/held_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/backend/qt/key_map.h"
#include "platform/backend/qt/surface_widget.h"

namespace qtbackend {
namespace {

// The physical key: its scan code, which stays the same whatever the modifiers; synthesised
// events have none and are told apart by their code.
quint64 KeyIdentity(const QKeyEvent &key, UINT vk) {
  if (key.nativeScanCode() != 0)
    return key.nativeScanCode();
  return (quint64(1) << 32) | vk;
}

} // namespace

void HeldKeys::Watch() {
  static QPointer<HeldKeys> watcher;
  QCoreApplication *app = QCoreApplication::instance();
  if (watcher || !app)
    return;
  watcher = new HeldKeys(app);
  app->installEventFilter(watcher);
}

bool HeldKeys::eventFilter(QObject *receiver, QEvent *event) {
  const QEvent::Type type = event->type();
  // A key event reaches the Qt window first and then the widget it is for; only the widget
  // says who has the keyboard.
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !receiver->isWidgetType())
    return false;
  auto *key = static_cast<QKeyEvent *>(event);
  if (key->isAutoRepeat())
    return false;
  const UINT vk = VirtualKeyFor(key->key(), key->modifiers(), key->nativeVirtualKey());
  const quint64 identity = KeyIdentity(*key, vk);
  auto *surface = qobject_cast<SurfaceWidget *>(receiver);
  if (type == QEvent::KeyPress) {
    if (surface)
      held_[identity] = Held{surface, vk};
    return false;
  }
  const auto found = held_.find(identity);
  if (found == held_.end())
    return false;
  const Held held = found->second;
  held_.erase(found);
  // The window's own release it reports itself.
  if (held.surface && held.surface != surface)
    held.surface->reportRelease(held.vk, key->modifiers());
  return false;
}

} // namespace qtbackend
