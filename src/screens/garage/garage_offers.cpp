// The garage's tutorial start and its post-race offer, run at the end of each activation: at most
// one dialog (a trial car, a car pack, the publisher edition's promoted pack, the rating request
// or a hint), chosen by the post-race state, the race just played, the edition, once-only flags
// and chance.

#include <array>
#include <string_view>

#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "common/script_utils.h"
#include "race/levelinfo.h"
#include "screens/garage/garage_links.h"
#include "screens/garage/garage_page.h"
#include "screens/rewards/faces/reward_hint.h"

namespace tarvik {

namespace {

constexpr std::string_view GRAPH_TUTORIAL_BUY_CAR = "graph/tutorial_buy_car.xml";
constexpr std::string_view GRAPH_TUTORIAL_BUY_CAR_CN = "graph/tutorial_buy_car_cn.xml";
constexpr std::string_view GRAPH_TUTORIAL_UPGRADE = "graph/tutorial_upgrade.xml";
constexpr std::string_view GRAPH_TUTORIAL_ENDLESS = "graph/tutorial_endless.xml";

// The car packs of the price set by the car they hold.
struct CarPack {
  std::string_view car;
  int pack;
  std::string_view notice;  // "ui_pack_out" parameter
};
constexpr std::array<CarPack, 3> kCarPacks{{
    {"porsche911", 1, "car1"},
    {"f1", 2, "car2"},
    {"lamborghini", 3, "car3"},
}};

const CarPack* PackOf(std::string_view car) {
  for (const CarPack& p : kCarPacks) {
    if (p.car == car) return &p;
  }
  return nullptr;
}

// The trial cars of the lost races: chapter, levels, car, and the flag that offers each once.
struct TrialOffer {
  int chapter;
  int first;
  int last;
  std::string_view car;
  bool RecordAccount::* flag;
};
constexpr std::array<TrialOffer, 3> kTrialOffers{{
    {1, 5, 10, "porsche911", &RecordAccount::m_bTrial_911},
    {2, 2, 9, "f1", &RecordAccount::m_bTrial_f1},
    {3, 1, 1 << 30, "lamborghini", &RecordAccount::m_bTrial_lamb},
}};

}  // namespace

void GaragePage::TutorialInit() {
  m_bInTutorial = false;
  if (m_handBack) {
    m_handBack->SetVisible(false);
    if (Control* parent = m_handBack->Parent()) m_handBack->SetParent(*parent);  // to the front
  }
  if (m_mode != 1) return;
  const auto start = [this](std::string_view graph) {
    platform::EntitySystem& entities = m_game.platform.entities;
    // Mend: a tutorial graph that runs already was started a second time, doubling its steps.
    if (entities.IsGraphRunning(graph)) {
      m_game.Log("garage: ", graph, " runs already; not started again");
    } else if (!entities.StartGraph(graph)) {
      // No graph leads the player, so nothing would give the continue button back.
      m_game.Log("garage: can not start ", graph, "; the garage stays as it is");
      return;
    }
    garage_ui::EnableButtonOf(m_btnContinue, false);
    m_bInTutorial = true;
  };
  Tutorial& tutorial = m_game.tutorial;
  const Channel& channel = m_game.channel;
  if (tutorial.IsTutorialStep("TUTORIAL_STEP_BUY_CAR")) {
    start(channel.m_bTqLogo && !channel.m_bZIRE ? GRAPH_TUTORIAL_BUY_CAR_CN : GRAPH_TUTORIAL_BUY_CAR);
  }
  if (tutorial.IsTutorialStep("TUTORIAL_STEP_UPGRADE")) start(GRAPH_TUTORIAL_UPGRADE);
  RecordAccount& account = m_game.record_account;
  if (const LevelEntry* endless = m_game.record_level.GetRecordByIndex(0, 1); endless && endless->playcount >= 1) {
    account.m_bTagEndlessGuide = true;
  }
  if (!account.m_bTagEndlessGuide && m_game.level_data.IsLevelUnlocked(1, 4)) start(GRAPH_TUTORIAL_ENDLESS);
}

void GaragePage::PopUp() {
  // A tutorial leads this visit; the post-race state waits for a later one.
  if (m_bInTutorial) return;
  ScriptUtils& utils = m_game.utils;
  const int r = utils.RandomInt(1, 100);
  const int state = m_state;
  m_state = GARAGE_NONE;

  CarData& cars = m_game.car_data;
  RecordAccount& account = m_game.record_account;
  const Channel& channel = m_game.channel;
  const int chapter = m_game.levelinfo.m_type;
  const int level = m_game.levelinfo.m_index;
  const bool career = chapter >= 2 && chapter <= 5;
  const bool promoted = channel.m_bTqLogo && ((chapter == 1 && level > 1) || career);
  const bool upgrade_open = m_game.tutorial.IsTutorialDone("TUTORIAL_STEP_UPGRADE");
  const std::optional<std::string_view> shown = cars.GetCarName(m_car_index);
  const int shown_rank = shown ? cars.GetCarRank(*shown).value_or(1) : 1;
  // A car a player might be offered: better than the one shown, not owned, bought and not built.
  const auto better_for_sale = [&](std::string_view car) {
    return cars.GetCarRank(car).value_or(0) > shown_rank && !m_game.record_car.IsUnlockCar(car) &&
           m_game.price_data.GetCarData(car, "assemble").value_or(0) == 0;
  };

  if (state == GARAGE_LOSE_RESTART) {
    for (const TrialOffer& t : kTrialOffers) {
      if (chapter != t.chapter || level < t.first || level > t.last) continue;
      if (account.*t.flag || m_game.record_car.IsUnlockCar(t.car)) continue;
      cars.SetTrialCarByName(t.car);
      garage_ui::Open(m_game, "trial_ok_box", false);
      account.*t.flag = true;
      return;
    }
    if (r > 50 && !channel.m_bTqLogo) {
      for (int index = 1; index <= cars.GetCarCount(); ++index) {
        const std::optional<std::string_view> car = cars.GetCarName(index);
        if (!utils.RandChance(0.5) || !car) continue;
        const CarPack* pack = PackOf(*car);
        if (pack && better_for_sale(*car)) {
          OfferCarPack(pack->pack);
          return;
        }
      }
      return;
    }
    if (promoted) {
      PosCarPack();
      return;
    }
    if (chapter == 1) {
      if (upgrade_open) UpgradeHint();
      return;
    }
    if (career && utils.RandChance(0.33) && upgrade_open) UpgradeHint();
    return;
  }

  if (state == GARAGE_WIN_CONTINUE) {
    if (m_specific_car > 0) {
      if (cars.m_trailCarIndex == 0) {
        const std::optional<std::string_view> car = cars.GetCarName(m_specific_car);
        if (const CarPack* pack = car ? PackOf(*car) : nullptr) {
          OfferCarPack(pack->pack);
          m_game.EventNotice("ui_pack_out", pack->notice);
        }
      }
      m_specific_car = 0;
      return;
    }
    if (promoted) {
      PosCarPack();
      return;
    }
    if (chapter == 1) {
      const bool rating_level = level == 3 || level == 5 || level == 10;
      const bool rating_offered =
          channel.m_bRate || (channel.m_bAppStore && m_game.platform.phone.PromotionValue("release", "state") > 0);
      if (rating_level && !account.IsRate() && rating_offered) {
        garage_ui::Open(m_game, "sendsj", true);
      } else if (upgrade_open && utils.RandChance(0.3)) {
        UpgradeHint();
      }
      return;
    }
    if (!career) return;
    if (r > 90) {
      if (!account.m_isPaint) {
        if (RewardHint* hint = m_game.ui.Script<RewardHint>("rewardhint")) hint->SetType(RewardHint::Color);
        garage_ui::Open(m_game, "rewardhint", true);
      }
      return;
    }
    for (int index = 1; index <= cars.GetCarCount(); ++index) {
      const std::optional<std::string_view> car = cars.GetCarName(index);
      if (!car || !better_for_sale(*car)) continue;
      // Judged by the list price, before any VIP discount.
      const ExlCarPriceRow* price = m_game.price_data.GetCarPrice(*car);
      if (!price || price->cash > m_game.currency.m_cash || price->crystal > m_game.currency.m_crystal) continue;
      if (RewardHint* hint = m_game.ui.Script<RewardHint>("rewardhint")) hint->SetType(RewardHint::WinBuyNewCar, index);
      garage_ui::Open(m_game, "rewardhint", true);
      return;
    }
    return;
  }

  // No race before this visit: the publisher edition promotes a pack on every other visit (with
  // its publisher console flag, only from the fourth visit on).
  if (channel.m_bTqLogo && m_count % 2 == 0 && (!channel.m_bZIRE || m_count > 3)) PosCarPack();
}

void GaragePage::UpgradeHint() {
  const std::optional<std::string_view> car = m_game.car_data.GetCarName(m_car_index);
  const CarRecord* record = car ? m_game.record_car.GetRecordByName(*car) : nullptr;
  if (!record) return;
  constexpr std::array<int, kParts> kHints{RewardHint::UpgradeEngine, RewardHint::UpgradeBody, RewardHint::UpgradeNos};
  for (int part = 1; part <= kParts; ++part) {
    if (!IsUpgradeReady(*record, part)) continue;
    if (RewardHint* hint = m_game.ui.Script<RewardHint>("rewardhint")) hint->SetType(kHints[static_cast<std::size_t>(part - 1)]);
    garage_ui::Open(m_game, "rewardhint", true);
    return;
  }
}

void GaragePage::OfferCarPack(int pack) {
  m_game.price_data.Set_CarBag_Index(pack);
  garage_ui::Open(m_game, "carbag", true);
}

int GaragePage::PosCarPack() {
  struct Candidate {
    std::string_view key;
    int pack;  // 0: the welfare pack
  };
  std::array<Candidate, 4> candidates{};
  std::size_t n = 0;
  if (!m_game.record_account.m_bfuli) candidates[n++] = {"gift_1mao", 0};
  // In car index order.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCars{
      {{"porsche911", "gift_911"}, {"lamborghini", "gift_lamb"}, {"f1", "gift_f1"}}};
  for (int index = 1; index <= m_game.car_data.GetCarCount(); ++index) {
    const std::optional<std::string_view> car = m_game.car_data.GetCarName(index);
    if (!car || m_game.record_car.IsUnlockCar(*car)) continue;
    for (const auto& [name, key] : kCars) {
      if (name == *car) candidates[n++] = {key, PackOf(name)->pack};
    }
  }
  const Candidate* best = nullptr;
  double best_order = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double order = m_game.platform.phone.PromotionValue("open", candidates[i].key);
    if (order == -1) continue;
    if (!best || order < best_order) {
      best = &candidates[i];
      best_order = order;
    }
  }
  if (!best) return 0;
  if (best->pack == 0) {
    garage_ui::Open(m_game, "iapone", true);
    return 1;
  }
  OfferCarPack(best->pack);
  return 0;
}

}  // namespace tarvik
