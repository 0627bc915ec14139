#include "ModelFixture.h"

#include "QORVA_MAIN.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

using platform::Bindings;

void ModelTest::SetUp()
{
    m_programa.preparar();
    ASSERT_FALSE(HasFatalFailure());
    antesDeArrancar();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_programa.arrancar()) << m_programa.cajas().join(u'\n').toStdString();
    ASSERT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
    // From here on a box without a scripted answer takes its default button.
    box().clear();
}

void ModelTest::TearDown() { m_programa.terminar(); }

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
    for (const auto &caja : box().shown())
        resultado << caja.title + u'|' + caja.text;
    box().clear();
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
