// Drives a modal window from a test: the action runs as soon as the window
// is up, so exec() returns when it closes it; the watch ends when the test
// lets go of what this returns (see support/ModalAnswer.h).
#pragma once

#include <functional>
#include <memory>

#include "support/ModalAnswer.h"

[[nodiscard]] inline std::shared_ptr<ModalWatch> WhenModalShows(std::function<void(QWidget*)> action) {
  return WhenRefShows(std::move(action));
}
