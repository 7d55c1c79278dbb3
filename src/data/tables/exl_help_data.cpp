#include "data/tables/exl_help_data.h"

namespace tarvik {

// One entry per topic of the control help: steering, nitro, items, ramps and stunts, police.
// title, info
const std::array<ExlHelpRow, 5> exl_help_data{{
    {.title = "help_title_01", .info = "help_ctrl_01"},
    {.title = "help_title_02", .info = "help_ctrl_02"},
    {.title = "help_title_03", .info = "help_ctrl_03"},
    {.title = "help_title_04", .info = "help_ctrl_04"},
    {.title = "help_title_05", .info = "help_ctrl_05"},
}};

}  // namespace tarvik
