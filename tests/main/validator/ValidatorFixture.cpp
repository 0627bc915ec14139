/*
 * Prepares a complete validator for each test and turns its results into text that can be
 * compared. SetUp opens the read database, loads the lists, objects and error manager from it,
 * copies the write database into a temporary folder and builds the validator last, from the parts
 * already loaded. Tests then make instances, join them into a data set, pass it to the validator
 * with a new error list and read that list back as strings.
 */
#include "ValidatorFixture.h"

#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsRegError.h"
#include "clsCampoRegError.h"

#include <QFile>

// The order matters: lists and objects are read through the open m_lectura. A failed ASSERT here
// keeps the test body from running on a half-built fixture.
void ValidatorFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Set before anything can raise a box, so an unexpected one gets an answer.
    box().setDefaultAnswer(platform::MsgAnswer::Cancel);
    const QString lectura = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    ASSERT_TRUE(m_lectura.booConectar(lectura, false, true));
    ASSERT_TRUE(QORVA_MAIN::booCargarListas(m_lectura, m_listas));
    ASSERT_TRUE(m_objetos.booCargarGestorObjetos(*m_lectura.Dtb(), QStringLiteral("OBJETOS")));

    // The table names and the database path go in before booInicializar. This manager receives the
    // path, not the open connection.
    m_errores = std::make_shared<clsGestorErrores>();
    m_errores->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
    m_errores->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
    m_errores->strTablaObjetos(QStringLiteral("OBJETOS"));
    m_errores->strBDL(lectura);
    ASSERT_TRUE(m_errores->booInicializar());

    // The user's write database, copied from the empty one of the program folder.
    const QString escritura = rutaTemporal(QStringLiteral("QORVAW10VB.MDB"));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAW10VB.MDB")), escritura));
    // QFile::copy carries the permissions over, so a copy of a read-only file could not be written
    // without this.
    QFile::setPermissions(escritura, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_escritura.booConectar(escritura, false, false));
    // Tests check for an empty list of boxes at their end, which means something only if the setup
    // raised none.
    ASSERT_TRUE(box().shown().isEmpty());
    m_validador = std::make_unique<clsGestorValidar349>(m_listas, m_objetos, m_escritura);
}

Collection ValidatorFixture::instancia(const QString &p_strObjeto, std::initializer_list<Valor> p_valores)
{
    Collection instancia;
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(m_objetos.booCrearObjeto(p_strObjeto, instancia)) << p_strObjeto.toStdString();
    for (const Valor &valor : p_valores)
        m_objetos.AsignarValor(p_strObjeto, QString::fromLatin1(valor.first), valor.second, instancia);
    return instancia;
}

Collection ValidatorFixture::conjunto(std::initializer_list<std::pair<const char *, Collection>> p_instancias)
{
    Collection datos;
    for (const auto &[nombre, instancia] : p_instancias)
        datos.add(Variant(instancia), QString::fromLatin1(nombre));
    return datos;
}

QStringList ValidatorFixture::registrados(const clsListaErrores &p_lista)
{
    QStringList textos;
    for (const Collection::Entry &entrada : p_lista.colErrores()) {
        const auto error = entrada.value.objectAs<clsRegError>();
        // The three texts go into one arg call, so a value that contains something like %1 is not
        // expanded again. Error 7 on number 1 becomes 7|DECLARANTE|NIF|1.
        textos << QStringLiteral("%1|%2|%3|%4")
                      .arg(error->lngCodigo())
                      .arg(error->strObjeto(), error->objCampo()->strNombre(), error->objCampo()->strValor());
    }
    return textos;
}

// An ASSERT that fails here leaves only this helper; the calling test goes on. Further
// counterparties of one declarant are possible because OR IGNORE passes over parent rows already
// there.
void ValidatorFixture::agregarOperador(const QString &p_strNifDecl, const QString &p_strPais, const QString &p_strNif,
                                       const QString &p_strNombre)
{
    // A counterparty belongs to a stored declarant.
    for (const char *tabla : {"PERSONAS", "DECLARANTES"})
        ASSERT_TRUE(m_escritura.booEjecutarSQL(QStringLiteral("INSERT OR IGNORE INTO %1 (NIF) VALUES (?)").arg(QLatin1String(tabla)),
                                               platform::Bindings{Variant(p_strNifDecl)}, true, true));
    // The columns take the number before the country, the reverse of the parameters, so the
    // bindings are swapped to match.
    ASSERT_TRUE(m_escritura.booEjecutarSQL(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) "
                                                          "VALUES (?, ?, ?, ?)"),
                                           platform::Bindings{Variant(p_strNifDecl), Variant(p_strNif),
                                                              Variant(p_strPais), Variant(p_strNombre)},
                                           true, true));
}
