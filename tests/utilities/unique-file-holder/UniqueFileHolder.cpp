// A second process for the tests of clsFicheroUnico: reserves a unique file with the
// arguments given (folder, prefix, length, extension, first code), prints the answer on a line
// of its own, and holds the file until its standard input ends; then the object ends and
// deletes the file.

#include "clsFicheroUnico.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::cerr << "usage: UniqueFileHolder folder prefix length extension first-code\n";
        return 2;
    }
    clsFicheroUnico file;
    const QString path = file.strCrear(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                       int32_t(std::stoi(argv[3])), QString::fromLocal8Bit(argv[4]),
                                       int32_t(std::stoi(argv[5])));
    std::cout << path.toLocal8Bit().constData() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
