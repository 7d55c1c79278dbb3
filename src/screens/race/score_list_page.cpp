/*
 * Writes the score breakdown into the page's kept rows at each opening. Fill takes the row count
 * from ShownRows and hands it to m_rows with a function that writes one row from the matching
 * entry of levelinfo's list.
 */
#include "screens/race/score_list_page.h"

#include "common/number_text.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {Bind<&ScoreListPage::EventCloseSelf>("btn_close_score_list")};

constexpr PageSpec kSpec{.page = ScoreListPage::kPage, .events = kEvents};

}  // namespace

ScoreListPage::ScoreListPage(Game& game) : Page(game, kSpec) {}

std::size_t ScoreListPage::ShownRows(const std::vector<OrderData>& rows, const TaskManager& tasks) {
  std::size_t n = 0;
  for (const OrderData& row : rows) {
    // The first row that fails ends the count, so later rows with points stay out too. The rows
    // counted are those whose score Fill can dereference.
    if (row.name == "R_SCORE" || !tasks.GetScore(row.name)) break;
    ++n;
  }
  return n;
}

int ScoreListPage::EventActive(platform::UiControl& /*object*/) {
  Fill();
  return 1;
}

int ScoreListPage::EventCloseSelf(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  return 1;
}

void ScoreListPage::Fill() {
  const LevelInfo& li = m_game.levelinfo;
  if (li.m_achvList.empty()) {
    m_game.Log("error!!!!!!!!!!!!!!!! achv list nil!!!!!!");
    return;
  }
  // The list is emptied first, so that rows of an earlier, longer breakdown do not stay.
  const TaskManager& tasks = m_game.task_manager;
  m_rows.Fill(ShownRows(li.m_achvList, tasks), [&](const auto& row, std::size_t r) {
    const OrderData& data = li.m_achvList[r];
    if (platform::UiControl* title = row[kTitle]) title->SetTextKey(data.name);
    if (platform::UiControl* value = row[kValue]) {
      // Written for each row in both directions, since a kept row may have been hidden for a
      // counter without a value.
      value->SetVisible(data.valueString.has_value());
      if (data.valueString) value->SetText(*data.valueString);
    }
    if (platform::UiControl* point = row[kPoint]) point->SetText(NumberText(*tasks.GetScore(data.name)));
  });
}

}  // namespace tarvik
