/*
 * Shows the tasks and score of a lost race and leads on to the garage, the shop or "gamemodel".
 * Each button that leaves the page runs Leave first, which closes it and stops the level, and then
 * opens the next page. m_popup_time counts losses across openings until pop_up, reached through
 * the exit, sets it back; m_count starts at 0 with each opening and limits the search for a locked
 * car.
 */
#include "screens/race/lose_page.h"

#include "common/number_text.h"
#include "common/script_utils.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/garage/faces/garage.h"
#include "screens/race/control_steps.h"
#include "screens/race/page_links.h"

namespace tarvik {

using race_ui::Show;

namespace {

const ControlEvent kEvents[] = {
    Bind<&LosePage::EventLoseRestart>("btn_lose_restart"),  Bind<&LosePage::EventLoseExit>("btn_lose_exit"),
    Bind<&LosePage::Event_UnlockCar>("btn_unlockcar"),      Bind<&LosePage::Event_BuyItme>("btn_buyitem"),
    Bind<&LosePage::Event_UpgradeCar>("btn_upgradecar"),    Bind<&LosePage::EventScoreDetail>("btn_score_detail_lose"),
};

const platform::LayoutName kUses[] = {{"", "ani_lose"}};

// The back key runs the exit handler, so it too can bring up an offer.
constexpr PageSpec kSpec{
    .page = LosePage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&LosePage::EventLoseExit>()};

}  // namespace

LosePage::LosePage(Game& game) : Page(game, kSpec) {}

int LosePage::EventActive(platform::UiControl& object) {
  // 1 to 3.
  const bool adverts = AdvertsAllowed(m_game);
  if (adverts) m_game.SystemRequest(SE_SHOW_INTER0);
  m_game.EventNotice(m_game.levelinfo.m_name, "failLevel");
  ++m_popup_time;
  // 4. The interstitial once the last button has come in.
  object.PlayAnimation("ani_lose", false, true);
  if (m_btnUpgrade) {
    // The callback takes itself off at its first call, so a later animation of the button asks for
    // no second advert. Whether adverts are allowed is asked again at that moment, not carried
    // over from the opening.
    m_btnUpgrade->SetAnimationEndCallback(this, [this](Control& c, std::string_view) {
      c.RemoveAnimationEndCallback(this);
      if (AdvertsAllowed(m_game)) m_game.SystemRequest(SE_SHOW_INTER);
    });
  }
  // 5.
  m_game.SystemRequest(SE_HIDE_BANNER);
  m_game.platform.sound.StopMusic();
  m_game.audio.PlaySound("result_lose", false);
  m_count = 0;
  // 6, 7.
  Fill();
  Show(m_btnScoreDetail, false);
  Show(m_scoreTotal, false);
  return 1;
}

void LosePage::EventSizeChanged() { Fill(); }

// Tasks count from 1 and the arrays from 0, hence i + 1. It only shows values, so a size change
// can run it again without counting another loss.
void LosePage::Fill() {
  const LevelInfo& li = m_game.levelinfo;
  for (int i = 0; i < kTasks; ++i) {
    FillTaskRow(m_game, i + 1, m_game.task_manager.IsTaskFinished(i + 1), m_titles[i], m_counts[i]);
    Show(m_mainTags[i], i + 1 == li.m_mainTaskNum);
  }
  if (m_score) m_score->SetText(NumberText(li.m_totalScore));
}

void LosePage::Leave() {
  m_game.ui.Close(kPage);
  m_game.levelinfo.Stop();
  m_game.audio.PlaySound("ui_confirm", false);
}

void LosePage::OpenGarage() {
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetMode(1);
  OpenPageByName(m_game, "car_shop", false);
}

int LosePage::EventLoseRestart(std::string_view, int, int) {
  Leave();
  if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetState(Garage::GARAGE_LOSE_RESTART);
  OpenPageByName(m_game, "car_shop", false);
  // Set last, so that neither stopping the level in Leave nor opening the garage can overwrite it.
  m_game.levelinfo.m_bRestart = true;
  return 1;
}

int LosePage::EventLoseExit(std::string_view, int, int) {
  Leave();
  OpenPageByName(m_game, "gamemodel", false);
  pop_up();
  m_game.audio.PlayMusic("main");
  return 1;
}

int LosePage::Event_UnlockCar(std::string_view, int, int) {
  Leave();
  OpenGarage();
  // The car is chosen after the garage has opened, so the opening cannot replace the choice.
  if (const std::optional<int> car = RandomLockedCar()) {
    if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetCarIndex(*car);
    ShowCar(*car);
  } else {
    m_game.Log("lose: no locked car found; the garage keeps its car");
  }
  m_game.audio.PlayMusic("main");
  return 1;
}

int LosePage::Event_BuyItme(std::string_view, int, int) {
  Leave();
  OpenGarage();
  OpenPageByName(m_game, "iap_shop", true);
  m_game.audio.PlayMusic("main");
  return 1;
}

int LosePage::Event_UpgradeCar(std::string_view, int, int) {
  Leave();
  OpenGarage();
  m_game.audio.PlayMusic("main");
  return 1;
}

int LosePage::EventScoreDetail(std::string_view, int, int) {
  m_game.ui.OpenDialog("score_list");
  return 1;
}

void LosePage::pop_up() {
  if (m_game.channel.m_bTqLogo) {
    m_game.Log("lose: publisher edition; the garage makes its lose offers");
    if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetState(Garage::GARAGE_LOSE_RESTART);
    return;
  }
  if (m_popup_time <= kPopupAfter) return;
  // The count goes back before the pack is chosen, so a loss early in the career uses up the turn
  // though no offer follows.
  m_popup_time = 0;
  const int r = m_game.utils.RandomInt(0, 1);
  const LevelInfo& li = m_game.levelinfo;
  const int order = li.m_levelData ? li.m_levelData->levelOrder : 0;
  // Car pack n or four-item pack n + 1 by the stretch of the career.
  int pack = 0;
  // Order 30 gives pack 2, which means car pack 2 or four-item pack 3. An order below 5, or a
  // level without data, gives no pack.
  if (order >= 42) {
    pack = 3;
  } else if (order >= 24) {
    pack = 2;
  } else if (order >= 5) {
    pack = 1;
  }
  if (pack == 0) return;
  if (r == 0) {
    m_game.price_data.Set_CarBag_Index(pack);
    OpenPageByName(m_game, "carbag", true);
    m_game.EventNotice("ui_pack_out", "car" + NumberText(pack));
  } else {
    m_game.price_data.Set_ItemBag_Index(pack + 1);
    OpenPageByName(m_game, "itembagfour", true);
    m_game.EventNotice("ui_pack_out", "item" + NumberText(pack + 1));
  }
}

std::optional<int> LosePage::RandomLockedCar() {
  const CarData& cars = m_game.car_data;
  const int n = cars.GetCarCount();
  if (n <= 0) return std::nullopt;
  // Draws can repeat, so the loop is bounded by misses: after n unlocked or nameless cars the next
  // draw is dropped and the result is empty. An empty result therefore does not prove that every
  // car is unlocked.
  for (;;) {
    const int index = m_game.utils.RandomInt(1, n);
    if (m_count >= n) return std::nullopt;
    const std::optional<std::string_view> name = cars.GetCarName(index);
    if (name && !m_game.record_car.IsUnlockCar(*name)) return index;
    ++m_count;
  }
}

void LosePage::ShowCar(int index) {
  const CarData& cars = m_game.car_data;
  const std::optional<std::string_view> name = cars.GetCarName(index);
  const ExlCarRow* row = name ? cars.GetCarRow(*name) : nullptr;
  if (!row) return;
  platform::Showroom& showroom = m_game.platform.showroom;
  showroom.SetCarModel(row->file_show);
  int body = static_cast<int>(cars.GetCarDataByIndex(index, "objNum").value_or(0));
  const double height = cars.GetHeightOffset(*name).value_or(0);
  const CarRecord* record = m_game.record_car.GetRecordByName(*name);
  const int paint = record ? record->paint : 0;
  // Paint counts only for a rank 4 car with a paint from 1 to 3, which also keeps the index below
  // in range: paint 2 reads painting[1]. Such a car swaps its objNum body for paint_num, and the
  // image is then set on that same body.
  const bool painted = paint >= 1 && paint <= 3 && cars.GetCarRank(*name) == 4;
  if (painted) body = row->paint_num;
  showroom.SetCarBody(body, height);
  if (painted) {
    if (const ExlCarColorRow* colours = cars.GetCarColor(*name)) {
      showroom.SetBodyImage(body, colours->painting[static_cast<std::size_t>(paint - 1)].img);
    }
  }
  showroom.Show(true);
}

}  // namespace tarvik
