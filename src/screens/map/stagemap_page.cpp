#include "screens/map/stagemap_page.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/faces/unlock_level.h"
#include "screens/race/page_links.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kFocus = "ani_map_focus";

const ControlEvent kEvents[] = {
    Bind<&StageMap::Event_Map>("btn_map1"), Bind<&StageMap::Event_Map>("btn_map2"),
    Bind<&StageMap::Event_Map>("btn_map3"), Bind<&StageMap::Event_Map>("btn_map4"),
    Bind<&StageMap::Event_Map>("btn_map5"), Bind<&StageMap::Event_Return>("btn_return_bar"),
};

const platform::LayoutName kLayoutNames[] = {
    {"btn_map1", kFocus},        {"btn_map2", kFocus},        {"btn_map3", kFocus},
    {"btn_map4", kFocus},        {"btn_map5", kFocus},        {"st_title_map1", ""},
    {"st_title_map2", ""},       {"st_title_map3", ""},       {"st_title_map4", ""},
    {"st_title_map5", ""},       {"st_star_map1", ""},        {"st_star_map2", ""},
    {"st_star_map3", ""},        {"st_star_map4", ""},        {"st_star_map5", ""},
    {"label_star_lvmap_1", ""},  {"label_star_lvmap_2", ""},  {"label_star_lvmap_3", ""},
    {"label_star_lvmap_4", ""},  {"label_star_lvmap_5", ""},  {"label_star_unlock_1", ""},
    {"label_star_unlock_2", ""}, {"label_star_unlock_3", ""}, {"label_star_unlock_4", ""},
    {"label_star_unlock_5", ""}, {"dt_unlock_count_1", ""},   {"dt_unlock_count_2", ""},
    {"dt_unlock_count_3", ""},   {"dt_unlock_count_4", ""},   {"dt_unlock_count_5", ""},
    {"hplock_1", ""},            {"hplock_2", ""},            {"hplock_3", ""},
    {"hplock_4", ""},            {"hplock_5", ""},            {"dt_star_total", ""},
    {"ani_hand_type", ""},
};

// The back key in the tutorial's mode opens chapter 1 as a tap on its button would.
const EscModes::Mode kEscModes[] = {{"esc_type_1", StageMapFace::kPage, "btn_map1"}};

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

}  // namespace

std::span<const ControlEvent> StageMap::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> StageMap::LayoutNames() const { return kLayoutNames; }

void StageMap::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  for (int c = 1; c <= kChapters; ++c) {
    Chapter& ch = m_chapters[static_cast<std::size_t>(c - 1)];
    const std::string n = NumberText(c);
    ch.button = ui.FindControl(object, "btn_map" + n);
    ch.title = ui.FindControl(object, "st_title_map" + n);
    ch.stars = ui.FindControl(object, "st_star_map" + n);
    ch.starLabel = ui.FindControl(object, "label_star_lvmap_" + n);
    ch.unlockLabel = ui.FindControl(object, "label_star_unlock_" + n);
    ch.unlockCount = ui.FindControl(object, "dt_unlock_count_" + n);
    ch.lock = ui.FindControl(object, "hplock_" + n);
  }
  m_total = ui.FindControl(object, "dt_star_total");
  m_hand = ui.FindControl(object, "ani_hand_type");
  m_bar = ui.FindControl("public_bar", "gamebar");
}

int StageMap::EventActive(platform::UiControl& /*object*/) {
  Fill(true);
  return 1;
}

void StageMap::EventSizeChanged() {
  // A level start open over the map keeps the top bar (its fuel payment may be running on it).
  platform::UiControl* holder = m_bar ? m_bar->Page() : nullptr;
  Fill(!holder || holder == m_object || !m_game.ui.IsOpen(holder->Name()));
}

void StageMap::Fill(bool takeBar) {
  ResetEscFunc();
  if (takeBar) AddGamebar();
  ResetModes();
  Show(m_hand, false);
  if (m_total) m_total->SetText(NumberText(m_game.record_level.GetAllLevelStars()));
}

void StageMap::ResetModes() {
  // Mended: the counts start from 0 at every recount, so that a recount after a chapter purchase
  // does not add the stars a second time (the level list shows these counts).
  m_curstar.fill(0);
  RecordAccount& account = m_game.record_account;
  RecordLevel& levels = m_game.record_level;
  const LevelData& data = m_game.level_data;
  int total = 0;  // the stars of every chapter so far
  for (int c = 1; c <= kChapters; ++c) {
    Chapter& ch = m_chapters[static_cast<std::size_t>(c - 1)];
    int& chapterStars = m_curstar[static_cast<std::size_t>(c - 1)];
    if (ch.button && ch.button->PlayAnimation(kFocus, true, true)) ch.button->PauseAnimation();
    if (ch.title) {
      if (std::optional<std::string_view> title = data.GetCareerTitle(c)) ch.title->SetTextKey(*title);
    }
    const int count = data.GetLevelCount(c);
    for (int n = 1; n <= count; ++n) {
      const LevelRow* row = data.FindLevelData(c, n);
      if (!row) continue;
      const int stars = levels.GetRecordByName(row->m_name).Stars();
      total += stars;
      chapterStars += stars;
      if (n != 1) continue;
      // Decided once the first level's stars are in: the stars of the earlier chapters plus those
      // of this first level against the chapter's threshold.
      const bool open = row->m_unlockCount <= total || c <= account.m_unlock_level_step;
      if (open) {
        if (account.m_unlock_level_step < c) account.m_unlock_level_step = c;
        Show(ch.title, true);
        Show(ch.lock, false);
        Show(ch.starLabel, true);
        Show(ch.unlockLabel, false);
      } else {
        Show(ch.lock, true);
        Show(ch.starLabel, false);
        Show(ch.unlockLabel, true);
        if (ch.unlockCount) ch.unlockCount->SetText(NumberText(row->m_unlockCount));
        Show(ch.title, false);
      }
    }
    if (ch.button) {
      if (auto* button = dynamic_cast<SymbolButton*>(ch.button->Script())) {
        // Its clicks carry the chapter (set here: the button takes its own id when it loads).
        button->SetID(c);
        button->EnableButton(c <= account.m_unlock_level_step + 1);
      }
    }
    if (ch.stars) ch.stars->SetText(NumberText(chapterStars) + "/" + NumberText(count * 3));
  }
  const int saved = levels.m_savetype;
  if (saved >= 1 && saved <= kChapters) {
    if (platform::UiControl* button = m_chapters[static_cast<std::size_t>(saved - 1)].button) button->ResumeAnimation();
  }
}

void StageMap::AddGamebar() {
  if (m_bar && m_object && m_bar->Parent() != m_object) m_bar->SetParent(*m_object);
}

void StageMap::EnableBar(bool enable) {
  if (m_bar) m_bar->EnableInput(enable, true);
}

int StageMap::EventKeyUp(int key) {
  if (key == 27 && !RunEscFunc(m_game.ui, kEscModes)) Return();
  return 1;
}

int StageMap::Event_Map(std::string_view, int p0, int) {
  const int chapter = p0;
  if (chapter < 1 || chapter > kChapters) {
    m_game.Log("stagemap: no chapter " + NumberText(chapter));
    return 1;
  }
  Ui& ui = m_game.ui;
  if (chapter > m_game.record_account.m_unlock_level_step) {
    if (auto* unlock = ui.Script<UnlockLevelFace>(UnlockLevelFace::kPage)) unlock->SetMode(chapter);
    OpenPageLater(m_game, UnlockLevelFace::kPage, true);
    return 1;
  }
  if (auto* list = ui.Script<LevelPageFace>(LevelPageFace::kPage)) list->SetStage(chapter);
  m_game.levelinfo.SetType(chapter);
  OpenPageLater(m_game, LevelPageFace::kPage, false);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int StageMap::Event_Return(std::string_view, int, int) {
  // The bar's back button is the map's only while the bar is on the map.
  if (m_bar && m_bar->Page() != m_object) return 0;
  Return();
  return 1;
}

void StageMap::Return() {
  m_game.ui.Close(kPage);
  OpenPageLater(m_game, "car_shop", false);
  m_game.audio.PlaySound("ui_close", false);
}

}  // namespace tarvik
