// Field formats loaded from rows of INTERFACES_PAN_FORMATOS.

#include "MessageBox.h"
#include "TestSupport.h"
#include "clsFormato.h"

#include <gtest/gtest.h>

namespace {

// A row holds one text for each of these names, keyed by the name, so a test can set or remove a
// single column.
const QStringList kColumnas = {
    QStringLiteral("FORMATO"),         QStringLiteral("FORMATO_GENERICO"), QStringLiteral("SEPARADORES_MILES"),
    QStringLiteral("SIGNO"),           QStringLiteral("LONGITUD"),         QStringLiteral("DECIMALES"),
    QStringLiteral("CEROS_IZQUIERDA"), QStringLiteral("CEROS_DERECHA"),    QStringLiteral("MAYUSCULAS"),
    QStringLiteral("MOSTRAR_CERO"),    QStringLiteral("PUNTO_COMA"),       QStringLiteral("CUALQUIER_CARACTER"),
    QStringLiteral("ALFABETICOS"),     QStringLiteral("DIGITOS"),          QStringLiteral("ESPACIOS"),
    QStringLiteral("OTROS_CARACTERES"), QStringLiteral("PROHIBIDOS")};

// Builds the rows in memory, so these tests need no database.
class GpanFormato : public ::testing::Test {
protected:
    // A row with every column empty but the name and kind, then the given columns.
    Collection fila(const QString &p_generico, std::initializer_list<std::pair<const char *, const char *>> p_valores)
    {
        Collection resultado;
        for (const QString &columna : kColumnas) {
            QString valor;
            // The name is in lower case with spaces around it in all rows, so a load has to trim
            // it and turn it into capitals.
            if (columna == u"FORMATO")
                valor = QStringLiteral(" mi_formato ");
            else if (columna == u"FORMATO_GENERICO")
                valor = p_generico;
            // Runs after the defaults and so overrides them. With the same column given twice, the
            // later pair wins.
            for (const auto &[nombre, texto] : p_valores) {
                if (columna == QLatin1String(nombre))
                    valor = QString::fromUtf8(texto);
            }
            // Numbers and flags are stored as text too, so the format has to convert them.
            resultado.add(Variant(valor), columna);
        }
        return resultado;
    }

    platform::ScopedMessageBox m_box;
};

TEST_F(GpanFormato, flagsReadAsYesNoBooleanOrNumber)
{
    struct Caso {
        const char *texto;
        bool valor;
    };
    // After trimming, S or X in either case is a yes, and so are True and a number other than
    // zero, -1 included. The word SI is a no, because the whole text must match.
    for (const Caso &caso : {Caso{" s ", true}, Caso{"x", true}, Caso{"S", true}, Caso{"n", false}, Caso{"", false},
                             Caso{"1", true}, Caso{"True", true}, Caso{"0", false}, Caso{"SI", false},
                             Caso{"false", false}, Caso{"-1", true}})
        EXPECT_EQ(clsFormato::booLeerMarca(QString::fromLatin1(caso.texto)), caso.valor) << caso.texto;
}

TEST_F(GpanFormato, amountTakesItsOwnDecimalsAndDefaultLength)
{
    clsFormato formato;
    // The row asks for 4 decimals and capitals, but an amount ignores both columns: its decimals
    // are fixed at 2 and its length at 21. The separators, sign, point and zero flags are taken
    // from the row.
    EXPECT_TRUE(formato.booCargar(fila(QStringLiteral("importe"),
                                       {{"DECIMALES", "4"}, {"SEPARADORES_MILES", "S"}, {"SIGNO", "N"},
                                        {"PUNTO_COMA", "S"}, {"MOSTRAR_CERO", "S"}, {"MAYUSCULAS", "S"}})));
    EXPECT_EQ(formato.strFormato, QStringLiteral("MI_FORMATO"));
    EXPECT_EQ(formato.strFormatoGenerico, QStringLiteral("IMPORTE"));
    EXPECT_EQ(formato.lngLongitud, 21);
    EXPECT_EQ(formato.lngDecimales, 2);
    EXPECT_TRUE(formato.booSeparadoresMiles);
    EXPECT_FALSE(formato.booSigno);
    EXPECT_TRUE(formato.booPuntoComa);
    EXPECT_TRUE(formato.booMostrarCero);
    EXPECT_FALSE(formato.booMayusculas);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanFormato, eachKindReadsOnlyItsOwnColumns)
{
    clsFormato numero;
    // A negative length is taken as 0 without a message.
    EXPECT_TRUE(numero.booCargar(fila(QStringLiteral("NUMERO"), {{"LONGITUD", "-3"}, {"DECIMALES", "2"}})));
    EXPECT_EQ(numero.lngLongitud, 0);
    EXPECT_EQ(numero.lngDecimales, 2);

    clsFormato fecha;
    // A date ignores the row's length and flags. Its length is the 10 characters of 01-02-2011,
    // and the sign flag keeps its initial true although the column says N.
    EXPECT_TRUE(fecha.booCargar(fila(QStringLiteral("FECHA"), {{"SIGNO", "N"}, {"LONGITUD", "3"}, {"MAYUSCULAS", "S"}})));
    EXPECT_EQ(fecha.lngLongitud, 10);
    EXPECT_TRUE(fecha.booSigno);
    EXPECT_FALSE(fecha.booMayusculas);

    clsFormato hora;
    // A time has a length of its own as well, the 8 characters of 09:05:00.
    EXPECT_TRUE(hora.booCargar(fila(QStringLiteral("HORA"), {})));
    EXPECT_EQ(hora.lngLongitud, 8);

    clsFormato codigo;
    // A code takes its length and its zero padding from the row but not the thousands separators,
    // which would break up its digits.
    EXPECT_TRUE(codigo.booCargar(fila(QStringLiteral("CODIGO"),
                                      {{"LONGITUD", "5"}, {"CEROS_IZQUIERDA", "S"}, {"SEPARADORES_MILES", "S"}})));
    EXPECT_EQ(codigo.lngLongitud, 5);
    EXPECT_TRUE(codigo.booCerosIZQ);
    EXPECT_FALSE(codigo.booCerosDER);
    EXPECT_FALSE(codigo.booSeparadoresMiles);

    clsFormato texto;
    // A text does not take the length column, so 12 is ignored and the length stays 0.
    EXPECT_TRUE(texto.booCargar(fila(QStringLiteral("TEXTO"),
                                     {{"LONGITUD", "12"}, {"CUALQUIER_CARACTER", "N"}, {"ALFABETICOS", "S"},
                                      {"OTROS_CARACTERES", " -/ "}, {"PROHIBIDOS", " *"}})));
    EXPECT_EQ(texto.lngLongitud, 0);
    EXPECT_FALSE(texto.booCualquierCaracter);
    EXPECT_TRUE(texto.booAlfabeticos);
    EXPECT_FALSE(texto.booDigitos);
    EXPECT_EQ(texto.strOtrosCaracteres, QStringLiteral("-/"));
    // The other characters are trimmed but the forbidden ones are not. A leading space here is
    // itself a forbidden character and would be lost.
    EXPECT_EQ(texto.strProhibidos, QStringLiteral(" *"));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(GpanFormato, anyCharacterWithCharacterOptionsIsReportedOnce)
{
    clsFormato texto;
    // Allowing any character contradicts the option for digits. The load reports this once and
    // still returns true.
    EXPECT_TRUE(texto.booCargar(fila(QStringLiteral("TEXTO"), {{"CUALQUIER_CARACTER", "S"},
                                                               {"DIGITOS", "S"},
                                                               {"MAYUSCULAS", "S"},
                                                               {"PROHIBIDOS", "#"}})));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Cargar Formato"));
    EXPECT_EQ(m_box->shown()[0].text,
              QStringLiteral("Error al cargar el formato de pantalla 'MI_FORMATO'\r\nEn un campo del tipo 'TEXTO' si ha "
                             "marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de las siguientes "
                             "opciones: 'Alfabetico', 'Digitos', 'Espacios', 'Otros Caracteres'."));
    // The contradicting option stays off, while the columns that do not conflict are still read.
    EXPECT_FALSE(texto.booDigitos);
    EXPECT_TRUE(texto.booMayusculas);
    EXPECT_EQ(texto.strProhibidos, QStringLiteral("#"));
}

TEST_F(GpanFormato, unknownKindIsReportedAndReadsNothing)
{
    for (const char *generico : {"MONEDA", ""}) {
        // The loop reuses one message box, so each kind must start with none recorded.
        m_box->clear();
        clsFormato formato;
        // An unknown or empty kind is reported but does not make the load fail. The length of 7 is
        // not read, because the kind decides which columns count.
        EXPECT_TRUE(formato.booCargar(fila(QString::fromLatin1(generico), {{"LONGITUD", "7"}})));
        EXPECT_EQ(formato.lngLongitud, 0);
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Cargar Formatos"));
        EXPECT_EQ(m_box->shown()[0].text,
                  QStringLiteral("Formato Genérico desconocido: '%1'").arg(QString::fromLatin1(generico)));
    }
}

TEST_F(GpanFormato, aMissingColumnOrBadLengthFailsItsStepOnly)
{
    Collection sinProhibidos = fila(QStringLiteral("TEXTO"), {{"MAYUSCULAS", "S"}});
    // Removes the entry itself. That differs from an empty text, which is a valid value for this
    // column.
    sinProhibidos.remove(QStringLiteral("PROHIBIDOS"));
    clsFormato texto;
    EXPECT_FALSE(texto.booCargar(sinProhibidos));
    // The capitals flag is read all the same: the missing column affects its own value and the
    // result of the load.
    EXPECT_TRUE(texto.booMayusculas);
    EXPECT_TRUE(texto.strProhibidos.isEmpty());
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Cargar"));

    m_box->clear();
    clsFormato numero;
    // A length of 24 digits fits no integer type. The length stays 0 and the load returns false,
    // yet the decimals are still read and only one message appears.
    EXPECT_FALSE(numero.booCargar(fila(QStringLiteral("NUMERO"),
                                       {{"LONGITUD", "123456789012345678901234"}, {"DECIMALES", "2"}})));
    EXPECT_EQ(numero.lngLongitud, 0);
    EXPECT_EQ(numero.lngDecimales, 2);
    EXPECT_EQ(m_box->shown().size(), 1);
}

}  // namespace
