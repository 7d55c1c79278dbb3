#include "data/tables/exl_simple_value_data.h"

#include "game/data_type.h"

namespace tarvik {

// one entry per named value (entry name at the end of each line)
const ExlSimpleValueData exl_simple_value_data{
    .simple_value = {
        .vip_level = {20, 100, 500, 1500, 4500},  // vip_level
        .career_title = {"career_title_1", "career_title_2", "career_title_3", "career_title_4",
                         "career_title_5"},                          // career_title
        .sort_engine = {"eg_eg_4", "eg_eg_3", "eg_eg_2", "eg_eg_1"},  // sort_engine
        .sort_body = {"body_ssp_4", "body_ssp_3", "body_ssp_2", "body_ssp_1"},  // sort_body
        .sort_nos = {"nos_kit_4", "nos_kit_3", "nos_kit_2", "nos_kit_1"},       // sort_nos
        .sort_common = {"oil_4", "oil_3", "oil_2", "oil_1"},                    // sort_common
        .evolution_gold = {{{.type = "gold", .price = 250},
                            {.type = "crystal", .price = 3},
                            {.type = "crystal", .price = 30}}},  // evolution_gold
        .evolution_kit = {20, 60, 120},                          // evolution_kit
        .car_hp = {2, 3, 4, 5},                                  // car_hp
        .car_data_symbol = {.speed = "car_topspeed",
                            .accl = "car_acc",
                            .nos = "car_nos",
                            .ctrl = "car_control",
                            .str = "car_strength",
                            .gold = "car_gold",
                            .point = "car_point"},  // car_data_symbol
        .car_data_type = {.speed = DATA_TYPE_RATE,
                          .accl = DATA_TYPE_KMH,
                          .nos = DATA_TYPE_KMH,
                          .ctrl = DATA_TYPE_NUMBER,
                          .str = DATA_TYPE_NUMBER,
                          .gold = DATA_TYPE_RATE,
                          .point = DATA_TYPE_RATE},                           // car_data_type
        .energy_diamond = {.goods_energy = 60, .price_diamond = 50},  // energy_diamond
        .getenergy = {.time_notice = {"8_14", "14_20", "20_24"},
                      .time_get = {"12_14", "18_20", "21_24"},
                      .vip_get = {30, 48, 60, 90, 120, 150}},  // getenergy
        .UNLOCK_PRICE = {20, 30, 50, 80, 100},                 // UNLOCK_PRICE
        .paint = {.type = "gold", .price1 = 1000, .price2 = 2000, .price3 = 5000, .price4 = 10000},  // paint
        .coating = {.type = "crystal", .price = 50},                                                // coating
        .treasure_price = {.price_gold_one = 1000,
                           .price_gold_ten = 10000,
                           .price_diamond_one = 20,
                           .price_diamond_ten = 200},  // treasure_price
        .help_data = {{{.icon = "help_pic6", .text = "help_ctrl_01"},
                       {.icon = "help_pic5", .text = "help_ctrl_01"},
                       {.icon = "help_pic1", .text = "help_ctrl_02"},
                       {.icon = "help_pic2", .text = "help_ctrl_03"},
                       {.icon = "help_pic3", .text = "help_ctrl_05"},
                       {.icon = "help_pic4", .text = "help_ctrl_04"}}},  // help_data
        .item_cd = {2, 3, 5, 6, 8, 12, 16, 20, 25, 30, 35},              // item_cd
    }};

}  // namespace tarvik
