#pragma once
// What the presentation object's tests share: the data model's fixture (built read database, a
// copy of the empty write database, the shared objects) with the file processor's input formats,
// the per-user folders and the program folder moved into the test's own folder, the fake print
// module copied in as MODIMP/ZHM61510, and rows that pass the validator.

#include "Atrapar.h"
#include "ClsPresentacion.h"
#include "UserFolders.h"
#include "model/ModelFixture.h"

#include <QStringList>
#include <functional>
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

class PresentacionTest : public ModelTest {
public:
    void SetUp() override;
    void TearDown() override;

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

    QString carpetaGuardada() const { return m_dir.filePath(QStringLiteral("fake")); }

    std::unique_ptr<testsupport::UserFolders> m_carpetas;
    QByteArray m_programaAnterior;
    ClsPresentacion m_pres;
};
