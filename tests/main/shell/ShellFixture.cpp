#include "ShellFixture.h"

#include "ProfileFile.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGestorConexSQL.h"
#include "clsGestorErrores.h"
#include "clsGestorMensajes.h"
#include "clsGestorPantallas.h"
#include "clsGestorRed.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"
#include "Mdi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QWidget>

void ShellTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir().mkpath(carpeta()));
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + QStringLiteral("/usuario")));
    m_programaAnterior = qgetenv("QORVA_PROGRAM_DIR");
    m_windowsAnterior = qgetenv("QORVA_WINDOWS_DIR");
    qputenv("QORVA_PROGRAM_DIR", carpeta().toUtf8());
    qputenv("QORVA_WINDOWS_DIR", (m_dir.path() + QStringLiteral("/usuario")).toUtf8());
    m_nombreAnterior = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("QORVA_2010"));
    QORVA_MAIN::strRutaAplicacion = carpeta();

    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), ruta(QStringLiteral("QORVAR10.MDB"))));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("TRUSK")), ruta(QStringLiteral("TRUSK"))));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("LECTORJET")), ruta(QStringLiteral("LECTORJET"))));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAN10.MDB")), ruta(QStringLiteral("QORVAN10.MDB"))));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), ruta(QStringLiteral("QORVAW10VB.MDB"))));
    QFile::setPermissions(ruta(QStringLiteral("QORVAR10.MDB")), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(testsupport::writeFile(ini(), kIniInstalado));
    crearBDEscritura();

    // A shared open that fails asks Retry/Cancel: the tests cancel.
    box().setDefaultAnswer(platform::MsgAnswer::Cancel);

    m_cerrador.setInterval(20);
    QObject::connect(&m_cerrador, &QTimer::timeout, [this] {
        QWidget *ventana = QApplication::activeModalWidget();
        if (!ventana)
            return;
        m_modales << ventana->objectName();
        if (m_accion)
            m_accion(ventana);
        if (QApplication::activeModalWidget() == ventana)
            ventana->close();
    });
}

void ShellTest::TearDown()
{
    m_cerrador.stop();
    if (QORVA_MAIN::frmMdi) {
        delete QORVA_MAIN::frmMdi.data();
    }
    QORVA_MAIN::LiberarGestores();
    QORVA_MAIN::objGestorRed.reset();
    QORVA_MAIN::strCarpetaTrabajo.clear();
    QCoreApplication::setApplicationName(m_nombreAnterior);
    auto restaurar = [](const char *nombre, const QByteArray &valor) {
        if (valor.isNull())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    };
    restaurar("QORVA_PROGRAM_DIR", m_programaAnterior);
    restaurar("QORVA_WINDOWS_DIR", m_windowsAnterior);
    Mdi::fabricaListaDeclarantes = nullptr;
    Mdi::fabricaListaDeclaraciones = nullptr;
}

QString ShellTest::leerIni(const QString &p_strSeccion, const QString &p_strClave) const
{
    return platform::profileString(ini(), p_strSeccion, p_strClave, QStringLiteral("<sin valor>"));
}

void ShellTest::escribirIni(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strValor)
{
    ASSERT_TRUE(platform::writeProfileString(ini(), p_strSeccion, p_strClave, p_strValor));
}

void ShellTest::crearBDEscritura(const QString &p_strSinTabla)
{
    // The tables and fields the connections of the built read database use.
    clsInterfazAlmacDAO36 lectura;
    ASSERT_TRUE(lectura.booConectar(ruta(QStringLiteral("QORVAR10.MDB")), false, true));
    clsGestorConexSQL conexiones;
    ASSERT_TRUE(conexiones.booCargarConexiones(lectura));
    Collection diseno;
    conexiones.DiseñoBaseDatos(diseno);
    QMap<QString, QStringList> tablas;
    for (const Collection::Entry &entrada : diseno) {
        const Collection tabla = *entrada.value.toCollection();
        QStringList &campos = tablas[tabla.item(QStringLiteral("TABLA")).toString()];
        for (const Collection::Entry &campo : *tabla.item(QStringLiteral("CAMPOS")).toCollection())
            if (!campos.contains(campo.value.toString(), Qt::CaseInsensitive))
                campos << campo.value.toString();
    }
    const QString fichero = ruta(QStringLiteral("QORVAW10.MDB"));
    QFile::remove(fichero);
    platform::EngineError error;
    auto bd = platform::Database::create(fichero, error);
    ASSERT_TRUE(bd) << error.description.toStdString();
    bd->execute(QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT(9), NOMBRE TEXT(100))"));
    // The template's design version, so that the start-up finds nothing to upgrade.
    bd->execute(QStringLiteral("CREATE TABLE T_VERSION (NUMERO LONG NOT NULL PRIMARY KEY)"));
    {
        platform::EngineError errorPlantilla;
        auto plantilla = platform::Database::open(ruta(QStringLiteral("QORVAW10VB.MDB")), false, true, errorPlantilla);
        ASSERT_TRUE(plantilla);
        bd->execute(QStringLiteral("INSERT INTO T_VERSION VALUES (?)"),
                    {plantilla->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"))});
    }
    for (auto it = tablas.cbegin(); it != tablas.cend(); ++it) {
        if (!p_strSinTabla.isEmpty() && it.key().compare(u'[' + p_strSinTabla + u']', Qt::CaseInsensitive) == 0)
            continue;
        if (it.key().compare(QLatin1String("[PERSONAS]"), Qt::CaseInsensitive) == 0) {
            for (const QString &campo : it.value())
                if (campo.compare(QLatin1String("[NIF]"), Qt::CaseInsensitive) != 0 &&
                    campo.compare(QLatin1String("[NOMBRE]"), Qt::CaseInsensitive) != 0)
                    bd->execute(QStringLiteral("ALTER TABLE PERSONAS ADD COLUMN %1 TEXT(255)").arg(campo));
            continue;
        }
        QStringList columnas;
        for (const QString &campo : it.value())
            columnas << campo + QStringLiteral(" TEXT(255)");
        bd->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(it.key(), columnas.join(QStringLiteral(", "))));
    }
}

void ShellTest::herramientaGuion(const QString &p_strCuerpo)
{
    const QString herramienta = ruta(QStringLiteral("TRUSK"));
    QFile::remove(herramienta);
    ASSERT_TRUE(testsupport::writeFile(herramienta, ("#!/bin/sh\n" + p_strCuerpo + "\n").toUtf8()));
    QFile::setPermissions(herramienta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ShellTest::cargarGestores()
{
    using namespace QORVA_MAIN;
    objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(objBDLectura->booConectar(ruta(QStringLiteral("QORVAR10.MDB")), false, true));
    objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(objBDEscritura->booConectar(ruta(QStringLiteral("QORVAW10.MDB")), false, false));
    objGestorMensajes = std::make_shared<clsGestorMensajes>();
    ASSERT_TRUE(objGestorMensajes->booInicializar(ruta(QStringLiteral("QORVAR10.MDB")), QStringLiteral("CON"),
                                                  QStringLiteral("CON")));
    objGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(objGestorPantallas->booCargarGestorPantallas(*objBDLectura));
    objGestorObjetos = std::make_shared<clsgestorObjetos>();
    ASSERT_TRUE(objGestorObjetos->booCargarGestorObjetos(*objBDLectura->Dtb(), QStringLiteral("OBJETOS")));
    objGestorErrores = std::make_shared<clsGestorErrores>();
    objGestorErrores->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
    objGestorErrores->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
    objGestorErrores->strTablaObjetos(QStringLiteral("OBJETOS"));
    objGestorErrores->strBDL(ruta(QStringLiteral("QORVAR10.MDB")));
    ASSERT_TRUE(objGestorErrores->booInicializar());
    objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    ASSERT_TRUE(objGestorConexSQL->booCargarConexiones(*objBDLectura));
    colListas = Collection();
    ASSERT_TRUE(booCargarListas());
}

void ShellTest::alMostrarModal(const std::function<void(QWidget *)> &p_accion)
{
    m_accion = p_accion;
    m_cerrador.start();
}

QStringList ShellTest::cajas()
{
    QStringList resultado;
    for (const auto &caja : m_box.box().shown())
        resultado << caja.title + u'|' + caja.text;
    return resultado;
}
