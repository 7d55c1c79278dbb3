/*
 * Builds the modules behind one Game object and turns the platform's callbacks into calls on them.
 * GameStart initialises tables and records, registers the records with the store, loads them and
 * only then credits what arrived early. GlobalUpdate moves play time, vitality recovery and
 * cooldowns forward by the elapsed seconds, and runs saves still waiting from handlers. There are
 * two ways to save: Save holds back until the tutorial's car-buying step is done, while SaveCredit
 * writes durably at once and is repeated from GlobalUpdate until it succeeds.
 */
#include "game/game.h"

#include <cmath>
#include <limits>
#include <string>

#include "traffic/entities/ai_car.h"
#include "common/number_text.h"
#include "common/script_utils.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_config.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "core/records/record_login.h"
#include "core/records/record_rank.h"
#include "screens/ranked/rank_manager.h"
#include "core/records/record_task.h"
#include "core/treasure_draw.h"
#include "core/tutorial.h"
#include "core/vip_data.h"
#include "data/camera_data.h"
#include "data/car_data.h"
#include "data/daily_task_data.h"
#include "data/effect_data.h"
#include "data/item_data.h"
#include "data/leaderboard_data.h"
#include "data/level_data.h"
#include "data/scene_data.h"
#include "game/screen_groups.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/nodes/node_registry.h"
#include "race/task_manager.h"
#include "race/scenemanager.h"
#include "race/road_scripts.h"
#include "screens/race/faces/revive.h"
#include "screens/rewards/faces/icloud.h"
#include "traffic/endless_scheduler.h"
#include "traffic/entities/aircraft.h"
#include "traffic/police_manager.h"
#include "traffic/trafficgenerator.h"
#include "ui/ui.h"

namespace tarvik {

// Members are built in the order declared here, whatever the initialiser list says, and destroyed
// in reverse. Each constructor receives a Game whose platform, options and references are not yet
// initialised, because m_modules is Game's first member; it may keep the reference but must not
// reach through it. The same holds at the end: m_modules is the last of Game's members to be
// destroyed, so a module's destructor must not reach through Game either.
struct Game::Modules {
  explicit Modules(Game& g)
      : utils(g),
        ui(g),
        channel(g),
        price_data(g),
        vip_data(g),
        currency(g),
        tutorial(g),
        audio(g),
        car_data(g),
        item_data(g),
        level_data(g),
        leaderboard_data(g),
        daily_task_data(g),
        scene_data(g),
        effect_data(g),
        camera_data(g),
        record_config(g),
        record_account(g),
        record_level(g),
        record_car(g),
        record_item(g),
        record_task(g),
        record_achv(g),
        record_login(g),
        record_rank(g),
        graph_nodes(g),
        levelinfo(g),
        task_manager(g),
        scenemanager(g),
        trafficgenerator(g),
        traffic_data_endless(g),
        police_manager(g),
        rank_manager(g) {
    // The race state gets plain pointers to its sibling modules. They are set in the body, when
    // all members exist, and stay valid because Modules sits at one heap address until the Game
    // ends.
    levelinfo.m_endlessRewardDraw = &traffic_data_endless;
    levelinfo.m_links.generator = &trafficgenerator;
    levelinfo.m_links.police = &police_manager;
    levelinfo.m_links.endless = &traffic_data_endless;
  }

  ScriptUtils utils;
  Ui ui;
  Channel channel;
  PriceData price_data;
  VipData vip_data;
  Currency currency;
  Tutorial tutorial;
  Audio audio;
  CarData car_data;
  ItemData item_data;
  LevelData level_data;
  LeaderboardData leaderboard_data;
  DailyTaskData daily_task_data;
  SceneData scene_data;
  EffectData effect_data;
  CameraData camera_data;
  RecordConfig record_config;
  RecordAccount record_account;
  RecordLevel record_level;
  RecordCar record_car;
  RecordItem record_item;
  RecordTask record_task;
  RecordAchv record_achv;
  RecordLogin record_login;
  RecordRank record_rank;
  GraphNodeRegistry graph_nodes;
  LevelInfo levelinfo;
  TaskManager task_manager;
  SceneManager scenemanager;
  TrafficGenerator trafficgenerator;
  TrafficDataEndless traffic_data_endless;
  PoliceManager police_manager;
  RankManager rank_manager;
};

Game::Game(platform::Platform p, GameOptions opts)
    : m_modules(std::make_unique<Modules>(*this)),
      platform(p),
      options(opts),
      utils(m_modules->utils),
      ui(m_modules->ui),
      channel(m_modules->channel),
      price_data(m_modules->price_data),
      vip_data(m_modules->vip_data),
      currency(m_modules->currency),
      tutorial(m_modules->tutorial),
      audio(m_modules->audio),
      car_data(m_modules->car_data),
      item_data(m_modules->item_data),
      level_data(m_modules->level_data),
      leaderboard_data(m_modules->leaderboard_data),
      daily_task_data(m_modules->daily_task_data),
      scene_data(m_modules->scene_data),
      effect_data(m_modules->effect_data),
      camera_data(m_modules->camera_data),
      record_config(m_modules->record_config),
      record_account(m_modules->record_account),
      record_level(m_modules->record_level),
      record_car(m_modules->record_car),
      record_item(m_modules->record_item),
      record_task(m_modules->record_task),
      record_achv(m_modules->record_achv),
      record_login(m_modules->record_login),
      record_rank(m_modules->record_rank),
      graph_nodes(m_modules->graph_nodes),
      levelinfo(m_modules->levelinfo),
      task_manager(m_modules->task_manager),
      scenemanager(m_modules->scenemanager),
      trafficgenerator(m_modules->trafficgenerator),
      traffic_data_endless(m_modules->traffic_data_endless),
      police_manager(m_modules->police_manager),
      rank_manager(m_modules->rank_manager) {
  RegisterGraphNodes(graph_nodes);
  RegisterScreenNodes(graph_nodes);
  RegisterRoadScripts(*this);
  RegisterTrafficScripts(*this);
  // After this call the entity side holds this game as its callback target, and CreateScript
  // answers from graph_nodes; the modules must be bound by now.
  platform.entities.Connect(this);
  RegisterPlayerCarScript(*this);
  RegisterAircraftScript(*this);
  RegisterScreenGroups(ui.scripts());
}

Game::~Game() {
  // A save asked for in the last frame before the game closes is not lost.
  AfterFrame();
  // Graphs hold nodes that refer to this game: they end before it goes.
  platform.entities.Connect(nullptr);
  // The store may outlive this game (a restart reuses it): it must not keep our records.
  if (m_started) {
    // Registration happens in GameStart, so a game that never started leaves the names in the
    // store alone.
    for (const std::string& name : platform.records.RegisteredNames()) platform.records.Unregister(name);
  }
}

void Game::UiInit() { ui.Init(); }
void Game::UiOnLoaded() { ui.OnLoaded(); }

bool Game::SystemRequest(SystemEvent id) {
  // The flag goes up before the request is sent, so an answer that arrives during the Request call
  // is still recognised by OnConsole.
  if (id == SE_VIDEO) m_bVideoPending = true;
  if (id == SE_VIDEO_REVIVE) m_bReviveVideoPending = true;
  return platform.phone.Request(id);
}

void Game::GameStart() {
  if (m_started) {
    Log("Global:GameStart called twice; ignored");
    return;
  }
  // Set before the work below, because OnGiftCode and SaveCredit test it: when they are called
  // further down, they must credit and save instead of holding the gift or refusing.
  m_started = true;
  Log("Global:GameStart");
  SystemRequest(SE_GAME_START);

  // A table is initialised before the record of the same kind, as car_data before record_car and
  // item_data before record_item. All of it comes before Load, so that saved values are written
  // last.
  car_data.Init();
  record_car.Init();
  level_data.Init();
  scenemanager.CheckLevelScenes();
  item_data.Init();
  TreasureDraw::CheckTable(*this);
  record_item.Init();
  daily_task_data.Init();
  record_task.Init();
  record_login.Init();
  currency.Init();
  record_achv.Init();
  record_account.Init();

  platform::RecordStore& store = platform.records;
  store.Register("record_config", record_config);
  store.Register("record_account", record_account);
  store.Register("record_level", record_level);
  store.Register("record_car", record_car);
  store.Register("record_item", record_item);
  store.Register("record_task", record_task);
  store.Register("record_achv", record_achv);
  store.Register("record_login", record_login);
  store.Register("record_rank", record_rank);

  Load();
  // Works on the loaded state, so it must follow Load; the deliveries and gifts further down are
  // then added on top of the caught-up values.
  LoadOverUpdateAllInfo();
  record_login.CheckNewDay();
  // Store deliveries that came before the records were loaded.
  currency.DeliverPending();
  // The list is moved into a local one first, so the loop does not walk a member that OnGiftCode
  // is able to append to. Each gift that is credited also triggers its own SaveCredit.
  std::vector<PendingGift> gifts = std::move(m_pendingGifts);
  m_pendingGifts.clear();
  for (const PendingGift& gift : gifts) OnGiftCode(gift.name, gift.value);

  if (channel.m_bAppStore && platform.phone.PromotionValue("release", "state") > 0) {
    channel.m_bRate = true;
    channel.m_bExchange = true;
  }

  // The count stops at the largest int, since adding one more would be signed overflow, which is
  // undefined behaviour.
  if (record_account.m_start_count < std::numeric_limits<int>::max()) record_account.m_start_count += 1;
  EventNotice("start_game", record_account.m_start_count);
}

void Game::LoadOverUpdateAllInfo() {
  // Without a last save time there is no span to measure, so the daily values and the vitality
  // stay as they are.
  if (!currency.m_saveLastTime) return;
  const SystemTime now = platform.clock.Now();
  const SystemTime& last = *currency.m_saveLastTime;
  // The daily limits start afresh only when the calendar day has moved forward; a clock set back
  // to an earlier day resets nothing.
  if (platform.clock.IsNewerDay(now, last)) {
    currency.m_vipbuyvitflag = {};
    currency.m_buyvittimes = 0;
    currency.m_gold_free = 0;
    currency.m_treasure_gold_cd = 0;
  }
  const double seconds = platform.clock.SecondsBetween(last, now);
  // Time away restores one vitality per full 300 seconds, capped at the maximum. For example, 1000
  // seconds give floor(3.33) = 3, so 50 becomes 53, but 98 of 100 becomes 100. Vitality already at
  // or above the maximum is not lowered, and a zero or negative span gives nothing.
  if (seconds > 0) {
    const double gain = std::floor(seconds / 300);
    Log("BetweenTime   " + NumberText(std::floor(seconds / 60)));
    Log(NumberText(gain));
    if (currency.m_vitality < currency.m_maxvitality) {
      currency.m_vitality = std::min(currency.m_vitality + gain, currency.m_maxvitality);
    }
  }
}

void Game::EnterGame() {
  if (m_entered) {
    Log("Global:EnterGame called twice; ignored");
    return;
  }
  m_entered = true;
  levelinfo.Init();
}

// Until the tutorial's car-buying step is done this returns silently, so code that must keep
// something earlier has to call SaveNow or SaveCredit.
void Game::Save() {
  if (!tutorial.IsTutorialDone("TUTORIAL_STEP_BUY_CAR")) return;
  SaveNow();
}

bool Game::SaveNow() {
  if (!m_started) {
    // Records are registered by start-up; before it there is nothing to save.
    Log("Save: before start-up; nothing saved");
    return false;
  }
  Log("save file start.");
  const bool saved = platform.records.SaveAll();
  Log("save file end.");
  return saved;
}

bool Game::SaveCredit() {
  if (!m_started) {
    Log("Save: before start-up; nothing saved");
    return false;
  }
  constexpr double kFirstRetry = 1;
  constexpr double kLongestRetry = 60;
  // An earlier failure still waiting makes this call a retry, even when a new purchase or gift
  // caused it. SaveAllDurable takes in all records, so one success covers everything credited
  // until then. Retries skip the start and end lines, to keep the log short.
  const bool retry = m_bCreditUnsaved;
  if (!retry) Log("save file start.");
  const bool saved = platform.records.SaveAllDurable();
  if (!retry) Log("save file end.");
  if (saved) {
    if (retry) Log("Save: what was bought or given is saved now");
    m_bCreditUnsaved = false;
    // Deliveries are acknowledged only after the durable save succeeded; done earlier, a crash in
    // between could lose a purchase that the store already counts as delivered.
    currency.AcknowledgeSaved();
    return true;
  }
  if (!retry) {
    Log("Save: what was bought or given is not saved; the save is tried again");
    m_creditRetryWait = kFirstRetry;
  } else {
    // The waits between failed tries run 1, 2, 4, 8, 16, 32 and then 60 seconds, because twice 32
    // is cut to the limit.
    m_creditRetryWait = std::min(2 * m_creditRetryWait, kLongestRetry);
  }
  m_bCreditUnsaved = true;
  m_creditRetryIn = m_creditRetryWait;
  return false;
}

void Game::Load() {
  Log("load file start.");
  platform.records.LoadAll();
  Log("load file end.");
}

void Game::openfive() {
  price_data.Set_ItemBag_Index(1);
  ui.OpenDialog("itembagfive");
}

void Game::EventNotice(std::string_view name) {
  Log("Send Notice:" + std::string(name));
  platform.phone.Notice(name, std::nullopt);
}

void Game::EventNotice(std::string_view name, std::string_view param) {
  Log("Send Notice:" + std::string(name) + "  p:" + std::string(param));
  platform.phone.Notice(name, platform::NoticeParam{std::string(param), false});
}

// Numbers travel as text as well; the true flag marks the parameter as numeric, while the text
// overload passes false.
void Game::EventNotice(std::string_view name, double param) {
  const std::string text = NumberText(param);
  Log("Send Notice:" + std::string(name) + "  p:" + text);
  platform.phone.Notice(name, platform::NoticeParam{text, true});
}

void Game::AfterFrame() {
  if (!m_bSaveAsked) return;
  // Lowered before saving, so that a request made during the save is kept for the next round
  // instead of being wiped.
  m_bSaveAsked = false;
  Save();
}

void Game::GlobalUpdate(double d) {
  // One NaN added to m_gameTotalTime would stay there and make every later window comparison
  // false, so a bad step is dropped whole. A pending save then also waits for the next valid
  // update or AfterFrame. A step of zero is accepted.
  if (!std::isfinite(d) || d < 0) {
    Log("GlobalUpdate: ignored elapsed time " + NumberText(d));
    return;
  }
  if (m_bSaveAsked) {
    m_bSaveAsked = false;
    Save();
  }
  record_account.m_gameTotalTime += d;
  const double played = record_account.m_gameTotalTime;

  // Picks the first window that is not yet bought and has the total play time strictly between its
  // begin and end. The result counts from 1, and 0 means none is open. A window beyond the end of
  // the bought list counts as not bought. With an end of 3600 and 3000.4 seconds played, 599 whole
  // seconds are left.
  int open = 0;
  double left = 0;
  if (record_account.m_bInited) {
    const auto windows = price_data.GetDoubleCrystalData();
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const bool bought = i < record_account.m_bDoublecryIsBuy.size() && record_account.m_bDoublecryIsBuy[i];
      if (!bought && windows[i].begin_time < played && played < windows[i].end_time) {
        open = static_cast<int>(i) + 1;
        left = std::floor(windows[i].end_time - played);
        break;
      }
    }
  }
  price_data.m_doublecystalIndex = open;
  // The remaining time changes once a second, not every frame: format it only then.
  if (open != m_shownCrystalWindow || left != m_shownCrystalLeft) {
    m_shownCrystalWindow = open;
    m_shownCrystalLeft = left;
    DoubleCrystalRemainTime = open ? ui.DurationToString(left) : "null";
  }

  currency.m_totaltime += d;
  // The interval is given in minutes, the timer in seconds. It restarts from zero, so one call
  // adds at most one point however long the step was. It also runs while vitality is full, so the
  // first point after spending can come before a whole interval has passed.
  if (currency.m_totaltime >= 60 * currency.m_vitrecovermin) {
    currency.m_totaltime = 0;
    if (currency.m_vitality < currency.m_maxvitality) currency.m_vitality += 1;
  }

  // The last step can take a cooldown below zero, as 0.01 minus 0.016 does, so finished means zero
  // or less, not exactly zero.
  if (currency.m_treasure_gold_cd > 0) currency.m_treasure_gold_cd -= d;
  if (currency.m_treasure_crystal_cd > 0) currency.m_treasure_crystal_cd -= d;

  // The countdown sits behind the flag in the condition, so it runs only while a failed save is
  // waiting. SaveCredit then either clears the flag or sets a new wait.
  if (m_bCreditUnsaved && (m_creditRetryIn -= d) <= 0) SaveCredit();
  currency.ShowWaitingPackCar();
}

bool Game::InMenus() const { return m_entered && levelinfo.GetPhase() == LevelInfo::Phase::Idle; }

void Game::OnConsole(std::string_view command, std::string_view parameter) {
  if (command == "Video") {
    if (parameter == "ok") {
      // A reward is paid only against a video requested through SystemRequest. Lowering the flag
      // before paying means a repeated "ok" adds nothing.
      if (!m_bVideoPending) {
        Log("video ok without a requested video; ignored");
        return;
      }
      m_bVideoPending = false;
      Log("video ok");
      currency.AddCash(500);
      record_task.m_lastwatchvideotime = platform.clock.Now();
      Save();
    } else if (parameter == "revive") {
      // Both a requested revive video and an existing revive script are needed. If the script is
      // not found, the flag stays up, so a later answer can still be used.
      Revive* revive = m_bReviveVideoPending ? ui.Script<Revive>("revive") : nullptr;
      if (!revive) {
        Log("video revive without a waiting revive; ignored");
        return;
      }
      m_bReviveVideoPending = false;
      Log("video revive");
      revive->IsWatchVideo(true);
    }
  } else if (command == "memory") {
    MEMORY_LOW = parameter == "low";
    Log(MEMORY_LOW ? "MEMORY_LOW!!" : "MEMORY_LOW NOT!!");
  } else if (command == "channel") {
    // These switches are only turned on here, never off, so repeated channel messages add up.
    // "TQALL" needs the promotion value as well, while "ZIRE" takes effect alone.
    const bool keng = platform.phone.PromotionValue("open", "keng") > 1;
    if (parameter == "ZIRE") channel.m_bZIRE = true;
    if (parameter == "TQALL" && keng) channel.m_bTQALL = true;
    if (keng) channel.m_bKeng = true;
    if (platform.phone.PromotionValue("open", "fontsize") > 1) channel.m_bFontSize = true;
  }
}

void Game::OnGiftCode(std::string_view name, double value) {
  if (!m_started) {
    Log("OnGiftCode: " + std::string(name) + " before start-up; held until the records are loaded");
    // The name is copied into a string because the view is only sure to be valid during this call.
    m_pendingGifts.push_back({std::string(name), value});
    return;
  }
  // A gift is outside input: only a finite positive amount within reason is credited.
  constexpr double kMaxGift = 1e9;
  const bool amount_ok = std::isfinite(value) && value > 0 && value <= kMaxGift;
  bool known = true;
  if (name == "crystal" || name == "gold") {
    if (!amount_ok) {
      Log("OnGiftCode: ignored amount " + NumberText(value) + " for " + std::string(name));
      known = false;
    } else if (name == "crystal") {
      currency.AddCrystal(value);
    } else {
      currency.AddCash(value);
    }
  } else if (name == "car") {
    // The player's own entry, also while that car is on a trial (the trial preset is not saved).
    const bool whole = std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e6;
    const auto key = whole ? car_data.GetCarName(static_cast<int>(value)) : std::nullopt;
    if (key) {
      record_car.UnlockCar(std::string(*key));
    } else {
      Log("OnGiftCode: no car with index " + NumberText(value));
      known = false;
    }
  } else {
    Log("OnGiftCode: unknown gift " + std::string(name));
    known = false;
  }
  // The success sound only for a gift that credited something.
  if (known) {
    audio.PlaySound("ui_deal", false);
    // Like a purchase, a credited gift is saved at once, so that a restart cannot lose it.
    SaveCredit();
  }
}

void Game::OnPurchased(int product_id, std::string_view transaction) { currency.OnPurchased(product_id, transaction); }
void Game::OnRestored(int product_id) { currency.OnRestored(product_id); }

void Game::OnCloudAnswer(SystemEvent request, bool succeeded) {
  // The cloud dialog sent the request and knows whether it waits for this answer.
  if (ICloud* cloud = ui.Script<ICloud>("icloud")) cloud->OnCloudAnswer(request, succeeded);
}

// The three rank callbacks build one list: the start clears the old rows and passes the header,
// each row is added, and the last call reports the end.
void Game::OnRankListStart(const platform::RankHeader& header) { rank_manager.ClearPlayerList(header); }
void Game::OnRankRow(const platform::RankRow& row) { rank_manager.AddRankList(row); }
void Game::OnRankListOver() { rank_manager.RequestOver(); }

bool Game::RaceTimeRuns() const { return levelinfo.IsRaceGoing(); }
std::shared_ptr<platform::NodeScript> Game::CreateScript(std::string_view module) { return graph_nodes.Create(module); }
const platform::NodeEvents* Game::ScriptEvents(std::string_view module) const { return graph_nodes.EventsOf(module); }

}  // namespace tarvik
