// The shared procedures of QORVA_MAIN, on the shipped read database and small fixtures.

#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "ShellFixture.h"
#include "StorageEngine.h"
#include "clsGestorErrores.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsValNIF.h"
#include "clsgestorObjetos.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

// The entry screens' formatted text box as MostrarLista sees it: a text and a chosen code.
class CajaCodigo : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString strCodigo MEMBER m_strCodigo)

public:
    using QLineEdit::QLineEdit;
    // The tested procedure cannot know this class, so it can reach the member only by its property
    // name, strCodigo; the test reads the member directly. Q_OBJECT in a .cpp file is also why the
    // .moc file is included at the end.
    QString m_strCodigo;
};

namespace {

// The shipped errors are all grave: a warning and a message of the test's own join them in the
// copy's read database before the program starts, as rows of the same list.
void erroresDeOtrasClases(const QString &p_strLectura)
{
    // The helper returns void because ASSERT_TRUE leaves the function with a plain return.
    platform::EngineError error;
    auto bd = platform::Database::open(p_strLectura, false, false, error);
    ASSERT_TRUE(bd) << error.description.toStdString();
    bd->execute(QStringLiteral("INSERT INTO LISTA_ERRORES (CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN) VALUES "
                               "(9020, 'Importe elevado', 'Zenbateko handia', 'AVISO', 9020), "
                               "(9030, 'Revise los datos', 'Berrikusi datuak', 'MENSAJE', 9030)"));
}

// Flattens a list of lines into strings that compare in one step: the parts of a line are joined
// with '|', and a line of a single part gets no bar. Each entry must itself hold a collection,
// since the result of toCollection() is dereferenced directly.
QStringList lineas(const Collection &p_colLineas)
{
    QStringList resultado;
    for (const Collection::Entry &linea : p_colLineas) {
        QStringList partes;
        for (const Collection::Entry &parte : *linea.value.toCollection())
            partes << parte.value.toString();
        resultado << partes.join(u'|');
    }
    return resultado;
}

// Builds a keyed record from literals. Values are read as UTF-8 so they may carry accents; keys
// are read as Latin-1.
Collection registro(std::initializer_list<std::pair<const char *, const char *>> p_campos)
{
    Collection resultado;
    for (const auto &[clave, valor] : p_campos)
        resultado.add(Variant(QString::fromUtf8(valor)), QString::fromLatin1(clave));
    return resultado;
}

}  // namespace

using ProceduresTest = ShellTest;

TEST_F(ProceduresTest, namesAreFormattedByTheKindOfTaxNumber)
{
    // The two numbers are checked on their own first, so that a wrong format further down cannot
    // come from a number classed differently than the cases assume.
    clsValNIF persona;
    persona.strValor(QStringLiteral("12345678Z"));
    ASSERT_TRUE(persona.booVal_Correcto() && persona.booPF());
    clsValNIF entidad;
    entidad.strValor(QStringLiteral("B12345674"));
    ASSERT_TRUE(entidad.booVal_Correcto() && !entidad.booPF());
    const QString nombre = QStringLiteral("  garcía,  lópez. ana  ");
    struct Caso {
        const char *nif;
        const char *esperado;
    };
    // For the person, the comma of "garcía,  lópez" becomes a third blank in a row, and the three
    // then shrink to one. The accented letters must be raised to capitals too, hence the UTF-8
    // comparison.
    const Caso casos[] = {
        {"12345678Z", "GARCÍA LÓPEZ ANA"},   // a person: comma and stop become blanks, runs collapse
        {"B12345674", "GARCÍA, LÓPEZ. ANA"},  // an entity: only the runs collapse
        {"12345678A", "GARCÍA,  LÓPEZ. ANA"}, // an invalid number: trimmed and in capitals only
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(QORVA_MAIN::strFormatearNombre(nombre, QString::fromLatin1(caso.nif)), QString::fromUtf8(caso.esperado))
            << caso.nif;
    // A name of blanks only is trimmed to nothing, even with a valid number.
    EXPECT_EQ(QORVA_MAIN::strFormatearNombre(QStringLiteral("   "), QStringLiteral("12345678Z")), "");
}

TEST_F(ProceduresTest, postalCodesAreFittedToFiveCharacters)
{
    // One to three digits are filled with zeros on the right, a single digit first getting a zero
    // in front: "5" gives "05" and then "05000". Four digits are taken as a code that lost its
    // leading zero: "4801" gives "04801". Blanks go before the length is judged, so " 48012 "
    // passes, and an empty code stays empty without a box.
    const std::pair<const char *, const char *> casos[] = {
        {"", ""}, {"5", "05000"}, {"48", "48000"}, {"480", "48000"}, {"4801", "04801"}, {" 48012 ", "48012"},
    };
    for (const auto &[codigo, esperado] : casos)
        EXPECT_EQ(QORVA_MAIN::strFormatearCodigoPostal(QString::fromLatin1(codigo)), QString::fromLatin1(esperado))
            << codigo;
    EXPECT_TRUE(box().shown().isEmpty());
    // Six digits cannot be fitted: the answer is empty, not cut short, and one box says so.
    EXPECT_EQ(QORVA_MAIN::strFormatearCodigoPostal(QStringLiteral("480123")), "");
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, "Formatear código postal");
}

TEST_F(ProceduresTest, rectificationsCountTwoRecordsWhenADeclaredValueChanges)
{
    // The _D and _R halves of each pair are equal except for CLAVE_R, which the caller picks: "E"
    // leaves the record unchanged, any other key makes it a change.
    auto rectificacion = [](const char *clave) {
        return Variant(registro({{"NIF_COM_D", "DE123"}, {"NIF_COM_R", "DE123"}, {"CLAVE_D", "E"}, {"CLAVE_R", clave},
                                 {"COD_PAIS_D", "DE"}, {"COD_PAIS_R", "DE"}, {"NOM_D", "A"}, {"NOM_R", "A"}}));
    };
    Collection rectificaciones;
    EXPECT_EQ(QORVA_MAIN::lngCalcularRegistros2Rectificaciones(rectificaciones), 0);
    rectificaciones.add(rectificacion("E"));
    rectificaciones.add(rectificacion("A"));
    rectificaciones.add(rectificacion("E"));
    // The two unchanged records count one each and the changed one counts two: 1 + 2 + 1 = 4.
    EXPECT_EQ(QORVA_MAIN::lngCalcularRegistros2Rectificaciones(rectificaciones), 4);
    // A record without the pairs is a failure: 0 after the box.
    rectificaciones.add(Variant(Collection()));
    // The three good records are still there, yet no partial count comes back: one bad record
    // turns the 4 into 0.
    EXPECT_EQ(QORVA_MAIN::lngCalcularRegistros2Rectificaciones(rectificaciones), 0);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, "Cálculo del número de registros 2 de rectificaciones");
}

TEST_F(ProceduresTest, aPersonIsLookedUpByItsNumberAsAValue)
{
    // The lookup works on the shared write database, which exists only after start-up.
    arrancar();
    ASSERT_TRUE(QORVA_MAIN::objBDEscritura->booEjecutarSQL(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ANA')"), true, true));
    EXPECT_TRUE(QORVA_MAIN::booExistePersona(QStringLiteral("12345678Z")));
    EXPECT_FALSE(QORVA_MAIN::booExistePersona(QStringLiteral("87654321X")));
    // Pasted into the SQL text, this string would make the condition true for every row and find
    // ANA. Passed as a value it is just a number nobody has, and the quotes cause no SQL error, as
    // the empty box list confirms.
    EXPECT_FALSE(QORVA_MAIN::booExistePersona(QStringLiteral("X' OR '1'='1")));
    EXPECT_TRUE(box().shown().isEmpty());
    // Once the main window has closed, the write database is gone with the other shared objects.
    ASSERT_TRUE(QORVA_MAIN::frmMdi->close());
    // The same number was found above, so false here means failure and not absence; only the box
    // tells the two apart.
    EXPECT_FALSE(QORVA_MAIN::booExistePersona(QStringLiteral("12345678Z")));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, "Existe Persona");
}

TEST_F(ProceduresTest, messagesComeFromTheMessageManager)
{
    arrancar();
    EXPECT_EQ(QORVA_MAIN::strObtenerMensaje(QStringLiteral("AYUDA_WEB"), 4, QStringLiteral("C")),
              "https://www.tremora.example/ogasuna/modelo-349/instrucciones");
    EXPECT_TRUE(QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 21, QStringLiteral("E")).startsWith("Aitortzaileekin"));
    // Once the main window has closed, the message manager is gone with the other shared objects.
    ASSERT_TRUE(QORVA_MAIN::frmMdi->close());
    // A failure gives an empty text instead of an error to the caller. The last box is the one
    // checked, so boxes shown earlier do not matter.
    EXPECT_EQ(QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 21, QStringLiteral("C")), "");
    ASSERT_FALSE(box().shown().isEmpty());
    EXPECT_EQ(box().shown().last().title, "Obtener Mensaje");
}

TEST_F(ProceduresTest, everyErrorOfEveryKindBecomesALineAndLeavesTheList)
{
    erroresDeOtrasClases(ruta(QStringLiteral("QORVAR10.MDB")));
    arrancar();
    auto lista = QORVA_MAIN::objGestorErrores->objCrearListaErrores();
    // Registered as a warning, a message and a grave error, in that order.
    lista->booAgregarError(9020, QStringLiteral("OPERACION"), 1, QStringLiteral("BASE_IMP"), {}, 0, 0,
                           QStringLiteral("999999"));
    // With "$GENERAL" as its field, this error later yields a line of its text alone, without a
    // field description or a value.
    lista->booAgregarError(9030, QStringLiteral("OPERACION"), 1, QStringLiteral("$GENERAL"));
    lista->booAgregarError(7, QStringLiteral("OPERACION"), 1, QStringLiteral("NIF_COM"), {}, 0, 0, QStringLiteral("X1"));
    ASSERT_EQ(lista->colErrores().count(), 3);
    // Clears whatever the registrations showed, so that the check for no boxes below covers only
    // the calls that follow.
    limpiarCajas();

    // The answer is the error's place in the list, counted from 1: it was registered third.
    EXPECT_EQ(QORVA_MAIN::intClaveError(*lista, QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), 7), 3);
    // Object, field and code must all match: 9020 is in the list, but for BASE_IMP, so asking with
    // NIF_COM gives -1.
    EXPECT_EQ(QORVA_MAIN::intClaveError(*lista, QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), 9020), -1);

    Collection salida;
    EXPECT_TRUE(QORVA_MAIN::booObtenerColeccion(*lista, QStringLiteral("C"), salida));
    // Lines come out by kind, not by order of registration: grave, then warning, then message.
    // Each holds the text, the field's description and the offending value, as far as the error
    // has them.
    EXPECT_EQ(lineas(salida), (QStringList{QStringLiteral("NIF incorrecto|NIF comunitario del operador|X1"),
                                           QStringLiteral("Importe elevado|Base imponible|999999"),
                                           QStringLiteral("Revise los datos")}));
    // Turning the errors into lines also takes them out of the list, so a caller that still needs
    // them must look them up first; the same search that gave 3 now gives -1.
    EXPECT_EQ(lista->colErrores().count(), 0);
    EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(QORVA_MAIN::intClaveError(*lista, QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), 7), -1);

    // In Basque, added after the lines already there.
    lista->booAgregarError(7, QStringLiteral("OPERACION"), 1, QStringLiteral("NIF_COM"));
    EXPECT_TRUE(QORVA_MAIN::booObtenerColeccion(*lista, QStringLiteral("E"), salida));
    // This time no value was registered, so the line ends after the field: two parts instead of
    // three.
    EXPECT_EQ(lineas(salida).last(), "IFZ okerra|Eragilearen IFZ komunitarioa");
}

TEST_F(ProceduresTest, theFirstGraveErrorIsShownWithItsFieldForTheFocus)
{
    erroresDeOtrasClases(ruta(QStringLiteral("QORVAR10.MDB")));
    arrancar();
    auto lista = QORVA_MAIN::objGestorErrores->objCrearListaErrores();
    lista->booAgregarError(9020, QStringLiteral("OPERACION"), 1, QStringLiteral("BASE_IMP"));
    limpiarCajas();
    // Marker values: they must still be there after a call that finds no grave error, which shows
    // that the outputs are written only when there is one.
    QString campo = QStringLiteral("antes");
    QString objeto = QStringLiteral("antes");
    QORVA_MAIN::MostrarError(*lista, QStringLiteral("C"), QStringLiteral("no se usa"), campo, objeto);
    // Only the list's own note that it holds no grave error.
    for (const auto &caja : box().shown())
        EXPECT_NE(caja.title, "ERROR");
    EXPECT_EQ(campo, "antes");
    EXPECT_EQ(objeto, "antes");

    // The warning stays in the list ahead of this error, so the single box below shows that the
    // grave one is picked by kind and not by position.
    lista->booAgregarError(7, QStringLiteral("OPERACION"), 1, QStringLiteral("NIF_COM"));
    limpiarCajas();
    QORVA_MAIN::MostrarError(*lista, QStringLiteral("E"), QString(), campo, objeto);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, "AKATSA");
    EXPECT_EQ(box().shown().first().icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(box().shown().first().text.contains(QStringLiteral("IFZ okerra")));
    EXPECT_EQ(campo, "NIF_COM");
    EXPECT_EQ(objeto, "OPERACION");
}

TEST_F(ProceduresTest, screenErrorsAreShownInTurnAndAWarningAnsweredNoStops)
{
    // The code list of errors holds the warning of the test's own beside the shipped errors.
    erroresDeOtrasClases(ruta(QStringLiteral("QORVAR10.MDB")));
    arrancar();
    Collection errores;

    // A record that begins with "MSG" carries its own text as second entry, shown as it stands
    // under the title ERROR, with no code looked up.
    Collection mensaje;
    mensaje.add(Variant(QStringLiteral("MSG")));
    mensaje.add(Variant(QStringLiteral("Texto tal cual")));
    errores.add(Variant(mensaje));
    // CMP2 names a field whose description is appended to the text, and CMP3 is free text put
    // after it. The trailing blank of " (revise) " is gone from the expected box.
    errores.add(Variant(registro({{"COD", "9020"}, {"TIP", "AVISO"}, {"OBJ", "DECLARANTE"}, {"CMP1", ""},
                                  {"CMP2", "NOM"}, {"CMP3", " (revise) "}})));
    // The kind is recognised despite its blanks and small letters. CMP1 names the field that
    // should take the focus.
    errores.add(Variant(registro({{"COD", "1"}, {"TIP", " grave "}, {"OBJ", "DECLARANTE"}, {"CMP1", "NOM"},
                                  {"CMP2", ""}, {"CMP3", ""}})));
    // No text can be found for code 99: the failure shows a box of its own, and the error box
    // still follows with an empty text.
    errores.add(Variant(registro({{"COD", "99"}, {"TIP", "GRAVE"}, {"OBJ", "DECLARANTE"}, {"CMP1", ""},
                                  {"CMP2", ""}, {"CMP3", ""}})));

    // Stands in for an entry screen: txtNombre is the control that the field NOM of DECLARANTE
    // leads to, and txtEjercicio only holds the focus beforehand so that a move can be seen. Both
    // belong to the screen and are deleted with it.
    QWidget pantalla;
    auto *nombre = new QLineEdit(&pantalla);
    nombre->setObjectName(QStringLiteral("txtNombre"));
    auto *otro = new QLineEdit(&pantalla);
    otro->setObjectName(QStringLiteral("txtEjercicio"));
    pantalla.show();
    otro->setFocus();
    // A widget reports the focus only while its window is the active one, so without this the
    // hasFocus() checks could not succeed.
    QApplication::setActiveWindow(&pantalla);

    struct Caso {
        const char *caso;
        QList<platform::MsgAnswer> respuestas;
        bool sinFoco;
        QStringList esperadas;
        bool continuar;
        bool enfocado;
    };
    const QString descripcion =
        QORVA_MAIN::objGestorObjetos->strDescripcion(QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), QStringLiteral("C"));
    const QString aviso = QStringLiteral("AVISO|Importe elevado: ") + descripcion + QStringLiteral(" (revise)");
    // Answers are used up in box order: Ok for the plain text, then Yes or No for the warning.
    // Only No clears the flag to go on. The grave error with a field also ends the round, so code
    // 99 is not reached, but the flag stays true; when the focus is not wanted, the round runs
    // through all four records.
    const QList<Caso> casos = {
        {"the warning answered No stops", {platform::MsgAnswer::Ok, platform::MsgAnswer::No}, false,
         {QStringLiteral("ERROR|Texto tal cual"), aviso}, false, false},
        {"the grave error with a field takes the focus and ends", {platform::MsgAnswer::Ok, platform::MsgAnswer::Yes}, false,
         {QStringLiteral("ERROR|Texto tal cual"), aviso, QStringLiteral("ERROR|Dato obligatorio sin cumplimentar")}, true, true},
        {"without focus every record is shown", {platform::MsgAnswer::Ok, platform::MsgAnswer::Yes}, true,
         {QStringLiteral("ERROR|Texto tal cual"), aviso, QStringLiteral("ERROR|Dato obligatorio sin cumplimentar"),
          QStringLiteral("Mostrar mensaje de error|") + RunError::standardDescription(5), QStringLiteral("ERROR|")},
         true, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        limpiarCajas();
        // The second case leaves the focus on txtNombre, so it is moved away before each call;
        // otherwise the third case would see it there still.
        otro->setFocus();
        for (auto respuesta : caso.respuestas)
            box().queueAnswer(respuesta);
        // Starts as true, so a false afterwards can come only from the call.
        bool continuar = true;
        QORVA_MAIN::MostrarMensajeError(errores, QStringLiteral("C"), &pantalla, QStringLiteral("F_PRUEBA"), caso.sinFoco,
                                        continuar);
        EXPECT_EQ(cajas(), caso.esperadas);
        EXPECT_EQ(continuar, caso.continuar);
        EXPECT_EQ(nombre->hasFocus(), caso.enfocado);
    }
}

TEST_F(ProceduresTest, aPickListWritesTheChoiceIntoTheControlOfTheProperty)
{
    arrancar();
    QWidget pantalla;
    // Named txtNombre because that is the control the procedure looks for, given DECLARANTE and
    // NOM.
    auto *caja = new CajaCodigo(&pantalla);
    caja->setObjectName(QStringLiteral("txtNombre"));
    pantalla.show();

    // The pick list offers the lowest code first: province 1.
    const QString primera = QORVA_MAIN::colListas->item(QStringLiteral("PROVINCIAS"))
                                .toCollection()
                                ->item(QStringLiteral("K_1"))
                                .toCollection()
                                ->item(QStringLiteral("DES_CAS"))
                                .toString()
                                .toUpper();
    // An empty description would also match an untouched text box, and the comparisons below would
    // prove nothing.
    ASSERT_FALSE(primera.isEmpty());
    struct Caso {
        bool ponerCodigo;
        QString texto;
    };
    // The last flag decides what the box displays: the description when false, the code "1" when
    // true. The property strCodigo receives the code in both cases.
    for (const Caso &caso : {Caso{false, primera}, Caso{true, QStringLiteral("1")}}) {
        // Set up before the call because the list is modal: MostrarLista does not return until its
        // window is closed, so the click on cmd(0) has to come from inside.
        alMostrarModal([](QWidget *ventana) {
            if (auto *aceptar = ventana->findChild<QPushButton *>(QStringLiteral("cmd(0)")))
                aceptar->click();
        });
        QString descripcion = QStringLiteral("antes");
        EXPECT_TRUE(QORVA_MAIN::MostrarLista(QStringLiteral("PROVINCIAS"), &pantalla, QStringLiteral("F_PRUEBA"),
                                             QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), QStringLiteral("Provincias"),
                                             QStringLiteral("C"), descripcion, caso.ponerCodigo));
        EXPECT_EQ(descripcion, primera);
        EXPECT_EQ(caja->text(), caso.texto);
        EXPECT_EQ(caja->m_strCodigo, "1");
    }
    // A cancelled choice empties the description and writes nothing.
    caja->clear();
    alMostrarModal();
    QString descripcion = QStringLiteral("antes");
    // Cancelling is not a failure: the answer is still true, so a caller must look at the empty
    // description to know that nothing was chosen.
    EXPECT_TRUE(QORVA_MAIN::MostrarLista(QStringLiteral("PROVINCIAS"), &pantalla, QStringLiteral("F_PRUEBA"),
                                         QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), QString(), QStringLiteral("C"),
                                         descripcion, true));
    EXPECT_EQ(descripcion, "");
    EXPECT_EQ(caja->text(), "");
    // An unknown list is a failure.
    EXPECT_FALSE(QORVA_MAIN::MostrarLista(QStringLiteral("NINGUNA"), &pantalla, QStringLiteral("F_PRUEBA"),
                                          QStringLiteral("DECLARANTE"), QStringLiteral("NOM"), QString(),
                                          QStringLiteral("C"), descripcion, true));
    EXPECT_EQ(box().shown().last().title, "Mostrar lista");
}

#include "ProceduresTest.moc"
