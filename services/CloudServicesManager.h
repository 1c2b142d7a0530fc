#pragma once
// The readiness check of the analytics and remote-configuration platform.
#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class CloudServicesManager : public Singleton<CloudServicesManager> {
 public:
  static void Describe(engine::ComponentFields<CloudServicesManager>&) {}
  std::string_view TypeName() const override { return "CloudServicesManager"; }
  bool IsInitialized() const { return _isInitialized; }
  // Raised each time the platform reports that it is ready.
  static inline engine::Event OnInitDone;

 protected:
  void Start() override;

 private:
  float _timeInit = 0;
  bool _isInitialized = false;
};

class AppsFlyerManager : public Singleton<AppsFlyerManager> {
 public:
  static void Describe(engine::ComponentFields<AppsFlyerManager>&) {}
  std::string_view TypeName() const override { return "AppsFlyerManager"; }
};

}  // namespace game
