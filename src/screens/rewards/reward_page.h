#pragma once
// `rewardpage`, the reward centre "reward": three tabs (daily tasks, achievements, the nine-day
// sign-in), each claim paying cash, crystals or items, marking the claim in its record, saving and
// sending its notice. Every claim handler asks the record again whether the claim is due, so a
// second tap or a press on a greyed button pays nothing.

#include <array>
#include <string_view>
#include <vector>

#include "screens/rewards/faces/reward.h"
#include "ui/page.h"

namespace tarvik {

struct AchvEntry;

class RewardPage final : public Page<RewardCentre> {
 public:
  static constexpr std::string_view kPage = "reward";
  static constexpr int kDays = 9;
  static constexpr int kStars = 5;

  explicit RewardPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  // Sets the tab and shows it.
  void ChangeState(int state);

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Task(std::string_view msg, int p0, int p1);
  int Event_Achv(std::string_view msg, int p0, int p1);
  int Event_Signin(std::string_view msg, int p0, int p1);
  int Event_GetReward(std::string_view msg, int p0, int p1);
  int Event_GetAchv(std::string_view msg, int p0, int p1);
  int Event_DayGet(std::string_view msg, int p0, int p1);

 protected:
  void OnInit(platform::UiControl& page) override;
  int OnKey(int key) override;

 private:
  struct TaskRow {
    platform::UiControl* row = nullptr;
    platform::UiControl* button = nullptr;
    platform::UiControl* currency = nullptr;
    platform::UiControl* name = nullptr;
    platform::UiControl* condition = nullptr;
    platform::UiControl* reward = nullptr;
  };
  struct AchvRow {
    platform::UiControl* row = nullptr;
    platform::UiControl* name = nullptr;
    std::array<platform::UiControl*, kStars> stars{};
    platform::UiControl* condition = nullptr;
    platform::UiControl* reward = nullptr;
    platform::UiControl* button = nullptr;
  };

  // The tab's radio button, ticked, then its click, so that its handler shows the tab.
  void ClickTab();
  void ShowTab();
  void ShowTasks();
  void ShowAchievements();
  void FillSignin();
  void RefreshMarkers();
  void RefreshCompletion();
  // Rows 1 to `count` made (row 1 is the template).
  bool MakeTaskRows(std::size_t count);
  bool MakeAchvRows(std::size_t count);
  // A row is told its list and its number each time it is shown: the layout's template takes
  // its own id at its init, after the page's.
  void TellList(platform::UiControl& row, int number);
  // The rows in `m_order` into the list, then its layout.
  template <class Rows>
  void PutRows(const Rows& rows);

  PageControl m_list{*this, "list_reward"};
  PageControl m_taskTemplate{*this, m_list, "li_reward"};
  PageControl m_achvTemplate{*this, m_list, "li_cjreward"};
  PageControl m_tabTask{*this, "btn_task"};
  PageControl m_tabAchv{*this, "btn_achv"};
  PageControl m_tabSignin{*this, "btn_signin"};
  PageControl m_flagTask{*this, "win_task_flag"};
  PageControl m_flagAchv{*this, "win_achv_flag"};
  PageControl m_flagSignin{*this, "win_loginday_flag"};
  PageControl m_achvHeader{*this, "win_achv"};
  PageControl m_achvStep{*this, "st_achv_step"};
  PageControl m_signin{*this, "wd_signin"};
  PageControls<kDays> m_dayAmount{*this, "st_day"};
  PageControls<kDays> m_dayButton{*this, "btn_day"};
  PageControls<kDays> m_dayIcon{*this, "sigin_icon"};
  PageControls<kDays> m_dayLabel{*this, "login_day"};
  PageControls<kDays> m_dayLight{*this, "bg_light", {}, {"ani_guang"}};

  std::vector<TaskRow> m_taskRows;
  std::vector<AchvRow> m_achvRows;
  std::vector<std::size_t> m_order;  // rows in list order, reused by every fill
};

}  // namespace tarvik
