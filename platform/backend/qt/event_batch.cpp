/*
 * Collects one turn's events and fixes their order and the state of each activation before they
 * reach the queue. pushActivation records where an activation sits in events_; settle first moves
 * deactivations ahead, then weighs each activation against the presses around it, and finally
 * empties both lists. Both passes rely on those indices, so the first one updates them as it moves
 * events.
 */
#include "platform/backend/qt/event_batch.h"

#include <algorithm>

#include "platform/api/winconst.h"

namespace qtbackend {

void EventBatch::pushActivation(backend::NativeId window) {
  backend::Event event;
  event.type = backend::EventType::Activated;
  event.window = window;
  // Provisional: settle overwrites it once the presses in the batch are known.
  event.state = WA_ACTIVE;
  activations_.push_back(events_.size());
  events_.push_back(event);
}

void EventBatch::settle(const std::function<backend::NativeId(backend::NativeId)> &rootOf,
                        const std::function<bool(backend::NativeId)> &pressedJustBefore,
                        std::deque<backend::Event> *queue) {
  // Qt activates the new window before it deactivates the old one; we report the other way.
  for (size_t k = 0; k < activations_.size(); ++k) {
    const size_t at = activations_[k];
    const size_t end = k + 1 < activations_.size() ? activations_[k + 1] : events_.size();
    const auto first = events_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = events_.begin() + static_cast<std::ptrdiff_t>(end);
    const auto lost = std::find_if(first + 1, last, [&](const backend::Event &e) {
      return e.type == backend::EventType::Activated && e.state == WA_INACTIVE &&
             e.window != first->window;
    });
    if (lost != last) {
      std::rotate(first, lost, lost + 1);
      // The rotation put the deactivation in the activation's slot and the activation one place
      // later.
      ++activations_[k];
    }
  }
  // Each reordering stays within the span before its activation, so later indices hold.
  for (const size_t at : activations_) {
    const backend::NativeId window = events_[at].window;
    const auto owned = [&](const backend::Event &e) { return rootOf(e.window) == window; };
    const auto isPress = [&](const backend::Event &e) {
      return e.type == backend::EventType::ButtonDown && owned(e);
    };
    const auto begin = events_.begin(), activation = begin + static_cast<std::ptrdiff_t>(at);
    const auto press = std::find_if(begin, activation, isPress);
    const bool clicked = press != activation || pressedJustBefore(window) ||
                         std::any_of(activation + 1, events_.end(), isPress);
    activation->state = clicked ? WA_CLICKACTIVE : WA_ACTIVE;
    if (press == activation)
      continue;
    // Other windows' events first (a deactivation), then the activation, then the click.
    std::stable_partition(press, activation, [&](const backend::Event &e) { return !owned(e); });
    // For example, with a press on B, a deactivation of A and B's activation, the partition gives
    // deactivation, press, and this rotation puts the activation between them.
    std::rotate(std::find_if(press, activation, owned), activation, activation + 1);
  }
  activations_.clear();
  queue->insert(queue->end(), events_.begin(), events_.end());
  events_.clear();
}

} // namespace qtbackend
