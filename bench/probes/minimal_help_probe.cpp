// The baseline of the start-up benchmark on a real display: a plain Qt
// window of 20 buttons titled and sized as the main menu, whose "ヘルプ"
// button, where the menu has it, shows a panel of the help panel's size and
// colour in the middle. It runs until it is ended. Started by startup_bench
// exactly as the program itself is.
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("メニュー"));
    w.setFixedSize(1016, 709);
    w.move(0, 0);
    for (int i = 0; i < 19; ++i) {
        auto* b = new QPushButton(QStringLiteral("ボタン %1").arg(i + 1), &w);
        b->setGeometry(20 + (i % 4) * 250, 140 + (i / 4) * 70, 190, 54);
    }
    auto* help = new QPushButton(QStringLiteral("ヘルプ"), &w);
    help->setGeometry(900, 54, 100, 32);
    auto* panel = new QFrame(&w);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    panel->setPalette(pal);
    panel->setGeometry((1016 - 620) / 2, (709 - 480) / 2, 620, 480);
    panel->hide();
    QObject::connect(help, &QPushButton::clicked, panel, [panel] {
        panel->raise();
        panel->show();
    });
    w.show();
    return app.exec();
}
