/*
 * Finds the control a caller names and moves captions, values and format settings between plain
 * arguments and that control. booAsignarControl comes first, since the functions that touch a
 * control work on the pointer it hands back; they branch on the kind text, which is passed again
 * in each call because nothing is kept between calls. A combo box is read and set directly as a
 * QComboBox through its item data, not through named properties. Only booAsignarControl tells its
 * caller of a failure.
 */
#include "B_Controles.h"

#include "Atrapar.h"
#include "ControlProperties.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "Variant.h"

#include <QComboBox>
#include <QWidget>

namespace B_Controles {

namespace {

const QString kTituloAsignarControl = QStringLiteral("Asignar control");
const QString kTituloDescripcion = QStringLiteral("Control: Asignar Descripción");
const QString kTituloRecuperar = QStringLiteral("Control: Recuperar valor");
const QString kTituloAsignarValor = QStringLiteral("Control: Asignar Valor");
const QString kTituloInicializar = QStringLiteral("Inicializar Control");

// qobject_cast also gives nullptr for a null pointer, so a missing control and one that is not a
// combo box raise the same error.
QComboBox *combo(QObject *p_Control)
{
    if (auto *lista = qobject_cast<QComboBox *>(p_Control))
        return lista;
    throw RunError(gpan::kErrPropertyNotSupported, QStringLiteral("El objeto no admite esta propiedad o método"));
}

// The code an item of a combo box carries; 0 for an item without one.
int32_t codigoElemento(const QComboBox *p_Lista, int p_intIndice)
{
    // toInt() gives 0 when there is no usable value, so a search for code 0 also matches an item
    // that carries none.
    return p_Lista->itemData(p_intIndice, Qt::UserRole).toInt();
}

}  // namespace

int16_t intCodigoAlineacion(const QString &p_strAlineacion)
{
    const QString alineacion = helpers::upperTrim(p_strAlineacion);
    if (alineacion == u"DER")
        return 1;
    if (alineacion == u"CEN")
        return 2;
    return 0;
}

bool booAsignarControl(QWidget *p_Form, const QString &p_strNombre, int32_t p_lngIndice, const QString &p_strTipo,
                       QObject *&p_Control)
{
    // Cleared before the trapped step, so a failed search cannot leave the caller holding a
    // control from an earlier call.
    p_Control = nullptr;
    return helpers::atrapar(kTituloAsignarControl, [&] {
        // The kind is compared as written here, so " form " would go to the search by name. For
        // "FORM" the name and index play no part and only the window has to exist.
        if (p_strTipo == u"FORM") {
            if (!p_Form)
                throw RunError::fromNumber(kErrObjectRequired);
            p_Control = p_Form;
            return;
        }
        p_Control = gpan::findControl(p_Form, p_strNombre, p_lngIndice);
    });
}

void AsignarDescripcionControl(QObject *p_Control, const QString &p_strTipo, const QString &p_strDescripcion)
{
    helpers::atrapar(kTituloDescripcion, [&] {
        const QString tipo = helpers::upperTrim(p_strTipo);
        // Two lists are kept so that kinds without a caption pass silently, while a kind in
        // neither list, such as a misspelt one, is reported. Being static, they are built once, on
        // the first call.
        static const QStringList conTitulo = {QStringLiteral("LABEL"), QStringLiteral("CHECK"),
                                              QStringLiteral("OPTION"), QStringLiteral("FORM"),
                                              QStringLiteral("BOTON"), QStringLiteral("FRAME"),
                                              QStringLiteral("MENU")};
        static const QStringList sinTitulo = {QStringLiteral("TEXTBOX"), QStringLiteral("CUSTOM_TEXTBOX"),
                                              QStringLiteral("CUSTOM_SINO"), QStringLiteral("COMBO")};
        if (conTitulo.contains(tipo)) {
            gpan::setProperty(p_Control, QStringLiteral("Caption"), Variant(p_strDescripcion));
        } else if (!sinTitulo.contains(tipo)) {
            const QString nombre = p_Control ? gpan::controlName(p_Control) : QString();
            helpers::reportFailure(QStringLiteral("Asignar Descripcion"),
                                   QStringLiteral("No se encuentra el tipo de control '") + p_strTipo
                                       + QStringLiteral("' del control '") + nombre + u'\'');
        }
    });
}

void RecuperarValorControl(QObject *p_Control, const QString &p_strTipo, QString &p_strValor)
{
    // Emptied before anything can fail, so no value from an earlier control survives. An empty
    // result can therefore mean an empty field, no selection, an unknown kind or a failure.
    p_strValor.clear();
    helpers::atrapar(kTituloRecuperar, [&] {
        const QString tipo = helpers::upperTrim(p_strTipo);
        if (tipo == u"COMBO") {
            QComboBox *lista = combo(p_Control);
            // Index -1 is Qt's mark for no selected item; the result then stays empty, which
            // differs from the "0" of a selected item without a code.
            if (lista->currentIndex() > -1)
                p_strValor = QString::number(codigoElemento(lista, lista->currentIndex()));
        } else if (tipo == u"TEXTBOX" || tipo == u"CUSTOM_TEXTBOX" || tipo == u"CUSTOM_SINO") {
            p_strValor = helpers::trimBlanks(gpan::getProperty(p_Control, QStringLiteral("Text")).toString());
        } else if (tipo == u"CHECK") {
            const Variant valor = gpan::getProperty(p_Control, QStringLiteral("Value"));
            // Only the number 1 counts as ticked; 0, 2 or a value that gives no number reads as
            // "N".
            p_strValor = valor.toLong().value_or(0) == 1 ? QStringLiteral("S") : QStringLiteral("N");
        } else if (tipo == u"OPTION") {
            const Variant valor = gpan::getProperty(p_Control, QStringLiteral("Value"));
            p_strValor = valor.toBool().value_or(false) ? QStringLiteral("S") : QStringLiteral("N");
        } else if (tipo == u"LABEL") {
            p_strValor = helpers::trimBlanks(gpan::getProperty(p_Control, QStringLiteral("Caption")).toString());
        } else {
            helpers::reportFailure(QStringLiteral("Recuperar Valor"),
                                   QStringLiteral("Tipo de control no tratable: '") + p_strTipo + u'\'');
        }
    });
}

void AsignarValorControl(QObject *p_Control, const QString &p_strTipo, const QString &p_strValor)
{
    helpers::atrapar(kTituloAsignarValor, [&] {
        const QString tipo = helpers::upperTrim(p_strTipo);
        if (tipo == u"COMBO") {
            QComboBox *lista = combo(p_Control);
            const Variant valor(p_strValor);
            // Blank or non-numeric text is turned away before asInteger is reached, and the return
            // leaves the whole trapped step with the selection untouched.
            if (helpers::trimBlanks(p_strValor).isEmpty() || !valor.isNumeric())
                return;
            const int16_t codigo = valor.asInteger();
            // The first match wins when two items share a code; with no match the loop runs out
            // and the selection stays.
            for (int i = 0; i < lista->count(); ++i) {
                if (codigoElemento(lista, i) == codigo) {
                    lista->setCurrentIndex(i);
                    return;
                }
            }
        } else if (tipo == u"TEXTBOX" || tipo == u"CUSTOM_TEXTBOX" || tipo == u"CUSTOM_SINO") {
            gpan::setProperty(p_Control, QStringLiteral("Text"), Variant(p_strValor));
        } else if (tipo == u"CHECK") {
            const bool marcado = helpers::upperTrim(p_strValor) == u"S";
            gpan::setProperty(p_Control, QStringLiteral("Value"), Variant(int16_t(marcado ? 1 : 0)));
        } else if (tipo == u"OPTION") {
            // An option button is cleared only by "N": an empty text or any other text sets it.
            // The check box above works the other way round and is ticked only by "S".
            const bool desmarcado = helpers::upperTrim(p_strValor) == u"N";
            gpan::setProperty(p_Control, QStringLiteral("Value"), Variant(!desmarcado));
        } else if (tipo == u"LABEL") {
            gpan::setProperty(p_Control, QStringLiteral("Caption"), Variant(p_strValor));
        } else {
            helpers::reportFailure(QStringLiteral("Asignar Valor"),
                                   QStringLiteral("Tipo de control no tratable: '") + p_strTipo + u'\'');
        }
    });
}

void InicializarControl(QObject *p_Control, const QString &p_strTipo, const QString &p_strAlineacion,
                        const QString &p_strFormatoGenerico, bool p_booSigno, bool p_booMayusculas,
                        int32_t p_lngLongitud, const QString &p_strToolTipText, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const QString &p_strOtrosCaracteres,
                        const QString &p_strProhibidos)
{
    const bool textoPropio = p_strTipo == u"CUSTOM_TEXTBOX";
    const bool textoSimple = p_strTipo == u"TEXTBOX";
    // Each property gets its own trap, so one that cannot be set shows its box and the remaining
    // properties are still set.
    auto asignar = [&](const char *p_propiedad, const Variant &p_valor) {
        helpers::atrapar(kTituloInicializar,
             [&] { gpan::setProperty(p_Control, QString::fromLatin1(p_propiedad), p_valor); });
    };

    if (textoSimple)
        asignar("MaxLength", Variant(p_lngLongitud));
    else if (textoPropio)
        asignar("lngMaxLength", Variant(p_lngLongitud));

    const int16_t alineacion = intCodigoAlineacion(p_strAlineacion);

    if (textoPropio) {
        asignar("strFormato", Variant(p_strFormatoGenerico));
        asignar("booSigno", Variant(p_booSigno));
        asignar("booMayusculas", Variant(p_booMayusculas));
        asignar("lngDecimales", Variant(p_lngDecimales));
        asignar("lngNumeroMaximoDigitos", Variant(p_lngNumeroMaximoDigitos));
    }

    if (textoPropio || p_strTipo == u"CUSTOM_SINO")
        asignar("strToolTipText", Variant(p_strToolTipText));
    else
        asignar("ToolTipText", Variant(p_strToolTipText));

    // The same code goes out under either property name, for example 1 for "DER"; kinds other than
    // these two text boxes keep their alignment.
    if (textoPropio)
        asignar("intAlineacion", Variant(alineacion));
    else if (textoSimple)
        asignar("Alignment", Variant(alineacion));

    if (textoPropio) {
        asignar("booCualquierCaracter", Variant(p_booCualquierCaracter));
        asignar("booAlfabeticos", Variant(p_booAlfabeticos));
        asignar("booDigitos", Variant(p_booDigitos));
        asignar("booEspacios", Variant(p_booEspacios));
        asignar("strOtrosCaracteres", Variant(p_strOtrosCaracteres));
        asignar("strProhibidos", Variant(p_strProhibidos));
    }
}

}  // namespace B_Controles
