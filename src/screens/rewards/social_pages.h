#pragma once
// The start screen's dialogs that hand the player over to the phone: the game-services sign-in
// offer "google_plus", the social login "facebook_login", the cloud save "icloud" and the
// leaderboard chooser "sns_rank". They send requests and close; none pays or changes a record,
// except that a cloud restore brings the restored records into the game.

#include <optional>
#include <string_view>

#include "screens/rewards/faces/icloud.h"
#include "ui/page.h"

namespace tarvik {

class GooglePlusPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "google_plus";
  explicit GooglePlusPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_Ok(std::string_view msg, int p0, int p1);
  int Event_Cancel(std::string_view msg, int p0, int p1);

 protected:
  int OnKey(int key) override;
};

// The login state is asked every frame while the dialog is open.
class FacebookLoginPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "facebook_login";
  explicit FacebookLoginPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;
  int Event_Login(std::string_view msg, int p0, int p1);
  int Event_Invite(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

 private:
  void Refresh();

  PageControl m_invite{*this, "btn_invite_fb"};
  PageControl m_login{*this, "st_login"};
  std::optional<bool> m_shown;  // the login state the dialog shows
};

// One cloud save or one cloud restore a run. While the phone works on it both buttons are greyed;
// a request that failed greys them no more, one that succeeded keeps them greyed for the run.
class ICloudPage final : public Page<ICloud> {
 public:
  static constexpr std::string_view kPage = "icloud";
  explicit ICloudPage(Game& game);

  void OnCloudAnswer(SystemEvent request, bool succeeded) override;

  int Event_Save(std::string_view msg, int p0, int p1);
  int Event_Restore(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  // The request the phone works on, if any; and whether one succeeded this run.
  std::optional<SystemEvent> Waiting() const { return m_waiting; }
  bool Done() const { return m_done; }

 private:
  void Ask(SystemEvent request);
  void EnableButtons(bool enable);

  PageControl m_save{*this, "btn_icloud_save"};
  PageControl m_restore{*this, "btn_icloud_restore"};
  std::optional<SystemEvent> m_waiting;
  bool m_done = false;
};

class LeaderboardPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "sns_rank";
  explicit LeaderboardPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  // Every city button (Event_Tokyo, Event_Macau, Event_Hawaii, Event_Paris, Event_Chengdu,
  // Event_Chicago, Event_London, Event_Cairo) opens the one board.
  int Event_Board(std::string_view msg, int p0, int p1);
  int Event_Cancel(std::string_view msg, int p0, int p1);

 private:
  PageControl m_pane{*this, "pane_ranking", {"ani_rankf"}};
};

}  // namespace tarvik
