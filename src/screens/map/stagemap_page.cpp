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
#include "screens/map/unlock_level_page.h"
#include "screens/race/page_links.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&StageMapPage::Event_Map>("btn_map1"), Bind<&StageMapPage::Event_Map>("btn_map2"),
    Bind<&StageMapPage::Event_Map>("btn_map3"), Bind<&StageMapPage::Event_Map>("btn_map4"),
    Bind<&StageMapPage::Event_Map>("btn_map5"),
};
// The top bar's back button, while the bar is on the map.
const ControlEvent kForeign[] = {Bind<&StageMapPage::Event_Return>("btn_return_bar")};

constexpr PageSpec kSpec{.page = StageMap::kPage,
                         .events = kEvents,
                         .foreign = kForeign,
                         .back = BackTo<&StageMapPage::Event_Return>()};

// The back key in the tutorial's mode opens chapter 1 as a tap on its button would.
const EscModes::Mode kEscModes[] = {{"esc_type_1", StageMap::kPage, "btn_map1"}};

}  // namespace

StageMapPage::StageMapPage(Game& game) : Page(game, kSpec) {}

void StageMapPage::OnInit(platform::UiControl& /*page*/) { m_bar = m_game.ui.FindControl("public_bar", "gamebar"); }

int StageMapPage::EventActive(platform::UiControl& /*object*/) {
  Fill(true);
  return 1;
}

void StageMapPage::EventSizeChanged() {
  // A level start open over the map keeps the top bar (its fuel payment may be running on it).
  platform::UiControl* holder = m_bar ? m_bar->Page() : nullptr;
  Fill(!holder || holder == m_object || !m_game.ui.IsOpen(holder->Name()));
}

void StageMapPage::Fill(bool takeBar) {
  m_esc.ResetEscFunc();
  if (takeBar) AddGamebar();
  ResetModes();
  m_hand.Show(false);
  m_total.SetText(NumberText(m_game.record_level.GetAllLevelStars()));
}

void StageMapPage::ResetModes() {
  // Mended: the counts start from 0 at every recount, so that a recount after a chapter purchase
  // does not add the stars a second time (the level list shows these counts).
  m_curstar.fill(0);
  RecordAccount& account = m_game.record_account;
  RecordLevel& levels = m_game.record_level;
  const LevelData& data = m_game.level_data;
  int total = 0;  // the stars of every chapter so far
  for (int c = 1; c <= kChapters; ++c) {
    const auto k = static_cast<std::size_t>(c - 1);
    platform::UiControl* button = m_buttons[k];
    platform::UiControl* title = m_titles[k];
    int& chapterStars = m_curstar[k];
    if (button && button->PlayAnimation(kFocus, true, true)) button->PauseAnimation();
    if (title) {
      if (std::optional<std::string_view> text = data.GetCareerTitle(c)) title->SetTextKey(*text);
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
      if (open && account.m_unlock_level_step < c) account.m_unlock_level_step = c;
      if (title) title->SetVisible(open);
      if (m_locks[k]) m_locks[k]->SetVisible(!open);
      if (m_starLabels[k]) m_starLabels[k]->SetVisible(open);
      if (m_unlockLabels[k]) m_unlockLabels[k]->SetVisible(!open);
      if (!open && m_unlockCounts[k]) m_unlockCounts[k]->SetText(NumberText(row->m_unlockCount));
    }
    if (button) {
      if (auto* script = dynamic_cast<SymbolButton*>(button->Script())) {
        // Its clicks carry the chapter (set here: the button takes its own id when it loads).
        script->SetID(c);
        script->EnableButton(c <= account.m_unlock_level_step + 1);
      }
    }
    if (m_stars[k]) m_stars[k]->SetText(NumberText(chapterStars) + "/" + NumberText(count * 3));
  }
  const int saved = levels.m_savetype;
  if (saved >= 1 && saved <= kChapters) {
    if (platform::UiControl* button = m_buttons[static_cast<std::size_t>(saved - 1)]) button->ResumeAnimation();
  }
}

void StageMapPage::AddGamebar() {
  if (m_bar && m_object && m_bar->Parent() != m_object) m_bar->SetParent(*m_object);
}

void StageMapPage::EnableBar(bool enable) {
  if (m_bar) m_bar->EnableInput(enable, true);
}

int StageMapPage::OnBack() {
  if (m_esc.RunEscFunc(m_game.ui, kEscModes)) return 1;
  return Page::OnBack();
}

int StageMapPage::Event_Map(std::string_view, int p0, int) {
  const int chapter = p0;
  if (chapter < 1 || chapter > kChapters) {
    m_game.Log("stagemap: no chapter " + NumberText(chapter));
    return 1;
  }
  Ui& ui = m_game.ui;
  if (chapter > m_game.record_account.m_unlock_level_step) {
    if (auto* unlock = ui.Script<UnlockLevelPage>(UnlockLevelPage::kPage)) unlock->SetMode(chapter);
    OpenPageByName(m_game, UnlockLevelPage::kPage, true);
    return 1;
  }
  if (auto* list = ui.Script<LevelPage>(LevelPage::kPage)) list->SetStage(chapter);
  m_game.levelinfo.SetType(chapter);
  OpenPageByName(m_game, LevelPage::kPage, false);
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int StageMapPage::Event_Return(std::string_view, int, int) {
  // The bar's back button is the map's only while the bar is on the map.
  if (m_bar && m_bar->Page() != m_object) return 0;
  ClosePage();
  OpenPageByName(m_game, "car_shop", false);
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
