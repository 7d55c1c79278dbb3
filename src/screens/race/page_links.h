#pragma once
// What the race's end pages share: the advert rule, opening pages by name, and the task rows of
// the result pages.

#include <cstdint>
#include <string_view>

namespace tarvik {

class Game;
namespace platform {
class UiControl;
}

// Advert requests of the race pages: VIP level 0 and none of the first three career levels.
bool AdvertsAllowed(const Game& game);

// Opens a page by name as a window or a dialog. A page laid out with a script kind that has no
// logic (such as "dailycheck") still opens as the layout has it, and the log says so.
void OpenPageByName(Game& game, std::string_view page, bool dialog);

// Text colours of a task row: met in this race, or not.
inline constexpr std::uint32_t kTaskDoneColour = 0x3cdc3cff;
inline constexpr std::uint32_t kTaskOpenColour = 0xf04646ff;

// Task `task` (1 to 3) of the current level into a title and a progress control: the title as
// the counter's text id, the progress as a text id for a done-or-not task and as literal text
// otherwise, both coloured by `done`. Missing controls are skipped.
void FillTaskRow(Game& game, int task, bool done, platform::UiControl* title, platform::UiControl* progress);

}  // namespace tarvik
