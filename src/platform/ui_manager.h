#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui_control.h"
#include "platform/ui_script.h"

namespace tarvik::platform {

// The platform's UI manager: layout collections, pages by name, controls by id and the open-page
// stack. Controls themselves are reached through `UiControl`.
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

  // The logic's script factory; set before the first collection loads.
  virtual void SetScriptFactory(UiScriptFactory* factory) = 0;
  virtual UiControl* GetPage(std::string_view page) = 0;
  virtual UiControl* GetControl(int id) = 0;
  // Binds another logic object to a page (replacing the layout's), with its ControlEvents.
  virtual bool SetPageScript(std::string_view page, std::shared_ptr<UiScript> script) = 0;
  // The page on top of the stack, nothing when none is open.
  virtual UiControl* TopPage() = 0;
  // The layout size that size-dependent labels use.
  virtual int LayoutWidth() const = 0;
  virtual int LayoutHeight() const = 0;
  // Layout-editor runs, in which page updates do nothing.
  virtual bool IsEditor() const = 0;
  // A name the logic looked for and did not find (strict mode counts it).
  virtual void ReportMissing(std::string_view what, std::string_view name) = 0;
};

}  // namespace tarvik::platform
