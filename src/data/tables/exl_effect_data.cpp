/*
 * Maps effect names to their files with one constant table and a linear search over its twenty
 * rows.
 */
#include "data/tables/exl_effect_data.h"

namespace tarvik {

// file, name (key)
const std::array<ExlEffectRow, 20> exl_effect_data{{
    {.file = "scene/effects/nos/exp_crash_1.zdx", .name = "exp_crash_1"},
    {.file = "scene/effects/nos/exp_crash_2.zdx", .name = "exp_crash_2"},
    {.file = "scene/effects/nos/dec_nos_begin.zdx", .name = "dec_nos_begin"},
    {.file = "scene/effects/nos/dec_nos_loop.zdx", .name = "dec_nos_loop"},
    {.file = "scene/effects/nos/dec_nos_over.zdx", .name = "dec_nos_over"},
    {.file = "scene/effects/nos/dec_rush.zdx", .name = "dec_rush"},
    {.file = "scene/effects/nos/item_missile.zdx", .name = "item_missile"},
    {.file = "scene/effects/nos/exp_missile.zdx", .name = "exp_missile"},
    {.file = "scene/effects/nos/sbl_missile.zdx", .name = "sbl_missile"},
    {.file = "scene/effects/nos/item_nos.zdx", .name = "item_nos"},
    {.file = "scene/effects/nos/item_nos_big.zdx", .name = "item_nos_big"},
    {.file = "scene/effects/nos/exp_nos.zdx", .name = "exp_nos"},
    {.file = "scene/effects/nos/exp_nos_big.zdx", .name = "exp_nos_big"},
    {.file = "scene/effects/nos/item_coin.zdx", .name = "item_coin"},
    {.file = "scene/effects/nos/item_magnet.zdx", .name = "item_magnet"},
    {.file = "scene/effects/nos/item_nail.zdx", .name = "item_nail"},
    {.file = "scene/effects/nos/dec_halo.zdx", .name = "dec_halo"},
    {.file = "scene/effects/nos/dec_halo_left.zdx", .name = "dec_halo_left"},
    {.file = "scene/effects/nos/item_box.zdx", .name = "item_box"},
    {.file = "scene/effects/nos/item_chest.zdx", .name = "item_chest"},
}};

// Returns the address of the first row whose name matches exactly. The row belongs to the static
// table, so the pointer stays valid and is not the caller's to free. The argument is the bare
// name, such as "exp_nos", without folder or extension.
const ExlEffectRow* FindEffectRow(std::string_view name) {
  // By reference, so that the address returned is that of the table row and not of a temporary
  // copy.
  for (const ExlEffectRow& row : exl_effect_data) {
    if (row.name == name) return &row;
  }
  // A partial name such as "item_" ends here too.
  return nullptr;
}

}  // namespace tarvik
