// Changing the formats a facade holds, in memory.

#include "ClsFormato.h"
#include "FileSupport.h"
#include "FilesFixture.h"

namespace {

class FormatEditing : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        load(processor, {formatRow("0", 1, "TIPO", "TXT", "1"), formatRow("1", 1, "TIPO", "TXT", "1"),
                         formatRow("1", 2, "NOMBRE", "TXT", "5"), formatRow("1", 3, "FIN", "NUM", "2"),
                         formatRow("2", 1, "TIPO", "TXT", "1")});
    }

    const ClsFormato &format(const QString &name) const
    {
        return *files::itemAs<ClsFormato>(processor.colFormatos().item(name));
    }

    clsProcesadorFicheros processor;
};

TEST_F(FormatEditing, renamingKeepsThePlaceAndTheFields)
{
    EXPECT_TRUE(processor.booModificarFormato("1", "x"));
    EXPECT_EQ(processor.colFormatos().keys(), (QStringList{"0", "X", "2"}));
    EXPECT_EQ(format("X").colCampos().keys(), (QStringList{"TIPO", "NOMBRE", "FIN"}));
    Collection names;
    names.add(Variant(QString("otro")));
    processor.ColeccionFormato(names);
    EXPECT_EQ(texts(names), (QStringList{"0", "X", "2"}));
    EXPECT_TRUE(box->shown().isEmpty());

    for (const char *taken : {"2", "x"}) {
        SCOPED_TRACE(taken);
        box->clear();
        EXPECT_FALSE(processor.booModificarFormato("X", taken));
        EXPECT_EQ(titles(), (QStringList{"Modificar Formato", "Error del Formato"}));
        EXPECT_EQ(box->texts().last(), QString("El Formato %1 definido existe").arg(taken));
        EXPECT_EQ(processor.colFormatos().keys(), (QStringList{"0", "X", "2"}));
    }
    box->clear();
    EXPECT_FALSE(processor.booModificarFormato("9", "Z"));
    EXPECT_EQ(box->texts().last(), "El Formato Z definido existe");
}

TEST_F(FormatEditing, removingAFormat)
{
    EXPECT_TRUE(processor.booBorrarFormato("2"));
    EXPECT_FALSE(processor.booBorrarFormato("7"));
    EXPECT_EQ(box->texts(), QStringList{"No existe 7' en la Colección de Formatos"});
    EXPECT_EQ(processor.colFormatos().keys(), (QStringList{"0", "1"}));
}

TEST_F(FormatEditing, thePlaceholderFieldComesOneAtATime)
{
    processor.InsertarCampoVacio("1", "FIN");
    EXPECT_EQ(format("1").colCampos().keys(), (QStringList{"TIPO", "NOMBRE", "CPO_KKK", "FIN"}));
    EXPECT_EQ(format("1").lnglongitud(), 8) << "the placeholder has no width";
    EXPECT_TRUE(box->shown().isEmpty());

    processor.InsertarCampoVacio("1", "NOMBRE");
    EXPECT_EQ(box->texts(), QStringList{"No puede insertar dos Campos vacíos a la vez"});
    EXPECT_EQ(titles(), QStringList{"Agregar Vacío"});

    ClsFormato &editable = *files::itemAs<ClsFormato>(processor.colFormatos().item("1"));
    EXPECT_TRUE(editable.booBorrarCampo(""));
    EXPECT_EQ(editable.colCampos().keys(), (QStringList{"TIPO", "NOMBRE", "FIN"}));
    EXPECT_TRUE(editable.booBorrarCampo("NOMBRE"));
    EXPECT_EQ(editable.lnglongitud(), 3);

    box->clear();
    ClsFormato &untouched = *files::itemAs<ClsFormato>(processor.colFormatos().item("0"));
    EXPECT_FALSE(untouched.booBorrarCampo(""));
    EXPECT_EQ(box->texts(), QStringList{"No existe ' ' en la Colección de Formato"});

    box->clear();
    processor.InsertarCampoVacio("5", "TIPO");
    EXPECT_EQ(titles(), (QStringList{"Insertar Campo Vacio", ""}));
    EXPECT_EQ(box->texts().last(), "No se encuentra el formato '5'");
}

TEST_F(FormatEditing, recordsAreTakenByTheFieldsAndFormatsAsTheyAreNow)
{
    ClsFormato &editable = *files::itemAs<ClsFormato>(processor.colFormatos().item("1"));
    const QString record = QStringLiteral("1ÑANDUxy");
    Collection errors;
    QString type = "1";
    EXPECT_EQ(processor.strFormato(record), "1");
    EXPECT_EQ(processor.strFormato("2"), "2");
    EXPECT_FALSE(processor.booVerificarRegistro_Extendida(record, errors, type));
    EXPECT_EQ(errors.count(), 1) << "FIN is not a number";
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "FIN", "", 0, "1"), "xy");
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "nombre", "", 0, "1"), "ÑANDU");

    // Changed through the format and through its collection: each record after it sees the change.
    EXPECT_TRUE(editable.booBorrarCampo("FIN"));
    errors.clear();
    EXPECT_TRUE(processor.booVerificarRegistro_Extendida(record, errors, type));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "FIN", "", 0, "1"), "");
    EXPECT_EQ(box->texts(), QStringList{"El Nombre del Campo FIN no existe en el Formato 1"});
    box->clear();
    EXPECT_TRUE(editable.colCampos().remove("TIPO"));
    EXPECT_EQ(processor.strFormato("2"), "1") << "a format without a defining field takes any record";
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "nombre", "", 0, "1"), "ÑANDU");
    EXPECT_TRUE(box->shown().isEmpty());

    // A renamed format is found under its new name only; a reload replaces every format.
    EXPECT_TRUE(processor.booModificarFormato("1", "x"));
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "nombre", "", 0, "1"), "");
    EXPECT_EQ(box->shown().size(), 1);
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "nombre", "", 0, "X"), "ÑANDU");
}

TEST_F(FormatEditing, aReloadReplacesTheFormatsFoundByName)
{
    EXPECT_EQ(processor.strFTO_ExtraerCampo("1ÑANDUxy", "NOMBRE", "", 0, "1"), "ÑANDU");
    const Collection before = processor.colFormatos();  // the old formats stay alive beside the new
    // As many formats as before, so the new collection has seen as many changes as the old.
    load(processor, {formatRow("0", 1, "TIPO", "TXT", "1"), formatRow("1", 1, "TIPO", "TXT", "1"),
                     formatRow("1", 2, "FIN", "TXT", "2"), formatRow("1", 3, "NOMBRE", "TXT", "5"),
                     formatRow("2", 1, "TIPO", "TXT", "1")});
    EXPECT_EQ(processor.strFTO_ExtraerCampo("1xyÑANDU", "NOMBRE", "", 0, "1"), "ÑANDU");
    EXPECT_EQ(processor.strFTO_ExtraerCampo("1xyÑANDU", "FIN", "", 0, "1"), "xy");
    EXPECT_TRUE(box->shown().isEmpty());
}

}  // namespace
