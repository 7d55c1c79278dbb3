#include "headless/play/auto_player.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/driver/car_mechanic.h"
#include "headless/driver/car_shopper.h"
#include "headless/driver/free_draws.h"
#include "headless/driver/level_walk.h"
#include "headless/driver/race_runner.h"
#include "headless/headless_platform.h"
#include "headless/play/play_script.h"
#include "headless/play/play_session.h"
#include "headless/play/reward_claims.h"
#include "headless/play/ranked_moves.h"
#include "headless/play/tutorial_follower.h"
#include "race/levelinfo.h"
#include "screens/garage/car_purchase.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

using Json = nlohmann::ordered_json;

// The lobby is looked in on (rewards, free draws) at most this often, in seconds of the clock.
constexpr double kLobbyEvery = 600;
// Ranked endless races a day, taken from the lobby's endless button once the mode is open.
constexpr int kRankedRacesADay = 2;
// Frames the player waits for a page to arm a button or for a store delivery.
constexpr int kWaitFrames = 10;
constexpr int kMostStoreMoves = 30;
constexpr double kProgressSeconds = 3;

bool Visible(const platform::UiControl& control) {
  for (const platform::UiControl* c = &control; c; c = c->Parent()) {
    if (!c->IsVisible()) return false;
  }
  return true;
}

// The control of that name on the page is shown and takes a touch.
bool Tappable(HeadlessUiManager& ui, std::string_view page, std::string_view name) {
  platform::UiControl* root = ui.GetPage(page);
  const platform::UiControl* c = root ? root->Find(name) : nullptr;
  return c && ui.IsOpen(page) && Visible(*c) && c->IsInputEnabled();
}

// The pages a player closes by a button of theirs when they come up on their own (offers, notices).
struct Box {
  std::string_view page;
  std::string_view close;
};
constexpr Box kBoxes[] = {
    {"score_list", "btn_close_score_list"}, {"sendsj", "btn_close_ratefcry"},     {"rate", "btn_later_rate"},
    {"carbag", "btn_close_carbag"},         {"itembagfour", "btn_close_itembagfour"}, {"itembagfive", "btn_close_five"},
    {"iapone", "btn_close_fuli"},           {"iap_doublecry", "btn_close_doublecry"}, {"giftpack", "btn_close_giftpack"},
    {"vipbox", "btn_close_vip"},            {"ok_box", "btn_ok"},                     {"trial_ok_box", "btn_ok_trial"},
    {"ad_sns", "btn_cancel_sns"},           {"make", "btn_close_make"},               {"item", "btn_close_item"},
    {"recordpage", "btn_close_record"},     {"google_plus", "btn_later_gplus"},       {"facebook_login", "btn_cancel_fb"},
    {"icloud", "btn_close_icloud"},         {"sns_rank", "btn_cancel_ld"},            {"adgame", "mg_cancel"},
    {"moregame", "btn_cancel_mg"},          {"chedui_box", "btn_close_clan"},
};

}  // namespace

const AutoPlayer::PageStep AutoPlayer::kPageSteps[] = {
    {"tqbox", &AutoPlayer::Logo},       {"vqlogo", &AutoPlayer::Logo},       {"mainpage", &AutoPlayer::StartScreen},
    {"gamemodel", &AutoPlayer::Lobby},  {"loading", &AutoPlayer::Loading},   {"Battle", &AutoPlayer::Race},
    {"blackscreen", &AutoPlayer::Fade}, {"white_screen", &AutoPlayer::Fade}, {"main_task_info", &AutoPlayer::Fade},
    {"reward", &AutoPlayer::RewardCentre}, {"rewardhint", &AutoPlayer::RewardCentre},
    {"treasure", &AutoPlayer::Treasure},   {"luckpage", &AutoPlayer::DrawResult},
    {"car_shop", &AutoPlayer::Garage},     {"lv_map", &AutoPlayer::Map},
    {"lv_maplist", &AutoPlayer::Map},      {"lv_content", &AutoPlayer::Map},
    {"unlock_level", &AutoPlayer::Map},    {"winlose_win", &AutoPlayer::Win},
    {"winlose_lose", &AutoPlayer::Lose},           {"tili_box", &AutoPlayer::FuelDialog},
    {"iap_shop", &AutoPlayer::CrystalStore}, {"score_list", &AutoPlayer::CloseBox},
    {"buycar_confirm", &AutoPlayer::BuyCarConfirm}, {"sendsj", &AutoPlayer::CloseBox},
    {"rate", &AutoPlayer::CloseBox},       {"carbag", &AutoPlayer::CloseBox},
    {"itembagfour", &AutoPlayer::CloseBox}, {"itembagfive", &AutoPlayer::CloseBox},
    {"iapone", &AutoPlayer::CloseBox},     {"iap_doublecry", &AutoPlayer::CloseBox},
    {"giftpack", &AutoPlayer::CloseBox},   {"vipbox", &AutoPlayer::CloseBox},
    {"ok_box", &AutoPlayer::CloseBox},     {"trial_ok_box", &AutoPlayer::CloseBox},
    {"ad_sns", &AutoPlayer::CloseBox},     {"make", &AutoPlayer::CloseBox},
    {"item", &AutoPlayer::CloseBox},       {"recordpage", &AutoPlayer::CloseBox},
    {"google_plus", &AutoPlayer::CloseBox}, {"facebook_login", &AutoPlayer::CloseBox},
    {"icloud", &AutoPlayer::CloseBox},     {"sns_rank", &AutoPlayer::CloseBox},
    {"adgame", &AutoPlayer::CloseBox},     {"moregame", &AutoPlayer::CloseBox},
    {"chedui_box", &AutoPlayer::CloseBox},
    {"rank_page", &AutoPlayer::RankPage}, {"gameover_endless", &AutoPlayer::EndlessResult},
};

AutoPlayer::AutoPlayer(PlaySession& session, AutoOptions options)
    : m_session(session), m_options(std::move(options)), m_ledger(120) {}

AutoPlayer::~AutoPlayer() = default;

AutoPlayer::Move AutoPlayer::Do(std::string command, Book kind) {
  Move m = Do(std::move(command));
  m.book = kind;
  return m;
}

// The logo pages move on by themselves.
AutoPlayer::Move AutoPlayer::Logo() { return Do("seconds 0.5"); }

AutoPlayer::Move AutoPlayer::StartScreen() { return Do("tap btn_start"); }

AutoPlayer::Move AutoPlayer::Lobby() {
  Game& game = m_session.game();
  // Once a visit: what the reward centre shows due, then the free draws.
  if (!m_rewardsTapped) {
    m_rewardsTapped = true;
    if (std::optional<RewardTap> tap = LobbyRewardTap(m_session.platform().ui)) return Do(tap->Command());
  }
  if (!m_drawsTaken) {
    m_drawsTaken = true;
    const Currency& c = game.currency;
    const bool goldFree = c.m_treasure_gold_cd <= 0 && c.m_gold_free < 5;
    if (goldFree || c.m_treasure_crystal_cd <= 0) return Do("draws", Book::Draw);
  }
  m_rewardsTapped = false;
  m_drawsTaken = false;
  m_nextLobbyAt = game.platform.clock.Seconds() + kLobbyEvery;
  if (m_rankedDay != m_day) {
    m_rankedDay = m_day;
    m_rankedToday = 0;
  }
  // The endless button opens the garage on the way to the ranking page.
  if (m_rankedToday < kRankedRacesADay && Tappable(m_session.platform().ui, "gamemodel", "btn_endless")) {
    return Do("tap btn_endless");
  }
  // The stage button opens the garage on the way to the map.
  return Do("tap btn_stage");
}

AutoPlayer::Move AutoPlayer::RewardCentre() {
  const std::optional<RewardTap> tap = NextRewardTap(m_session.platform().ui);
  if (!tap) return Do("frames 1");
  Book kind = Book::Menu;
  if (tap->control == "btn_getreward") kind = Book::Task;
  if (tap->control == "btn_achvget") kind = Book::Achievement;
  if (tap->control.starts_with("btn_day")) kind = Book::SignIn;
  return Do(tap->Command(), kind);
}

AutoPlayer::Move AutoPlayer::Treasure() { return Do("draws", Book::Draw); }

AutoPlayer::Move AutoPlayer::DrawResult() {
  if (!Tappable(m_session.platform().ui, "luckpage", "btn_sure")) return Do("frames " + NumberText(kWaitFrames));
  return Do("tap btn_sure");
}

AutoPlayer::Move AutoPlayer::Garage() {
  Game& game = m_session.game();
  // A car show hides the garage; the player watches it to its end.
  if (game.platform.entities.IsGraphRunning(garage_ui::GRAPH_CAR_SHOW)) return Do("frames " + NumberText(kWaitFrames));
  if (game.platform.clock.Seconds() >= m_nextLobbyAt) return Do("tap btn_return_bar");
  if (NextCarToBuy(game)) return Do("garage buy", Book::Car);
  if (NextWorkshopStep(game)) return Do("garage work", Book::Upgrade);
  const tarvik::Garage* garage = game.ui.Script<tarvik::Garage>("car_shop");
  // Only a career or endless visit has a continue; a browse goes back to the lobby.
  if (!garage || garage->m_mode == 0) return Do("tap btn_return_bar");
  return Do("tap btn_continue_garage");
}

AutoPlayer::Move AutoPlayer::BuyCarConfirm() {
  // The continue of a car the player does not own asks to buy it: bought when the balance covers
  // it (a player who drives a lent car buys it), else there is no car to race with.
  Game& game = m_session.game();
  const tarvik::Garage* garage = game.ui.Script<tarvik::Garage>("car_shop");
  const std::optional<std::string_view> car = garage ? game.car_data.GetCarName(garage->m_car_index) : std::nullopt;
  const std::optional<CarCost> cost = car ? CarPurchaseCost(game, *car) : std::nullopt;
  if (cost && cost->cash <= game.currency.m_cash && cost->crystal <= game.currency.m_crystal) {
    return Do("tap btn_unlock_buycar", Book::Car);
  }
  return Stop("the player owns no car and its balance does not cover the one shown");
}

AutoPlayer::Move AutoPlayer::Map() {
  Game& game = m_session.game();
  const LevelRow* row = NextLevel();
  if (!row) return Stop("the career is done");
  if (m_options.spendCrystals && m_wantCrystals && !m_crystalsBought) return Do("tap btn_crystal");
  Currency& c = game.currency;
  // The day's play is over: the phone is put away until tomorrow.
  if (PlayLeftToday() <= 0) {
    if (m_day >= m_options.days) return Stop("the days ran out");
    return Do("days 1", Book::Restart);
  }
  if (c.m_vitality < row->m_vitality) {
    // The day's free fuel first, in the fuel dialog of the top bar.
    if (!c.m_vipbuyvitflag.noon) return Do("tap btn_vitality_add");
    const double wait = std::ceil((row->m_vitality - c.m_vitality) * 60 * c.m_vitrecovermin - c.m_totaltime) + 1;
    if (wait <= PlayLeftToday()) return Do("seconds " + NumberText(wait));
    if (m_day >= m_options.days) return Stop("the days ran out");
    return Do("days 1", Book::Restart);
  }
  return Do("level " + row->m_name, Book::Level);
}

AutoPlayer::Move AutoPlayer::Win() {
  if (!Tappable(m_session.platform().ui, "winlose_win", "btn_win_continue")) return Do("frames " + NumberText(kWaitFrames));
  return Do("tap btn_win_continue");
}

AutoPlayer::Move AutoPlayer::Lose() {
  if (!Tappable(m_session.platform().ui, "winlose_lose", "btn_lose_exit")) return Do("frames " + NumberText(kWaitFrames));
  return Do("tap btn_lose_exit");
}

AutoPlayer::Move AutoPlayer::FuelDialog() {
  HeadlessUiManager& ui = m_session.platform().ui;
  if (Tappable(ui, "tili_box", "btn_getvit") && !m_session.game().currency.m_vipbuyvitflag.noon) {
    return Do("tap btn_getvit", Book::Fuel);
  }
  return Do("tap btn_close_vitalitypage");
}

AutoPlayer::Move AutoPlayer::CrystalStore() {
  if (m_options.spendCrystals && m_wantCrystals && !m_crystalsBought && m_storeMoves < kMostStoreMoves) {
    // The phone's store approves the purchase; the crystals land with its answer.
    ++m_storeMoves;
    if (m_storeMoves == 1) return Do("store approve", Book::Store);
    if (m_storeMoves == 2) return Do("tap btn_crystal_buy", Book::Store);
    return Do("frames " + NumberText(kWaitFrames), Book::Store);
  }
  m_storeMoves = 0;
  return Do("tap btn_close_shop");
}

AutoPlayer::Move AutoPlayer::CloseBox() {
  const std::string& top = m_lastTop;
  for (const Box& box : kBoxes) {
    if (box.page == top) return Do("tap " + std::string(box.close));
  }
  return Stop("no step for the page \"" + top + "\" yet");
}

AutoPlayer::Move AutoPlayer::Loading() { return Do("frames 10", Book::Level); }

// The driver follows the race tutorials' hands as it goes; a revive is paid when the crystals
// cover it.
AutoPlayer::Move AutoPlayer::Race() { return Do("race auto pay", Book::Race); }

AutoPlayer::Move AutoPlayer::Fade() { return Do("frames 5", Book::Race); }

AutoPlayer::Move AutoPlayer::Ranked(bool result) {
  // Each step on the endless result leaves it: one ranked race more today.
  if (result && ++m_rankedToday >= kRankedRacesADay) return Do("tap btn_exit");
  RankedMove move = result ? EndlessResultMove(m_session) : RankPageMove(m_session);
  if (move.command.empty()) {
    // Short of fuel for the race: no more ranked races today; the career goes on.
    m_rankedToday = kRankedRacesADay;
    return Do("tap btn_return_bar");
  }
  const bool pays = move.command == "tap bt_continue" || move.command == "tap btn_restart";
  return Do(std::move(move.command), pays ? Book::Level : Book::Menu);
}

AutoPlayer::Move AutoPlayer::Next() {
  if (!m_session.IsOpen()) return Do("frames 1");  // the phone opens the game again
  const HeadlessControl* top = static_cast<const HeadlessControl*>(m_session.platform().ui.TopPage());
  if (!top) return {{}, "no page is open", true};
  const std::string& name = top->Name();
  m_movesOnTop = name == m_lastTop ? m_movesOnTop + 1 : 0;
  m_lastTop = name;
  if (m_movesOnTop > kMostMovesOnOnePage) return {{}, "stuck on the page \"" + name + "\"", true};
  // A tutorial that leads decides the press; it is booked by what the press does.
  if (std::optional<std::string> tap = TutorialTap(m_session)) {
    const Book kind = *tap == "tap btn_unlock_car"    ? Book::Car
                      : *tap == "tap btn_upgrade"     ? Book::Upgrade
                      : *tap == "tap btn_start_level" ? Book::Level
                                                      : Book::Menu;
    return Do(std::move(*tap), kind);
  }
  for (const PageStep& s : kPageSteps) {
    if (s.page == name) return (this->*s.step)();
  }
  return Stop("no step for the page \"" + name + "\" yet");
}

const LevelRow* AutoPlayer::NextLevel() {
  Game& game = m_session.game();
  RecordLevel& levels = game.record_level;
  // The first career level not won yet, in the career's order, whose races are laid out.
  const LevelRow* target = nullptr;
  int targetOrder = 0;
  for (int order = 1;; ++order) {
    const std::shared_ptr<LevelRow> row = game.level_data.GetLevelDataByOrder(order);
    if (!row) break;
    if (row->m_type == 0) continue;  // the endless race is no career level
    if (levels.GetRecordByName(row->m_name).Stars() > 0) continue;
    if (!game.level_data.GetMissingLayouts(*row).empty()) break;  // the career ends where its races do
    target = game.level_data.FindLevelData(row->m_type, row->m_index);
    targetOrder = order;
    break;
  }
  if (!target || !m_replay) return target;
  // After losses in a row, or before a level its stars do not open: an earlier level with stars
  // still to win, taken in turn.
  std::vector<const LevelRow*> earlier;
  for (int order = 1; order < targetOrder; ++order) {
    const std::shared_ptr<LevelRow> row = game.level_data.GetLevelDataByOrder(order);
    if (row && row->m_type != 0 && levels.GetRecordByName(row->m_name).Stars() < 3) {
      earlier.push_back(game.level_data.FindLevelData(row->m_type, row->m_index));
    }
  }
  if (earlier.empty()) return target;
  return earlier[static_cast<std::size_t>(m_replayCursor) % earlier.size()];
}

double AutoPlayer::PlayLeftToday() {
  const platform::Clock& clock = m_session.game().platform.clock;
  const double now = clock.SecondsBetween(m_session.options().localTime, clock.Now());
  if (m_dayStart < 0) m_dayStart = now;
  return m_options.playSecondsADay - (now - m_dayStart);
}

void AutoPlayer::AddCommands(PlayScript& script) {
  // One car bought, or one piece of work on the driven car, in the open garage.
  script.AddCommand("garage", "garage buy|work", [](PlayScript& self, const PlayScript::Args& args) {
    PlaySession& s = self.session();
    if (!s.IsOpen() || !s.game().ui.IsOpen("car_shop")) return CommandOutcome::Refused("the garage is not open");
    CommandOutcome out;
    if (args.size() == 2 && args[1] == "buy") {
      const std::optional<int> next = NextCarToBuy(s.game());
      if (!next) return CommandOutcome::Refused("no car to buy");
      CarShopper shopper(s.platform(), s.game());
      const double cash = s.game().currency.m_cash;
      if (!shopper.Buy(*next)) return CommandOutcome::Refused(shopper.Problem());
      const Json bought = {{"car", *s.game().car_data.GetCarName(*next)}, {"cash", cash - s.game().currency.m_cash}};
      out.fields.emplace_back("purchase", bought.dump());
      return out;
    }
    if (args.size() == 2 && args[1] == "work") {
      const std::optional<WorkshopStep> step = NextWorkshopStep(s.game());
      if (!step) return CommandOutcome::Refused("no work on the car");
      CarMechanic mechanic(s.platform(), s.game());
      const std::optional<WorkshopDone> done = mechanic.Do(*step);
      if (!done) return CommandOutcome::Refused(mechanic.Problem());
      const Json work = {{"car", done->car},   {"work", done->work},         {"from", done->from},
                         {"to", done->to},     {"cash", done->cash},         {"crystals", done->crystals},
                         {"items", done->items}};
      out.fields.emplace_back("upgrade", work.dump());
      return out;
    }
    return CommandOutcome::Refused("usage: garage buy|work");
  });
  // The free draws that the treasure page shows ready, from the lobby or the open page.
  script.AddCommand("draws", "draws", [](PlayScript& self, const PlayScript::Args& args) {
    if (args.size() != 1) return CommandOutcome::Refused("usage: draws");
    PlaySession& s = self.session();
    if (!s.IsOpen()) return CommandOutcome::Refused("the game is not open");
    const FreeDrawVisit visit = TakeFreeDraws(
        s.game(), [&](std::string_view control) { return self.Tap(control).ok; }, [&] { s.Frames(1); });
    if (!visit.error.empty()) return CommandOutcome::Refused(visit.error);
    CommandOutcome out;
    out.fields.emplace_back("draws", Json{{"gold", visit.gold}, {"crystal", visit.crystal}}.dump());
    return out;
  });
  // From the open map to the loading page of a career level, taking and buying the items its
  // tasks call for and paying the fuel.
  script.AddCommand("level", "level C_I", [this](PlayScript& self, const PlayScript::Args& args) {
    const std::optional<LevelName> name = args.size() == 2 ? ParseLevelName(args[1]) : std::nullopt;
    if (!name) return CommandOutcome::Refused("usage: level C_I");
    PlaySession& s = self.session();
    if (!s.IsOpen()) return CommandOutcome::Refused("the game is not open");
    LevelWalk walk(s.platform(), s.game());
    const LevelWalkResult walked = walk.Walk(name->type, name->index);
    CommandOutcome out;
    Json j = {{"level", args[1]},          {"loading", walked.loading}, {"fuel_paid", walked.fuelPaid},
              {"items_taken", walked.taken}, {"items_bought", walked.bought}, {"items_short", walked.short_}};
    if (walked.fuelShort) j["fuel_short"] = true;
    if (walked.locked) j["locked"] = true;
    out.fields.emplace_back("walk", j.dump());
    if (!walked.short_.empty()) m_wantCrystals = true;
    if (walked.locked) m_replay = true;
    if (!walked.loading && !walked.locked && !walked.fuelShort) return CommandOutcome::Refused(walked.error);
    if (walked.loading) m_level = std::string(args[1]);
    return out;
  });
}

void AutoPlayer::AfterCommand(std::string_view line, CommandOutcome& outcome) {
  const std::optional<Holdings> after = m_session.IsOpen() ? HoldingsOf(m_session.game()) : std::nullopt;
  if (m_book == Book::Restart || line == "quit") {
    // The save must hold what the player had when the game closed.
    if (m_before) m_beforeRestart = m_before;
    if (line.starts_with("days")) {
      ++m_day;
      m_dayStart = -1;
      m_crystalsBought = false;
    }
  } else if (m_beforeRestart && after) {
    PlayLedger::Booked restart = m_ledger.Enter(Book::Restart, *m_beforeRestart, *after);
    m_beforeRestart.reset();
    if (!restart.row.is_null()) outcome.fields.emplace_back("ledger", restart.row.dump());
    if (!restart.fault.empty() && outcome.ok) {
      outcome = CommandOutcome::Refused("ledger: after the restart " + restart.fault);
      return;
    }
  } else if (m_before && after) {
    PlayLedger::Booked booked = m_ledger.Enter(m_book, *m_before, *after);
    if (!booked.row.is_null()) outcome.fields.emplace_back("ledger", booked.row.dump());
    if (!booked.fault.empty() && outcome.ok) {
      outcome.ok = false;
      outcome.error = "ledger: " + booked.fault;
    }
    if (m_book == Book::Store && after->crystal > m_before->crystal) m_crystalsBought = true, m_wantCrystals = false;
  }
  if (line.starts_with("race")) {
    for (const auto& [name, value] : outcome.fields) {
      if (name != "race") continue;
      const Json race = Json::parse(value, nullptr, false);
      ++m_races;
      const bool won = race.is_object() && race.value("result", "") == "win";
      if (won) ++m_wins;
      if (m_replay && (won || m_lossStreak == 0)) {
        // A replay ends the streak; the next replay takes the next earlier level.
        m_replay = false;
        ++m_replayCursor;
      } else if (!won && ++m_lossStreak >= 3) {
        m_replay = true;
        m_lossStreak = 0;
      } else if (won) {
        m_lossStreak = 0;
      }
    }
  }
}

void AutoPlayer::Progress() {
  if (!m_options.progress) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - m_lastProgress < std::chrono::duration<double>(kProgressSeconds)) return;
  m_lastProgress = now;
  std::string line = "day " + NumberText(m_day) + ", races " + NumberText(m_races) + ", wins " + NumberText(m_wins);
  if (m_session.IsOpen() && m_session.game().IsStarted()) {
    const Currency& c = m_session.game().currency;
    line += ", last level " + (m_level.empty() ? std::string("none") : m_level) + ", cash " + NumberText(c.GetCash()) +
            ", crystals " + NumberText(c.GetCrystal()) + ", fuel " + NumberText(std::floor(c.m_vitality));
  }
  m_options.progress(line);
}

std::string AutoPlayer::Summary() {
  Json j;
  j["days"] = m_day;
  j["races"] = m_races;
  j["wins"] = m_wins;
  Json stars = Json::array(), cars = Json::array();
  if (m_session.IsOpen() && m_session.game().IsStarted()) {
    Game& game = m_session.game();
    for (int chapter = 1; chapter <= RecordLevel::kChapters; ++chapter) {
      int sum = 0;
      for (int index = 1; game.level_data.FindLevelData(chapter, index); ++index) {
        sum += game.record_level.GetLevelStars(chapter, index);
      }
      stars.push_back(sum);
    }
    for (int i = 1; i <= game.car_data.GetCarCount(); ++i) {
      const std::optional<std::string_view> car = game.car_data.GetCarName(i);
      const CarRecord* record = car ? game.record_car.GetRecordByName(*car) : nullptr;
      if (!record || !record->unlock) continue;
      cars.push_back({{"car", record->name},
                      {"engine", record->lv_engine},
                      {"body", record->lv_body},
                      {"nos", record->lv_nos},
                      {"rank", game.car_data.GetCarRank(record->name).value_or(0)}});
    }
    if (const std::optional<std::string_view> driven = game.car_data.GetCarName(game.car_data.GetCarIndex())) {
      j["car"] = *driven;
    }
  }
  j["stars"] = std::move(stars);
  j["cars"] = std::move(cars);
  j["economy"] = m_ledger.Economy();
  return j.dump();
}

void AutoPlayer::Attach(PlayScript& script) {
  AddCommands(script);
  script.SetAfterCommand([this](std::string_view line, CommandOutcome& outcome) { AfterCommand(line, outcome); });
}

bool AutoPlayer::Run(PlayScript& script, const Move& move) {
  m_book = move.book;
  m_before = m_session.IsOpen() ? HoldingsOf(m_session.game()) : std::nullopt;
  return script.RunLine(move.command);
}

int AutoPlayer::Play(PlayScript& script) {
  Attach(script);
  m_lastProgress = std::chrono::steady_clock::now();
  for (;;) {
    const Move move = Next();
    if (move.command.empty()) {
      CommandOutcome end;
      end.ok = !move.stuck;
      if (move.stuck) end.error = move.stop;
      end.fields.emplace_back("stopped", nlohmann::json(move.stop).dump());
      end.fields.emplace_back("summary", Summary());
      script.Report("auto", end);
      return end.ok ? 0 : 1;
    }
    const bool ok = Run(script, move);
    Progress();
    if (!ok) {
      CommandOutcome end = CommandOutcome::Refused("the command \"" + move.command + "\" was refused");
      end.fields.emplace_back("summary", Summary());
      script.Report("auto", end);
      return 1;
    }
  }
}

}  // namespace tarvik::headless
