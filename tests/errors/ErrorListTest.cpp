// Error lists: registration, counts, maxima, the first error, listings and the continue question.

#include "ErrorFixture.h"
#include "clsCampoRegError.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsDefObjeto.h"
#include "clsGestorErrores.h"
#include "clsListaErrores.h"
#include "clsPropiedadesError.h"
#include "clsRegError.h"

#include <random>

using namespace errortest;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// One error to register, with the names as UTF-8 literals. The object index is left out because
// the helpers and tests that use this struct pass 0 for it.
struct Registration {
    int code;
    const char *objeto;
    const char *campo;
};

// Registers the errors in the order given, which matters because ties between equal orders go to
// the earlier one. ASSERT_TRUE needs a void function and leaves only this helper: after a refusal
// the remaining errors are not registered, but the calling test goes on.
void registerAll(clsListaErrores &lista, std::initializer_list<Registration> errors)
{
    for (const Registration &r : errors)
        ASSERT_TRUE(lista.booAgregarError(r.code, QString::fromUtf8(r.objeto), 0, QString::fromUtf8(r.campo)))
            << r.code << r.objeto << r.campo;
}

// Gives a short form for comparisons and failure messages, for example "10 DECLARANTE.NIF". A null
// record becomes "none", so a missing first error can be printed as well.
QString describe(const std::shared_ptr<clsRegError> &error)
{
    if (!error)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2.%3").arg(error->lngCodigo()).arg(error->strObjeto(), error->objCampo()->strNombre());
}

}  // namespace

// Gives each test its own manager and an empty list created by it. Tests may therefore change
// definitions or swap the list's manager without touching one another.
class ErrorListTest : public ErrorTest {
protected:
    void SetUp() override
    {
        // The manager comes first because it creates the list. standardManager also clears the
        // boxes of the load, so a test can check for boxes from its first line.
        gestor = standardManager();
        lista = gestor->objCrearListaErrores();
    }
    std::shared_ptr<clsGestorErrores> gestor;
    std::shared_ptr<clsListaErrores> lista;
};

// The text arguments are passed as variables because the call writes the trimmed, upper-case form
// back into them. A value made of blanks comes back as an empty string.
TEST_F(ErrorListTest, RegistrationKeepsNormalisedPartsInTheCallersVariables)
{
    QString objeto = QStringLiteral(" declarante ");
    QString campo = QStringLiteral("nif ");
    QString adicional = QStringLiteral(" nombre");
    QString valor = QStringLiteral("  b12345678 ");
    QString valorAdicional = QStringLiteral("  ");
    QString complementario = QStringLiteral(" revisar ");
    Collection values;
    values.add(Variant(QStringLiteral("x")), QStringLiteral("K"));

    // The three numbers are the indexes of the object (3), the field (1) and the additional field
    // (2). They differ so that a mix-up between them would show in the checks on the record below.
    ASSERT_TRUE(lista->booAgregarError(10, objeto, 3, campo, adicional, 1, 2, valor, valorAdicional, complementario,
                                       &values));
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(campo, "NIF");
    EXPECT_EQ(adicional, "NOMBRE");
    EXPECT_EQ(valor, "B12345678");
    EXPECT_EQ(valorAdicional, "");
    EXPECT_EQ(complementario, "REVISAR");

    ASSERT_EQ(lista->lngNumErrores(), 1);
    const auto error = lista->colErrores().item(1).objectAs<clsRegError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->lngCodigo(), 10);
    EXPECT_EQ(error->strObjeto(), "DECLARANTE");
    EXPECT_EQ(error->lngObjetoNdx(), 3);
    EXPECT_EQ(error->objCampo()->strNombre(), "NIF");
    EXPECT_EQ(error->objCampo()->lngNdx(), 1);
    EXPECT_EQ(error->objCampo()->strValor(), "B12345678");
    EXPECT_EQ(error->objCampoAdicional()->strNombre(), "NOMBRE");
    EXPECT_EQ(error->objCampoAdicional()->lngNdx(), 2);
    EXPECT_EQ(error->strTextoComplementario(), "REVISAR");
    EXPECT_TRUE(error->colValoresAdicionales().sameAs(values));

    ASSERT_TRUE(lista->booAgregarError(20, "OPERACION", 0, "IMPORTE"));
    const auto second = lista->colErrores().item(2).objectAs<clsRegError>();
    // A registration without additional values still gets a collection, an empty one that is not
    // the collection given to the first error.
    EXPECT_EQ(second->colValoresAdicionales().count(), 0);
    EXPECT_FALSE(second->colValoresAdicionales().sameAs(values));
    EXPECT_EQ(second->objCampoAdicional()->strNombre(), "");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

TEST_F(ErrorListTest, GenericFieldsNeedNoDefinitionExceptAsAdditionalField)
{
    EXPECT_TRUE(lista->booAgregarError(10, "DECLARANTE", 0, "$GENERAL"));
    // The name is trimmed and put in upper case before it is tested, so " $aviso" counts as the
    // generic field $AVISO.
    EXPECT_TRUE(lista->booAgregarError(20, "OPERACION", 0, " $aviso"));
    EXPECT_TRUE(m_boxes->shown().isEmpty());
    // The additional field is looked up among the object's defined fields even when its name
    // starts with $, so the name that was accepted as main field is refused here.
    EXPECT_FALSE(lista->booAgregarError(10, "DECLARANTE", 0, "NIF", "$GENERAL"));
    EXPECT_EQ(m_boxes->texts(), QStringList{"No existe el campo $GENERAL en el objeto DECLARANTE"});
}

TEST_F(ErrorListTest, UndefinedCodeObjectOrFieldIsKeptAsAGraveErrorNamingIt)
{
    struct Case {
        const char *name;
        int code;
        const char *objeto, *campo, *adicional;
        const char *box;          // the manager's lookup message, the only box
        const char *keptObjeto;   // what the stand-in keeps
        const char *keptCampo;
        const char *complement;
    };
    const Case cases[] = {
        {"code", 999, "DECLARANTE", "NIF", "", "No existe el error con código 999 en la tabla de errores LISTA_ERRORES",
         "DECLARANTE", "NIF", "999 / DECLARANTE / NIF"},
        {"object", 20, "presentador", "NIF", "", "No existe el objeto PRESENTADOR en la tabla de objetos OBJETOS", "",
         "$GENERAL", "20 / PRESENTADOR / NIF"},
        {"field", 10, "DECLARANTE", "nifx", "", "No existe el campo NIFX en el objeto DECLARANTE", "DECLARANTE",
         "$GENERAL", "10 / DECLARANTE / NIFX"},
        {"additional field", 10, "DECLARANTE", "NIF", "CLAVE", "No existe el campo CLAVE en el objeto DECLARANTE",
         "DECLARANTE", "NIF", "10 / DECLARANTE / NIF / CLAVE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes->clear();
        const auto own = gestor->objCrearListaErrores();
        // The answer is false although an error is added: false tells the caller that the
        // requested error was not registered as asked, not that the list is unchanged.
        EXPECT_FALSE(own->booAgregarError(c.code, QString::fromUtf8(c.objeto), 0, QString::fromUtf8(c.campo),
                                          QString::fromUtf8(c.adicional), 0, 0, QStringLiteral("v1")));
        EXPECT_EQ(m_boxes->texts(), QStringList{QString::fromUtf8(c.box)});
        ASSERT_EQ(own->lngNumErrores(), 1);
        EXPECT_TRUE(own->booHayErroresGraves());
        EXPECT_EQ(own->lng_NumErroresGraves_Rapida(), 1);
        const auto first = own->objPrimerError();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->lngCodigo(), clsGestorErrores::lngCodigoErrorNoDefinido);
        EXPECT_EQ(first->strObjeto(), QString::fromUtf8(c.keptObjeto));
        EXPECT_EQ(first->objCampo()->strNombre(), QString::fromUtf8(c.keptCampo));
        // The value passed as "v1" survives the replacement, normalised like that of a defined
        // error.
        EXPECT_EQ(first->objCampo()->strValor(), "V1");
        EXPECT_EQ(first->strTextoComplementario(), QString::fromUtf8(c.complement));
        // The unknown additional field is not kept as a field. Its name is found only in the
        // complementary text.
        EXPECT_EQ(first->objCampoAdicional()->strNombre(), "");
    }
    // The user reads it in both languages.
    m_boxes->clear();
    const auto own = gestor->objCrearListaErrores();
    own->booAgregarError(999, "presentador", 0, "x");
    EXPECT_EQ(own->strMensajePrimerError(gestor, "C"), "Error: Error no definido. 999 / PRESENTADOR / X");
    EXPECT_EQ(own->strMensajePrimerError(gestor, "E"), "Akatsa: Definitu gabeko akatsa. 999 / PRESENTADOR / X");
}

TEST_F(ErrorListTest, UndefinedErrorIsDroppedOnlyWhenTheStandInIsNotDefinedEither)
{
    bool loaded = false;
    // The DELETE runs after the standard inserts. The file needs its own name because SetUp has
    // already created the default one in the same folder.
    const auto bare = manager(database(standardTables() + "DELETE FROM LISTA_ERRORES WHERE CODIGO = 9999;",
                                       QStringLiteral("bare.mdb")),
                              &loaded);
    ASSERT_TRUE(loaded);
    const auto own = bare->objCrearListaErrores();
    EXPECT_FALSE(own->booAgregarError(999, "DECLARANTE", 0, "NIF"));
    EXPECT_EQ(own->lngNumErrores(), 0);
}

// A refused error still makes booAgregarError return true, which registerAll relies on. The
// refusal shows in the counts and in the flags.
TEST_F(ErrorListTest, MaximaRefuseQuietlyAndFlagsShowWhileTheMaximumIsSet)
{
    EXPECT_FALSE(lista->booDemasiados_Avisos());
    EXPECT_FALSE(lista->booDemasiados_ErroresGraves());
    lista->lngNumMax_Avisos(2);
    registerAll(*lista, {{20, "OPERACION", "IMPORTE"}, {20, "OPERACION", "NIF_OPERADOR"}});
    // Two warnings with a maximum of 2 are within the limit. The flag needs a further warning that
    // is turned away.
    EXPECT_FALSE(lista->booDemasiados_Avisos());
    registerAll(*lista, {{20, "OPERACION", "IMPORTE"}, {10, "DECLARANTE", "NIF"}, {30, "DECLARANTE", "NIF"}});
    // Five errors were offered. The third warning was refused, which leaves 2 warnings, 1 grave
    // error and 1 message, so 4 in all. The maximum of one kind does not hold back the others.
    EXPECT_EQ(lista->lngNumErrores(), 4);
    EXPECT_EQ(lista->lng_NumAvisos_Rapida(), 2);
    EXPECT_EQ(lista->lng_NumErroresGraves_Rapida(), 1);
    EXPECT_EQ(lista->lng_NumMensajes_Rapida(), 1);
    EXPECT_TRUE(lista->booDemasiados_Avisos());
    EXPECT_FALSE(lista->booDemasiados_ErroresGraves());

    // A maximum of 0 hides the flag without forgetting the refusal. With the maximum at 5 the flag
    // is back although the list holds just 2 warnings, so it does not come from comparing the
    // count with the maximum.
    lista->lngNumMax_Avisos(0);
    EXPECT_FALSE(lista->booDemasiados_Avisos());
    lista->lngNumMax_Avisos(5);
    EXPECT_TRUE(lista->booDemasiados_Avisos());

    // The list already holds one grave error, so the maximum is reached as soon as it is set, and
    // the next grave error is turned away.
    lista->lngNumMax_Errores(1);
    registerAll(*lista, {{11, "DECLARANTE", "NOMBRE"}});
    EXPECT_TRUE(lista->booDemasiados_ErroresGraves());
    EXPECT_EQ(lista->lng_NumErroresGraves_Rapida(), 1);
    EXPECT_EQ(lista->lngNumErrores(), 4);
}

// The counts that take a manager walk the collection as it stands, while the _Rapida counts record
// what was registered. Callers that remove items themselves must not use the latter to learn what
// is left.
TEST_F(ErrorListTest, WalkingCountsFollowRemovalsWhileRegistrationCountsDoNot)
{
    registerAll(*lista, {{10, "DECLARANTE", "NIF"}, {11, "DECLARANTE", "NOMBRE"}, {20, "OPERACION", "IMPORTE"},
                         {30, "OPERACION", "IMPORTE"}});
    EXPECT_EQ(lista->lngNumErroresGraves(gestor), 2);
    EXPECT_EQ(lista->lngNumAvisos(gestor), 1);
    EXPECT_EQ(lista->lngNumMensajes(gestor), 1);
    // Positions start at 1, and this takes out code 10. The walking count drops from 2 to 1 while
    // the registration count stays at 2.
    lista->colErrores().removeAt(1);
    EXPECT_EQ(lista->lngNumErroresGraves(gestor), 1);
    EXPECT_EQ(lista->lng_NumErroresGraves_Rapida(), 2);
    EXPECT_EQ(lista->lngNumElementosRegistrados(), 3);
    // The items have moved up after the first removal, so position 1 is now code 11, the last
    // grave error.
    lista->colErrores().removeAt(1);
    EXPECT_FALSE(lista->booHayErroresGraves());
    EXPECT_TRUE(lista->booHayAvisos());
    EXPECT_TRUE(lista->booHayMensajes());
    // A null manager is accepted by the count, which gives 0 and shows no box.
    EXPECT_EQ(lista->lngNumErroresGraves(nullptr), 0);
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

// The orders are compared in strict sequence: object, then field within that object, then error
// within that field. A later criterion cannot outweigh an earlier one.
TEST_F(ErrorListTest, FirstErrorFollowsObjectThenFieldThenErrorOrder)
{
    struct Case {
        const char *name;
        std::initializer_list<Registration> errors;
        int expectedPosition;
    };
    // In the third case code 11 wins with ORDEN 1 over code 10 with ORDEN 2. In the fifth, code 11
    // has the lower error order but loses, because the generic field ranks behind NOMBRE and
    // fields are compared before errors. In the last, the warning ranks first by object but is not
    // a grave error.
    const Case cases[] = {
        {"lower object order wins", {{10, "OPERACION", "IMPORTE"}, {10, "DECLARANTE", "NOMBRE"}}, 2},
        {"lower field order wins", {{10, "DECLARANTE", "NOMBRE"}, {10, "DECLARANTE", "NIF"}}, 2},
        {"lower error order wins", {{10, "DECLARANTE", "NIF"}, {11, "DECLARANTE", "NIF"}}, 2},
        {"equal orders: earliest", {{10, "DECLARANTE", "NIF"}, {10, "DECLARANTE", "NIF"}}, 1},
        {"generic field comes last", {{11, "DECLARANTE", "$GENERAL"}, {10, "DECLARANTE", "NOMBRE"}}, 2},
        {"only its own kind", {{20, "DECLARANTE", "NIF"}, {10, "OPERACION", "IMPORTE"}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto own = gestor->objCrearListaErrores();
        registerAll(*own, c.errors);
        const auto first = own->objPrimerError();
        // Pointers are compared, not contents. In the case with two identical registrations this
        // is what tells the first from the second.
        EXPECT_EQ(first, own->colErrores().item(c.expectedPosition).objectAs<clsRegError>()) << describe(first).toStdString();
        EXPECT_EQ(own->lngPosicionRegistro(first), c.expectedPosition);
    }
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

// The ways of asking for a missing kind differ in whether they show a box. Code that must stay
// quiet has to ask for the message text or check for the kind first.
TEST_F(ErrorListTest, FirstOfAKindThatIsMissing)
{
    registerAll(*lista, {{20, "OPERACION", "IMPORTE"}});
    EXPECT_TRUE(lista->objPrimerAviso());
    EXPECT_TRUE(m_boxes->shown().isEmpty());
    // The list holds a warning but no grave error. The message text is then empty and no box
    // appears, unlike objPrimerError, which returns null and reports it.
    EXPECT_EQ(lista->strMensajePrimerError(gestor, "C"), "");
    EXPECT_TRUE(m_boxes->shown().isEmpty());

    EXPECT_FALSE(lista->objPrimerError());
    ASSERT_EQ(m_boxes->shown().size(), 1);
    EXPECT_EQ(m_boxes->shown()[0].text, "No se pudo encontrar ningún registro del tipo 'GRAVE' en la lista de errores.");
    EXPECT_EQ(m_boxes->shown()[0].title, "ZH61510_GERR");

    const auto empty = gestor->objCrearListaErrores();
    m_boxes->clear();
    // On an empty list the question for a warning returns null in silence, while the one for a
    // message shows a box.
    EXPECT_FALSE(empty->objPrimerAviso());
    EXPECT_TRUE(m_boxes->shown().isEmpty());
    EXPECT_FALSE(empty->objPrimerMensaje());
    EXPECT_EQ(m_boxes->texts(), QStringList{"No se pudo encontrar ningún registro del tipo 'MENSAJE' en la lista de errores."});
}

// Each listing keeps registration order, not the order of the first-error rule. The listings by
// kind filter the errors; the generic one takes all four.
TEST_F(ErrorListTest, ListingsInBothLanguages)
{
    registerAll(*lista, {{20, "OPERACION", "IMPORTE"}, {10, "DECLARANTE", "NIF"}, {11, "DECLARANTE", "$GENERAL"},
                         {30, "DECLARANTE", "$AVISO"}});
    const auto errors = lista->colListadoErrores(gestor, "C");
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->count(), 2);
    // A carriage return separates the field line from the error text. A generic field has no
    // description, so its entry is a single line starting with "Error:".
    EXPECT_EQ(errors->item(1).toString(), "Campo: NIF del declarante\rNIF incorrecto");
    EXPECT_EQ(errors->item(2).toString(), "Error: Nombre obligatorio");
    const auto warnings = lista->colListadoAvisos(gestor, "E");
    ASSERT_TRUE(warnings);
    EXPECT_EQ(warnings->count(), 1);
    EXPECT_EQ(warnings->item(1).toString(), "Eremua: Zenbatekoa\rZenbateko handia");

    const auto generic = lista->colListadoGenerico(gestor, "C");
    ASSERT_TRUE(generic);
    ASSERT_EQ(generic->count(), 4);
    // Each entry of the generic listing is itself a collection with text keys; this reads one
    // value from the entry at a position counted from 1.
    const auto item = [&](int position, const char *key) {
        return generic->item(position).toCollection()->item(QString::fromUtf8(key)).toString();
    };
    EXPECT_EQ(generic->item(1).toCollection()->keys(),
              (QStringList{"TIPO", "MENSAJE_COMPLETO", "DES_CAMPO", "DES_ERROR"}));
    EXPECT_EQ(item(1, "TIPO"), "AVISO");
    // The same text has a carriage return in the listing by kind. Here it becomes a space, so the
    // message fits on one line.
    EXPECT_EQ(item(1, "MENSAJE_COMPLETO"), "Campo: Importe Importe elevado");
    EXPECT_EQ(item(1, "DES_CAMPO"), "Importe");
    EXPECT_EQ(item(1, "DES_ERROR"), "Importe elevado");
    EXPECT_EQ(item(4, "TIPO"), "MENSAJE");
    // Code 30 is a message on a generic field, so its text starts with "Aviso:" and DES_CAMPO is
    // empty, although TIPO is MENSAJE.
    EXPECT_EQ(item(4, "MENSAJE_COMPLETO"), "Aviso: Revise los datos");
    EXPECT_EQ(item(4, "DES_CAMPO"), "");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

TEST_F(ErrorListTest, GenericListingPutsATwoLineTextOnOneLineAndMapsShortKinds)
{
    // The definitions are changed in the manager itself, and the listing reads them from there.
    // SetUp loads a new manager for each test, so the changes end with this one.
    gestor->objDefError(10)->strDesCas(QStringLiteral("Primera línea\r\nsegunda"));
    gestor->objDefError(20)->strTipo(QStringLiteral("AVI"));
    gestor->objDefError(30)->strTipo(QStringLiteral("MSG"));
    gestor->objDefError(11)->strTipo(QStringLiteral("OTRO"));
    registerAll(*lista, {{10, "DECLARANTE", "$GENERAL"}, {20, "DECLARANTE", "$GENERAL"}, {30, "DECLARANTE", "$GENERAL"},
                         {11, "DECLARANTE", "$GENERAL"}});
    const auto generic = lista->colListadoGenerico(gestor, "C");
    ASSERT_TRUE(generic);
    const auto item = [&](int position, const char *key) {
        return generic->item(position).toCollection()->item(QString::fromUtf8(key)).toString();
    };
    // The carriage return and line feed between the two lines end up as a space and a full stop.
    EXPECT_EQ(item(1, "MENSAJE_COMPLETO"), "Error: Primera línea .segunda");
    EXPECT_EQ(item(2, "TIPO"), "AVISO");
    EXPECT_EQ(item(3, "TIPO"), "MENSAJE");
    // A kind that is not recognised gives an empty TIPO. The error is still registered and still
    // listed.
    EXPECT_EQ(item(4, "TIPO"), "");
}

TEST_F(ErrorListTest, PartsAndPropertiesByPosition)
{
    registerAll(*lista, {{10, "DECLARANTE", "NIF"}});
    // The variables start with text so that the checks can tell a value written by the call from
    // one left alone.
    QString campo = QStringLiteral("x"), error = QStringLiteral("y"), tipo = QStringLiteral("z");
    lista->ObtenerPartesError(gestor, 1, "E", campo, error, tipo);
    EXPECT_EQ(campo, "Aitorpen-egilearen IFZ");
    EXPECT_EQ(error, "IFZ okerra");
    EXPECT_EQ(tipo, "GRAVE");
    // The list holds one error, so 0, -1 and 2 all lie outside it. The three texts are then
    // emptied and the properties are null, so a caller must test the pointer before using it.
    for (int position : {0, -1, 2}) {
        campo = error = tipo = QStringLiteral("x");
        lista->ObtenerPartesError(gestor, position, "C", campo, error, tipo);
        EXPECT_EQ(campo + error + tipo, "") << position;
        EXPECT_FALSE(lista->objPropiedadesRegistro(position, gestor, "C")) << position;
    }
    const auto record = lista->objPropiedadesRegistro(1, gestor, "C");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->strCampo_Descripcion, "NIF del declarante");
}

TEST_F(ErrorListTest, ContinueQuestionShowsOnlyTheFirstGraveError)
{
    // Each variable starts with the opposite of the expected answer. With an empty list the call
    // must still write them all: not grave, continue, no focus and no names.
    bool grave = true, continuar = false, enfocar = true;
    QString objeto = QStringLiteral("x"), propiedad = QStringLiteral("y");
    lista->GestionMensaje("C", "Validar", grave, continuar, enfocar, objeto, propiedad);
    EXPECT_FALSE(grave);
    EXPECT_TRUE(continuar);
    EXPECT_FALSE(enfocar);
    EXPECT_EQ(objeto + propiedad, "");
    EXPECT_TRUE(m_boxes->shown().isEmpty());

    // The first grave error is code 10 on NIF. It was registered last and code 11 has the lower
    // error order, but field NIF (1) ranks before NOMBRE (2). The warning is not shown while a
    // grave error exists.
    registerAll(*lista, {{20, "OPERACION", "IMPORTE"}, {11, "DECLARANTE", "NOMBRE"}, {10, "DECLARANTE", "NIF"}});
    lista->GestionMensaje("E", "Tremorako Lurralde Batzarra", grave, continuar, enfocar, objeto, propiedad);
    EXPECT_TRUE(grave);
    // A grave error leaves no choice: the box has just an OK button, the caller may not continue,
    // and the object and field tell it where to put the focus.
    EXPECT_FALSE(continuar);
    EXPECT_TRUE(enfocar);
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(propiedad, "NIF");
    ASSERT_EQ(m_boxes->shown().size(), 1);
    const auto &box = m_boxes->shown()[0];
    EXPECT_EQ(box.title, "Tremorako Lurralde Batzarra");
    EXPECT_EQ(box.text, "Eremua: Aitorpen-egilearen IFZ\rIFZ okerra");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
}

TEST_F(ErrorListTest, ContinueQuestionOnAWarningFollowsTheAnswer)
{
    registerAll(*lista, {{20, "OPERACION", "IMPORTE"}});
    struct Case {
        const char *language;
        MsgAnswer answer;
        bool continuar, enfocar;
        const char *text;
    };
    // The answer decides both flags, and they are opposites: Yes continues without moving the
    // focus, No stops and asks for it. The question is added to the warning's text after a blank
    // line, in the language of the call.
    const Case cases[] = {
        {"C", MsgAnswer::Yes, true, false, "Campo: Importe\rImporte elevado\r\n\r\n¿Desea continuar?"},
        {"C", MsgAnswer::No, false, true, "Campo: Importe\rImporte elevado\r\n\r\n¿Desea continuar?"},
        {"E", MsgAnswer::No, false, true, "Eremua: Zenbatekoa\rZenbateko handia\r\n\r\nJarraitu nahi duzu?"},
    };
    for (const Case &c : cases) {
        m_boxes->clear();
        // The answer must be queued before the call, because the box is answered inside it.
        m_boxes->queueAnswer(c.answer);
        bool grave = true, continuar = false, enfocar = false;
        QString objeto, propiedad;
        lista->GestionMensaje(QString::fromUtf8(c.language), "Aviso", grave, continuar, enfocar, objeto, propiedad);
        EXPECT_FALSE(grave);
        EXPECT_EQ(continuar, c.continuar);
        EXPECT_EQ(enfocar, c.enfocar);
        // The names are filled in for both answers, so a caller has to go by the focus flag and
        // not by whether they are empty.
        EXPECT_EQ(objeto, "OPERACION");
        EXPECT_EQ(propiedad, "IMPORTE");
        ASSERT_EQ(m_boxes->shown().size(), 1);
        EXPECT_EQ(m_boxes->shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(m_boxes->shown()[0].icon, MsgIcon::Question);
        EXPECT_EQ(m_boxes->shown()[0].buttons, MsgButtons::YesNo);
    }
}

// The list keeps the codes, while kinds and orders come from a manager. A manager that lacks one
// of the codes can therefore not answer for the list.
TEST_F(ErrorListTest, AReplacedManagerWithoutTheDefinitionsMakesTheWalkReport)
{
    registerAll(*lista, {{10, "DECLARANTE", "NIF"}, {20, "OPERACION", "IMPORTE"}});
    bool loaded = false;
    const auto other = manager(database(standardTables() + "DELETE FROM LISTA_ERRORES WHERE CODIGO = 20;",
                                        QStringLiteral("other.mdb")),
                               &loaded);
    ASSERT_TRUE(loaded);
    m_boxes->clear();
    lista->objGestorErrores(other);
    // Code 10 is still defined and still grave, yet the result is null: the walk meets the
    // undefined code 20 and gives up instead of answering from part of the list.
    EXPECT_FALSE(lista->objPrimerError());
    EXPECT_TRUE(m_boxes->texts().contains("No existe el error con código 20 en la tabla de errores LISTA_ERRORES"));
    EXPECT_TRUE(titles().contains("Primer Objeto Erróneo"));
    m_boxes->clear();
    // The count uses the manager passed to it, not the one set in the list. The same list gives 0
    // with the incomplete manager and 1 with the complete one.
    EXPECT_EQ(lista->lngNumErroresGraves(other), 0);
    EXPECT_EQ(lista->lngNumErroresGraves(gestor), 1);

    // Back on the manager that defines everything, the answers are whole again.
    lista->objGestorErrores(gestor);
    m_boxes->clear();
    EXPECT_EQ(describe(lista->objPrimerError()), "10 DECLARANTE.NIF");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

// A plain reading of the first-error rule, walked over the whole list each time.
static std::shared_ptr<clsRegError> naiveFirst(const Collection &errores, const clsGestorErrores &gestor,
                                               const QString &tipo)
{
    // Holds an error with its three orders already looked up, so that the passes below only
    // compare numbers and names.
    struct Row {
        std::shared_ptr<clsRegError> error;
        int64_t objectOrder, fieldOrder, errorOrder;
    };
    std::vector<Row> rows;
    for (const auto &entry : errores) {
        const auto error = entry.value.objectAs<clsRegError>();
        // Each code in the list must be defined in this manager, since the result is used without
        // a null test. Undefined registrations meet this because they are stored under code 9999.
        const auto definition = gestor.findDefError(error->lngCodigo());
        if (definition->strTipo() != tipo)
            continue;
        const int64_t objectOrder = error->strObjeto().isEmpty() ? std::numeric_limits<int64_t>::min()
                                                                 : gestor.findDefObjeto(error->strObjeto())->lngOrden();
        const QString field = error->objCampo()->strNombre();
        // The generic test has to come first, because generic fields have no definition to find.
        // Their order is far above the field orders of the fixtures, so they come last within
        // their object.
        const int64_t fieldOrder = gestor.booCampoGenerico(field) ? 99999999
                                                                  : gestor.findDefCampo(error->strObjeto(), field)->lngOrden();
        rows.push_back({error, objectOrder, fieldOrder, definition->lngOrden()});
    }
    // The strict comparison keeps the earlier row when orders are equal. The row pointers stay
    // valid because nothing is added to the vector from here on.
    const Row *byObject = nullptr;
    for (const Row &row : rows)
        if (!byObject || row.objectOrder < byObject->objectOrder)
            byObject = &row;
    if (!byObject)
        return nullptr;
    // The rows are narrowed by object name, not by order. Two objects may share an order, and the
    // fields of one must not compete with those of the other. The row chosen above matches itself,
    // so this pass finds at least one.
    const Row *byField = nullptr;
    for (const Row &row : rows)
        if (row.error->strObjeto() == byObject->error->strObjeto() && (!byField || row.fieldOrder < byField->fieldOrder))
            byField = &row;
    const Row *best = nullptr;
    for (const Row &row : rows)
        if (row.error->strObjeto() == byField->error->strObjeto()
            && row.error->objCampo()->strNombre() == byField->error->objCampo()->strNombre()
            && (!best || row.errorOrder < best->errorOrder))
            best = &row;
    return best->error;
}

TEST_F(ErrorListTest, EmptyingAListOneFirstErrorAtATimeMatchesThePlainRule)
{
    const Registration pool[] = {{10, "DECLARANTE", "NIF"},       {11, "DECLARANTE", "NOMBRE"},
                                 {10, "OPERACION", "IMPORTE"},    {11, "OPERACION", "NIF_OPERADOR"},
                                 {20, "OPERACION", "IMPORTE"},    {20, "DECLARANTE", "$AVISO"},
                                 {30, "OPERACION", "$GENERAL"},   {11, "DECLARANTE", "$GENERAL"},
                                 {999, "DECLARANTE", "NIF"},      {10, "PRESENTADOR", "NIF"}};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed gives the same sequence on each run, so a failure can be repeated from the
        // seed and step in its message.
        std::mt19937 random(seed);
        const auto own = gestor->objCrearListaErrores();
        for (int i = 0; i < 300; ++i) {
            const Registration &r = pool[random() % std::size(pool)];
            own->booAgregarError(r.code, QString::fromUtf8(r.objeto), 0, QString::fromUtf8(r.campo));
        }
        m_boxes->clear();
        // This copy refers to the same items as the list: what is removed through it is gone from
        // the answers of own as well.
        Collection errores = own->colErrores();
        int step = 0;
        while (errores.count() > 0) {
            ++step;
            // Now and then a caller does something else than taking the first error out.
            if (step % 37 == 0)
                errores.removeAt(1 + int(random() % errores.count()));
            // A registration in the middle of the draining mixes the list's own additions with
            // changes made from outside.
            if (step % 53 == 0)
                own->booAgregarError(20, "OPERACION", 0, "IMPORTE");
            if (step % 41 == 0) {
                // One taken out and one of another list's errors appended: the count stays.
                const Registration &r = pool[random() % 8];
                // The spare list is new each time, so its item 1 is the error just registered.
                // Keeping the count equal matters: a check of the count alone would not notice
                // this change.
                const auto spare = gestor->objCrearListaErrores();
                spare->booAgregarError(r.code, QString::fromUtf8(r.objeto), 0, QString::fromUtf8(r.campo));
                errores.removeAt(1 + int(random() % errores.count()));
                errores.add(spare->colErrores().item(1));
            }
            for (const QString &tipo : {QStringLiteral("AVISO"), QStringLiteral("MENSAJE")}) {
                ASSERT_EQ(own->booHayRegistros(tipo), naiveFirst(errores, *gestor, tipo) != nullptr);
            }
            const auto expected = naiveFirst(errores, *gestor, QStringLiteral("GRAVE"));
            // Leaves before objPrimerError is asked, since that would show a box when no grave
            // error is left. Warnings and messages may remain in the collection.
            if (!expected)
                break;
            const auto first = own->objPrimerError();
            ASSERT_EQ(first, expected) << "step " << step << ": " << describe(first).toStdString() << " instead of "
                                       << describe(expected).toStdString();
            const int position = own->lngPosicionRegistro(first);
            ASSERT_GT(position, 0);
            // The position must lead to the very record returned, otherwise the removal below
            // would take out another error.
            ASSERT_EQ(errores.item(position).object(), first);
            errores.removeAt(position);
            // The expected number is counted afresh after the removal, by looking up the kind of
            // each remaining error.
            ASSERT_EQ(own->lngNumErroresGraves(gestor), [&] {
                int n = 0;
                for (const auto &entry : errores)
                    n += gestor->findDefError(entry.value.objectAs<clsRegError>()->lngCodigo())->strTipo() == "GRAVE";
                return n;
            }());
        }
        EXPECT_FALSE(own->booHayErroresGraves());
        EXPECT_TRUE(m_boxes->shown().isEmpty()) << m_boxes->texts().join(u'|').toStdString();
    }
}

TEST_F(ErrorListTest, ACallerThatTakesOneOutAndAppendsAnotherIsFollowed)
{
    registerAll(*lista, {{10, "DECLARANTE", "NIF"}, {11, "OPERACION", "IMPORTE"}});
    const auto other = gestor->objCrearListaErrores();
    registerAll(*other, {{20, "OPERACION", "IMPORTE"}});

    const auto first = lista->objPrimerError();
    // Asking before the change matters: the list has already given an answer that the next two
    // changes make out of date.
    ASSERT_EQ(describe(first), "10 DECLARANTE.NIF");
    Collection errores = lista->colErrores();
    errores.removeAt(lista->lngPosicionRegistro(first));
    errores.add(other->colErrores().item(1));

    // The same number of items as before, but the first grave error is gone.
    EXPECT_EQ(describe(lista->objPrimerError()), "11 OPERACION.IMPORTE");
    EXPECT_EQ(lista->lngNumErroresGraves(gestor), 1);
    EXPECT_EQ(lista->lngNumAvisos(gestor), 1);
    // The warning was registered in another list, but being in this collection is enough for it to
    // be found and counted here.
    EXPECT_EQ(describe(lista->objPrimerAviso()), "20 OPERACION.IMPORTE");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

// Whatever a caller does to colErrores (append, take out, put back, replace, move, clear), every
// answer is the one a plain walk over the collection as it stands gives.
TEST_F(ErrorListTest, AnswersFollowEveryChangeACallerMakesToTheCollection)
{
    // All entries are defined, unlike in the draining test, so registering them shows no box at
    // any step.
    const Registration pool[] = {{10, "DECLARANTE", "NIF"},     {11, "DECLARANTE", "NOMBRE"},
                                 {10, "OPERACION", "IMPORTE"},  {11, "OPERACION", "NIF_OPERADOR"},
                                 {20, "OPERACION", "IMPORTE"},  {20, "DECLARANTE", "$AVISO"},
                                 {30, "OPERACION", "$GENERAL"}, {11, "DECLARANTE", "$GENERAL"}};
    std::mt19937 random(349);
    const auto own = gestor->objCrearListaErrores();
    const auto spare = gestor->objCrearListaErrores();
    auto anyRegistration = [&]() -> const Registration & { return pool[random() % std::size(pool)]; };
    // Registers an error in the second list and returns its last item, which is the one just
    // added. The result is a record that own has not registered itself.
    auto spareError = [&] {
        const Registration &r = anyRegistration();
        spare->booAgregarError(r.code, QString::fromUtf8(r.objeto), 0, QString::fromUtf8(r.campo));
        return spare->colErrores().item(spare->colErrores().count());
    };
    auto graveCount = [&](const Collection &errores) {
        int n = 0;
        for (const auto &entry : errores)
            n += gestor->findDefError(entry.value.objectAs<clsRegError>()->lngCodigo())->strTipo() == "GRAVE";
        return n;
    };
    // Keeps the removed records so that they can be put back later as the same objects, not as new
    // ones with equal contents.
    std::vector<Variant> takenOut;
    m_boxes->clear();
    for (int step = 1; step <= 4000; ++step) {
        Collection errores = own->colErrores();
        const int count = errores.count();
        const unsigned choice = random() % 100;
        std::string what;
        // An empty list always takes this branch, so the branches below can draw a position with
        // "% count" without dividing by zero.
        if (choice < 30 || count == 0) {
            const Registration &r = anyRegistration();
            own->booAgregarError(r.code, QString::fromUtf8(r.objeto), 0, QString::fromUtf8(r.campo));
            what = "registered";
        } else if (choice < 55) {
            const int at = 1 + int(random() % count);
            takenOut.push_back(errores.item(at));
            errores.removeAt(at);
            what = "taken out";
        } else if (choice < 62 && !takenOut.empty()) {
            // The record returns at the end of the collection, not at its old position, so it now
            // loses ties it may have won before.
            errores.add(takenOut.back());
            takenOut.pop_back();
            what = "put back";
        } else if (choice < 70) {
            // This branch also takes draws from 55 to 61 when there is nothing to put back.
            errores.replaceAt(1 + int(random() % count), spareError());
            what = "replaced";
        } else if (choice < 77) {
            const int from = 1 + int(random() % count);
            const Variant moved = errores.item(from);
            errores.removeAt(from);
            // After the removal count - 1 items are left, so the target is drawn from 1 to count -
            // 1. With 5 items that is 1 to 4; with a single item nothing is left to insert before,
            // and it is simply added.
            if (count > 1)
                errores.addBefore(moved, QString(), 1 + int(random() % (count - 1)));
            else
                errores.add(moved);
            what = "moved";
        } else if (choice < 82) {
            errores.add(spareError());
            what = "appended";
        } else if (choice < 83) {
            errores.clear();
            takenOut.clear();
            what = "cleared";
        } else if (choice < 88) {
            // Several changes before the next question: two out, another in, one of them back.
            const int at = 1 + int(random() % count);
            const Variant first = errores.item(at);
            errores.removeAt(at);
            // The list may have held a single item, in which case there is no second one to take
            // out.
            if (errores.count() > 0)
                errores.removeAt(1 + int(random() % errores.count()));
            errores.add(spareError());
            if (random() % 4 == 0 && errores.count() > 0)
                errores.add(errores.item(1 + int(random() % errores.count())));  // one twice: the walk answers
            else if (random() % 2 == 0)
                errores.add(first);
            what = "several at once";
        } else {
            // A caller emptying the list: the first grave error out.
            if (own->booHayErroresGraves())
                errores.removeAt(own->lngPosicionRegistro(own->objPrimerError()));
            what = "first error taken out";
        }
        // The step and the kind of change appear in the message of a failed check, since the
        // random draws alone would not show which change led to it.
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << what);
        // The expected answer is worked out anew after each change, from the collection and the
        // manager alone, so nothing remembered by the list can influence it.
        const auto expected = naiveFirst(errores, *gestor, QStringLiteral("GRAVE"));
        ASSERT_EQ(own->booHayErroresGraves(), expected != nullptr);
        ASSERT_EQ(own->booHayAvisos(), naiveFirst(errores, *gestor, QStringLiteral("AVISO")) != nullptr);
        ASSERT_EQ(own->lngNumErroresGraves(gestor), graveCount(errores));
        // Without a grave error objPrimerError would show a box, and the last check of the test
        // demands that there be none.
        if (!expected)
            continue;
        const auto first = own->objPrimerError();
        ASSERT_EQ(first, expected) << describe(first).toStdString() << " instead of " << describe(expected).toStdString();
        const int position = own->lngPosicionRegistro(first);
        ASSERT_GT(position, 0);
        ASSERT_EQ(errores.item(position).object(), first);
    }
    EXPECT_TRUE(m_boxes->shown().isEmpty()) << m_boxes->texts().join(u'|').toStdString();
}

// Equal orders at every step of the rule (two objects, two fields, two error definitions):
// each tie goes to the earlier registration, after every removal.
TEST_F(ErrorListTest, TiedOrdersGoToTheEarlierRegistrationAtEveryStep)
{
    // Codes 40 and 41 tie with order 5 and code 42 has 3. ALFA and BETA tie with order 1. Within
    // ALFA, field Y (1) ranks before X (2).
    const auto tied = manager(database(QString::fromUtf8(kEmptyTables) + QStringLiteral(R"(
INSERT INTO LISTA_ERRORES VALUES (40, 'Primero', 'Lehena', 'GRAVE', 5);
INSERT INTO LISTA_ERRORES VALUES (41, 'Segundo', 'Bigarrena', 'GRAVE', 5);
INSERT INTO LISTA_ERRORES VALUES (42, 'Tercero', 'Hirugarrena', 'GRAVE', 3);
INSERT INTO LISTA_ERRORES VALUES (9999, 'Error no definido', 'Definitu gabeko akatsa', 'GRAVE', 0);
INSERT INTO MAESTRO_OBJETOS VALUES ('ALFA', 'Alfa', 'Alfa', 1);
INSERT INTO MAESTRO_OBJETOS VALUES ('BETA', 'Beta', 'Beta', 1);
INSERT INTO OBJETOS VALUES ('ALFA', 'X', 2, 'STR', 'Equis', 'Ixa');
INSERT INTO OBJETOS VALUES ('ALFA', 'Y', 1, 'STR', 'Ye', 'Ye');
INSERT INTO OBJETOS VALUES ('BETA', 'X', 1, 'STR', 'Equis', 'Ixa');
)"), QStringLiteral("empates.mdb")));
    const auto own = tied->objCrearListaErrores();
    registerAll(*own, {{40, "BETA", "X"}, {41, "ALFA", "X"}, {42, "ALFA", "X"}, {40, "ALFA", "Y"},
                       {41, "ALFA", "Y"}, {42, "BETA", "X"}, {41, "BETA", "X"}});
    m_boxes->clear();
    // BETA.X was registered first, so BETA wins the object tie, and 42 leads there by its order.
    // Then 40 precedes 41 by position. Now the earliest error left is 41 on ALFA.X, so ALFA takes
    // over: its field Y comes first, then 42 and 41 on X. The 41 on BETA.X remains for the end.
    const QStringList expected{"42 BETA.X", "40 BETA.X", "40 ALFA.Y", "41 ALFA.Y", "42 ALFA.X", "41 ALFA.X", "41 BETA.X"};
    QStringList drained;
    Collection errores = own->colErrores();
    // The loop ends when no grave error is left and the result is null.
    while (const auto first = own->objPrimerError()) {
        ASSERT_EQ(first, naiveFirst(errores, *tied, QStringLiteral("GRAVE")));
        drained << describe(first);
        errores.removeAt(own->lngPosicionRegistro(first));
    }
    EXPECT_EQ(drained, expected);
}

// A list counts as used as soon as an error is registered, a maximum is set or one of its
// collections is handed out, even if that collection is still empty.
TEST_F(ErrorListTest, AListIsUnusedUntilSomethingIsRegisteredSetOrHeldInIt)
{
    EXPECT_TRUE(lista->booSinUso());
    const auto registrada = gestor->objCrearListaErrores();
    registerAll(*registrada, {{11, "DECLARANTE", "NOMBRE"}});
    EXPECT_FALSE(registrada->booSinUso());
    const auto conMaximo = gestor->objCrearListaErrores();
    conMaximo->lngNumMax_Errores(1);
    EXPECT_FALSE(conMaximo->booSinUso());
    // Whoever holds its collections may fill them later.
    const auto retenida = gestor->objCrearListaErrores();
    // Asking for the collection is enough. The caller could add errors through it without the list
    // being called again.
    const Collection errores = retenida->colErrores();
    EXPECT_FALSE(retenida->booSinUso());
    const auto identificada = gestor->objCrearListaErrores();
    const Collection identificadores = identificada->colIdentificadores();
    EXPECT_FALSE(identificada->booSinUso());
    // Asking whether the list is unused does not itself count as use, and neither does the use of
    // other lists from the same manager.
    EXPECT_TRUE(lista->booSinUso());
}
