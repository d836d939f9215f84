// The baseline of the start-up benchmark: a plain Qt window of 20 buttons,
// shown and painted once, then the program ends. Started by startup_bench
// exactly as the program's own start-up probe is.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("メニュー"));
    w.resize(1016, 709);
    for (int i = 0; i < 20; ++i) {
        auto* b = new QPushButton(QStringLiteral("ボタン %1").arg(i + 1), &w);
        b->setGeometry(20 + (i % 4) * 250, 40 + (i / 4) * 70, 190, 54);
    }
    w.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
