// The program's entry point.
#include <QApplication>

#include "app/ui/LayrixApp.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtServices.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  platform::ApplyLook(qapp);
  // Declared before `app`, so it is destroyed after it.
  const auto services = platform::InstallQtServices();

  std::vector<std::string> args;
  const QStringList arguments = QCoreApplication::arguments();
  // Starts at 1 to skip the program's own name, leaving InitInstance just the arguments.
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());

  CLayrixApp app;
  if (!app.InitInstance(args)) return 1;
  const int result = qapp.exec();
  app.ExitInstance();
  return result;
}
