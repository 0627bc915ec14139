/*
 * SetUp prepares the program folder, lets the suite alter it and only then starts the program;
 * TearDown ends it. In between, the helpers work on the write database and objects that the
 * start-up itself created. The boxes are cleared once the start-up is known to have shown none, so
 * cajas() later reports just the test's own.
 */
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
    // A fatal failure inside a called function only returns from that function, hence the check
    // after each step.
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

QStringList ModelTest::volcado()
{
    QStringList resultado;
    for (const char *tabla : {"PERSONAS", "DECLARANTES", "PRESENTADORES", "DECLARACIONES", "OPERACIONES",
                                 "RECTIFICACIONES", "OPERADORES", "MARCAS_IMPORTACION"}) {
        resultado << QStringLiteral("-- ") + QString::fromLatin1(tabla);
        QStringList tablaFilas = filas(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla));
        // The SELECT has no ORDER BY, so unsorted dumps of equal data could differ.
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

Collection ModelTest::datosDeclaracion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                                       int p_lngSecuencia)
{
    Collection datos;
    // The declarant goes into the set first, and the declaration is then loaded into the same set.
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
