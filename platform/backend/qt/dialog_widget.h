// A dialog built from a template: the controls placed by dialog units of the dialog's font, in
// template order. It is shown with show() and run by our modal loop, never by exec(); what the
// user does becomes our events: a button's click, an edit, Escape and Enter, the close box.
// Qt is never left to accept, reject or close it.
#pragma once

#include <QDialog>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/wintypes/dialog_template.h"

namespace qtbackend {

class EventSink;

class DialogWidget : public QDialog {
  Q_OBJECT

public:
  // owner: the window it belongs to (its transient parent), or null.
  DialogWidget(backend::NativeId id, EventSink *sink, const platform::DialogTemplate &dialog,
               QWidget *owner);

  // The first control with the identifier, or null.
  QWidget *control(int controlId) const;
  // The identifier of the control with the keyboard focus; 0 when none has it.
  int focusedControlId() const;
  void setControlText(int controlId, const std::string &text);
  // The focus goes there now, or when the dialog is next activated if it is not yet.
  void focusControl(int controlId);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void connectControl(int controlId, QWidget *widget);
  void post(backend::EventType type, int controlId, std::string text = {});

  backend::NativeId id_;
  EventSink *sink_;
  std::vector<std::pair<int, QWidget *>> controls_; // template order
};

} // namespace qtbackend
