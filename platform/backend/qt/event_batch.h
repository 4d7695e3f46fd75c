// The events of one turn of Qt's loop, settled before they join our queue. An activation's
// state (by click or not) and its place before the click that caused it are only known once
// the input that came with it has been read: the window system orders these either way.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/backend/backend.h"

namespace qtbackend {

class EventBatch {
public:
  void push(const backend::Event &event) { events_.push_back(event); }
  void pushActivation(backend::NativeId window);
  bool empty() const { return events_.empty(); }

  // rootOf names the window whose activation a click on the given one counts for;
  // pressedJustBefore says whether a press on it came, in an earlier batch, just before now.
  // Appends the settled events to the queue and starts a new batch.
  void settle(const std::function<backend::NativeId(backend::NativeId)> &rootOf,
              const std::function<bool(backend::NativeId)> &pressedJustBefore,
              std::deque<backend::Event> *queue);

private:
  std::vector<backend::Event> events_;
  std::vector<size_t> activations_; // indices of activations still to settle
};

} // namespace qtbackend
