// What the widgets of a window report to the backend: finished events, and activations, whose
// state (by click or not) is only known once the input that came with them has been read.
#pragma once

#include "platform/backend/backend.h"

namespace qtbackend {

class EventSink {
public:
  virtual void post(const backend::Event &event) = 0;
  virtual void windowActivated(backend::NativeId window) = 0;

protected:
  ~EventSink() = default;
};

} // namespace qtbackend
