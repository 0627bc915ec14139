#pragma once
// iPuertaLectura: a hold before the first record of the data file, registered by a program that
// links the print module. The shipped program registers none and reads straight on; the tests'
// own build holds there so that a signal they send lands while the reading is under way.
#include <QString>

#include <memory>

namespace zhm {

class iPuertaLectura {
public:
    virtual ~iPuertaLectura() = default;
    // Returns once the reading may start; p_strFicheroParametros is the run's parameter file.
    virtual void Esperar(const QString &p_strFicheroParametros) = 0;

    static void Registrar(std::unique_ptr<iPuertaLectura> p_puerta);
    static iPuertaLectura *Registrada();
};

}  // namespace zhm
