#pragma once
// The cloud save dialog "icloud" as the platform's answers reach it: each answer to the cloud
// request it sent.

#include "platform/system_event.h"
#include "ui/page_script.h"

namespace tarvik {

class ICloud : public PageScript {
 public:
  // The phone's answer to SE_CLOUD_SAVE or SE_CLOUD_RESTORE.
  virtual void OnCloudAnswer(SystemEvent request, bool succeeded) = 0;
};

}  // namespace tarvik
