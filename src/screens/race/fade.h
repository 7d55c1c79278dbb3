#pragma once
// What the fade pages share: open a page over the current one, play its clip once and, for the
// fades that end, close the page when the clip ends.

#include <string_view>

namespace tarvik {

class Game;

// Opens `page` as a window, plays `clip` on it once (a running clip goes on) and, with `closes`,
// closes the page when that clip ends; the end hook is removed after the page has closed. The
// page name must live for the run (the pages' own constants).
void PlayFade(Game& game, std::string_view page, std::string_view clip, bool closes);

}  // namespace tarvik
