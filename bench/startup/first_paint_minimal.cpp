// The minimal window of first_paint_bench: a plain Qt window of the main window's size with a
// tab widget of 19 tabs, linked against Qt Widgets only.
#include <QApplication>
#include <QTabWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(576, 454);
    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 576, 454);
    for (int i = 1; i <= 19; ++i)
        tabs->addTab(new QWidget, QStringLiteral("Page %1").arg(i));
    window.show();
    return app.exec();
}
