/*
 * Holds every item as one constant row and finds a row by its key. Other tables refer to items by
 * that key alone: car evolutions name the kits, cars built from fragments name their piece, and
 * the chapter and endless rewards list item keys. The link also runs back, as `synth` on a
 * fragment row is a car key: "frg_m6" names "bmw_m6", whose car row names "frg_m6" as its piece.
 * Renaming a key therefore means changing it in those tables too, since nothing checks the strings
 * against each other at compile time.
 */
#include "data/tables/exl_item_data.h"

namespace tarvik {

// info, rank, icon, type, exp, price, price_buy, price_type, usage, synth, name (key)
const std::array<ExlItemRow, kItemCount> exl_item_data{{
    {.info = "eg_eg_1_info", .rank = 1, .icon = "icon_eg_eg_1", .type = 1, .exp = 150, .price = 10, .price_buy = 3, .price_type = "crystal", .usage = "", .synth = "", .name = "eg_eg_1"},
    {.info = "eg_eg_2_info", .rank = 2, .icon = "icon_eg_eg_2", .type = 1, .exp = 750, .price = 40, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "eg_eg_2"},
    {.info = "eg_eg_3_info", .rank = 3, .icon = "icon_eg_eg_3", .type = 1, .exp = 3000, .price = 150, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "eg_eg_3"},
    {.info = "eg_eg_4_info", .rank = 4, .icon = "icon_eg_eg_4", .type = 1, .exp = 9000, .price = 450, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "eg_eg_4"},
    {.info = "body_ssp_1_info", .rank = 1, .icon = "icon_ssp_1", .type = 2, .exp = 150, .price = 10, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "body_ssp_1"},
    {.info = "body_ssp_2_info", .rank = 2, .icon = "icon_ssp_2", .type = 2, .exp = 750, .price = 40, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "body_ssp_2"},
    {.info = "body_ssp_3_info", .rank = 3, .icon = "icon_ssp_3", .type = 2, .exp = 3000, .price = 150, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "body_ssp_3"},
    {.info = "body_ssp_4_info", .rank = 4, .icon = "icon_ssp_4", .type = 2, .exp = 9000, .price = 450, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "body_ssp_4"},
    {.info = "nos_kit_1_info", .rank = 1, .icon = "icon_nos_kit_1", .type = 3, .exp = 75, .price = 10, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "nos_kit_1"},
    {.info = "nos_kit_2_info", .rank = 2, .icon = "icon_nos_kit_2", .type = 3, .exp = 375, .price = 20, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "nos_kit_2"},
    {.info = "nos_kit_3_info", .rank = 3, .icon = "icon_nos_kit_3", .type = 3, .exp = 1500, .price = 80, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "nos_kit_3"},
    {.info = "nos_kit_4_info", .rank = 4, .icon = "icon_nos_kit_4", .type = 3, .exp = 4500, .price = 230, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "nos_kit_4"},
    {.info = "oil_1_info", .rank = 1, .icon = "icon_oil_1", .type = 4, .exp = 120, .price = 10, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "oil_1"},
    {.info = "oil_2_info", .rank = 2, .icon = "icon_oil_2", .type = 4, .exp = 600, .price = 30, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "oil_2"},
    {.info = "oil_3_info", .rank = 3, .icon = "icon_oil_3", .type = 4, .exp = 2400, .price = 120, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "oil_3"},
    {.info = "oil_4_info", .rank = 4, .icon = "icon_oil_4", .type = 4, .exp = 7200, .price = 360, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "oil_4"},
    {.info = "money_1_info", .rank = 1, .icon = "icon_money_1", .type = 5, .exp = 0, .price = 50, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "money_1"},
    {.info = "money_2_info", .rank = 2, .icon = "icon_money_2", .type = 5, .exp = 0, .price = 200, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "money_2"},
    {.info = "money_3_info", .rank = 3, .icon = "icon_money_3", .type = 5, .exp = 0, .price = 1000, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "money_3"},
    {.info = "evo_kit_b_info", .rank = 2, .icon = "icon_evo_kit_b", .type = 7, .exp = 0, .price = 100, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "evo_kit_b"},
    {.info = "evo_kit_a_info", .rank = 3, .icon = "icon_evo_kit_a", .type = 7, .exp = 0, .price = 500, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "evo_kit_a"},
    {.info = "evo_kit_s_info", .rank = 4, .icon = "icon_evo_kit_s", .type = 7, .exp = 0, .price = 2000, .price_buy = 1, .price_type = "crystal", .usage = "", .synth = "", .name = "evo_kit_s"},
    {.info = "item_missile_info", .rank = 3, .icon = "item_missile1", .type = 8, .exp = 0, .price = 1000, .price_buy = 3, .price_type = "crystal", .usage = "", .synth = "", .name = "item_missile"},
    {.info = "item_crush_info", .rank = 3, .icon = "item_crush1", .type = 8, .exp = 0, .price = 2500, .price_buy = 5, .price_type = "crystal", .usage = "", .synth = "", .name = "item_crush"},
    {.info = "item_magnet_use_info", .rank = 3, .icon = "icon_citie", .type = 8, .exp = 0, .price = 300, .price_buy = 2, .price_type = "crystal", .usage = "magnet", .synth = "", .name = "item_magnet_use"},
    {.info = "item_nos_use_info", .rank = 3, .icon = "icon_item_use", .type = 8, .exp = 0, .price = 200, .price_buy = 1000, .price_type = "gold", .usage = "nos_full", .synth = "", .name = "item_nos_use"},
    {.info = "item_repair_use_info", .rank = 3, .icon = "icon_banshou", .type = 8, .exp = 0, .price = 200, .price_buy = 3, .price_type = "crystal", .usage = "repair", .synth = "", .name = "item_repair_use"},
    {.info = "kit_m6_info", .rank = 4, .icon = "icon_kit_m6", .type = 6, .exp = 0, .price = 5000, .price_buy = 2, .price_type = "gold", .usage = "", .synth = "bmw_m6", .name = "frg_m6"},
    {.info = "kit_koeni_info", .rank = 4, .icon = "icon_kit_koeni", .type = 6, .exp = 0, .price = 10000, .price_buy = 20, .price_type = "crystal", .usage = "", .synth = "koenigsegg", .name = "frg_koeni"},
}};

// Searches from the top and returns the first row whose key matches in full, case included. The
// key can't be derived from the other text columns: "frg_m6" has the info id "kit_m6_info", and
// "item_magnet_use" has the icon "icon_citie". The result points into the static table, so it
// stays valid for the whole run, may be kept, and must not be deleted. With two rows of the same
// key the later one could never be found.
const ExlItemRow* FindItemRow(std::string_view name) {
  // Row order affects only which duplicate would win and how many comparisons a key takes; the
  // fragment rows come last and so take the most. The reference avoids a copy and keeps the
  // returned address inside the table.
  for (const ExlItemRow& row : exl_item_data) {
    // string_view compares length and characters, so "evo_kit_b" doesn't match a longer or shorter
    // key, and the caller's string is only read during the call.
    if (row.name == name) return &row;
  }
  // Some reward keys end here by design of the tables: the chapter 1 reward "r8" is a car key, and
  // "crystal" in chapter 5 has no item row. Code that handles rewards has to look at the reward's
  // type before it searches here, and has to test the pointer in any case.
  return nullptr;
}

}  // namespace tarvik
