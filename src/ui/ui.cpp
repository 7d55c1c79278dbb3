/*
 * Carries page and control requests by name to the platform's UI manager and logs the names it
 * cannot find. Init must run before OnLoaded: it installs the script factory, sets the channel and
 * loads the layouts, and OnLoaded then picks the first page from the channel's flags. The button
 * and animation calls work on m_curPage, which SetCurPage sets. Clicks go to the control's
 * listeners first and then to the watchers, and the three time texts share one string.
 */
#include "ui/ui.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/channel.h"
#include "game/game.h"
#include "ui/page_registry.h"
#include "ui/script_registry.h"

namespace tarvik {

namespace {
constexpr platform::Tint kFull{1, 1, 1, 1};
// Dims the first three components and leaves the fourth at 1.
constexpr platform::Tint kDark{0.3, 0.3, 0.3, 1};

// Seconds as a whole count that the texts can divide; beyond any real duration it stops growing.
long long WholeSeconds(double seconds) {
  // NaN and both infinities count as 0 too, so an infinite time reads as zero and not as the cap.
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  // The cap fits a long long; converting a double beyond that type's range would be undefined.
  constexpr double kLongest = 1e15;
  return static_cast<long long>(std::floor(std::min(seconds, kLongest)));
}
}  // namespace

// The registry exists from construction on, so kinds can be registered through scripts() before
// Init hands it to the platform.
Ui::Ui(Game& game) : m_game(game), m_registry(std::make_unique<ScriptRegistry>(game)) {}
Ui::~Ui() {
  // The scripts belong to this game: the platform must not keep them past it.
  if (m_uiMgr) m_uiMgr->SetScriptFactory(nullptr);
}

void Ui::Init() {
  m_uiMgr = &m_game.platform.ui;
  // Set before the layouts load, so the factory is in place when their scripts are wanted.
  m_uiMgr->SetScriptFactory(m_registry.get());
  // Must come before m_bVelmoraAd is read below. A collection that fails to load is logged and the
  // start goes on.
  m_game.channel.InitChannel(m_uiMgr->EditionName());
  if (!m_uiMgr->LoadLayout(kMainCollection)) m_game.Log("ui:Init: can not load ui/tarvik.zui");
  if (m_game.channel.m_bVelmoraAd && !m_uiMgr->LoadLayout(kMoreGameCollection)) {
    m_game.Log("ui:Init: can not load ui/moregame/moregame.zui");
  }
}

void Ui::OnLoaded() {
  const Channel& ch = m_game.channel;
  // With both flags "tqbox" opens, with m_bVelmoraLogo alone "vqlogo"; m_bTqLogo alone leads
  // straight to "mainpage".
  if (ch.m_bVelmoraLogo && ch.m_bTqLogo) {
    OpenWindow("tqbox");
  } else if (ch.m_bVelmoraLogo) {
    OpenWindow("vqlogo");
  } else {
    OpenWindow("mainpage");
  }
}

platform::UiControl* Ui::GetPage(std::string_view page) {
  platform::UiControl* found = m_game.platform.ui.GetPage(page);
  if (!found) m_game.Log("ui:GetPage: no page " + std::string(page));
  return found;
}

platform::UiControl* Ui::OpenWindow(std::string_view page) {
  if (!m_game.platform.ui.OpenWindow(page)) {
    m_game.Log("ui:OpenWindow: no page " + std::string(page));
    return nullptr;
  }
  return m_game.platform.ui.GetPage(page);
}

void Ui::OpenDialog(std::string_view page) {
  if (!m_game.platform.ui.OpenDialog(page)) m_game.Log("ui:OpenDialog: no page " + std::string(page));
}

void Ui::Close(std::string_view page) { m_game.platform.ui.Close(page); }

bool Ui::IsOpen(std::string_view page) const { return m_game.platform.ui.IsOpen(page); }

void Ui::SetCurPage(std::string_view page) {
  // An unknown page is logged by GetPage and leaves the former current page in place.
  if (platform::UiControl* found = GetPage(page)) m_curPage = found;
}

platform::UiScript* Ui::GetCurPage() {
  if (!m_curPage) {
    m_game.Log("ui:GetCurPage: no current page");
    return nullptr;
  }
  // May also be null for a current page that has no script; that case writes no log line.
  return m_curPage->Script();
}

namespace {
void EnableTree(platform::UiControl& page, bool enable, bool dark) {
  page.EnableInput(enable, true);
  // Enabling restores the full tint whatever `dark` says. Disabling with `dark` false turns the
  // input off and leaves the look as it was.
  if (enable) {
    page.SetTint(kFull, true);
  } else if (dark) {
    page.SetTint(kDark, true);
  }
}
}  // namespace

void Ui::EnablePage(bool enable, bool dark) {
  if (!m_curPage) {
    m_game.Log("ui:EnablePage: no current page");
    return;
  }
  EnableTree(*m_curPage, enable, dark);
}

void Ui::EnablePageByName(std::string_view page, bool enable, bool dark) {
  // Works on the named page and does not make it the current one.
  if (platform::UiControl* found = GetPage(page)) EnableTree(*found, enable, dark);
}

// `op` is the name of the calling method, so the log tells which call came without a current page.
platform::UiControl* Ui::CurChild(std::string_view op, std::string_view control) {
  if (!m_curPage) {
    m_game.Log("ui:" + std::string(op) + ": no current page");
    return nullptr;
  }
  return FindControl(*m_curPage, control);
}

void Ui::EnableButton(std::string_view control, bool enable) {
  if (platform::UiControl* c = CurChild("EnableButton", control)) {
    c->EnableInput(enable, true);
    // Unlike EnablePage, a disabled button is dimmed in every case.
    c->SetTint(enable ? kFull : kDark, false);
  }
}

void Ui::ShowButton(std::string_view control, bool show) {
  if (platform::UiControl* c = CurChild("ShowButton", control)) c->SetVisible(show);
}

void Ui::PlayAnimation(std::string_view control, std::string_view animation, bool loop) {
  if (platform::UiControl* c = CurChild("PlayAnimation", control)) {
    // A hidden control is shown first and stays visible afterwards, as nothing here hides it
    // again.
    c->SetVisible(true);
    c->PlayAnimation(animation, loop, true);
  }
}

void Ui::PressButton(std::string_view page, std::string_view control) {
  platform::UiControl* c = FindControl(page, control);
  if (!c) return;
  // The click id comes from the control's script. A control without a script, or one whose script
  // has no id, is not a button and sends nothing.
  const std::optional<int> id = c->Script() ? c->Script()->ClickId() : std::nullopt;
  if (!id) {
    m_game.Log("ui:PressButton: " + std::string(control) + " of " + std::string(page) + " is not a button");
    m_game.platform.ui.ReportMissing("button script", control);
    return;
  }
  c->Notify("BN_CLICK", *id, 0);
  // Comes after Notify, so the watchers run once the listeners have handled the click.
  HeardClick(control);
}

void Ui::HeardClick(std::string_view control) {
  // Ended watchers are swept out here, at the next click, so nobody has to sign off.
  std::erase_if(m_clickWatchers, [](const std::weak_ptr<ClickWatcher>& w) { return w.expired(); });
  if (m_clickWatchers.empty()) return;
  // A watcher may add watchers or end while it hears; those added hear the next click.
  const std::vector<std::weak_ptr<ClickWatcher>> watchers = m_clickWatchers;
  for (const std::weak_ptr<ClickWatcher>& w : watchers) {
    // The lock keeps a watcher alive while it hears the click; one that an earlier watcher has
    // ended is skipped.
    if (std::shared_ptr<ClickWatcher> watcher = w.lock()) watcher->Clicked(control);
  }
}

// Holds no ownership: the caller must keep the watcher alive. One added twice hears each click
// twice.
void Ui::WatchClicks(std::weak_ptr<ClickWatcher> watcher) { m_clickWatchers.push_back(std::move(watcher)); }

platform::UiControl* Ui::FindControl(platform::UiControl& scope, std::string_view name) {
  if (platform::UiControl* found = scope.Find(name)) return found;
  m_game.Log("ui: no control " + std::string(name) + " in " + scope.Name());
  // The report names the scope and the control joined by a dot, as in "pause.button".
  m_game.platform.ui.ReportMissing("unknown control", std::string(scope.Name()) + "." + std::string(name));
  return nullptr;
}

platform::UiControl* Ui::FindControl(std::string_view page, std::string_view name) {
  platform::UiControl* scope = GetPage(page);
  // A missing page has already been logged by GetPage.
  return scope ? FindControl(*scope, name) : nullptr;
}

void Ui::RegisterScript(std::string_view page, std::shared_ptr<PageScript> script) {
  m_game.platform.ui.SetPageScript(page, std::move(script));
}

platform::UiScript* Ui::FindScript(std::string_view page) {
  // Writes no log line of its own: Script<T> does that, and reports a missing page and a page
  // without a script alike as "no page logic".
  if (!m_game.platform.ui.HasPage(page)) return nullptr;
  platform::UiControl* found = m_game.platform.ui.GetPage(page);
  return found ? found->Script() : nullptr;
}

void Ui::LogMissingScript(std::string_view page, bool wrong_kind) const {
  m_game.Log(wrong_kind ? "ui: page logic of another kind: " : "ui: no page logic: ", page);
}

// Minutes, seconds and hundredths, each cut and not rounded: 83.456 gives 1, 23 and 45, so
// "1:23:45". The result refers to m_string, which the next time text overwrites, so copy it to
// keep it.
const std::string& Ui::TimeToString(double seconds) {
  const double t = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 1e15) : 0;
  const double minutes = std::floor(t / 60);
  const double rest = t - 60 * minutes;
  const double whole = std::floor(rest);
  const double hundredths = std::floor((rest - whole) * 100);
  // The race clock changes every frame: written by hand, the rare odd value (a part out of its
  // two places) through printf, which gives the same text.
  auto twoPlaces = [](double v) { return v >= 0 && v < 100 && !std::signbit(v); };
  if (minutes < 1e15 && !std::signbit(minutes) && twoPlaces(whole) && twoPlaces(hundredths)) {
    char buf[32];
    // The time is capped at 1e15 seconds, so the minutes have at most 14 digits. They fit the 20
    // characters allowed here, and the six characters added below fit the rest of the buffer.
    char* end = std::to_chars(buf, buf + 20, static_cast<long long>(minutes)).ptr;
    for (const double part : {whole, hundredths}) {
      // Both digits are written, so 7 becomes "07".
      const int n = static_cast<int>(part);
      *end++ = ':';
      *end++ = static_cast<char>('0' + n / 10);
      *end++ = static_cast<char>('0' + n % 10);
    }
    m_string.assign(buf, end);
    return m_string;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f:%02.0f:%02.0f", minutes, whole, hundredths);
  m_string = buf;
  return m_string;
}

const std::string& Ui::DurationToString(double seconds) {
  const long long total = WholeSeconds(seconds);
  char buf[48];
  // 3725 seconds give 1, 62 % 60 = 2 and 5, so "1:02:05". The hours have no upper limit: a hundred
  // hours read "100:00:00".
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  m_string = buf;
  return m_string;
}

const std::string& Ui::TimeToStringNoMs(double seconds) {
  const long long total = WholeSeconds(seconds);
  char buf[48];
  // The minutes run on past 59, as there is no hour part: 3725 seconds give "62:05", and 125.9
  // gives "2:05".
  std::snprintf(buf, sizeof buf, "%lld:%02lld", total / 60, total % 60);
  m_string = buf;
  return m_string;
}

}  // namespace tarvik
