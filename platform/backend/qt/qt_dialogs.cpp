// Dialogs from templates and the common file dialogs. Both are shown without exec(): our modal
// loop runs them, and their answers come back as events.
#include <QFileDialog>
#include <QTimer>

#include <memory>

#include "platform/backend/qt/file_dialog.h"
#include "platform/backend/qt/qt_backend_impl.h"

namespace qtbackend {

DialogWidget *QtBackend::dialogOf(backend::NativeId id) const {
  const QtWindow *window = find(id);
  return window ? window->dialog.data() : nullptr;
}

// Tries the frame first, then the dialog. A child window has neither, which is why callers that
// need an owner go through rootOf first.
QWidget *QtBackend::windowWidgetOf(backend::NativeId id) const {
  const QtWindow *window = find(id);
  if (!window)
    return nullptr;
  if (window->frame)
    return window->frame;
  return window->dialog;
}

// Fails only when the request carries no dialog template. *client is in device pixels: a dialog of
// 400 by 300 logical pixels at a ratio of 1.5 gives 600 by 450.
bool QtBackend::createDialog(const backend::WindowSpec &request, backend::NativeId id,
                             QtWindow *window, QSize *client) {
  if (!request.dialog)
    return false;
  QWidget *owner = request.parent ? windowWidgetOf(rootOf(request.parent)) : nullptr;
  auto *dialog = new DialogWidget(id, this, *request.dialog, owner);
  window->dialog = dialog;
  window->root = id;
  const qreal ratio = pixelRatio();
  *client = QSize(qRound(dialog->width() * ratio), qRound(dialog->height() * ratio));
  return true;
}

void QtBackend::showDialog(DialogWidget *dialog, bool show) {
  if (!show) {
    dialog->hide();
    return;
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void QtBackend::setControlText(backend::NativeId dialog, int controlId, const std::string &text) {
  if (DialogWidget *widget = dialogOf(dialog))
    widget->setControlText(controlId, text);
}

void QtBackend::setControlFocus(backend::NativeId dialog, int controlId) {
  if (DialogWidget *widget = dialogOf(dialog))
    widget->focusControl(controlId);
}

// Returns false while an earlier dialog is still unanswered. Otherwise it returns at once, and the
// result follows as one FileDialogDone event, with state 1 and the path, or state 0 for a cancel.
bool QtBackend::startFileDialog(const backend::FileDialogSpec &request) {
  if (fileDialog_)
    return false;
  // A QPointer turns null when its dialog is deleted; such entries are dropped here so that the
  // list does not grow.
  std::erase_if(fileDialogs_, [](const QPointer<QFileDialog> &gone) { return !gone; });
  QWidget *owner = request.owner ? windowWidgetOf(rootOf(request.owner)) : nullptr;
  QFileDialog *dialog = MakeFileDialog(request, owner);
  fileDialog_ = dialog;
  fileDialogs_.emplace_back(dialog);
  // Shared by both connections below. A finished dialog is deleted later and then emits destroyed
  // as well; the flag keeps that from posting a second, cancelled answer.
  const auto answered = std::make_shared<bool>(false);
  const auto answer = [this, answered, ownerId = request.owner](bool accepted, std::string path) {
    if (*answered)
      return;
    *answered = true;
    // Cleared before the event is posted, so that a new dialog can be started while the old one
    // still waits to be deleted. That is why fileDialogs_ keeps its own list.
    fileDialog_ = nullptr;
    backend::Event done;
    done.type = backend::EventType::FileDialogDone;
    done.window = ownerId;
    done.state = accepted ? 1 : 0;
    done.text = std::move(path);
    post(done);
  };
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
    const bool accepted = result == QDialog::Accepted;
    answer(accepted, accepted ? ChosenPath(*dialog) : std::string());
    // Not from inside its own signal: on the next turn of the loop.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [gone = QPointer<QFileDialog>(dialog)] { delete gone.data(); });
  });
  // An owner destroyed while the dialog is open takes the dialog with it: that is a cancel.
  QObject::connect(dialog, &QObject::destroyed, QCoreApplication::instance(),
                   [answer] { answer(false, {}); });
  dialog->open();
  return true;
}

void QtBackend::closeFileDialogs() {
  for (const QPointer<QFileDialog> &dialog : fileDialogs_) {
    if (dialog) {
      // Disconnected first, or the deletion would emit destroyed and post a cancel event. A
      // deletion still waiting on the timer finds its QPointer null and does nothing.
      dialog->disconnect();
      delete dialog.data();
    }
  }
  fileDialogs_.clear();
}

} // namespace qtbackend
