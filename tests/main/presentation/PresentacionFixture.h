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

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

class F_IMPRESORA;
class QTimer;
class clsGesPresentacion;

// Answers the modal windows of a run while it lives: the print options window through the
// script (none: its Cancelar), every other modal window is closed; their names are kept.
class RespuestaVentanas {
public:
    explicit RespuestaVentanas(std::function<void(F_IMPRESORA &)> p_Opciones);
    ~RespuestaVentanas();
    QStringList vistas;

private:
    std::function<void(F_IMPRESORA &)> m_opciones;
    std::unique_ptr<QTimer> m_timer;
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
