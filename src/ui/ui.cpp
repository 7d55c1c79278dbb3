#include "ui/ui.h"

#include <cmath>
#include <cstdio>

#include "core/channel.h"
#include "game/game.h"

namespace tarvik {

void Ui::Init() {
  m_game.channel.InitChannel(m_game.platform.ui.EditionName());
  if (!m_game.platform.ui.LoadLayout("ui/tarvik.zui")) m_game.Log("ui:Init: can not load ui/tarvik.zui");
  if (m_game.channel.m_bVelmoraAd && !m_game.platform.ui.LoadLayout("ui/moregame/moregame.zui")) {
    m_game.Log("ui:Init: can not load ui/moregame/moregame.zui");
  }
}

void Ui::OnLoaded() {
  const Channel& ch = m_game.channel;
  if (ch.m_bVelmoraLogo && ch.m_bTqLogo) {
    OpenWindow("tqbox");
  } else if (ch.m_bVelmoraLogo) {
    OpenWindow("vqlogo");
  } else {
    OpenWindow("mainpage");
  }
}

bool Ui::OpenWindow(std::string_view page) {
  if (m_game.platform.ui.OpenWindow(page)) return true;
  m_game.Log("ui:OpenWindow: no page ", page);
  return false;
}

bool Ui::OpenDialog(std::string_view page) {
  if (m_game.platform.ui.OpenDialog(page)) return true;
  m_game.Log("ui:OpenDialog: no page ", page);
  return false;
}

void Ui::Close(std::string_view page) { m_game.platform.ui.Close(page); }

bool Ui::IsOpen(std::string_view page) const { return m_game.platform.ui.IsOpen(page); }

void Ui::RegisterScript(std::string_view page, std::shared_ptr<PageScript> script) {
  m_scripts[std::string(page)] = std::move(script);
}

PageScript* Ui::FindScript(std::string_view page) const {
  auto it = m_scripts.find(page);
  return it == m_scripts.end() ? nullptr : it->second.get();
}

void Ui::LogMissingScript(std::string_view page, bool wrong_kind) const {
  m_game.Log(wrong_kind ? "ui: page logic of another kind: " : "ui: no page logic: ", page);
}

std::string Ui::DurationToString(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Beyond any real duration; keeps the whole-second conversion defined.
  constexpr double kLongest = 1e15;
  if (seconds > kLongest) seconds = kLongest;
  const long long total = static_cast<long long>(std::floor(seconds));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  return buf;
}

}  // namespace tarvik
