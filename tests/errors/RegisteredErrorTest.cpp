// Registered errors (their texts and parts in both languages) and identification by keys.

#include "ErrorFixture.h"
#include "clsCampoRegError.h"
#include "clsGestorErrores.h"
#include "clsIdentificacion.h"
#include "clsListaErrores.h"
#include "clsPropiedadesError.h"
#include "clsRegError.h"

using namespace errortest;

// Gives each test a loaded manager and a way to get one registered error from it. The errors are
// made through a list, so they carry the names and values in the normalised form a list stores.
class RegisteredErrorTest : public ErrorTest {
protected:
    void SetUp() override { gestor = standardManager(); }

    // A registered error as a list makes it.
    std::shared_ptr<clsRegError> registered(int code, const QString &objeto, const QString &campo,
                                            const QString &complementario = {}, const QString &adicional = {})
    {
        const auto lista = gestor->objCrearListaErrores();
        // The fixed arguments come back in the properties test: object index 4, field index 2,
        // additional index 3, and the values 'valor' and 'otro', which read there as VALOR and
        // OTRO.
        EXPECT_TRUE(lista->booAgregarError(code, objeto, 4, campo, adicional, 2, 3, QStringLiteral("valor"),
                                           QStringLiteral("otro"), complementario));
        // List entries count from 1. The returned pointer shares ownership, so the error outlives
        // the local list.
        return lista->colErrores().item(1).objectAs<clsRegError>();
    }

    std::shared_ptr<clsGestorErrores> gestor;
};

TEST_F(RegisteredErrorTest, MessageTextInBothLanguages)
{
    struct Case {
        int code;
        const char *campo;
        const char *complementario;
        const char *language;
        const char *text;
        const char *fieldBack;  // what p_strCampo holds afterwards ("keep" = the caller's value)
    };
    // An ordinary field gives a 'Campo:' or 'Eremua:' line, a carriage return and the error text;
    // $AVISO and $GENERAL give just a prefix and the text. A complement is added after a full stop
    // in upper case, so 'x123' ends as '. X123', and a blank one adds nothing. Language 'EUS'
    // reads as Castilian; 'E' is what gives Basque.
    const Case cases[] = {
        {10, "NIF", "", "C", "Campo: NIF del declarante\rNIF incorrecto", "NIF"},
        {10, "nif", "", "E", "Eremua: Aitorpen-egilearen IFZ\rIFZ okerra", "NIF"},
        {20, "$AVISO", "", "E", "Oharra: Zenbateko handia", "keep"},
        {20, "$AVISO", "", "C", "Aviso: Importe elevado", "keep"},
        {10, "$GENERAL", "x123", "C", "Error: NIF incorrecto. X123", "keep"},
        {10, "$GENERAL", "x123", "E", "Akatsa: IFZ okerra. X123", "keep"},
        {11, "NOMBRE", "   ", "C", "Campo: Nombre del declarante\rNombre obligatorio", "NOMBRE"},
        {11, "NOMBRE", "ver anexo", "EUS", "Campo: Nombre del declarante\rNombre obligatorio. VER ANEXO", "NOMBRE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = registered(c.code, "DECLARANTE", QString::fromUtf8(c.campo), QString::fromUtf8(c.complementario));
        // Starts with a value that no lookup here would give, which shows that generic fields
        // leave the caller's variable untouched.
        QString campo = QStringLiteral("keep");
        EXPECT_EQ(error->strMsgBox(gestor, QString::fromUtf8(c.language), campo), QString::fromUtf8(c.text));
        EXPECT_EQ(campo, QString::fromUtf8(c.fieldBack));
    }
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

TEST_F(RegisteredErrorTest, ACodeWithoutDefinitionGivesEmptyTextsAfterItsBoxes)
{
    const auto error = registered(10, "DECLARANTE", "NIF", "nota");
    // The code is changed after registering, so the error points at a definition the manager
    // lacks. strMsgBox then gives up its whole text, while the parts and the record still carry
    // the field description.
    error->lngCodigo(777);

    QString campo;
    EXPECT_EQ(error->strMsgBox(gestor, "C", campo), "");
    EXPECT_EQ(titles(), (QStringList{"Propiedad Obtener Error", "strMsgBox"}));

    m_boxes->clear();
    QString fieldDescription, errorDescription, tipo = QStringLiteral("x");
    error->ObtenerPartesError(gestor, "C", fieldDescription, errorDescription, tipo);
    EXPECT_EQ(tipo, "");
    EXPECT_EQ(errorDescription, "");
    EXPECT_EQ(fieldDescription, "NIF del declarante");
    EXPECT_EQ(titles(), (QStringList{"Propiedad Obtener Error", "ObtenerPartesError", "ObtenerPartesError"}));

    m_boxes->clear();
    const auto record = error->objPropiedades(gestor, "C");
    // The code is kept even without a definition, and as a number despite the member's prefix.
    EXPECT_EQ(record->strError_Codigo, 777);
    EXPECT_EQ(record->strError_Tipo, "");
    EXPECT_EQ(record->strError_Descripcion, "");
    EXPECT_EQ(record->strObjeto_Descripcion, "Declarante");
    EXPECT_EQ(record->strCampo_Descripcion, "NIF del declarante");
    EXPECT_EQ(record->strTextoComplementario, "NOTA");
}

TEST_F(RegisteredErrorTest, AFieldWithoutDefinitionStillHandsBackItsName)
{
    const auto error = registered(10, "DECLARANTE", "NIF");
    // Renamed after registering, to a name DECLARANTE does not have. The normalised name CLAVE is
    // handed back although the text is empty, so the caller can still find the field.
    error->objCampo()->strNombre(QStringLiteral(" clave "));
    QString campo;
    EXPECT_EQ(error->strMsgBox(gestor, "C", campo), "");
    EXPECT_EQ(campo, "CLAVE");
    EXPECT_EQ(m_boxes->texts().value(0), "No existe el campo CLAVE en el objeto DECLARANTE");
    EXPECT_EQ(titles().value(1), "strMsgBox");
}

TEST_F(RegisteredErrorTest, PartsCarryNoPrefix)
{
    const auto error = registered(20, "OPERACION", "$AVISO", "revise");
    // Starts as 'x' so that the empty result proves the output was overwritten: a generic field
    // has no description.
    QString fieldDescription = QStringLiteral("x"), errorDescription, tipo;
    error->ObtenerPartesError(gestor, "E", fieldDescription, errorDescription, tipo);
    EXPECT_EQ(fieldDescription, "");
    EXPECT_EQ(errorDescription, "Zenbateko handia. REVISE");
    EXPECT_EQ(tipo, "AVISO");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

TEST_F(RegisteredErrorTest, PropertiesRecordHoldsEveryPart)
{
    const auto error = registered(20, "OPERACION", "IMPORTE", "", "NIF_OPERADOR");
    const auto record = error->objPropiedades(gestor, "E");
    EXPECT_EQ(record->strObjeto_Nombre, "OPERACION");
    EXPECT_EQ(record->strObjeto_Descripcion, "Eragiketa");
    EXPECT_EQ(record->strObjeto_Index, "4");
    EXPECT_EQ(record->strCampo_Nombre, "IMPORTE");
    EXPECT_EQ(record->strCampo_Index, "2");
    EXPECT_EQ(record->strCampo_Descripcion, "Zenbatekoa");
    EXPECT_EQ(record->strCampo_Valor, "VALOR");
    EXPECT_EQ(record->strCampoAdicional_Nombre, "NIF_OPERADOR");
    EXPECT_EQ(record->strCampoAdicional_Index, "3");
    EXPECT_EQ(record->strCampoAdicional_Descripcion, "Eragilearen IFZ");
    EXPECT_EQ(record->strCampoAdicional_Valor, "OTRO");
    EXPECT_EQ(record->strError_Tipo, "AVISO");
    EXPECT_EQ(record->strError_Codigo, 20);
    EXPECT_EQ(record->strError_Descripcion, "Zenbateko handia");

    // The additional values are the registered error's own collection.
    ASSERT_TRUE(record->colValoresAdicionales);
    // Adds through the record and reads through the error, which shows that both share one
    // collection: a change to the record's values is a change to the error.
    record->colValoresAdicionales->add(Variant(QStringLiteral("visto")), QStringLiteral("K"));
    EXPECT_EQ(error->colValoresAdicionales().item(QStringLiteral("K")).toString(), "visto");

    // Without an additional field the record reads an empty one.
    const auto plain = registered(10, "DECLARANTE", "NIF")->objPropiedades(gestor, "C");
    EXPECT_EQ(plain->strCampoAdicional_Nombre + plain->strCampoAdicional_Valor + plain->strCampoAdicional_Descripcion, "");
    EXPECT_EQ(plain->strCampoAdicional_Index, "0");
    EXPECT_TRUE(m_boxes->shown().isEmpty());
}

// Both arguments are references that come back trimmed and in upper case, so keys that differ only
// in outer spaces or case are one key: 'Nif' meets the stored NIF and is refused.
TEST_F(ErrorTest, IdentificationKeepsEachKeyOnce)
{
    clsIdentificacion identificacion;
    QString key = QStringLiteral(" nif ");
    QString value = QStringLiteral(" abc ");
    EXPECT_TRUE(identificacion.booAgregarClave(key, value));
    EXPECT_EQ(key, "NIF");
    EXPECT_EQ(value, "ABC");

    QString again = QStringLiteral("Nif");
    QString other = QStringLiteral("x");
    EXPECT_FALSE(identificacion.booAgregarClave(again, other));
    EXPECT_EQ(m_boxes->texts(), QStringList{"La clave NIF ya existe en la lista de claves"});
    EXPECT_EQ(titles(), QStringList{"Agregar Clave"});

    m_boxes->clear();
    QString read = QStringLiteral("nif");
    // Still ABC, so the refused second value 'x' did not replace the first.
    EXPECT_EQ(identificacion.strValorClave(read), "ABC");
    EXPECT_EQ(read, "NIF");
    EXPECT_TRUE(m_boxes->shown().isEmpty());

    QString absent = QStringLiteral(" nombre");
    EXPECT_EQ(identificacion.strValorClave(absent), "");
    EXPECT_EQ(m_boxes->texts(), QStringList{"La clave NOMBRE no existe en la lista de claves"});
    EXPECT_EQ(titles(), QStringList{"Valor Clave"});

    m_boxes->clear();
    QString blank = QStringLiteral("  ");
    EXPECT_FALSE(identificacion.booAgregarClave(blank, value));
    EXPECT_EQ(titles(), QStringList{"Agregar Clave"});
}
