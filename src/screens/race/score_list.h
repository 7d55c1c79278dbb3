#pragma once
// `score_list`, the dialog "score_list": how the last race's score was made up, one row per
// counter in counter order, up to the total or the first counter that scored nothing.

#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace tarvik {

class Game;
class TaskManager;
struct OrderData;

class ScoreList final : public PageScript {
 public:
  static constexpr std::string_view kPage = "score_list";

  explicit ScoreList(Game& game) : m_game(game) {}

  // How many of the breakdown rows show: those before the total "R_SCORE" and before the first
  // counter without points. The endless result shows the same rows.
  static std::size_t ShownRows(const std::vector<OrderData>& rows, const TaskManager& tasks);

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int EventCloseSelf(std::string_view msg, int p0, int p1);

  // Row controls by row number from 0: the layout's template "item_score" first, then its
  // clones, made when first needed and kept.
  std::vector<platform::UiControl*> m_items;
  platform::UiControl* m_list = nullptr;

 private:
  void Fill();
  platform::UiControl* Row(std::size_t r);

  Game& m_game;
};

}  // namespace tarvik
