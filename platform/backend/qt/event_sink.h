// What the widgets of a window report to the backend: the window system's events, as they come.
#pragma once

#include "platform/backend/backend.h"

namespace qtbackend {

class EventSink {
public:
  virtual void post(const backend::Event &event) = 0;

protected:
  ~EventSink() = default;
};

} // namespace qtbackend
