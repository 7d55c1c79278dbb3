#pragma once
// `rewardhint`, the hint dialog "rewardhint": one line by the kind its caller set, and an OK whose
// action depends on the kind: the reward centre, a part upgrade, a car, the paint panel, or none.

#include <string>
#include <string_view>

#include "screens/rewards/faces/reward_hint.h"
#include "ui/page.h"

namespace tarvik {

class RewardHintPage final : public Page<RewardHint> {
 public:
  static constexpr std::string_view kPage = "rewardhint";

  explicit RewardHintPage(Game& game);

  void SetType(int type) override { m_type = type; }
  void SetType(int type, int car) override;
  void SetType(int type, std::string_view item, std::string_view count) override;

  int EventActive(platform::UiControl& object) override;

  int Event_Open(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_type = RewardHintKind;
  int m_carindex = 0;   // the car of the car hints
  std::string m_item;   // the item of the item hint
  std::string m_count;  // the count text shown after it

 private:
  PageControl m_text{*this, "sy_text"};
};

}  // namespace tarvik
