/*
 * Turns the finished endless race into the result screen and the record changes that follow from
 * it. EventActive starts the adverts and the opening clip, then runs Fill, which reads the race
 * from levelinfo and task_manager; a size change runs Fill alone. Fill ends in UploadScore, so
 * that call can come more than once for one race, and the stored race score keeps the upload
 * single. Both buttons go through Leave before they open the next page.
 */
#include "screens/ranked/gameover_endless_page.h"

#include "common/number_text.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/records/record_level.h"
#include "core/records/record_rank.h"
#include "data/item_data.h"
#include "data/leaderboard_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "platform/sound.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/race/page_links.h"
#include "screens/race/score_list_page.h"
#include "screens/ranked/rank_manager.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kEndlessLevel = "0_1";

const ControlEvent kEvents[] = {
    Bind<&GameoverEndlessPage::Event_Restart>("btn_restart"),
    Bind<&GameoverEndlessPage::Event_Exit>("btn_exit"),
};

constexpr PageSpec kSpec{
    .page = GameoverEndlessPage::kPage, .events = kEvents, .back = BackTo<&GameoverEndlessPage::Event_Exit>()};

}  // namespace

GameoverEndlessPage::GameoverEndlessPage(Game& game) : Page(game, kSpec) {}

int GameoverEndlessPage::EventActive(platform::UiControl& /*object*/) {
  if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER0);
  m_game.EventNotice(m_game.levelinfo.m_name, "finishLevel");
  m_game.SystemRequest(SE_HIDE_BANNER);
  if (m_box) {
    m_box->PlayAnimation("ani_record", false, true);
    // The callback removes itself first, so one run of the clip asks for one interstitial. A size
    // change does not set it again.
    m_box->SetAnimationEndCallback(this, [this](platform::UiControl& c, std::string_view) {
      c.RemoveAnimationEndCallback(this);
      if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER);
    });
  }
  Fill();
  return 1;
}

void GameoverEndlessPage::EventSizeChanged() { Fill(); }

void GameoverEndlessPage::Fill() {
  const LevelInfo& li = m_game.levelinfo;
  const TaskManager& tasks = m_game.task_manager;
  // 4. The score breakdown.
  if (li.m_achvList.empty()) {
    m_game.Log("gameover_endless: the race left no result rows; no breakdown");
    m_breakdown.Fill(0, [](const auto&, std::size_t) {});
  } else {
    m_breakdown.Fill(ScoreListPage::ShownRows(li.m_achvList, tasks), [&](const auto& row, std::size_t r) {
      const OrderData& data = li.m_achvList[r];
      if (row[0]) row[0]->SetTextKey(data.name);
      if (row[1]) {
        row[1]->SetVisible(data.valueString.has_value());
        if (data.valueString) row[1]->SetText(*data.valueString);
      }
      if (row[2]) row[2]->SetText(NumberText(tasks.GetScore(data.name).value_or(0)));
    });
  }
  // 5. The score and the best.
  m_total.SetText(NumberText(li.m_totalScore));
  m_game.platform.sound.StopMusic();
  // A reference into the level record: the new-record branch writes through it before m_best reads
  // it. With 900 stored and a total of 1200 that branch shows 1200; the other shows the stored
  // score as it stands.
  LevelEntry& endless = m_game.record_level.GetRecordByName(kEndlessLevel);
  if (li.m_bNewRecord && m_game.channel.m_bGooglePlus) {
    m_game.audio.PlaySound("result_win", false);
    endless.score = li.m_totalScore;
    m_game.platform.phone.ReportScore(m_game.leaderboard_data.GetId(), li.m_totalScore);
    m_game.SaveAfterFrame();
  } else {
    m_game.audio.PlaySound("result_draw", false);
  }
  m_best.SetText(NumberText(endless.score));
  // 6. The items and the gold.
  m_itemRows.Fill(m_itemList.size(), [&, it = m_itemList.begin()](const auto& row, std::size_t) mutable {
    const auto& [key, count] = *it++;
    const ExlItemRow* item = m_game.item_data.GetItemRow(key);
    if (row[0]) row[0]->SetImage(item ? item->icon : std::string_view("icon_item_unknown"));
    if (row[1]) row[1]->SetText(NumberText(count));
  });
  const PlayerCar* car = m_game.levelinfo.GetPlayerClass();
  m_goldCollected.SetText(NumberText(car ? car->GetCoinCount() : 0));
  m_goldRewarded.SetText(NumberText(li.m_levelGoldVip));
  // 7. The record mark.
  m_game.platform.sound.StopMusic();
  if (li.m_bNewRecord) {
    m_newRecord.Show(true);
    m_newRecord.Play("ani_newr", true);
    m_game.audio.PlaySound("result_win", false);
  } else {
    m_newRecord.Show(false);
    m_game.audio.PlaySound("result_draw", false);
  }
  // 8.
  UploadScore();
}

void GameoverEndlessPage::UploadScore() {
  RecordRank& rank = m_game.record_rank;
  const double total = m_game.levelinfo.m_totalScore;
  // Equal scores return too, which stops a refill from uploading again: with a best of 5000 and a
  // total of 6200 the first call stores 6200 and uploads, and the next finds 6200 < 6200 false.
  if (!(rank.m_curracescore < total)) return;
  rank.m_curracescore = total;
  m_game.rank_manager.UploadScore(total);
  // A list held so far was asked for before this upload; with the flag down RankPage::Open
  // requests a new one.
  m_game.rank_manager.m_over = false;
}

void GameoverEndlessPage::Leave() {
  // The callback goes before the page closes, so a clip still running cannot ask for an
  // interstitial over the next page.
  if (m_box) m_box->RemoveAnimationEndCallback(this);
  if (m_game.ui.IsOpen("Battle")) m_game.ui.Close("Battle");
  ClosePage();
  m_game.levelinfo.Stop();
  m_game.audio.PlaySound("ui_confirm", false);
}

int GameoverEndlessPage::Event_Restart(std::string_view, int, int) {
  Leave();
  OpenPageByName(m_game, "rank_page", false);
  return 1;
}

int GameoverEndlessPage::Event_Exit(std::string_view, int, int) {
  Leave();
  OpenPageByName(m_game, "gamemodel", false);
  return 1;
}

}  // namespace tarvik
