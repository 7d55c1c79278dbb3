#pragma once
// `gameover_endless`, the endless result "gameover_endless": over the race HUD it shows the score
// breakdown, the items and gold won, the total and the best score with a new-record mark, uploads
// a score that beats the current ranked race's best, and leads back to the ranking page or the
// lobby. Its rows are kept and reused, so opening it again or resizing never grows the tree.

#include <string_view>

#include "screens/ranked/faces/gameover_endless.h"
#include "ui/page.h"

namespace tarvik {

class GameoverEndlessPage final : public Page<GameoverEndless> {
 public:
  static constexpr std::string_view kPage = "gameover_endless";

  explicit GameoverEndlessPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int Event_Restart(std::string_view msg, int p0, int p1);
  int Event_Exit(std::string_view msg, int p0, int p1);
  // The ranked race upload: a total above the current race's best is uploaded once.
  void UploadScore();

 private:
  void Fill();
  void Leave();

  PageControl m_box{*this, "bigbox1_11", {"ani_record"}};
  PageControl m_total{*this, "dt_total_score"};
  PageControl m_best{*this, "lable_record_value"};
  PageControl m_goldCollected{*this, "dt_gold_collected"};
  PageControl m_goldRewarded{*this, "dt_gold_rewarded"};
  PageControl m_newRecord{*this, "ani_new_record", {"ani_newr"}};
  PageRows<3> m_breakdown{*this, "list_achv", "item_achv", {"item_achv_title", "item_achv_value", "item_achv_point"}};
  PageRows<2> m_itemRows{*this, "list_itembox", "item_window", {"item_icon", "item_count"}};
};

}  // namespace tarvik
