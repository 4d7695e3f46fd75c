#include "platform/backend/qt/dialog_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/backend/qt/dialog_controls.h"
#include "platform/backend/qt/dialog_units.h"
#include "platform/backend/qt/event_sink.h"
#include "platform/wintypes/winconst.h"

namespace qtbackend {
namespace {

Qt::WindowFlags FlagsFor(const platform::DialogTemplate &dialog) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialog.style & WS_SYSMENU)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

// The keys our layer answers in a dialog: Escape, and Enter from either block.
UINT DialogKey(const QKeyEvent *event) {
  // Shift and the keypad flag are not tested, so Shift+Enter still counts as Enter; with Ctrl, Alt
  // or Meta held the result is 0 and the key goes on to the control.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return 0;
  switch (event->key()) {
  case Qt::Key_Escape:
    return VK_ESCAPE;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return VK_RETURN;
  default:
    return 0;
  }
}

} // namespace

DialogWidget::DialogWidget(backend::NativeId id, EventSink *sink,
                           const platform::DialogTemplate &dialog, QWidget *owner)
    : QDialog(owner, FlagsFor(dialog)), id_(id), sink_(sink) {
  setWindowTitle(QString::fromUtf8(dialog.caption ? dialog.caption : ""));
  setWindowModality(Qt::WindowModal);
  setFont(DialogFont(dialog));
  // The metrics must be read after setFont, or the sizes below would be measured in the widget's
  // earlier font.
  const DialogUnits units(fontMetrics());
  setFixedSize(units.toX(dialog.cx), units.toY(dialog.cy));
  QWidget *lastStop = nullptr;
  for (size_t i = 0; i < dialog.controlCount; ++i) {
    const platform::DialogControlTemplate &c = dialog.controls[i];
    QWidget *widget = MakeControl(c, this);
    if (!widget)
      continue;
    widget->setGeometry(units.toRect(c.x, c.y, c.cx, c.cy));
    FitLabelText(widget);
    controls_.emplace_back(c.id, widget);
    connectControl(c.id, widget);
    if (c.style & WS_TABSTOP) {
      // Chains each tab stop to the one before it, so Tab follows template order; controls without
      // WS_TABSTOP are left out of the chain.
      if (lastStop)
        QWidget::setTabOrder(lastStop, widget);
      lastStop = widget;
    }
  }
  installEventFilter(this); // the keys when no control has the focus
}

void DialogWidget::connectControl(int controlId, QWidget *widget) {
  // Keys are taken wherever they arrive, before any control or Qt's dialog can act on them.
  widget->installEventFilter(this);
  // A compound widget's inner parts can receive keys themselves, so each of them is filtered too.
  for (QWidget *part : widget->findChildren<QWidget *>())
    part->installEventFilter(this);
  if (auto *button = qobject_cast<QPushButton *>(widget)) {
    connect(button, &QPushButton::clicked, this,
            [this, controlId] { post(backend::EventType::ControlClicked, controlId); });
  } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
    // textEdited, unlike textChanged, is not emitted when the program calls setText, so only the
    // user's edits are posted.
    connect(edit, &QLineEdit::textEdited, this, [this, controlId, edit] {
      post(backend::EventType::TextChanged, controlId, EditText(edit));
    });
  } else if (auto *area = qobject_cast<QPlainTextEdit *>(widget)) {
    // Our own changes are made with the edit's signals blocked: this is the user's typing.
    connect(area, &QPlainTextEdit::textChanged, this, [this, controlId, area] {
      post(backend::EventType::TextChanged, controlId, EditText(area));
    });
  }
}

QWidget *DialogWidget::control(int controlId) const {
  for (const auto &[id, widget] : controls_)
    if (id == controlId)
      return widget;
  return nullptr;
}

int DialogWidget::focusedControlId() const {
  for (const QWidget *at = focusWidget(); at && at != this; at = at->parentWidget())
    for (const auto &[id, widget] : controls_)
      if (widget == at)
        return id;
  return 0;
}

void DialogWidget::setControlText(int controlId, const std::string &text) {
  if (QWidget *widget = control(controlId))
    SetControlText(widget, text);
}

void DialogWidget::focusControl(int controlId) {
  if (QWidget *widget = control(controlId))
    widget->setFocus(Qt::OtherFocusReason);
}

bool DialogWidget::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (const UINT vk = DialogKey(key)) {
      backend::Event out;
      out.type = backend::EventType::KeyDown;
      out.window = id_;
      out.vk = vk;
      out.repeat = key->isAutoRepeat();
      // Qt moves the focus itself (Tab, a click): the key says where it was.
      out.command = static_cast<UINT>(focusedControlId());
      sink_->post(out);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Whether the dialog ends is our layer's decision; it ends by destroying the window.
void DialogWidget::closeEvent(QCloseEvent *event) {
  event->ignore();
  post(backend::EventType::CloseRequested, 0);
}

void DialogWidget::post(backend::EventType type, int controlId, std::string text) {
  backend::Event out;
  out.type = type;
  out.window = id_;
  out.command = static_cast<UINT>(controlId);
  out.text = std::move(text);
  sink_->post(out);
}

} // namespace qtbackend
