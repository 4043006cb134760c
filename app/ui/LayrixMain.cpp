// The program's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("Layrix");
  frame.setFixedSize(644, 506);
  frame.show();
  return app.exec();
}
