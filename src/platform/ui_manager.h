#pragma once
#include <string>
#include <string_view>

namespace tarvik::platform {

// The platform's UI manager: layout collections and pages by name. Control-level operations
// join when the screens are built.
class UiManager {
 public:
  virtual ~UiManager() = default;
  virtual std::string EditionName() const = 0;
  virtual std::string Language() const = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Loads a layout collection; false when it cannot be read.
  virtual bool LoadLayout(std::string_view path) = 0;
  virtual bool HasPage(std::string_view page) const = 0;
  // Shows the page as the current window; false when no such page exists.
  virtual bool OpenWindow(std::string_view page) = 0;
  // Shows the page as a dialog over the current page.
  virtual bool OpenDialog(std::string_view page) = 0;
  virtual void Close(std::string_view page) = 0;
  virtual bool IsOpen(std::string_view page) const = 0;
  virtual bool HasImage(std::string_view name) const = 0;
  virtual bool HasText(std::string_view key) const = 0;
};

}  // namespace tarvik::platform
