/*
 * Lays the score counters of the last race into a scroll list, with rows from levelinfo and points
 * from the task manager. EventInit must run first: it finds the list and the template row. Each
 * opening then runs Fill, which takes the row count from ShownRows and reuses the controls kept in
 * m_items.
 */
#include "screens/race/score_list.h"

#include "common/number_text.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "ui/controls/list_box.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {Bind<&ScoreList::EventCloseSelf>("btn_close_score_list")};

const platform::LayoutName kLayoutNames[] = {
    {"list_score", ""},       {"item_score", ""},       {"item_score_title", ""},
    {"item_score_value", ""}, {"item_score_point", ""}, {"btn_close_score_list", ""},
};

}  // namespace

std::span<const ControlEvent> ScoreList::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> ScoreList::LayoutNames() const { return kLayoutNames; }

std::size_t ScoreList::ShownRows(const std::vector<OrderData>& rows, const TaskManager& tasks) {
  std::size_t n = 0;
  for (const OrderData& row : rows) {
    // This stops the count and does not skip: if the third of five rows has no score, the result
    // is 2 even when the fourth has one. Fill relies on it, since each counted row has a score to
    // dereference.
    if (row.name == "R_SCORE" || !tasks.GetScore(row.name)) break;
    ++n;
  }
  return n;
}

void ScoreList::EventInit(platform::UiControl& object) {
  m_object = &object;
  m_list = m_game.ui.FindControl(object, "list_score");
  // Without a template m_items stays empty, Row gives null and Fill adds nothing.
  if (platform::UiControl* row = m_game.ui.FindControl(object, "item_score")) m_items.push_back(row);
}

int ScoreList::EventActive(platform::UiControl& /*object*/) {
  Fill();
  return 1;
}

int ScoreList::EventCloseSelf(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  return 1;
}

platform::UiControl* ScoreList::Row(std::size_t r) {
  if (m_items.empty()) return nullptr;
  while (m_items.size() <= r) m_items.push_back(m_items.front()->Clone());
  // Clones are made up to the number asked for: with only the template present, r = 3 adds three
  // and returns the last.
  return m_items[r];
}

void ScoreList::Fill() {
  const LevelInfo& li = m_game.levelinfo;
  if (li.m_achvList.empty()) {
    m_game.Log("error!!!!!!!!!!!!!!!! achv list nil!!!!!!");
    return;
  }
  if (!m_list) return;
  // The list is emptied first, so that rows of an earlier, longer breakdown do not stay.
  m_list->ClearChildren();
  const TaskManager& tasks = m_game.task_manager;
  const std::size_t shown = ShownRows(li.m_achvList, tasks);
  for (std::size_t r = 0; r < shown; ++r) {
    const OrderData& data = li.m_achvList[r];
    platform::UiControl* row = Row(r);
    if (!row) return;
    if (platform::UiControl* title = row->Find("item_score_title")) title->SetTextKey(data.name);
    if (platform::UiControl* value = row->Find("item_score_value")) {
      // Set both ways, because a kept row or a clone may carry the visibility of another counter.
      value->SetVisible(data.valueString.has_value());
      if (data.valueString) value->SetText(*data.valueString);
    }
    if (platform::UiControl* point = row->Find("item_score_point")) {
      point->SetText(NumberText(*tasks.GetScore(data.name)));
    }
    m_list->AddChild(*row);
  }
  // The layout is worked out once, after the last row is in.
  if (auto* list = dynamic_cast<ScrollList*>(m_list->Script())) list->CalcLayout();
}

}  // namespace tarvik
