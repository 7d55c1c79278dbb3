/*
 * Declares the ranking page's state and its bindings to the layout; page events, size changes and
 * per-frame updates reach it through the overrides, and button handlers share the usual message
 * and two integers. Its controls and row lists are members that name their layout elements, so a
 * name here has to match the layout. The step, the list flag and the fuel payment are the state
 * other code can read, through const getters.
 */
#pragma once
// `rankpage`, the page "rank_page": the endless mode's last screen before a race. Step 1 shows
// the distance milestones or the ranked race list (with the player's rank, score and best),
// step 2 the level items and the fuel cost; paying the fuel starts the endless race. It asks for
// the list when it opens without one, and shows what has arrived once the list is complete or
// after TIMEOVER seconds.

#include <string_view>

#include "screens/map/race_start_parts.h"
#include "ui/page.h"
#include "ui/text_buffer.h"

namespace tarvik {

class RankPage final : public Page<> {
 public:
  // RankoverPage::Event_Close finds this page by the literal "rank_page" to make it visible again,
  // so a new name has to be changed there too. The script is registered under a different name,
  // "rankpage".
  static constexpr std::string_view kPage = "rank_page";
  static constexpr double TIMEOVER = 10;
  // Sets the width of a milestone row, so it has to agree with the number of "km_reward" names
  // given to m_milestones.
  static constexpr std::size_t kMilestoneItems = 5;

  explicit RankPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  void Update(double elapsed) override;

  int Event_Continue(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_RankInfo(std::string_view msg, int p0, int p1);
  int Event_OpenRankover(std::string_view msg, int p0, int p1);
  int Event_Garage(std::string_view msg, int p0, int p1);
  int Event_Shop(std::string_view msg, int p0, int p1);
  int Event_chooseItem(std::string_view msg, int p0, int p1);
  int Event_GooglePlayRank(std::string_view msg, int p0, int p1);
  int Event_UpdateName(std::string_view msg, int p0, int p1);

  int Step() const { return m_step; }
  bool IsPaying() const { return m_pay.IsPaying(); }
  // Reads m_bUpdate, which starts false: a newly built page reports no list.
  bool IsListShown() const { return m_bUpdate; }

 private:
  void OnInit(platform::UiControl& page) override;
  void Open();
  void ShowView();
  void FillMilestones();
  void ShowList();
  void StartRace();
  void CloseLinkReady();

  double m_RequestTimer = 0;
  bool m_bUpdate = false;
  int m_step = 1;
  bool m_bRankinfo = false;
  // Built from the inherited m_game, which is ready because the base class is constructed before
  // the members.
  FuelPayment m_pay{m_game};
  TextBuffer<24> m_number;

  PageControl m_myRank{*this, "st_myrank"};
  PageControl m_myScore{*this, "st_myscore"};
  PageControl m_myName{*this, "dt_ranklist_myname"};
  PageControl m_startDate{*this, "st_startdate"};
  PageControl m_endDate{*this, "st_enddate"};
  PageControl m_best{*this, "st_bestscore"};
  PageControl m_bestPlatform{*this, "st_bestscore_platform"};
  PageControl m_fuel{*this, "st_vitality_level_rank"};
  PageControl m_caption{*this, "w_levelinfo_03_1"};
  PageControl m_listView{*this, "win_rankinfo"};
  PageControl m_milestoneView{*this, "win_km_reward"};
  PageControl m_failed{*this, "win_getdatafailed"};
  PageControl m_titlePlatform{*this, "panel_title_platform"};
  PageControl m_scorePlatform{*this, "panel_score_platform"};
  PageControl m_titleServer{*this, "panel_title_server"};
  PageControl m_scoreServer{*this, "panel_score_server"};
  PageControl m_frame{*this, "frame_rank", {"ani_lvitem", "ani_rank"}};
  PageControl m_toggle{*this, "btn_rankinfo"};
  PageControl m_toggleCaption{*this, "dt_rank_reward"};
  // Column indices into a ranking row, in the order of the names given to m_rankRows. kRankParts
  // comes last and so equals the number of columns, 6; a new part goes before it, with its name at
  // the same place in the list.
  enum RankPart { kPosition, kDriver, kCarPic, kCarRank, kCarPower, kScore, kRankParts };
  PageRows<kRankParts> m_rankRows{*this,
                                  "list_rank",
                                  "li_rank",
                                  {"st_ranking", "st_drive", "sy_carpic", "rank_car_level", "dt_ranklist_car_power",
                                   "st_score"}};
  // Column 0 is the distance and columns 1 to 5 are the rewards, so reward i, counted from 0, sits
  // in column i + 1: the third reward (i = 2) is "km_reward3" in column 3.
  PageRows<1 + kMilestoneItems> m_milestones{
      *this,
      "endless_item_list",
      "endless_item_list_item",
      {"km_value", "km_reward1", "km_reward2", "km_reward3", "km_reward4", "km_reward5"}};
  // The "rankpage" here is the name register.cpp registers this page's script under, not the page
  // name kPage.
  LevelItemRows m_items{*this,
                        m_game,
                        "rankpage",
                        "list_lv_item_rank",
                        "lv_item_rank",
                        {"lvitem_dt_name_rank", "lvitem_icon_rank", "lvitem_dt_count_rank", "lvitem_dt_info_rank",
                         "lvitem_dt_price_rank", "lvitem_icon_price_type_rank", "dt_lvcontent_btn_text_rank",
                         "lvitem_btn_use_rank", "lvitem_icon_used_rank", "w_shop_05_1_rank"}};
};

}  // namespace tarvik
