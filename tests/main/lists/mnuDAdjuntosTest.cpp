// The declarant list's attached-documents options with a recording component copied into a
// temporary program folder: what it receives and in which order, the missing component, and
// the loader that takes only an absolute path in the given folder.
#include "model/ModelFixture.h"

#include "B_Utilidades_Comun.h"
#include "DocumentosAdjuntos.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

const QString kDeclarante = QStringLiteral("12345678Z");
const QString kRepresentante = QStringLiteral("87654321X");

// Holds one declarant with a representative and one without, and a program folder into which each
// test puts the components it needs.
class mnuDAdjuntosTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        if (HasFatalFailure())
            return;
        // The components go into the program folder, beside the read database they are handed.
        m_carpeta = carpeta();
        // The third argument links the representative. Its own row in PERSONAS is inserted next,
        // with the address and telephone that the component is expected to receive.
        declarante(kDeclarante, QStringLiteral("GOROSTIZA URIBE ANE"), kRepresentante);
        sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIG, VIA, NUM, ESC, PISO, MAN, MUN, PRO, CPO, TEL) VALUES "
                           "(?, 'LANDETA ARRIETA JON', 'CL', 'NAGUSIA', '12', 'B', '3', 'IZ', 'ARRIZURI', 'TREMORA', "
                           "'48300', '944000000')"),
            {kRepresentante});
        // No representative here, for the case in which the second person's values arrive blank.
        declarante(QStringLiteral("11111111H"), QStringLiteral("SOLAGUREN ITZIAR"));
    }
    // Installs the recording component under the file name of a menu item.
    void instalar(int p_intIndice)
    {
        // QFile::copy does not overwrite, so installing the same index twice in one test fails.
        // The assertion returns from this helper only.
        ASSERT_TRUE(QFile::copy(QStringLiteral(COMPONENTE_ADJUNTOS_PRUEBA),
                                QDir(m_carpeta).filePath(adjuntos::strFicheroComponente(p_intIndice))));
    }
    // The selected row of the list, reduced to the one column these tests give the menu code.
    static Collection fila(const QString &p_strNif)
    {
        Collection elemento;
        elemento.add(p_strNif, QStringLiteral("C010_NIF"));
        return elemento;
    }
    // Returns the lines the recording component wrote and deletes its file, so each call gives
    // only what came since the last one. A file that is not there gives an empty list, which the
    // tests read as no component having run. The empty strings dropped include the one after the
    // final line break.
    QStringList registro()
    {
        QFile fichero(QDir(m_carpeta).filePath(QStringLiteral("registro.txt")));
        if (!fichero.open(QIODevice::ReadOnly))
            return {};
        QStringList lineas = QString::fromUtf8(fichero.readAll()).split(u'\n');
        lineas.removeAll(QString());
        fichero.remove();
        return lineas;
    }
    QString m_carpeta;
};

}  // namespace

TEST_F(mnuDAdjuntosTest, theComponentReceivesTheDeclarantAndItsRepresentativeInOrder)
{
    // The same recording component goes in under three names, so any difference between the
    // recorded lines comes from the menu code and not from the component.
    for (int indice : {1, 2, 3})
        instalar(indice);
    // The last part of the Ejecutar line depends on the revision number of the running build, so
    // it is worked out here and not fixed in the expected text.
    const QString revision = B_Utilidades_Comun::lngVersionRevision() > 0 ? QStringLiteral("1") : QStringLiteral("0");
    const QString bd = QDir(m_carpeta).filePath(QStringLiteral("QORVAR10.MDB"));
    struct Caso {
        int indice;
        QString nif, idioma;
        QStringList esperado;
    };
    // Each line is property, person and value: person 0 is the declarant, 1 the representative.
    // The declarant gets only NIF and name, while the representative gets the address too. The
    // street joins two columns: SIG 'CL' and VIA 'NAGUSIA' give "CL NAGUSIA".
    const QStringList conRepresentante = {
        QStringLiteral("strNIFPersona|0|12345678Z"),       QStringLiteral("strNombrePersona|0|GOROSTIZA URIBE ANE"),
        QStringLiteral("strNIFPersona|1|87654321X"),       QStringLiteral("strNombrePersona|1|LANDETA ARRIETA JON"),
        QStringLiteral("strCodPostalPersona|1|48300"),     QStringLiteral("strDomicilioPersona|1|CL NAGUSIA"),
        QStringLiteral("strMunicipioPersona|1|ARRIZURI"),  QStringLiteral("strNumeroPersona|1|12"),
        QStringLiteral("strPisoPersona|1|3"),              QStringLiteral("strEscaleraPersona|1|B"),
        QStringLiteral("strManoPersona|1|IZ"),             QStringLiteral("strProvinciaPersona|1|TREMORA")};
    // The representative's properties are still set, each to an empty text, when there is none.
    // The street is empty as well, without the blank that would join its two parts.
    const QStringList sinRepresentante = {
        QStringLiteral("strNIFPersona|0|11111111H"),  QStringLiteral("strNombrePersona|0|SOLAGUREN ITZIAR"),
        QStringLiteral("strNIFPersona|1|"),           QStringLiteral("strNombrePersona|1|"),
        QStringLiteral("strCodPostalPersona|1|"),     QStringLiteral("strDomicilioPersona|1|"),
        QStringLiteral("strMunicipioPersona|1|"),     QStringLiteral("strNumeroPersona|1|"),
        QStringLiteral("strPisoPersona|1|"),          QStringLiteral("strEscaleraPersona|1|"),
        QStringLiteral("strManoPersona|1|"),          QStringLiteral("strProvinciaPersona|1|")};
    const QString ruta = QStringLiteral("strRutaBDLectura|") + bd;
    // The telephone, where it is passed, and the database path follow the persons' data, and
    // Ejecutar comes last, once every value is in place. Comparing whole lists checks this order
    // as well as the values.
    const Caso casos[] = {
        {2, kDeclarante, QStringLiteral("C"),
         conRepresentante + QStringList{QStringLiteral("strTelefonoPersona|1|944000000"), ruta, QStringLiteral("Ejecutar|C|349|") + revision}},
        // The attached-documents component takes no telephone.
        {3, kDeclarante, QStringLiteral("E"), conRepresentante + QStringList{ruta, QStringLiteral("Ejecutar|E|349|") + revision}},
        {1, QStringLiteral("11111111H"), QStringLiteral("C"),
         sinRepresentante + QStringList{QStringLiteral("strTelefonoPersona|1|"), ruta, QStringLiteral("Ejecutar|C|349|") + revision}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.indice);
        adjuntos::mnuDAdjuntos_Click(caso.indice, fila(caso.nif), caso.idioma, m_carpeta);
        EXPECT_EQ(registro(), caso.esperado);
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    }
}

TEST_F(mnuDAdjuntosTest, withoutAComponentOneBoxSaysSoAndWithoutARowNothingHappens)
{
    // Only item 3 has its component. Items 1 and 2 therefore show the box for a missing file, and
    // the cases of item 3 without a usable row stay silent because of the row, not because of the
    // file.
    instalar(3);
    struct Caso {
        int indice;
        // std::nullopt stands for no selected row, and an empty Collection for a row that lacks
        // the C010_NIF column. Both must do nothing.
        std::optional<Collection> fila;
        QString idioma;
        int cajas;
    };
    const Caso casos[] = {
        {2, fila(kDeclarante), QStringLiteral("C"), 1},
        {1, fila(kDeclarante), QStringLiteral("E"), 1},
        {3, std::nullopt, QStringLiteral("C"), 0},
        {3, Collection(), QStringLiteral("C"), 0},
        {4, fila(kDeclarante), QStringLiteral("C"), 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.indice);
        adjuntos::mnuDAdjuntos_Click(caso.indice, caso.fila, caso.idioma, m_carpeta);
        // cajas() forgets the boxes it returns, so the list is read once and kept. The size is
        // asserted before first() is used on it.
        const QStringList mostradas = cajas();
        ASSERT_EQ(mostradas.size(), caso.cajas) << mostradas.join(u'\n').toStdString();
        if (caso.cajas) {
            // The box carries message 36 in the language of the case and ends with the name of the
            // file that was looked for.
            EXPECT_TRUE(mostradas.first().startsWith(QStringLiteral("mnuDAdjuntos|") + mensaje(QStringLiteral("PAN"), 36, caso.idioma)));
            EXPECT_TRUE(mostradas.first().endsWith(adjuntos::strFicheroComponente(caso.indice)));
        }
        // No case reaches a component, not even the ones where item 3 is installed.
        EXPECT_TRUE(registro().isEmpty());
    }
}

TEST_F(mnuDAdjuntosTest, theLoaderTakesOnlyAComponentFileByItsAbsolutePathInTheFolder)
{
    instalar(2);
    // Plain text under a component's file name: the file exists but cannot be loaded, which is a
    // different failure from having no file.
    ASSERT_TRUE(testsupport::writeFile(QDir(m_carpeta).filePath(QStringLiteral("QORVA_ADJ_CARTA.so")), "no es un componente"));
    // Names the same folder as m_carpeta, so a refusal can only be due to the path not being
    // absolute.
    const QString relativa = QDir::current().relativeFilePath(m_carpeta);
    struct Caso {
        QString carpeta, nombre;
        bool creado;
    };
    // In the second and third cases the path leads, once its parts are resolved, to the component
    // that the first case loads, so it is the form of the folder or of the name that is refused.
    // An empty folder is refused too and does not fall back on the working folder.
    const Caso casos[] = {
        {m_carpeta, adjuntos::strFicheroComponente(2), true},
        {relativa, adjuntos::strFicheroComponente(2), false},
        {m_carpeta + QStringLiteral("/sub"), QStringLiteral("../") + adjuntos::strFicheroComponente(2), false},
        {QString(), adjuntos::strFicheroComponente(2), false},
        {m_carpeta, adjuntos::strFicheroComponente(1), false},  // not a plug-in
        {m_carpeta, adjuntos::strFicheroComponente(3), false},  // not there
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE((caso.carpeta + u' ' + caso.nombre).toStdString());
        QString error;
        // The component is released at the end of each turn, before the next case loads another.
        const std::unique_ptr<iDocumentoAdjunto> documento = adjuntos::CrearComponente(caso.carpeta, caso.nombre, error);
        EXPECT_EQ(documento != nullptr, caso.creado) << error.toStdString();
        if (!caso.creado) {
            // Every refusal gives a reason in error, which is all the caller has to go by besides
            // the null pointer.
            EXPECT_FALSE(error.isEmpty());
        }
    }
    // The loader reports through its return value and error only. Showing a box is left to the
    // menu code.
    EXPECT_TRUE(cajas().isEmpty());
}
