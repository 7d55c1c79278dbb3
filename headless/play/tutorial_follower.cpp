#include "headless/play/tutorial_follower.h"

#include "headless/play/play_session.h"

namespace tarvik::headless {

// No tutorial graph leads a menu page yet.
std::optional<std::string> TutorialTap(PlaySession&) { return std::nullopt; }

}  // namespace tarvik::headless
