/*
 * Fills in the services a caller left null, shows a run's messages, and lets one run at a time
 * hold the calculation scope.
 */
#include "engine/RunServices.h"

#include "engine/LayeredElastic.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"
#include "platform/Services.h"

// Data files, observer and models stay null when not given.
DamageServices Resolved(DamageServices s) {
  if (!s.engine) s.engine = &LayeredElasticEngine::Shared();
  if (!s.progress) s.progress = &platform::Service<platform::IProgress>::Get();
  if (!s.clock) s.clock = &platform::Service<platform::IClock>::Get();
  if (!s.messages) s.messages = &platform::Service<platform::IMessageBox>::Get();
  return s;
}

void ShowRunMessage(const DamageServices& services, const std::string& text) {
  platform::MessageRequest request;
  request.text = text;
  if (services.messages)
    services.messages->Show(request);
  else
    platform::MessageBox(request);
}

RunGuard::RunGuard() {
  // When another run is going scope_ stays empty, so this guard has nothing to give back.
  if (!platform::CalculationRunning()) scope_.emplace();
}

bool RunGoing() { return platform::CalculationRunning(); }
