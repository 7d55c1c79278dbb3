#pragma once
// `vippage`, the dialog "vipbox": what each VIP level grants (a table of the five benefits by
// level 1 to 5), the player's level, the crystals the next level still needs, and a recharge
// towards it.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace tarvik {

class Game;

class VipPage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "vipbox";
  static constexpr int kLevels = 5;

  explicit VipPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Recharge(std::string_view msg, int p0, int p1);

  // One table row per benefit: its name and one cell per VIP level.
  struct Row {
    platform::UiControl* row = nullptr;
    platform::UiControl* name = nullptr;
    std::array<platform::UiControl*, kLevels> cells{};
  };
  std::vector<Row> m_rows;

 private:
  void BuildTable();
  // The player's level, the next one and what it still needs.
  void ShowState();
  Row& RowAt(std::size_t i);
  // The VIP level, read within 0 to 5.
  int Level() const;

  Game& m_game;
  platform::UiControl* m_list = nullptr;
  platform::UiControl* m_template = nullptr;
  platform::UiControl* m_origin = nullptr;
  platform::UiControl* m_next = nullptr;
  platform::UiControl* m_crystal = nullptr;
  platform::UiControl* m_next_icon = nullptr;
  platform::UiControl* m_next_arrow = nullptr;
  platform::UiControl* m_recharge = nullptr;
  platform::UiControl* m_recharge_text = nullptr;
  platform::UiControl* m_price = nullptr;
};

}  // namespace tarvik
