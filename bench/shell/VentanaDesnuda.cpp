// The baseline: a bare Qt program that shows one window and prints "shown".
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}
