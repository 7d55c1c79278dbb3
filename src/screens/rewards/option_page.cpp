#include "screens/rewards/option_page.h"

#include <algorithm>

#include "core/audio.h"
#include "core/channel.h"
#include "core/records/record_config.h"
#include "data/tables/exl_help_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "ui/controls/buttons.h"
#include "ui/controls/list_box.h"
#include "ui/controls/radio_buttons.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&OptionPage::Event_Close>("btn_close_option"), Bind<&OptionPage::Event_Set>("rbtn_option"),
    Bind<&OptionPage::Event_Help>("rbtn_help"),         Bind<&OptionPage::Event_About>("rbtn_about"),
    Bind<&OptionPage::Event_Sound>("cb_sound"),         Bind<&OptionPage::Event_Music>("cb_music"),
    Bind<&OptionPage::Event_HelpPrev>("btn_prev"),      Bind<&OptionPage::Event_HelpNext>("btn_next"),
    Bind<&OptionPage::Event_MoreGame>("btn_moregame"),  Bind<&OptionPage::Event_Touch>("pane_about"),
};

const platform::LayoutName kUses[] = {{"", "ani_option"}};

constexpr PageSpec kSpec{
    .page = OptionPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&OptionPage::Event_Close>()};

const platform::LayoutName kAboutNames[] = {{"st_about", ""}};
const platform::LayoutName kHelpListNames[] = {{"list_help", ""}, {"li_help", ""}, {"st_title_help", ""}, {"st_desc_help", ""}};

void Detach(const PageControl& pane) {
  if (pane && pane->Parent()) pane->Parent()->RemoveChild(*pane.get());
}

}  // namespace

OptionPage::OptionPage(Game& game) : Page(game, kSpec) {}

void OptionPage::UpdateSet() {
  m_game.platform.sound.SetSoundVolume(m_game.record_config.m_sound);
  m_game.platform.sound.SetMusicVolume(m_game.record_config.m_music);
}

int OptionPage::EventActive(platform::UiControl& /*object*/) {
  Refresh();
  return 1;
}

void OptionPage::EventSizeChanged() { Refresh(); }

void OptionPage::Refresh() {
  if (m_game.channel.m_bZIRE) m_moreGame.Show(true);
  if (m_object) m_object->PlayAnimation("ani_option", false, true);
  m_help_index = 1;
  ShowHelp();
  // Every tab shows where the settings pane is.
  if (m_paneSet) {
    const platform::Vec2 at = m_paneSet->LayoutPos();
    for (const PageControl* pane : {&m_paneHelp, &m_paneAbout, &m_paneAbout2}) {
      if (*pane) (*pane)->SetLayoutPos(at);
    }
  }
  for (const PageControl* pane : {&m_paneSet, &m_paneHelp, &m_paneAbout, &m_paneAbout2}) Detach(*pane);
  // The first setting of each box tells its handler, which applies the stored value.
  const RecordConfig& config = m_game.record_config;
  if (auto* box = m_sound ? dynamic_cast<CheckBox*>(m_sound->Script()) : nullptr) box->SetCheck(config.m_sound > 0);
  if (auto* box = m_music ? dynamic_cast<CheckBox*>(m_music->Script()) : nullptr) box->SetCheck(config.m_music > 0);
  if (m_tabSet) {
    if (auto* radio = dynamic_cast<RadioButton*>(m_tabSet->Script())) radio->SetCheck(true);
    m_tabSet->Notify("BN_CLICK", 0, 0);
  }
  m_bSave = false;
}

void OptionPage::ShowHelp() {
  const auto& pages = exl_simple_value_data.simple_value.help_data;
  const std::size_t at = static_cast<std::size_t>(std::clamp(m_help_index, 1, static_cast<int>(pages.size())) - 1);
  m_helpText.SetTextKey(pages[at].text);
  m_helpPic.SetImage(pages[at].icon);
}

void OptionPage::ShowPane(const PageControl& pane) {
  for (const PageControl* p : {&m_paneSet, &m_paneHelp, &m_paneAbout, &m_paneAbout2}) Detach(*p);
  if (pane && m_holder) m_holder->AddChild(*pane.get());
}

double OptionPage::BoxSetting(const PageControl& box) const {
  auto* check = box ? dynamic_cast<CheckBox*>(box->Script()) : nullptr;
  return check && check->GetCheck() ? 1 : 0;
}

int OptionPage::Event_Close(std::string_view, int, int) {
  if (m_bSave) m_game.Save();
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int OptionPage::Event_Set(std::string_view, int, int) {
  ShowPane(m_paneSet);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int OptionPage::Event_Help(std::string_view, int, int) {
  ShowPane(m_paneHelp);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int OptionPage::Event_About(std::string_view, int, int) {
  const PageControl& pane = m_game.channel.m_bZIRE ? m_paneAbout2 : m_paneAbout;
  ShowPane(pane);
  // The credits pane comes into the open dialog here, not with its opening: it starts its
  // credits as an opening would.
  if (pane && pane->Script()) pane->Script()->EventActive(*pane.get());
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int OptionPage::Event_Sound(std::string_view, int, int) {
  m_game.record_config.m_sound = BoxSetting(m_sound);
  m_bSave = true;
  UpdateSet();
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int OptionPage::Event_Music(std::string_view, int, int) {
  m_game.record_config.m_music = BoxSetting(m_music);
  m_bSave = true;
  UpdateSet();
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int OptionPage::Event_HelpPrev(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_tag", false);
  m_help_index = m_help_index <= 1 ? kHelpPages : m_help_index - 1;
  ShowHelp();
  return 1;
}

int OptionPage::Event_HelpNext(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_tag", false);
  m_help_index = m_help_index >= kHelpPages ? 1 : m_help_index + 1;
  ShowHelp();
  return 1;
}

int OptionPage::Event_MoreGame(std::string_view, int, int) {
  m_game.SystemRequest(SE_MOREGAME);
  return 1;
}

int OptionPage::Event_Touch(std::string_view, int, int) { return 1; }

// --- the credits pane ---

std::span<const platform::LayoutName> AboutPane::LayoutNames() const { return kAboutNames; }

int AboutPane::EventActive(platform::UiControl& object) {
  if (!m_bInit) {
    m_bInit = true;
    const platform::Vec2 pane = object.LayoutSize();
    const double width = pane.x - 20;
    m_start = 20 - pane.y;
    double height = 0;
    if (platform::UiControl* text = object.Find("st_about")) {
      // The text is laid out at the pane's width; it is as tall as its laid-out lines.
      height = text->LayoutSize().y;
      text->SetLayoutSize({width, height});
      text->SetLayoutPos({text->LayoutPos().x, 0});
    } else {
      m_game.Log("about: no text st_about in ", object.Name());
    }
    m_max = height + 16;
  }
  m_offset = m_start;
  Scroll();
  return 1;
}

void AboutPane::Scroll() {
  if (m_object) m_object->SetScrollPos({0, m_offset});
}

void AboutPane::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  m_offset += m_speed * elapsed;
  Scroll();
  if (m_offset > m_max) m_offset = m_start;
}

int AboutPane::EventTouchBegin(int touch, double, double y) {
  if (m_touch != -1 || !m_object) return 1;
  m_touch = touch;
  m_lastY = y;
  m_object->CaptureTouch(touch);
  return 1;
}

int AboutPane::EventTouchMove(int touch, double, double y) {
  if (touch != m_touch) return 1;
  m_offset = std::max(m_start, m_offset + (y - m_lastY));
  m_lastY = y;
  Scroll();
  return 1;
}

int AboutPane::EventTouchEnd(int touch, double, double) {
  if (touch != m_touch) return 0;
  m_touch = -1;
  if (m_object) m_object->ReleaseTouch(touch);
  return 1;
}

// --- the help list ---

std::span<const platform::LayoutName> HelpList::LayoutNames() const { return kHelpListNames; }

int HelpList::EventActive(platform::UiControl& object) {
  if (m_bInit) return 1;
  m_bInit = true;
  platform::UiControl* list = object.Find("list_help");
  platform::UiControl* templ = object.Find("li_help");
  if (!list || !templ) {
    m_game.Log("helplist: no list_help or li_help in ", object.Name());
    return 1;
  }
  const double width = templ->LayoutSize().x;
  for (const ExlHelpRow& entry : exl_help_data) {
    platform::UiControl* row = templ->Clone();
    if (!row) break;
    row->SetVisible(true);
    double height = 20;
    for (auto [name, key] : {std::pair{"st_title_help", entry.title}, std::pair{"st_desc_help", entry.info}}) {
      if (platform::UiControl* text = row->Find(name)) {
        text->SetTextKey(key);
        text->SetLayoutSize({width, text->LayoutSize().y});
        height += text->LayoutSize().y;
      }
    }
    row->SetLayoutSize({width, height});
    list->AddChild(*row);
  }
  if (auto* scroll = dynamic_cast<ScrollList*>(list->Script())) scroll->CalcLayout();
  return 1;
}

}  // namespace tarvik
