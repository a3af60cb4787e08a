// The floor that bench/idle-wakeups measures Velmiro against: a plain Qt window of the main
// window's size whose label shows the time, updated by a one-second timer. Whatever an idle
// Velmiro spends beyond this is its own.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(576, 454);
    auto *label = new QLabel(&window);
    label->setGeometry(8, 8, 300, 20);
    const auto show = [label] { label->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    show();
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, label, show);
    timer.start();
    window.show();
    return app.exec();
}
