// SPDX-License-Identifier: MIT
#include "platform/input_event.h"

#include <utility>

namespace platform {

std::vector<InputEvent> TakeMouseEvents(std::deque<InputEvent>& events) {
  std::vector<InputEvent> mouse;
  std::deque<InputEvent> kept;
  // Both lists keep the queue's order. The events are moved from, not copied, so `events` must be
  // replaced by `kept` before anyone reads it again.
  for (InputEvent& event : events) {
    (event.kind == InputEvent::Kind::Mouse ? mouse.emplace_back(std::move(event))
                                           : kept.emplace_back(std::move(event)));
  }
  events = std::move(kept);
  return mouse;
}

}  // namespace platform
