/*
 * Runs the page before an endless ranked race: milestones or the board, the choice of items, the
 * fuel payment and the start. Open puts everything back to step 1 and may ask rank_manager for a
 * list; Update then waits for m_over or the timeout and calls ShowList once per wait. Continue
 * goes to step 2 and from there pays, with StartRace as the follow-up. IsPaying holds off a resize
 * and the handlers that could change or leave the page. m_bUpdate and m_RequestTimer belong
 * together: starting a new wait resets both.
 */
#include "screens/ranked/rank_page.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/leaderboard_data.h"
#include "data/level_data.h"
#include "data/tables/exl_car_data.h"
#include "data/tables/exl_endless_reward_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "platform/showroom.h"
#include "race/levelinfo.h"
#include "screens/frontdoor/faces/message_boxes.h"
#include "screens/race/page_links.h"
#include "screens/ranked/rank_manager.h"
#include "screens/store/faces/vitality_page.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kLinkReady = "link_ready";
constexpr std::string_view kEndlessLevel = "0_1";
// Shown for a car key or an evolve rank that the tables lack.
constexpr std::string_view kUnknownCarIcon = "icon_car_unknown";
constexpr std::string_view kUnknownRankIcon = "lvtext_unknown";

const ControlEvent kEvents[] = {
    Bind<&RankPage::Event_Continue>("bt_continue"),
    Bind<&RankPage::Event_RankInfo>("btn_rankinfo"),
    Bind<&RankPage::Event_OpenRankover>("btn_openrankover"),
    Bind<&RankPage::Event_Garage>("btn_garage_rankpage"),
    Bind<&RankPage::Event_Shop>("btn_shop_rankpage"),
    Bind<&RankPage::Event_chooseItem>("lv_item_rank"),
    Bind<&RankPage::Event_GooglePlayRank>("btn_openrankover_platform"),
    Bind<&RankPage::Event_UpdateName>("btn_updatename"),
};
// The top bar's back button, while the bar is on this page.
const ControlEvent kForeign[] = {Bind<&RankPage::Event_Close>("btn_return_bar")};
const platform::LayoutName kUses[] = {{"", "ani_record"}};

constexpr PageSpec kSpec{.page = RankPage::kPage,
                         .events = kEvents,
                         .foreign = kForeign,
                         .uses = kUses,
                         .back = BackTo<&RankPage::Event_Close>()};

}  // namespace

RankPage::RankPage(Game& game) : Page(game, kSpec) {}

void RankPage::OnInit(platform::UiControl& /*page*/) {
  m_pay.FindBar();
  m_items.Init();
  // The 50 board rows are made once, so that showing a list makes none.
  m_rankRows.Fill(kMostRankRows, [](const auto&, std::size_t) {});
}

int RankPage::EventActive(platform::UiControl& /*object*/) {
  Open();
  return 1;
}

// A resize goes through the full Open, so the player is back at the milestones and step 1, and a
// list already delivered is filled in again by Update.
void RankPage::EventSizeChanged() {
  // Mended: while the fuel is being paid the page stays as it is (as at the level start).
  if (IsPaying()) return;
  Open();
}

void RankPage::Open() {
  Game& g = m_game;
  RecordLevel& levels = g.record_level;
  const std::string& levelName = g.levelinfo.m_name;
  // 1. The edition: the game-services board or the server's.
  if (g.channel.m_bGooglePlus) {
    m_titleServer.Show(false);
    m_scoreServer.Show(false);
    m_toggle.Show(false);
    m_bestPlatform.SetText(NumberText(levels.GetRecordByName(levelName).score));
  } else {
    m_titlePlatform.Show(false);
    m_scorePlatform.Show(false);
  }
  // 2. The endless guide, once, before the first endless race.
  RecordAccount& account = g.record_account;
  // An endless race already played counts as having seen the guide. Below, the flag is set before
  // the dialog opens, so a resize that runs Open again does not bring it up twice.
  if (levels.GetRecordByName(kEndlessLevel).playcount >= 1) account.m_bTagEndlessGuide = true;
  if (!account.m_bTagEndlessGuide) {
    account.m_bTagEndlessGuide = true;
    g.ui.OpenDialog(OkBox::kPage);
    g.ui.SetCurPage(OkBox::kPage);
    if (auto* box = g.ui.Script<OkBox>(OkBox::kPage)) box->SetText("guide_endless");
    if (platform::UiControl* ani = g.ui.FindControl(OkBox::kPage, "ani_ok_box")) ani->PlayAnimation("ani_stu", false, true);
  }
  // 3. and 4. The milestone view.
  m_bRankinfo = false;
  ShowView();
  FillMilestones();
  // 5. Nothing shown of the list yet.
  m_bUpdate = false;
  m_caption.SetTextKey("w_levelinfo_03");
  m_startDate.SetText("");
  m_endDate.SetText("");
  m_best.SetText("-");
  m_myName.SetText("-");
  m_myRank.SetText("-");
  m_myScore.SetText("-");
  m_rankRows.Fill(0, [](const auto&, std::size_t) {});
  if (m_rankRows.List()) m_rankRows.List()->SetVisible(false);
  m_failed.Show(false);
  // Restarts the wait in Update, together with m_bUpdate above. If m_over is already set, Update
  // shows the held list at its next call without a new request.
  m_RequestTimer = 0;
  // A size change in step 2 brings step 1 back into view.
  if (m_step == 2) m_frame.Play("ani_rank", false, false);
  m_step = 1;
  // 6. The top bar and the showroom; the page shows again if the last-race dialog hid it.
  if (m_object) m_object->SetVisible(true);
  // Event_Close answers the back button only while the bar's page is m_object, so the bar has to
  // be taken over each time the page opens.
  m_pay.TakeBar(m_object);
  g.platform.showroom.Show(true);
  if (m_object) m_object->PlayAnimation("ani_record", false, true);
  // 7. The level items.
  m_items.Fill();
  g.ui.SetCurPage(kPage);
  g.ui.EnablePage(true, false);
  // Mended: without a list the page asks for one, so that the wait does not only time out.
  if (!g.rank_manager.m_over) g.rank_manager.RequestList();
}

void RankPage::ShowView() {
  m_milestoneView.Show(!m_bRankinfo);
  m_listView.Show(m_bRankinfo);
  m_toggleCaption.SetTextKey(m_bRankinfo ? "w_rank_10" : "w_rank_04");
}

void RankPage::FillMilestones() {
  const auto& rows = exl_endless_reward_data.value;
  m_milestones.Fill(rows.size(), [&](const auto& row, std::size_t i) {
    const ExlEndlessRewardRow& milestone = rows[i];
    if (row[0]) row[0]->SetText(NumberText(milestone.km));
    const std::span<const std::string_view> items = milestone.Items();
    for (std::size_t k = 0; k < kMilestoneItems; ++k) {
      platform::UiControl* icon = row[k + 1];
      if (!icon) continue;
      const ExlItemRow* item = k < items.size() ? m_game.item_data.GetItemRow(items[k]) : nullptr;
      // An icon without an item, or with a key the item table lacks, is hidden rather than
      // skipped, since a reused row may still show an earlier one.
      icon->SetVisible(item != nullptr);
      if (item) icon->SetImage(item->icon);
    }
  });
}

void RankPage::Update(double elapsed) {
  // m_bUpdate makes this run once per wait. At the timeout ShowList still gets whatever list
  // rank_manager holds, which may be from an earlier reply or empty.
  if (!m_bUpdate && (m_RequestTimer > TIMEOVER || m_game.rank_manager.m_over)) {
    m_bUpdate = true;
    CloseLinkReady();
    ShowList();
  } else if (m_RequestTimer < TIMEOVER + 1) {
    m_RequestTimer += elapsed;
  }
}

void RankPage::ShowList() {
  const RankList& list = m_game.rank_manager.OnGetPlayerList();
  if (list.race_name.empty()) {
    m_rankRows.Fill(0, [](const auto&, std::size_t) {});
    m_failed.Show(true);
    return;
  }
  m_myRank.SetText(list.my_rank ? m_number.Join(*list.my_rank) : "-");
  m_startDate.SetText(list.start_date);
  m_endDate.SetText(list.end_date);
  m_myScore.SetText(list.my_score ? m_number.Join(static_cast<long long>(*list.my_score)) : "-");
  m_myName.SetText(list.my_name);
  // The reference writes through to the level record. A stored best of 3000 becomes 4500 with a
  // server score of 4500 and stays 3000 with one of 2000.
  LevelEntry& best = m_game.record_level.GetRecordByName(m_game.levelinfo.m_name);
  // Mended: a score from the server only ever raises the best.
  if (list.my_score && best.score < *list.my_score) best.score = *list.my_score;
  m_best.SetText(m_number.Join(static_cast<long long>(best.score)));
  const CarData& cars = m_game.car_data;
  m_rankRows.Fill(std::min(list.rows.size(), kMostRankRows), [&](const auto& row, std::size_t i) {
    const RankPlayer& p = list.rows[i];
    // RankPlayer carries no rank of its own: the place shown is the delivery index plus one, so
    // the first row is 1.
    if (row[kPosition]) row[kPosition]->SetText(m_number.Join(i + 1));
    if (row[kDriver]) row[kDriver]->SetText(p.username);
    const ExlCarRow* car = cars.GetCarRow(p.car_name);
    if (row[kCarPic]) row[kCarPic]->SetImage(car ? car->icon : kUnknownCarIcon);
    if (row[kCarRank]) {
      const std::optional<std::string_view> icon = p.car_rank ? CarData::GetRankIcon(*p.car_rank) : std::nullopt;
      row[kCarRank]->SetSymbol(icon.value_or(kUnknownRankIcon));
    }
    if (row[kCarPower]) row[kCarPower]->SetText(p.car_power ? m_number.Join(*p.car_power) : "-");
    if (row[kScore]) row[kScore]->SetText(p.score ? m_number.Join(static_cast<long long>(*p.score)) : "-");
  });
  if (m_rankRows.List()) m_rankRows.List()->SetVisible(true);
}

void RankPage::CloseLinkReady() {
  if (m_game.ui.IsOpen(kLinkReady)) m_game.ui.Close(kLinkReady);
}

// Turning to the board without a complete list starts a new request and a new wait, under the link
// window that Update closes. With m_over set, Update has filled the rows or does so at its next
// call, and only the view changes. Turning back closes the window but leaves the wait running.
int RankPage::Event_RankInfo(std::string_view, int, int) {
  if (IsPaying()) return 1;
  m_bRankinfo = !m_bRankinfo;
  if (!m_bRankinfo) {
    CloseLinkReady();
  } else if (!m_game.rank_manager.m_over) {
    m_game.rank_manager.RequestList();
    if (!m_game.ui.IsOpen(kLinkReady)) m_game.ui.OpenWindow(kLinkReady);
    m_RequestTimer = 0;
    m_bUpdate = false;
  }
  m_failed.Show(false);
  ShowView();
  return 1;
}

int RankPage::Event_Continue(std::string_view, int, int) {
  if (!m_game.ui.IsOpen(kPage) || IsPaying()) return 1;
  CloseLinkReady();
  m_game.audio.PlaySound("ui_confirm", false);
  LevelInfo& info = m_game.levelinfo;
  const double cost = info.m_levelData ? info.m_levelData->m_vitality : 0;
  // The first press only brings up the items and the fuel cost; the second one pays.
  if (m_step == 1) {
    m_frame.Play("ani_lvitem", false, false);
    m_caption.SetTextKey("text_st");
    m_fuel.SetText(NumberText(cost));
    m_step = 2;
    return 1;
  }
  // True from Pay ends the press here and leaves StartRace to run as the callback; false leads on
  // to the fuel page.
  if (m_pay.Pay(cost, kPage, true, [this] { StartRace(); })) return 1;
  const bool freeClaimed = m_game.currency.m_vipbuyvitflag.noon;
  if (freeClaimed) m_game.EventNotice("fuel_none");
  // The type is set before the page opens: "buy" when the noon flag is set, "free" otherwise.
  if (auto* fuel = m_game.ui.Script<VitalityPage>(VitalityPage::kPage)) fuel->SetType(freeClaimed ? "buy" : "free");
  OpenPageByName(m_game, VitalityPage::kPage, true);
  return 1;
}

// Runs as the follow-up of the payment. The page closes, the showroom is hidden and the state is
// saved before loading starts, so a failed load has to give the fuel back and open the page anew.
// The startLevel notice goes out only after a successful load.
void RankPage::StartRace() {
  m_pay.Done();
  ClosePage();
  m_game.platform.showroom.Show(false);
  m_game.Save();
  LevelInfo& info = m_game.levelinfo;
  if (!info.StartLoading()) {
    // The race cannot load: the fuel comes back and the page is there again.
    m_game.Log("rankpage: the race did not load; the fuel is given back");
    m_pay.GiveBack();
    OpenPageByName(m_game, kPage, false);
    return;
  }
  m_game.EventNotice(info.m_name, "startLevel");
}

// A return of 0 leaves the event unanswered; 1 takes it, even where a payment makes the press do
// nothing. From step 2 the first press only goes back to step 1, so leaving from there takes two.
int RankPage::Event_Close(std::string_view, int, int) {
  // Another page's bar is that page's to answer.
  if (!m_game.ui.IsOpen(kPage) || (m_pay.Bar() && m_pay.Bar()->Page() != m_object)) return 0;
  // Mended: while the fuel is being paid the page cannot be left; the race starts from it.
  if (IsPaying()) return 1;
  m_game.audio.PlaySound("ui_close", false);
  if (m_step == 2) {
    m_frame.Play("ani_rank", false, false);
    m_step = 1;
    m_caption.SetTextKey("w_levelinfo_03");
    return 1;
  }
  CloseLinkReady();
  ClosePage();
  m_game.ui.OpenWindow("gamemodel");
  return 1;
}

int RankPage::Event_OpenRankover(std::string_view, int, int) {
  if (IsPaying()) return 1;
  // Hidden, not closed: the page stays open under the dialog, and Open makes it visible again.
  if (m_object) m_object->SetVisible(false);
  CloseLinkReady();
  OpenPageByName(m_game, "rankover", true);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int RankPage::Event_Garage(std::string_view, int, int) {
  if (IsPaying()) return 1;
  CloseLinkReady();
  ClosePage();
  OpenPageByName(m_game, "car_shop", false);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int RankPage::Event_Shop(std::string_view, int, int) {
  if (IsPaying()) return 1;
  // Unlike the garage, the shop opens with this page left open, so a wait in Update is not ended
  // here.
  OpenPageByName(m_game, "iap_shop", true);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int RankPage::Event_chooseItem(std::string_view, int p0, int) {
  // The choice is frozen while paying, so the race starts with the items picked before the
  // payment.
  if (IsPaying()) return 1;
  m_items.Choose(p0);
  return 1;
}

int RankPage::Event_GooglePlayRank(std::string_view, int, int) {
  // Passes -1 where the endless result passes a total, so no score of this page goes out.
  m_game.platform.phone.ReportScore(m_game.leaderboard_data.GetId(), -1);
  return 1;
}

int RankPage::Event_UpdateName(std::string_view, int, int) {
  // This only asks for the change; m_myName keeps its text until Open or ShowList sets it again.
  m_game.SystemRequest(SE_UPDATE_USERNAME);
  return 1;
}

}  // namespace tarvik
