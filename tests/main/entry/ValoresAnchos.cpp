/*
 * Fills open windows with the widest texts they can show, so that a layout can be judged at its
 * worst case. Each filler takes a window that already exists and writes into its numbered controls
 * through poner, which accepts text boxes and labels alike. Fixed texts come from the header's
 * constants, while code descriptions come from masAncha, which measures a list in the window's own
 * font. The operation and rectification fillers share llenarCabecera for labels 0 to 3.
 */
#include "entry/ValoresAnchos.h"

#include "Atrapar.h"
#include "FormControls.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "ctlTextBox.h"

#include <QLabel>
#include <QWidget>

namespace valoresanchos {

QString masAncha(const QWidget *p_ventana, const QString &p_strLista, const QString &p_strIdioma, bool p_booMayusculas)
{
    // Only the exact text "E" picks the DES_EUS column; every other language value reads DES_CAS.
    const QString columna = p_strIdioma == u"E" ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
    QString ancha;
    for (const Collection::Entry &entrada : modelo::lista(p_strLista)) {
        QString texto = helpers::coleccionDe(entrada.value).item(columna).toString();
        // Capitals are made before measuring, because they change the width and so can change
        // which description wins.
        if (p_booMayusculas)
            texto = texto.toUpper();
        // The comparison is strict, so the first of two equally wide texts stays: with widths 40,
        // 55 and 55 the second text is returned. An empty list gives an empty string.
        if (p_ventana->fontMetrics().horizontalAdvance(texto) > p_ventana->fontMetrics().horizontalAdvance(ancha))
            ancha = texto;
    }
    return ancha;
}

namespace {

// The cast gives null for an object that is no widget. llenarDeclaracion calls hide and show
// directly on the result, so its window must have every index it asks for.
QWidget *control(QWidget *p_ventana, const QString &p_strControl, int p_intIndice)
{
    return qobject_cast<QWidget *>(helpers::tryFindControl(p_ventana, p_strControl, p_intIndice));
}

}  // namespace

void poner(QWidget *p_ventana, const QString &p_strControl, int p_intIndice, const QString &p_strTexto)
{
    // qobject_cast turns null into null, so a control that is not found, or is neither a text box
    // nor a label, is passed over without a message.
    QObject *objeto = helpers::tryFindControl(p_ventana, p_strControl, p_intIndice);
    if (auto *caja = qobject_cast<ctlTextBox *>(objeto))
        caja->setText_(p_strTexto);
    else if (auto *etiqueta = qobject_cast<QLabel *>(objeto))
        etiqueta->setText(p_strTexto);
}

void llenarDeclaracion(QWidget *p_ventana, const QString &p_strIdioma)
{
    auto etiqueta = [&](int i, const QString &texto) { poner(p_ventana, QStringLiteral("lblDat"), i, texto); };
    etiqueta(0, kNif);
    etiqueta(1, kNombre);
    etiqueta(2, QStringLiteral("2011"));
    etiqueta(3, masAncha(p_ventana, QStringLiteral("PERIODOS"), p_strIdioma, false));
    etiqueta(4, masAncha(p_ventana, QStringLiteral("TIPO_DEC"), p_strIdioma, false));
    etiqueta(9, QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 40, p_strIdioma));
    for (int i : {5, 7})
        etiqueta(i, kCuenta);
    for (int i : {6, 8})
        etiqueta(i, kImporte);
    // The count lines in place of the "none" labels.
    for (int i : {4, 5})
        control(p_ventana, QStringLiteral("lbl"), i)->hide();
    for (int i : {6, 7, 8, 9})
        control(p_ventana, QStringLiteral("lbl"), i)->show();
    for (int i : {5, 6, 7, 8})
        control(p_ventana, QStringLiteral("lblDat"), i)->show();
}

// The header both operation and rectification windows show.
void llenarCabecera(QWidget *p_ventana, const QString &p_strIdioma)
{
    poner(p_ventana, QStringLiteral("lblDat"), 0, kNif);
    poner(p_ventana, QStringLiteral("lblDat"), 1, kNombre);
    poner(p_ventana, QStringLiteral("lblDat"), 2, QStringLiteral("2011"));
    poner(p_ventana, QStringLiteral("lblDat"), 3, masAncha(p_ventana, QStringLiteral("PERIODOS"), p_strIdioma, false));
}

void llenarOperacion(QWidget *p_ventana, const QString &p_strIdioma)
{
    llenarCabecera(p_ventana, p_strIdioma);
    poner(p_ventana, QStringLiteral("txt"), 0, QStringLiteral("WW"));
    poner(p_ventana, QStringLiteral("txt"), 1, kNifComunitario);
    poner(p_ventana, QStringLiteral("txt"), 2, kNombre);
    poner(p_ventana, QStringLiteral("txt"), 3, kImporte);
    poner(p_ventana, QStringLiteral("txt"), 4, QStringLiteral("W"));
    poner(p_ventana, QStringLiteral("lblDat"), 4, masAncha(p_ventana, QStringLiteral("PAISES"), p_strIdioma, true));
    poner(p_ventana, QStringLiteral("lblDat"), 5, masAncha(p_ventana, QStringLiteral("CLAVES"), p_strIdioma, true));
}

void llenarRectificacion(QWidget *p_ventana, const QString &p_strIdioma)
{
    llenarCabecera(p_ventana, p_strIdioma);
    // The two sides have the same layout seven boxes apart: lado 0 fills boxes 0 to 3 and lado 7
    // fills 7 to 10. Boxes 4, 5, 6 and 11 follow one by one, which completes 0 to 11.
    for (int lado : {0, 7}) {
        poner(p_ventana, QStringLiteral("txt"), lado, QStringLiteral("WW"));
        poner(p_ventana, QStringLiteral("txt"), lado + 1, kNifComunitario);
        poner(p_ventana, QStringLiteral("txt"), lado + 2, kNombre);
        poner(p_ventana, QStringLiteral("txt"), lado + 3, QStringLiteral("W"));
    }
    poner(p_ventana, QStringLiteral("txt"), 4, QStringLiteral("2010"));
    poner(p_ventana, QStringLiteral("txt"), 5, QStringLiteral("WW"));
    poner(p_ventana, QStringLiteral("txt"), 6, kImporte);
    poner(p_ventana, QStringLiteral("txt"), 11, kImporte);
    for (int i : {4, 6})
        poner(p_ventana, QStringLiteral("lblDat"), i, masAncha(p_ventana, QStringLiteral("PAISES"), p_strIdioma, true));
    for (int i : {5, 7})
        poner(p_ventana, QStringLiteral("lblDat"), i, masAncha(p_ventana, QStringLiteral("CLAVES"), p_strIdioma, true));
    poner(p_ventana, QStringLiteral("lblDat"), 8, masAncha(p_ventana, QStringLiteral("PERIODOS"), p_strIdioma, true));
}

}  // namespace valoresanchos
