#pragma once
// The level start dialogs. `levelstart` ("lv_content") is the last step before a career race: it
// shows the level (name, stars, tasks and goals, time limit, the items it may drop), lets the
// player take level items and buy race items at the VIP price, takes the race's fuel with the
// top bar's animation and, when that ends, starts loading the race. `use_item` is its twin with
// the fuel step only.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "screens/map/faces/levelstart.h"

namespace tarvik {

class Game;
struct ExlItemRow;

// What both start dialogs do: the level's texts, the top bar, the fuel payment and the start
// sequence.
class StartDialog : public LevelStartFace {
 public:
  static constexpr int kTasks = 3;
  static constexpr int kDropSlots = 8;

  StartDialog(Game& game, std::string_view page) : m_game(game), m_page(page) {}

  void EventInit(platform::UiControl& object) override;
  void EnableBar(bool enable) override;

  // The fuel is being paid: from the payment to the start of loading.
  bool IsPaying() const { return m_paying; }

  platform::UiControl* m_bar = nullptr;  // the top bar "gamebar" of "public_bar"

 protected:
  // The level's texts: fuel cost, name, stars, tasks, drop preview; the top bar moved here.
  void ShowLevel(std::string_view fuelLabel, std::string_view animation, bool scoreGoal);
  // Pays the fuel when the player has it and hooks the start sequence to the bar's animation;
  // false when the fuel is short (nothing paid).
  bool PayFuel(bool disableInput);
  // The start sequence: the level remembered, the map pages closed, saved, loading started.
  void StartSequence();
  // Loading has started (the level start sends its notice).
  virtual void OnLoadingStarted() {}
  // Closes the dialog and gives the top bar back to the map.
  void CloseDialog();
  // Whether the dialog's own handlers should take a click (its page is open).
  bool IsOpenPage() const;
  void Find(std::string_view name, platform::UiControl*& out);

  Game& m_game;
  std::string_view m_page;
  bool m_paying = false;
  double m_paid = 0;  // the fuel taken for the coming race

 private:
  platform::UiControl* m_levelName = nullptr;
  std::array<platform::UiControl*, kTasks> m_stars{};
  std::array<platform::UiControl*, kTasks> m_taskTitles{};
  std::array<platform::UiControl*, kTasks> m_taskValues{};
  std::array<platform::UiControl*, kDropSlots> m_drops{};
  std::array<platform::UiControl*, kDropSlots> m_dropIcons{};
};

class LevelStart final : public StartDialog {
 public:
  explicit LevelStart(Game& game) : StartDialog(game, kPage) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Continue(std::string_view msg, int p0, int p1);
  int Event_Start(std::string_view msg, int p0, int p1);
  int Event_chooseItem(std::string_view msg, int p0, int p1);

  void OnLoadingStarted() override;

  // The item row controls by row id - 1 (the first is the layout's row template), and the
  // catalogue row each shows.
  std::vector<platform::UiControl*> m_items;
  std::vector<const ExlItemRow*> m_itemData;

 private:
  void Open();
  void FillItems();
  platform::UiControl* Row(std::size_t index);
  void FillRow(platform::UiControl& row, const ExlItemRow& item, bool levelItem);

  platform::UiControl* m_list = nullptr;  // "list_lv_item"
  platform::UiControl* m_frame = nullptr; // "lv_content_frame"
  std::array<platform::UiControl*, kTasks> m_mainTags{};
  platform::UiControl* m_timeLabel = nullptr;
  platform::UiControl* m_timeText = nullptr;
  platform::UiControl* m_hand1 = nullptr;
  platform::UiControl* m_hand2 = nullptr;
};

class UseItem final : public StartDialog {
 public:
  static constexpr std::string_view kUsePage = "use_item";
  explicit UseItem(Game& game) : StartDialog(game, kUsePage) {}

  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Start(std::string_view msg, int p0, int p1);
};

}  // namespace tarvik
