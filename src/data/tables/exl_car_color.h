#pragma once
// Paint table: per car the showroom height, six body colours and three paintings.

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// R, G and B from 0 to 255 and a brightness multiplier; a missing factor counts as 1.
struct ExlCarColor {
  double R = 0;
  double G = 0;
  double B = 0;
  std::optional<double> factor;
};

struct ExlCarPainting {
  std::string_view img;  // applied to the car's `paint_num` body object
  std::array<double, 2> price{};  // not read
};

struct ExlCarColorRow {
  double height = 0;
  std::array<ExlCarColor, 6> colors{};
  std::array<ExlCarPainting, 3> painting{};
  std::string_view car;  // car key
};

extern const std::array<ExlCarColorRow, 10> exl_car_color;

// The row of a car key; nullptr for any other key.
const ExlCarColorRow* FindCarColorRow(std::string_view car);

}  // namespace tarvik
