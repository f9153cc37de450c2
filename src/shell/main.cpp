// kestro: the railway driving simulator a user starts.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);
  QMainWindow title;
  title.setWindowTitle(QStringLiteral("Kestro"));
  title.show();
  return QApplication::exec();
}
