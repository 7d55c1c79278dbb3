/*
 * Stateless helpers for the race's pages, each working on what the game holds at the moment of the
 * call. One tests VIP level and level name for adverts, one opens a page through the UI, and one
 * writes a task of the current level into controls.
 */
#include "screens/race/page_links.h"

#include <string>

#include "core/currency.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "ui/page_registry.h"
#include "ui/script_registry.h"
#include "ui/ui.h"

namespace tarvik {

bool AdvertsAllowed(const Game& game) {
  const std::string& name = game.levelinfo.m_name;
  return game.currency.m_vip == 0 && name != "1_1" && name != "1_2" && name != "1_3";
}

void OpenPageByName(Game& game, std::string_view page, bool dialog) {
  const PageEntry* entry = FindPageEntry(page);
  // The test only decides about the log line; a page without an entry, or with an empty script
  // kind, is opened without a note.
  if (entry && !entry->script.empty() && !game.ui.scripts().IsBuilt(entry->script)) {
    game.Log("ui: page ", page, " is not built yet; opened as laid out");
  }
  if (dialog) {
    game.ui.OpenDialog(page);
  } else {
    game.ui.OpenWindow(page);
  }
}

void FillTaskRow(Game& game, int task, bool done, platform::UiControl* title, platform::UiControl* progress) {
  const LevelInfo& li = game.levelinfo;
  const std::uint32_t colour = done ? kTaskDoneColour : kTaskOpenColour;
  if (title && li.m_levelData) {
    const LevelRow& row = *li.m_levelData;
    title->SetTextKey(task == 1 ? row.m_task1 : task == 2 ? row.m_task2 : row.m_task3);
    title->SetFontGradient(colour, colour);
  }
  if (!progress) return;
  // With no value the control keeps its text and only takes the new colour.
  if (const std::optional<TaskText> value = game.task_manager.GetLevelTaskValueToString(task, false)) {
    if (value->bKey) {
      progress->SetTextKey(value->text);
    } else {
      progress->SetText(value->text);
    }
  }
  progress->SetFontGradient(colour, colour);
}

}  // namespace tarvik
