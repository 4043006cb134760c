#pragma once
// The application object of Layrix: start-up, the project document template,
// and the application's commands.

#include "platform/qt/Application.h"
#include "platform/qt/DocTemplate.h"

class CLayrixApp : public platform::Application {
 public:
  // `makeDocument` builds the template's documents; by default CLayrixDoc,
  // which after reading a file restores what the climate does not store
  // (tests put a stand-in there).
  explicit CLayrixApp(platform::DocumentFactory makeDocument = {});

  bool InitInstance(const std::vector<std::string>& args) override;

  // The project document template (resource 135) made at start-up.
  platform::DocTemplate* m_pDocTemplate = nullptr;

 private:
  // Help > About Layrix and Help > Info on the Web.
  void OnAppAbout();
  void OnWebInfo();

  platform::DocumentFactory makeDocument_;
};
