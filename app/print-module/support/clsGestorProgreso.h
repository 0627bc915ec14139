#pragma once
// clsGestorProgreso: the print module's progress manager. It owns the run's progress window
// (frmProgreso), sets its title, its two lines of text and the percentage of its bar, and
// answers whether the user confirmed a cancel there. The window is made on the first member
// that needs it (strIdioma must be written before), and only where the program has windows:
// a manager made without a window (a headless run), or in a program without a widget
// application, keeps the same values and answers the same readings. A cancel also comes from
// the process's SIGTERM or SIGINT once InstalarSenales ran; either cancel stays.
//
// curProgreso: 0 hides the bar, 100 or more fills it; reading gives the percentage of the bar
// as drawn (a whole number, halves to even). ProcesarEventos lets pending events run at most
// every 50 ms, so that a loop may call it on every record. Every member ignores its failures.
// One thread; releasing the manager closes its window without a question.
#include "Currency.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

namespace gpro {

class frmProgreso;

class clsGestorProgreso {
public:
    explicit clsGestorProgreso(bool p_booConVentana = true);
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso &) = delete;
    clsGestorProgreso &operator=(const clsGestorProgreso &) = delete;

    void setStrIdioma(const QString &p_strIdioma);
    // Shows the window, not modal, with the hourglass over it.
    void Mostrar();
    void setStrProcesoEnCurso(const QString &p_strProceso);
    void setStrIconoAplicacion(const QString &p_strIcono);
    void setCurProgreso(const Currency &p_curProgreso);
    Currency curProgreso();
    void setStrTituloProceso(const QString &p_strTituloProceso);
    void setStrProcesoGeneral(const QString &p_strProcesoGeneral);
    void setStrMensajeCancelacion(const QString &p_strMensaje);
    bool booCancelado() const;

    // The texts last written (the window shows the same).
    QString strTituloProceso() const { return m_strTitulo; }
    QString strProcesoEnCurso() const { return m_strProceso; }
    QString strProcesoGeneral() const { return m_strProcesoGeneral; }
    bool booMostrado() const { return m_booMostrado; }
    // The window; nullptr without one or before it is made.
    frmProgreso *ventana() const;

    void ProcesarEventos();
    // SIGTERM and SIGINT become a cancel of the run instead of ending the process. In a widget
    // application the signal also closes the modal windows open then or later (as Escape
    // would), so that a box waiting for an answer cannot hold the run.
    static void InstalarSenales();

private:
    frmProgreso *Cargar();

    bool m_booConVentana;
    QPointer<frmProgreso> m_ventana;
    QString m_strIdioma;
    QString m_strMensajeCancelacion;
    QString m_strTitulo;
    QString m_strProceso;
    QString m_strProcesoGeneral;
    int m_intAnchoPixeles = 0;
    int64_t m_lngUltimoProgreso = 0;
    bool m_booProgresoEscrito = false;
    bool m_booMostrado = false;
    QElapsedTimer m_eventos;
};

}  // namespace gpro
