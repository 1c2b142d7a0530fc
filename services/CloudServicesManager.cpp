/*
 * Reports readiness as soon as the component starts; the flag is set before the event is raised,
 * so a listener asking IsInitialized already gets true.
 */
#include "services/CloudServicesManager.h"

namespace game {

void CloudServicesManager::Start() {
  _timeInit += 1;
  _isInitialized = true;
  OnInitDone.Raise();
}

}  // namespace game
