#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/rank_board.h"
#include "platform/system_event.h"

namespace tarvik::platform {

// Parameter of an analytics notice: a text or a number.
struct NoticeParam {
  std::string text;  // already in the number-text form for numbers
  bool is_number = false;
};

// What of the cross-promotion data the phone renews: the exit promotion's, the banner's, or the
// more-games data file "moregame.bin".
enum class MoreGamesData { kPromotion, kBanner, kDataFile };

class PhoneBridge {
 public:
  virtual ~PhoneBridge() = default;
  // A platform request; the `_AVAILABLE` requests answer true or false, the others false.
  virtual bool Request(SystemEvent id) = 0;
  // Reports a score to a game-services leaderboard; a score of -1 opens that board.
  virtual void ReportScore(std::string_view board, double score) = 0;
  // Cross-promotion: renews the promoted games' data (their images and names, which the UI then
  // offers as named symbols "_moregame_..."), and opens the install page of the promoted game in
  // a slot (0 the exit promotion's, 1 to 4 the banner's and the more-games page's).
  virtual void RefreshMoreGames(MoreGamesData what) = 0;
  virtual void OpenInstallPage(int slot) = 0;
  // Store purchase of a product id; 0 asks for a restore. Deliveries come back as callbacks.
  virtual void Purchase(int product_id) = 0;
  // Acknowledges a delivery (OnPurchased with that transaction): the store stops delivering it.
  virtual void FinishPurchase(std::string_view transaction) = 0;
  // Remote promotion value by section and key; 0 when the platform knows none.
  virtual double PromotionValue(std::string_view section, std::string_view key) = 0;
  // Analytics notice with an optional parameter.
  virtual void Notice(std::string_view name, const std::optional<NoticeParam>& param) = 0;
  // Opens the phone's store page of an app by its package identifier.
  virtual void OpenStorePage(std::string_view package) = 0;
  // The number of games the studio's cross-promotion offers now.
  virtual int PromotedGameCount() = 0;
  // The player's online name as the phone gives it (outside input: any bytes); valid until the
  // next call.
  virtual std::string_view OnlineName() = 0;
  // The ranked race: asks for the first `count` players of a board (the reply comes back through
  // GameCallbacks' OnRankList* calls), and uploads a score to it. A phone without the service
  // does nothing.
  virtual void RequestRankList(std::string_view /*board*/, int /*count*/) {}
  virtual void UploadRankScore(const RankUpload& /*upload*/) {}
};

}  // namespace tarvik::platform
