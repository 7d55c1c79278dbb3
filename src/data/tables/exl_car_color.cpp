/*
 * Holds the paint choices of the ten cars and the search that finds them by car key. Each row has
 * a height, six colours and three paintings, and the caller reads them through the pointer that
 * FindCarColorRow returns. Colours and paintings carry no key of their own, so their place in the
 * array is their only identity: swapping two entries changes what any number stored or passed
 * elsewhere refers to. In the nested braces the outer pair opens the std::array, the next pair the
 * plain array inside it, and the innermost pairs the single entries.
 */
#include "data/tables/exl_car_color.h"

namespace tarvik {

// height, colors 1 to 6 {R, G, B, factor}, painting 1 to 3 {img, price}, car (key)
const std::array<ExlCarColorRow, 10> exl_car_color{{
    {.height = 0.15,
     .colors = {{{.R = 220, .G = 30, .B = 30, .factor = 1}, {.R = 253, .G = 82, .B = 2, .factor = 1.2},
                 {.R = 255, .G = 200, .B = 0, .factor = 1.2}, {.R = 0, .G = 90, .B = 200, .factor = 1.2},
                 {.R = 20, .G = 20, .B = 20, .factor = 1}, {.R = 255, .G = 255, .B = 255, .factor = 1}}},
     .painting = {{{.img = "obj/scirocco/scirocco_tz01.jpg", .price = {2, 3}}, {.img = "obj/scirocco/scirocco_tz02.jpg", .price = {2, 3}}, {.img = "obj/scirocco/scirocco_tz03.jpg", .price = {2, 3}}}},
     .car = "scirocco"},
    {.height = 0.1,
     .colors = {{{.R = 120, .G = 40, .B = 160, .factor = 1}, {.R = 50, .G = 50, .B = 220, .factor = 1.5},
                 {.R = 255, .G = 220, .B = 160, .factor = 1.5}, {.R = 253, .G = 82, .B = 2, .factor = 1.2},
                 {.R = 20, .G = 20, .B = 20, .factor = 1.5}, {.R = 255, .G = 255, .B = 255, .factor = 1.2}}},
     .painting = {{{.img = "obj/audi_r8/audi_r8_g_tz01.jpg", .price = {2, 3}}, {.img = "obj/audi_r8/audi_r8_g_tz02.jpg", .price = {2, 3}}, {.img = "obj/audi_r8/audi_r8_g_tz03.jpg", .price = {2, 3}}}},
     .car = "r8"},
    {.height = 0.76,
     .colors = {{{.R = 240, .G = 197, .B = 25, .factor = 1.5}, {.R = 14, .G = 190, .B = 105, .factor = 1.2},
                 {.R = 3, .G = 72, .B = 150, .factor = 1.2}, {.R = 160, .G = 15, .B = 15, .factor = 1.5},
                 {.R = 255, .G = 255, .B = 255, .factor = 1.2}, {.R = 50, .G = 35, .B = 35, .factor = 1.2}}},
     .painting = {{{.img = "obj/911/911_s_tz01.jpg", .price = {2, 3}}, {.img = "obj/911/911_s_tz02.jpg", .price = {2, 3}}, {.img = "obj/911/911_s_tz03.jpg", .price = {2, 3}}}},
     .car = "porsche911"},
    {.height = 0.79,
     .colors = {{{.R = 50, .G = 110, .B = 255, .factor = 1.5}, {.R = 240, .G = 197, .B = 25, .factor = 1.5},
                 {.R = 0, .G = 255, .B = 60, .factor = 1.5}, {.R = 253, .G = 82, .B = 2, .factor = 1.5},
                 {.R = 56, .G = 21, .B = 108, .factor = 1.5}, {.R = 255, .G = 255, .B = 255, .factor = 1.5}}},
     .painting = {{{.img = "obj/gtr/gtr_tz01.jpg", .price = {2, 3}}, {.img = "obj/gtr/gtr_tz02.jpg", .price = {2, 3}}, {.img = "obj/gtr/gtr_tz03.jpg", .price = {2, 3}}}},
     .car = "gtr"},
    {.height = 0.14,
     .colors = {{{.R = 4, .G = 40, .B = 144, .factor = 1.5}, {.R = 56, .G = 21, .B = 108, .factor = 1.5},
                 {.R = 253, .G = 82, .B = 2, .factor = 1.3}, {.R = 150, .G = 15, .B = 15, .factor = 1.5},
                 {.R = 30, .G = 150, .B = 30, .factor = 1.5}, {.R = 255, .G = 255, .B = 255, .factor = 1.5}}},
     .painting = {{{.img = "obj/bmw_m6/bmw_m6_g_tz01.jpg", .price = {2, 3}}, {.img = "obj/bmw_m6/bmw_m6_g_tz02.jpg", .price = {2, 3}}, {.img = "obj/bmw_m6/bmw_m6_g_tz03.jpg", .price = {2, 3}}}},
     .car = "bmw_m6"},
    {.height = 0.69,
     .colors = {{{.R = 250, .G = 250, .B = 250, .factor = 1.5}, {.R = 4, .G = 84, .B = 180, .factor = 1.5},
                 {.R = 255, .G = 82, .B = 2, .factor = 1.5}, {.R = 128, .G = 0, .B = 0, .factor = 1.5},
                 {.R = 10, .G = 216, .B = 255, .factor = 1.5}, {.R = 180, .G = 255, .B = 10, .factor = 1.5}}},
     .painting = {{{.img = "obj/lamborghini/lamborghini_tz01.jpg", .price = {2, 3}}, {.img = "obj/lamborghini/lamborghini_tz02.jpg", .price = {2, 3}}, {.img = "obj/lamborghini/lamborghini_tz03.jpg", .price = {2, 3}}}},
     .car = "lamborghini"},
    {.height = 0.73,
     .colors = {{{.R = 255, .G = 0, .B = 0, .factor = 1.5}, {.R = 200, .G = 200, .B = 0, .factor = 1.5},
                 {.R = 255, .G = 110, .B = 110, .factor = 1.5}, {.R = 255, .G = 100, .B = 1, .factor = 1.5},
                 {.R = 44, .G = 120, .B = 175, .factor = 1.5}, {.R = 0, .G = 200, .B = 0, .factor = 1.5}}},
     .painting = {{{.img = "obj/bugatti/bugatti_tz01.jpg", .price = {2, 3}}, {.img = "obj/bugatti/bugatti_tz02.jpg", .price = {2, 3}}, {.img = "obj/bugatti/bugatti_tz03.jpg", .price = {2, 3}}}},
     .car = "bugatti"},
    {.height = 0.12,
     .colors = {{{.R = 19, .G = 145, .B = 190, .factor = 1.5}, {.R = 245, .G = 150, .B = 9, .factor = 1.5},
                 {.R = 150, .G = 15, .B = 15, .factor = 1.5}, {.R = 190, .G = 129, .B = 0, .factor = 1.5},
                 {.R = 189, .G = 64, .B = 10, .factor = 1.5}, {.R = 56, .G = 21, .B = 108, .factor = 1.5}}},
     .painting = {{{.img = "obj/koenigsegg/koenigsegg_tz01.jpg", .price = {2, 3}}, {.img = "obj/koenigsegg/koenigsegg_tz02.jpg", .price = {2, 3}}, {.img = "obj/koenigsegg/koenigsegg_tz03.jpg", .price = {2, 3}}}},
     .car = "koenigsegg"},
    {.height = 0.74,
     .colors = {{{.R = 90, .G = 255, .B = 255, .factor = 1.5}, {.R = 180, .G = 15, .B = 15, .factor = 1.5},
                 {.R = 255, .G = 240, .B = 0, .factor = 1.5}, {.R = 12, .G = 84, .B = 240, .factor = 1.5},
                 {.R = 2, .G = 42, .B = 90, .factor = 1.5}, {.R = 250, .G = 250, .B = 250, .factor = 1.5}}},
     .painting = {{{.img = "obj/pagani/pagani_tz01.jpg", .price = {2, 3}}, {.img = "obj/pagani/pagani_tz02.jpg", .price = {2, 3}}, {.img = "obj/pagani/pagani_tz03.jpg", .price = {2, 3}}}},
     .car = "pagani"},
    {.height = 0.1,
     .colors = {{{.R = 240, .G = 100, .B = 15, .factor = 1.5}, {.R = 150, .G = 15, .B = 15, .factor = 1.5},
                 {.R = 4, .G = 84, .B = 180, .factor = 1.5}, {.R = 245, .G = 150, .B = 9, .factor = 1.5},
                 {.R = 130, .G = 18, .B = 64, .factor = 1.5}, {.R = 30, .G = 30, .B = 30, .factor = 1.5}}},
     .painting = {{{.img = "obj/f1/f1_tz01.jpg", .price = {2, 3}}, {.img = "obj/f1/f1_tz02.jpg", .price = {2, 3}}, {.img = "obj/f1/f1_tz03.jpg", .price = {2, 3}}}},
     .car = "f1"},
}};

// Compares the car key with each row from the top and returns the address of the first match, or
// nullptr when no row has that key. The row belongs to the constant table, so the pointer can be
// kept for the whole run, must not be freed and gives read access only. With no shared state being
// written, calls need no set order and may overlap between threads.
const ExlCarColorRow* FindCarColorRow(std::string_view car) {
  // The reference matters: the function returns the address of the row, and with a copy as loop
  // variable that address would dangle after the return. It also avoids copying six colours and
  // three paintings at each step. With ten rows a plain scan is enough; "scirocco" takes one
  // comparison and "f1" all ten.
  for (const ExlCarColorRow& row : exl_car_color) {
    // The key must match in full and is not the folder name of the images: "r8" finds the row
    // whose images lie in obj/audi_r8, while "audi_r8" finds nothing, and "porsche911" goes with
    // obj/911.
    if (row.car == car) return &row;
  }
  // No default colours are supplied for a car without a row, so a car added elsewhere needs a row
  // here too, or its callers must handle the null pointer.
  return nullptr;
}

}  // namespace tarvik
