#pragma once
// The page fixture for the rewards group: a lobby that records its reward-marker refreshes, the
// sounds played, the saves made, the notices' parameters, and the order of a list's rows.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/frontdoor/faces/lobby.h"
#include "support/page_test.h"

namespace tarvik::testing {

// The lobby: how often the reward centre asked it to refresh its marker.
class RecordingLobby final : public Lobby {
 public:
  void UpdataRewardFlag() override { ++m_refreshed; }
  int m_refreshed = 0;
};

class RewardsTest : public PageTest {
 public:
  // Public, as the fixture's own helpers, for the lambdas of case tables.

  // Quits and starts again `days` calendar days later (saving first).
  void LaterDay(int days = 1) {
    SaveAndRestart(days * 24.0 * 3600);
    BindLobby();
  }

  // The sound files played so far, in order, and whether a cue's file was among those since `from`.
  std::size_t SoundsPlayed() { return platform().sound.Played().size(); }
  bool PlayedSince(std::size_t from, std::string_view cue) {
    const auto& played = platform().sound.Played();
    const std::string file = "audio/ui/" + std::string(cue) + ".ogg";
    for (std::size_t i = from; i < played.size(); ++i) {
      if (played[i].file == file) return true;
    }
    return false;
  }
  int Saves() { return world.store().SaveCount(); }
  // The parameter of the last notice of that name; nothing when it had none or was never sent.
  std::optional<std::string> LastNoticeParam(std::string_view name) {
    const auto& notices = platform().phone.Notices();
    for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
      if (it->name == name) return it->param;
    }
    return std::nullopt;
  }
  // What the named part of each row of a list shows, in list order.
  std::vector<std::string> RowTexts(std::string_view page, std::string_view list, std::string_view part) {
    std::vector<std::string> texts;
    platform::UiControl& l = On(page, list);
    for (int i = 0; i < l.ChildCount(); ++i) {
      platform::UiControl* p = l.Child(i)->Find(part);
      texts.push_back(p ? p->Text() : std::string("?"));
    }
    return texts;
  }
  // The row of a list whose part shows `text`.
  platform::UiControl* RowShowing(std::string_view page, std::string_view list, std::string_view part,
                                  std::string_view text) {
    platform::UiControl& l = On(page, list);
    for (int i = 0; i < l.ChildCount(); ++i) {
      platform::UiControl* p = l.Child(i)->Find(part);
      if (p && p->Text() == text) return l.Child(i);
    }
    return nullptr;
  }
  // A player's tap on a control handle (a list row's button).
  bool TapControl(platform::UiControl* control) { return control && platform().ui.Tap(*control, 1) != 0; }

  std::shared_ptr<RecordingLobby> lobby;

 protected:
  explicit RewardsTest(std::string edition = "") : PageTest(std::move(edition)) { BindLobby(); }

 private:
  void BindLobby() {
    lobby = std::make_shared<RecordingLobby>();
    game().ui.RegisterScript("gamemodel", lobby);
  }
};

}  // namespace tarvik::testing
