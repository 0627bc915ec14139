#pragma once
// What the presentation's tests share: the program started as a user starts it on a copy of the
// shipped program folder (ProgramaArrancado), the fake print module in place of the real one
// unless a suite asks for the real one, rows that pass the validator, and small helpers to put
// rows in and read them back.

#include "Atrapar.h"
#include "ClsPresentacion.h"
#include "FilasEscritura.h"
#include "ProgramaArrancado.h"
#include "StorageEngine.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

class F_IMPRESORA;
class clsGesPresentacion;

// Answers the modal windows of a run while it lives: the print options window through the
// script (none: its Cancelar), every other modal window is closed; their names are kept.
class RespuestaVentanas {
public:
    explicit RespuestaVentanas(std::function<void(F_IMPRESORA &)> p_Opciones);
    ~RespuestaVentanas();
    QStringList vistas;
    // Called with each modal window's name when it is first seen, before it is answered.
    std::function<void(const QString &)> alVer;

private:
    std::function<void(F_IMPRESORA &)> m_opciones;
    std::unique_ptr<QTimer> m_timer;
};

// Answers the program's windows as the user of a test does, every few milliseconds, by the
// window's name: the first answer that applies is used, once per window shown. An answer that
// starts long work (a presentation) runs on its own turn of the event loop, so that the windows
// that work opens are answered too.
class Usuario {
public:
    using Respuesta = std::function<void(QWidget &)>;
    Usuario()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { mirar(); });
        m_timer.start(10);
    }
    void responder(const QString &p_strVentana, Respuesta p_Respuesta) { m_respuestas[p_strVentana] = std::move(p_Respuesta); }
    QStringList vistas;

private:
    void mirar()
    {
        QWidget *ventana = QApplication::activeModalWidget();
        // A window of the main window's work area is no top-level window: looked for by name.
        if (!ventana || !ventana->isVisible())
            for (QWidget *w : QApplication::allWidgets())
                if (w->isVisible() && m_respuestas.contains(w->objectName()) && !atendida(w))
                    ventana = w;
        if (!ventana || atendida(ventana) || !ventana->isVisible())
            return;
        m_atendidas << ventana;
        vistas << ventana->objectName();
        QPointer<QWidget> puntero(ventana);
        const auto respuesta = m_respuestas.value(ventana->objectName());
        QTimer::singleShot(0, [puntero, respuesta] {
            if (!puntero)
                return;
            if (respuesta)
                respuesta(*puntero);
            else if (auto *dialogo = qobject_cast<QDialog *>(puntero.data()))
                dialogo->reject();
            else
                puntero->close();
        });
    }
    // A window that is gone no longer counts, whatever object later takes its address.
    bool atendida(QWidget *p_Ventana) const
    {
        return std::any_of(m_atendidas.cbegin(), m_atendidas.cend(), [&](const QPointer<QWidget> &a) { return a == p_Ventana; });
    }
    QTimer m_timer;
    QMap<QString, Respuesta> m_respuestas;
    QList<QPointer<QWidget>> m_atendidas;
};

// Fills the print options as a user would and presses Aceptar.
void aceptarOpciones(F_IMPRESORA &p_Ventana, const QString &p_strLocalidad = QStringLiteral("arantzaga"),
                     const QString &p_strFecha = QStringLiteral("05/03/2011"));

class PresentacionTest : public ::testing::Test, public FilasEscritura {
public:
    void SetUp() override;
    void TearDown() override;

    // Prepares the copy of the program folder (fake print module unless `p_booModuloReal`) and
    // starts the program; SetUp does it with the defaults unless m_booArrancarEnSetUp is false.
    // The start-up is to show no box, unless `p_booSinCajas` is false; its boxes are forgotten.
    void prepararPrograma(const ProgramaArrancado::Opciones &p_Opciones = {}, bool p_booModuloReal = false);
    void arrancarPrograma(bool p_booSinCajas = true);

    // The program folder (the working folder of this local installation) and a file in it.
    QString carpeta() const { return m_programa.carpeta(); }
    QString ruta(const QString &p_strNombre) const { return m_programa.ruta(p_strNombre); }

    // Rows of the write database the start-up opened.
    platform::Database &bd() override { return m_programa.bdEscritura(); }
    // Boxes shown, as "title|text"; forgets them (and the scripted answers).
    QStringList cajas() { return m_programa.cajas(true); }
    platform::ScriptedMessageBox &box() { return m_programa.box(); }

    // A valid company tax number of the fixture (distinct per number).
    static QString nif(int p_lngNumero);
    // The presenter, with a person of its own.
    void presentador();
    // A declarant and its declaration 2011 / `p_strPeriodo` / 1 with `p_lngOperaciones`
    // operations and `p_lngRectificaciones` rectifications with equal sides.
    void declaracionValida(const QString &p_strNif, const QString &p_strNombre, int p_lngOperaciones,
                           int p_lngRectificaciones = 0, const QString &p_strPeriodo = QStringLiteral("1T"));
    void rectificacion(const QString &p_strNif, const QString &p_strPais, const QString &p_strNifCom,
                       const QString &p_strNombreD, const QString &p_strNombreR, const QString &p_strBaseRect,
                       const QString &p_strBaseDecl, int p_lngEjercicio = 2010, const QString &p_strPeriodo = QStringLiteral("4T"));

    // A row as the selection list hands it: the LST06 row of that declaration.
    Collection fila(const QString &p_strNif, const QString &p_strPeriodo = QStringLiteral("1T"), int p_lngSecuencia = 1);
    static Collection seleccion(std::initializer_list<Collection> p_Filas);
    // A row made of the given columns alone.
    static Collection filaDe(std::initializer_list<std::pair<const char *, QString>> p_Valores);
    // The declaration window's data set of that declaration, loaded by the entity classes.
    Collection datosPantalla(const QString &p_strNif, const QString &p_strPeriodo = QStringLiteral("1T"));

    // A manager configured as the main window configures it (loaded, write database open).
    std::unique_ptr<clsGesPresentacion> gestor();

    // The lines of a file as Windows-1252 text, split at CR LF.
    static QStringList lineas(const QString &p_strFichero);

    // Where the fake print module keeps what it was given.
    QString carpetaGuardada() const { return m_programa.raiz() + QStringLiteral("/fake"); }

    ProgramaArrancado m_programa;
    bool m_booArrancarEnSetUp = true;
    ClsPresentacion m_pres;
};
