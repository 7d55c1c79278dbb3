#pragma once
#include <string_view>

namespace tarvik::platform {

// The 3D car display of the menu screens.
class Showroom {
 public:
  virtual ~Showroom() = default;
  virtual void Show(bool visible) = 0;
  virtual void SetCarModel(std::string_view model) = 0;
  // The model's body object to show and the car's height offset.
  virtual void SetCarBody(int object, double height) = 0;
  // An image laid on a body object (a painting).
  virtual void SetBodyImage(int object, std::string_view image) = 0;
  // The body colour, red, green and blue 0 to 1 (the record's colour times its brightness).
  virtual void SetBodyColor(double r, double g, double b) = 0;
  // Turns the car about its upright axis, and tilts it, by a share of a full drag across the
  // screen (a drag of the page's width turns it by 1).
  virtual void Turn(double amount) = 0;
  virtual void Pitch(double amount) = 0;
  virtual void Clear() = 0;
};

}  // namespace tarvik::platform
