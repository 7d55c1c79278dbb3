/*
 * Answers the revive offer of a race by pressing the revive page's buttons, following the choice
 * set with Reset. Answer may be called every frame: it returns None unless an offer stands and no
 * video is awaited. Refusals go through Decline, which keeps the reason for DeclinedWhy and
 * presses the close button.
 */
#include "headless/driver/revive_answer.h"

#include "common/number_text.h"
#include "core/channel.h"
#include "core/currency.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "screens/race/revive_page.h"
#include "ui/ui.h"

namespace tarvik::headless {

std::optional<ReviveChoice> ParseReviveChoice(std::string_view text) {
  if (text == "pay") return ReviveChoice::Pay;
  if (text == "video") return ReviveChoice::Video;
  if (text == "quit") return ReviveChoice::Quit;
  return std::nullopt;
}

// Pay and Quit switch the phone's videos off, so a video choice from an earlier race does not
// carry over.
void ReviveAnswerer::Reset(ReviveChoice choice) {
  m_choice = choice;
  const bool video = choice == ReviveChoice::Video;
  m_platform.phone.SetAvailable(SE_VIDEO_AVAILABLE, video);
  m_platform.phone.SetWatchVideos(video);
}

ReviveAnswerer::Outcome ReviveAnswerer::Decline(std::string why) {
  m_why = std::move(why);
  m_game.ui.PressButton(RevivePage::kPage, "btn_close_revive");
  return Outcome::Declined;
}

ReviveAnswerer::Outcome ReviveAnswerer::Answer() {
  if (!m_game.ui.IsOpen(RevivePage::kPage)) return Outcome::None;
  auto* page = m_game.ui.Script<RevivePage>(RevivePage::kPage);
  // While a video is awaited the offer is left alone; otherwise the next frame would press the
  // button a second time.
  if (!page || !page->IsOffering() || page->IsWaitingForVideo()) return Outcome::None;
  switch (m_choice) {
    case ReviveChoice::Pay: {
      // Taken before the press, so that the reason given below shows the figures the offer was
      // judged by.
      const double crystals = m_game.currency.m_crystal;
      const double price = page->m_reviveNeedCrystal;
      m_game.ui.PressButton(RevivePage::kPage, "btn_revive");
      // The offer being gone right after the press is what counts as paid.
      if (!page->IsOffering()) return Outcome::Paid;
      // Short of crystals: the store opened over the offer; the player leaves it and refuses.
      if (m_game.ui.IsOpen("iap_shop")) m_game.ui.Close("iap_shop");
      return Decline("the save's " + NumberText(crystals) + " crystals do not cover the revive's " +
                     NumberText(price));
    }
    case ReviveChoice::Video:
      // Only a video the page offers is watched: a hidden button is no choice.
      if (!page->IsVideoOffered()) {
        // The reasons are tried from the most general to the last one left: the edition, then the
        // race's revive count, then the phone.
        if (!m_game.channel.m_bVideo) return Decline("this edition has no rewarded video");
        if (m_game.levelinfo.m_reviveTimes > 1) return Decline("a video revives only the first time in a race");
        return Decline("the phone had no video to offer");
      }
      m_game.ui.PressButton(RevivePage::kPage, "btn_video_revive");
      return Outcome::Video;
    case ReviveChoice::Quit:
      return Decline("the revive choice is quit");
  }
  return Outcome::None;
}

}  // namespace tarvik::headless
