// ZHM61510: the print module. The whole command line is the path of the parameter file; the
// exit status tells the main program how the run ended (Principal.h).
#include "CaminoPapel.h"
#include "Principal.h"

int main(int argc, char **argv)
{
    zhm::iCaminoSalida::Registrar(std::make_unique<zhm::CaminoPapel>());
    return zhm::Principal::Main(argc, argv);
}
