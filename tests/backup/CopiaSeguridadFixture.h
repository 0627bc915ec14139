#pragma once
// What the backup tests share: a temporary work folder with a real write database of the
// shipped design, windows that answer as the test says, and readers of the backup format.

#include "ClsConversionBD.h"
#include "CopiaSeguridadDatos.h"
#include "ClsLLamarInforme.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGestorCopiaSeguridad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace copiatest {

// The windows, answered by the test; the content report is seen through what it was given.
class VentanasPrueba : public copiadatos::VentanasFijas {
public:
    bool booAceptarInforme = true;
    int intInformes = 0;
    QString strBDInforme;
    QStringList colConsultasInforme;

    bool booMostrarInforme(ClsLLamarInforme &p_Informe) override
    {
        ++intInformes;
        strBDInforme = p_Informe.strBDE;
        for (const Collection::Entry &entrada : p_Informe.colConsultas())
            colConsultasInforme << entrada.value.toString();
        return booAceptarInforme;
    }
};

inline const QString kClave = QStringLiteral("COP_349_2011");

class CopiaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(trabajo()));
        ASSERT_TRUE(QDir().mkpath(copias()));
        const QString fallo = copiadatos::strCrearBD(plantilla(), bd(), 3, 12);
        ASSERT_TRUE(fallo.isEmpty()) << fallo.toStdString();
        m_ventanas = std::make_shared<VentanasPrueba>();
    }

    QString trabajo() const { return m_dir.path() + QStringLiteral("/trabajo"); }
    QString copias() const { return m_dir.path() + QStringLiteral("/copias"); }
    QString bd() const { return trabajo() + QStringLiteral("/QORVAW10.MDB"); }
    QString plantilla() const { return testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")); }

    static void rellenar(const QString &p_strBD, int p_intDeclaraciones, int p_intLineas)
    {
        platform::EngineError error;
        auto base = platform::Database::open(p_strBD, true, false, error);
        ASSERT_TRUE(base) << error.description.toStdString();
        datosescritura::rellenar(*base, p_intDeclaraciones, p_intLineas);
    }

    // One more person in the database: data that a restore must replace.
    void cambiar()
    {
        platform::EngineError error;
        auto base = platform::Database::open(bd(), true, false, error);
        ASSERT_TRUE(base) << error.description.toStdString();
        base->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, COD_MUN, MUN, CPO) VALUES (?, 'CAMBIO', 7, "
                                     "'ARANTZAGA', '48999')"),
                      {QStringLiteral("%1Z").arg(++m_intCambios, 8, 10, QLatin1Char('0'))});
    }

    // A manager set up as the main program sets it, with the test's windows.
    std::unique_ptr<clsGestorCopiaSeguridad> gestor(const QString &p_strIdioma = QStringLiteral("C"))
    {
        auto resultado = std::make_unique<clsGestorCopiaSeguridad>();
        resultado->strIdioma = p_strIdioma;
        resultado->strClave = kClave;
        resultado->strModelo = QStringLiteral("349");
        resultado->intEjercicio = 2011;
        resultado->strCarpetaTrabajo = trabajo();
        resultado->strCarpetaSeleccionArchivos = trabajo();
        resultado->strBDPlantilla = plantilla();
        resultado->objVentanas = m_ventanas;
        return resultado;
    }

    // Saves the write database into `p_strNombre` of the backups folder; its path.
    QString salvar(const QString &p_strNombre = QStringLiteral("copia.KVO"))
    {
        auto g = gestor();
        g->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
        m_ventanas->strRutaNombre = copias() + u'/' + p_strNombre;
        QString fichero;
        bool cancelado = true;
        EXPECT_TRUE(g->booSalvar(fichero, cancelado)) << cajas().join(u'\n').toStdString();
        EXPECT_FALSE(cancelado);
        return fichero;
    }

    // Restores `p_strCopia` through a converter holding the program's tables.
    bool restaurar(const QString &p_strCopia, bool &p_booCancelado, bool p_booConversor = true,
                   clsGestorCopiaSeguridad *p_Gestor = nullptr)
    {
        std::unique_ptr<clsGestorCopiaSeguridad> propio;
        if (!p_Gestor) {
            propio = gestor();
            p_Gestor = propio.get();
        }
        p_Gestor->colConsultas.add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
        p_Gestor->colConsultas.add(QStringLiteral("RESUMEN_PRESENTADOR"), QStringLiteral("RESUMEN_PRESENTADOR"));
        auto conversor = std::make_shared<ClsConversionBD>();
        QORVA_MAIN::RegistrarTablasEscritura(*conversor);
        p_Gestor->objConversorBD = conversor;
        m_ventanas->strRutaEleccion = p_strCopia;
        return p_Gestor->booRestaurar(p_booCancelado, p_booConversor);
    }

    QStringList cajas() const
    {
        QStringList resultado;
        for (const auto &caja : m_box.box().shown())
            resultado << caja.title + u'|' + caja.text;
        return resultado;
    }
    // What the work folder holds besides the database: temporary folders, safety copies.
    QStringList restos() const
    {
        QStringList resultado = QDir(trabajo()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        resultado.removeAll(QStringLiteral("QORVAW10.MDB"));
        for (const QString &copia : QDir(trabajo() + QStringLiteral("/_bak")).entryList(QDir::Files))
            resultado << QStringLiteral("_bak/") + copia;
        return resultado;
    }
    // The database as a program of the next design version has it: a copy of the shipped
    // design is then one version behind.
    static void versionSiguiente(const QString &p_strBD)
    {
        platform::EngineError error;
        auto base = platform::Database::open(p_strBD, true, false, error);
        ASSERT_TRUE(base) << error.description.toStdString();
        base->execute(QStringLiteral("INSERT INTO T_VERSION (NUMERO) SELECT MAX(NUMERO) + 1 FROM T_VERSION"));
    }
    static QStringList filasDe(const QString &p_strBD)
    {
        platform::EngineError error;
        auto base = platform::Database::open(p_strBD, false, true, error);
        if (!base)
            return {QStringLiteral("<no abre>")};
        QStringList resultado;
        resultado << datosescritura::filas(*base, QStringLiteral("PERSONAS"), {QStringLiteral("NIF"), QStringLiteral("NOMBRE")});
        resultado << datosescritura::filas(*base, QStringLiteral("OPERACIONES"),
                                           {QStringLiteral("NIF_DECL"), QStringLiteral("NIF_COM"), QStringLiteral("BASE_IMP")});
        resultado << datosescritura::filas(*base, QStringLiteral("RECTIFICACIONES"),
                                           {QStringLiteral("NIF_DECL"), QStringLiteral("NIF_COM_D"), QStringLiteral("BASE_RECT")});
        return resultado;
    }

    QTemporaryDir m_dir;
    mutable platform::ScopedMessageBox m_box;
    std::shared_ptr<VentanasPrueba> m_ventanas;
    int m_intCambios = 0;
};

}  // namespace copiatest
