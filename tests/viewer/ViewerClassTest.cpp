// The viewer class and its record types over the built read database: configuration checks,
// record identification with the unknown-format retry, and the facts of each type.
#include "ClsGestorTipos.h"
#include "StorageEngine.h"
#include "ViewerFixture.h"

#include <QTemporaryDir>

using namespace visortest;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name. Each test gets a fresh
// object, and with it a new folder and an empty record of boxes.
class ViewerClass : public ViewerTest {};

TEST_F(ViewerClass, configurationNeedsOneMaskAndAnExistingReadDatabase)
{
    // An empty mensaje means that no box may appear.
    struct Case {
        QString disquete, internet, bdl;
        bool inicializado;
        QString mensaje;
    };
    const QString bdl = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    // This path lies in the test's own folder and no file is created there.
    const QString falta = ruta(QStringLiteral("NOESTA.MDB"));
    // One mask is enough, whichever it is, and a mask of blanks counts as missing. The masks are
    // checked before the database, which is why the second row expects the mask message although
    // its file is missing too.
    const Case casos[] = {
        {QString(), QStringLiteral("   "), bdl, false, QStringLiteral("Debe consignar al menos una de las máscaras.")},
        // Both blank: the database is not even looked at.
        {QStringLiteral(" "), QString(), falta, false, QStringLiteral("Debe consignar al menos una de las máscaras.")},
        {QStringLiteral("*.*"), QString(), bdl, true, QString()},
        {QString(), QStringLiteral("*.349"), bdl, true, QString()},
        {QStringLiteral("*.*"), QStringLiteral("*.349"), falta, false,
         QStringLiteral("Falta (o no existe) la base de datos de lectura.'") + falta + u'\''},
    };
    for (const Case &c : casos) {
        // The box recorder serves the whole test, so it is emptied to keep the messages of one
        // case out of the next.
        m_caja->clear();
        // Passing false holds back booInicializar, so the masks and the path can be replaced
        // before it runs.
        auto visor = nuevoVisor(QStringLiteral("C"), false);
        visor->strMascaraFicDisquete = c.disquete;
        visor->strMascaraFicInternet = c.internet;
        visor->strBDL = c.bdl;
        EXPECT_EQ(visor->booInicializar(), c.inicializado) << c.bdl.toStdString();
        // The whole list is compared, so a second box would fail the case as well.
        EXPECT_EQ(m_caja->texts(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(m_caja->shown().first().title, QStringLiteral("KVO"));
        }
    }
}

TEST_F(ViewerClass, aReadDatabaseWithoutTheViewerTablesFailsToInitialise)
{
    platform::EngineError error;
    {
        // The inner block ends the life of vacia before the viewer opens the same path; only the
        // file remains.
        auto vacia = platform::Database::create(ruta(QStringLiteral("VACIA.MDB")), error);
        ASSERT_TRUE(vacia);
    }
    auto visor = nuevoVisor(QStringLiteral("C"), false);
    // The masks set by nuevoVisor are valid and the file exists, so neither check of the previous
    // test can be the one that fails here.
    visor->strBDL = ruta(QStringLiteral("VACIA.MDB"));
    EXPECT_FALSE(visor->booInicializar());
    EXPECT_FALSE(m_caja->shown().isEmpty());
}

TEST_F(ViewerClass, recordTypesWithTheRetryAsUnknownFormat)
{
    auto visor = nuevoVisor();
    const QStringList datos = ficheroDatos(*visor);
    const QStringList soporte = ficheroSoporte(*visor);
    // One "0" and one "6", then 1, 8, 2, 2, 9 for the first declaration and 1, 8, 2, 9 for the
    // second: 2 + 5 + 4 = 11. It is an ASSERT because the rows below index into the list.
    ASSERT_EQ(datos.size(), 11);
    struct Case {
        QString registro, tipo, desconocido;
    };
    // The support file has no "6" or "8", so its first lines are 0, 1, 2, 2 and then the
    // rectification, at index 4.
    const QString rectificacionSoporte = soporte.at(4);  // a "9" written with "2" first
    ASSERT_TRUE(rectificacionSoporte.startsWith(u'2'));
    // A record that fits its own type keeps it whatever the unknown-format code is. The
    // rectification starts with "2" but does not fit that format, so it gets a type only through
    // the retry as "9". The damaged amount swaps one character for another, left(140) + X +
    // mid(141), which keeps the length and the position of the later fields.
    const Case casos[] = {
        {datos.at(0), QStringLiteral("0"), QStringLiteral("9")},
        {datos.at(1), QStringLiteral("6"), QStringLiteral("9")},
        {datos.at(2), QStringLiteral("1"), QStringLiteral("9")},
        {datos.at(3), QStringLiteral("8"), QStringLiteral("9")},
        {datos.at(4), QStringLiteral("2"), QStringLiteral("9")},
        {datos.at(6), QStringLiteral("9"), QStringLiteral("9")},
        {rectificacionSoporte, QStringLiteral("9"), QStringLiteral("9")},
        // No retry without an unknown-format code.
        {rectificacionSoporte, QString(), QStringLiteral("  ")},
        // Only its first character is taken.
        {rectificacionSoporte, QStringLiteral("9"), QStringLiteral("9X")},
        // An amount with a letter fails "2" and the retry.
        {datos.at(4).left(140) + u'X' + datos.at(4).mid(141), QString(), QStringLiteral("9")},
        {QStringLiteral("Z349 nothing known"), QString(), QStringLiteral("9")},
        {QString(), QString(), QStringLiteral("9")},
        // A format with no record type ("A") is not a type of the viewer.
        {u'A' + QString(204, u' '), QString(), QStringLiteral("9")},
    };
    for (const Case &c : casos) {
        visor->strFormatoDesconocido = c.desconocido;
        const QString antes = c.registro;
        const QString copia = c.registro;
        EXPECT_EQ(visor->strObtenerFormato(copia), c.tipo) << c.registro.left(20).toStdString();
        // The retry reads the record under another type, and this must not show in the caller's
        // string.
        EXPECT_EQ(copia, antes);
    }
    // A record that cannot be identified is an ordinary result, an empty type without a box.
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
}

TEST_F(ViewerClass, typesHangByTheFileKindAndSpeakTheLanguage)
{
    auto castellano = nuevoVisor(QStringLiteral("C"));
    auto vasco = nuevoVisor(QStringLiteral("E"));
    // This refers to the type manager inside castellano, so the flag set through it in the loop
    // changes what that viewer answers. The Basque viewer is asked only for descriptions, which do
    // not depend on the flag.
    ClsGestorTipos &tipos = castellano->objGesTipos();
    struct Case {
        QString tipo, padreColectiva, padreIndividual, campo, cas, eus;
        bool exclusivo;
    };
    // Only type "1" changes parent: under the presenter "0" in a collective file, at the root RAIZ
    // in an individual one. Type "6" names "0" as its parent in both.
    const Case casos[] = {
        {QStringLiteral("0"), QStringLiteral("RAIZ"), QStringLiteral("RAIZ"), QStringLiteral("NOMBRE_PRESENTADOR"),
         QStringLiteral("Presentador"), QStringLiteral("Aurkezlea"), true},
        {QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("NOMBRE_REPRESENTANTE"),
         QStringLiteral("Representante del presentador"), QStringLiteral("Aurkezlearen ordezkaria"), false},
        {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("RAIZ"), QStringLiteral("NOMBRE_DECLARANTE"),
         QStringLiteral("Declarante"), QStringLiteral("Aitortzailea"), false},
        {QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NOMBRE_REPRESENTANTE"),
         QStringLiteral("Representante del declarante"), QStringLiteral("Aitortzailearen ordezkaria"), false},
        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NOMBRE_OPERADOR"),
         QStringLiteral("Operación"), QStringLiteral("Eragiketa"), false},
        {QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NOMBRE_OPERADOR"),
         QStringLiteral("Rectificación"), QStringLiteral("Zuzenketa"), false},
    };
    ASSERT_EQ(tipos.colTipos.count(), 6);
    for (const Case &c : casos) {
        // The flag is consulted at each lookup, so switching it needs no reload of the types.
        tipos.booFicheroColectivo = true;
        EXPECT_EQ(castellano->strObtenerTipoPadre(c.tipo), c.padreColectiva);
        tipos.booFicheroColectivo = false;
        EXPECT_EQ(castellano->strObtenerTipoPadre(c.tipo), c.padreIndividual);
        EXPECT_EQ(castellano->strObtenerCampoContenido(c.tipo), c.campo);
        EXPECT_EQ(castellano->booExclusivoColectivas(c.tipo), c.exclusivo);
        EXPECT_EQ(castellano->strObtenerDescripcion(c.tipo), c.cas);
        EXPECT_EQ(vasco->strObtenerDescripcion(c.tipo), c.eus);
        // A known type with nothing inserted yet gives an empty value and no box, unlike an
        // unknown type.
        EXPECT_EQ(tipos.strValorUltimaInsercion(c.tipo), QString());
    }
    EXPECT_TRUE(m_caja->shown().isEmpty());

    // An unknown type: one box per lookup, titled by the operation, and the empty result.
    struct Unknown {
        // Returns true when the lookup gave its empty result, be it an empty text or false, so one
        // loop can check lookups of different return types.
        std::function<bool()> lookup;
        QString titulo;
    };
    const Unknown desconocidos[] = {
        {[&] { return castellano->strObtenerTipoPadre(QStringLiteral("X")).isEmpty(); }, QStringLiteral("Obtener Tipo Padre")},
        {[&] { return castellano->strObtenerDescripcion(QStringLiteral("X")).isEmpty(); },
         QStringLiteral("Obtener Campo Contenido")},
        {[&] { return !castellano->booExclusivoColectivas(QStringLiteral("X")); }, QStringLiteral("Exclusivo Colectivas")},
        {[&] { return tipos.strValorUltimaInsercion(QStringLiteral("X")).isEmpty(); }, QStringLiteral("Actualizar Valor")},
    };
    for (const Unknown &u : desconocidos) {
        m_caja->clear();
        EXPECT_TRUE(u.lookup());
        ASSERT_EQ(m_caja->shown().size(), 1);
        EXPECT_EQ(m_caja->shown().first().title, u.titulo);
    }
}

TEST_F(ViewerClass, typeRowsAreReadAsWritten)
{
    platform::EngineError error;
    // The table is written by hand to hold values that the loader has to interpret. Its name
    // starts with the strNombre given below, PRUEBA.
    auto db = platform::Database::create(ruta(QStringLiteral("TIPOS.MDB")), error);
    ASSERT_TRUE(db);
    // The rows cover a flag with blanks and in lower case, a flag longer than one letter, types
    // that name themselves as parent, null content fields, and two codes that differ only in case.
    db->executeScript(QStringLiteral(R"(
CREATE TABLE PRUEBA_REGISTROS_TRATABLES (TIPO_REG TEXT, PADRE_COLECTIVA TEXT, PADRE_INDIVIDUAL TEXT,
  EXCLUSIVO_COLECTIVAS TEXT, CAMPO_CONTENIDO TEXT, DES_CAS TEXT, DES_EUS TEXT);
INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('A', 'RAIZ', 'A', ' s ', 'NOMBRE', 'Uno', 'Bat');
INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('B', 'B', 'A', 'SI', 'NOMBRE', 'Dos', 'Bi');
INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('C', 'A', 'A', 'N', NULL, 'Tres', 'Hiru');
INSERT INTO PRUEBA_REGISTROS_TRATABLES VALUES ('c', 'A', 'A', '', NULL, 'Tres bis', 'Hiru bis');
)"));
    ClsGestorTipos tipos;
    tipos.strNombre = QStringLiteral("PRUEBA");
    tipos.strIdioma = QStringLiteral("e");  // anything but "C" reads the Basque texts
    EXPECT_FALSE(tipos.booCargar(*db));  // "c" repeats "C"
    ASSERT_EQ(m_caja->shown().size(), 1);
    EXPECT_EQ(m_caja->shown().first().title, QStringLiteral("Cargar"));
    // The repeated code makes the load return false with a box, but the three types already taken
    // stay usable.
    ASSERT_EQ(tipos.colTipos.count(), 3);
    // The flag ' s ' counts as yes, so blanks and case are ignored, while 'SI' on the next line
    // does not. The lookup by "a" also finds type "A".
    EXPECT_TRUE(tipos.booExclusivoColectivas(QStringLiteral("a")));
    EXPECT_FALSE(tipos.booExclusivoColectivas(QStringLiteral("B")));
    EXPECT_EQ(tipos.tipo(QStringLiteral("A"))->strTipoPadreIndividual, QString());  // never its own parent
    EXPECT_EQ(tipos.tipo(QStringLiteral("B"))->strTipoPadreColectivo, QString());
    // The text of the first row, not "Hiru bis", so a repeated code does not overwrite the type
    // already loaded.
    EXPECT_EQ(tipos.strObtenerDescripcion(QStringLiteral("C")), QStringLiteral("Hiru"));
    // Written under "B" and read under "b": both reach the same type.
    tipos.setStrValorUltimaInsercion(QStringLiteral("B"), QStringLiteral("K_7"));
    EXPECT_EQ(tipos.strValorUltimaInsercion(QStringLiteral("b")), QStringLiteral("K_7"));
}

}  // namespace
