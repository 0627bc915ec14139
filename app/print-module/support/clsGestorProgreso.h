#pragma once
// clsGestorProgreso: the print module's progress manager. It holds the texts and the
// percentage of the progress of a run and answers whether the run was cancelled. This build
// has no window of its own: Mostrar only marks it shown. A cancel comes from the process's
// SIGTERM or SIGINT once InstalarSenales ran; it counts as a confirmed cancel at the next
// booCancelado, and stays.
//
// ProcesarEventos lets pending events run at most every 50 ms, so that a loop may call it
// on every record without slowing down. One thread; never shows a message.
#include "Currency.h"

#include <QElapsedTimer>
#include <QString>

namespace gpro {

class clsGestorProgreso {
public:
    clsGestorProgreso();

    QString strIdioma;
    QString strTituloProceso;
    QString strMensajeCancelacion;
    QString strProcesoEnCurso;
    QString strProcesoGeneral;
    Currency curProgreso;

    void Mostrar() { m_booMostrado = true; }
    bool booMostrado() const { return m_booMostrado; }
    // True once a cancel was asked (a signal) and confirmed; it stays true.
    bool booCancelado() const;
    void ProcesarEventos();

    // SIGTERM and SIGINT become a cancel of the run instead of ending the process.
    static void InstalarSenales();

private:
    bool m_booMostrado = false;
    QElapsedTimer m_eventos;
};

}  // namespace gpro
