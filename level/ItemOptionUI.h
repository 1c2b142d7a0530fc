#pragma once
// One button of the options bar: shows whether its step is done (tick), due (plain) or locked
// (bgLock); a tap on the due one asks for an interstitial, then hides the bar and starts the step
// on the current level controller. Redraws whenever a step completes.
#include "engine/core/registry.h"
#include "engine/ui/button.h"

namespace game {

class ItemOptionUI : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<ItemOptionUI>& f);
  std::string_view TypeName() const override { return "ItemOptionUI"; }

  // The option's click handler (bound to the Button on its own object).
  void OnClickItem();
  // Redraws lock and tick from "current_step"; subscribed to StepCompleted from start on.
  void SetupUI();

  int sttStep = 0;
  engine::Handle<engine::GameObject> bgLock;
  engine::Handle<engine::GameObject> tick;
  bool canClick = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartStep();
};

}  // namespace game
