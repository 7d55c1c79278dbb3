#pragma once
// `score_list`, the dialog "score_list": how the last race's score was made up, one row per
// counter in counter order, up to the total or the first counter that scored nothing.

#include <string_view>
#include <vector>

#include "ui/page.h"

namespace tarvik {

class TaskManager;
struct OrderData;

class ScoreListPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "score_list";

  explicit ScoreListPage(Game& game);

  // How many of the breakdown rows show: those before the total "R_SCORE" and before the first
  // counter without points. The endless result shows the same rows.
  static std::size_t ShownRows(const std::vector<OrderData>& rows, const TaskManager& tasks);

  int EventActive(platform::UiControl& object) override;

  int EventCloseSelf(std::string_view msg, int p0, int p1);

  // The breakdown: the layout's row "item_score" and its clones, kept.
  enum RowPart { kTitle, kValue, kPoint };
  PageRows<3> m_rows{*this, "list_score", "item_score", {"item_score_title", "item_score_value", "item_score_point"}};

 private:
  void Fill();
};

}  // namespace tarvik
