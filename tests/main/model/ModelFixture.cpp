#include "ModelFixture.h"

#include "QORVA_MAIN.h"
#include "TestSupport.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGestorConexSQL.h"
#include "clsGestorErrores.h"
#include "clsGestorMensajes.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <QFile>

using platform::Bindings;

void ModelTest::SetUp()
{
    using namespace QORVA_MAIN;
    ASSERT_TRUE(m_dir.isValid());
    const QString lectura = m_dir.filePath(QStringLiteral("QORVAR10.MDB"));
    const QString escritura = m_dir.filePath(QStringLiteral("QORVAW10.MDB"));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), lectura));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), escritura));
    QFile::setPermissions(lectura, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(escritura, QFile::ReadOwner | QFile::WriteOwner);
    objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(objBDLectura->booConectar(lectura, false, true));
    objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(objBDEscritura->booConectar(escritura, false, false));
    objGestorMensajes = std::make_shared<clsGestorMensajes>();
    ASSERT_TRUE(objGestorMensajes->booInicializar(lectura, QStringLiteral("CON"), QStringLiteral("CON")));
    objGestorObjetos = std::make_shared<clsgestorObjetos>();
    ASSERT_TRUE(objGestorObjetos->booCargarGestorObjetos(*objBDLectura->Dtb(), QStringLiteral("OBJETOS")));
    objGestorErrores = std::make_shared<clsGestorErrores>();
    objGestorErrores->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
    objGestorErrores->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
    objGestorErrores->strTablaObjetos(QStringLiteral("OBJETOS"));
    objGestorErrores->strBDL(lectura);
    ASSERT_TRUE(objGestorErrores->booInicializar());
    objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    ASSERT_TRUE(objGestorConexSQL->booCargarConexiones(*objBDLectura));
    colListas = Collection();
    ASSERT_TRUE(booCargarListas());
    objGestorValidar349 = std::make_shared<clsGestorValidar349>(*colListas, *objGestorObjetos, *objBDEscritura);
    ASSERT_TRUE(m_box->shown().isEmpty()) << cajas().join(u'\n').toStdString();
}

void ModelTest::TearDown()
{
    QORVA_MAIN::LiberarGestores();
}

platform::Database &ModelTest::bd() { return *QORVA_MAIN::objBDEscritura->Dtb(); }

void ModelTest::sql(const QString &p_strSQL, const Bindings &p_Valores)
{
    try {
        bd().execute(p_strSQL, p_Valores);
    } catch (const std::exception &error) {
        ADD_FAILURE() << p_strSQL.toStdString() << ": " << RunError::describe(error).toStdString();
    }
}

QStringList ModelTest::filas(const QString &p_strSQL, const Bindings &p_Valores)
{
    QStringList resultado;
    for (platform::Recordset filas = bd().openRecordset(p_strSQL, p_Valores); !filas.eof(); filas.moveNext()) {
        QStringList campos;
        for (int i = 0; i < filas.fieldCount(); ++i)
            campos << filas.text(i);
        resultado << campos.join(u'|');
    }
    return resultado;
}

QStringList ModelTest::volcado()
{
    QStringList resultado;
    for (const char *tabla : {"PERSONAS", "DECLARANTES", "PRESENTADORES", "DECLARACIONES", "OPERACIONES",
                                 "RECTIFICACIONES", "OPERADORES", "MARCAS_IMPORTACION"}) {
        resultado << QStringLiteral("-- ") + QString::fromLatin1(tabla);
        QStringList tablaFilas = filas(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla));
        tablaFilas.sort();
        resultado << tablaFilas;
    }
    return resultado;
}

QStringList ModelTest::cajas()
{
    QStringList resultado;
    for (const auto &caja : m_box->shown())
        resultado << caja.title + u'|' + caja.text;
    m_box->clear();
    return resultado;
}

QString ModelTest::mensaje(const QString &p_strGrupo, int p_lngNumero, const QString &p_strIdioma)
{
    return QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, p_strIdioma);
}

void ModelTest::persona(const QString &p_strNif, const QString &p_strNombre)
{
    sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"), Bindings{p_strNif, p_strNombre});
}

void ModelTest::declarante(const QString &p_strNif, const QString &p_strNombre, const QString &p_strRepresentante)
{
    persona(p_strNif, p_strNombre);
    sql(QStringLiteral("INSERT INTO DECLARANTES (NIF, NIF_REPR) VALUES (?, ?)"),
        Bindings{p_strNif, p_strRepresentante});
}

void ModelTest::declaracion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                            int p_lngSecuencia)
{
    sql(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, ?, ?, ?)"),
        Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia});
}

void ModelTest::operacion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                          int p_lngSecuencia, const QString &p_strPais, const QString &p_strNifCom,
                          const QString &p_strClave, const QString &p_strNombre, const QString &p_strImporte)
{
    sql(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, "
                       "CLAVE, NOMBRE, BASE_IMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia, p_strPais, p_strNifCom, p_strClave,
                 p_strNombre, *Currency::fromText(p_strImporte)});
    sql(QStringLiteral("INSERT OR IGNORE INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, ?, ?)"),
        Bindings{p_strNif, p_strNifCom, p_strPais, p_strNombre});
}

Collection ModelTest::instancia(const QString &p_strObjeto)
{
    Collection nueva;
    QORVA_MAIN::objGestorObjetos->booCrearObjeto(p_strObjeto, nueva);
    return nueva;
}

Collection ModelTest::datosDeclaracion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                                       int p_lngSecuencia)
{
    Collection datos;
    EXPECT_TRUE(clsDeclarante().booObtenerDeclarante(datos, p_strNif));
    EXPECT_TRUE(clsDeclaracion().booObtenerDeclaracion(datos, p_lngEjercicio, p_strPeriodo, p_lngSecuencia,
                                                       QStringLiteral("C")));
    return datos;
}

void ModelTest::asignar(Collection &p_Instancia, const QString &p_strObjeto, const QString &p_strPropiedad,
                        const Variant &p_valor)
{
    QORVA_MAIN::objGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_Instancia);
}
