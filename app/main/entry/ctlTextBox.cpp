/*
 * Filters, colours and tidies the text of an entry field. Typed keys pass through keyPressEvent
 * and other user edits through FiltrarEdicion, and both ask caracterAdmitido about each character;
 * text set by code is not filtered. The focus events switch between the focused and the normal
 * look, and on leaving a numeric box the surplus decimals are cut before LostFocus is emitted.
 * m_booFocoSuspendido links the focus events with the application's focusChanged signal, so that a
 * window losing its activation does not count as leaving the box.
 */
#include "ctlTextBox.h"

#include "HelperSupport.h"
#include "KVG_FOR.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <cmath>

namespace {

const QString kDigitos = QStringLiteral("0123456789");
const QString kLetras = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
// Characters that break the stored texts and the presentation file.
const QString kRefusedAlways = QStringLiteral("<>[]'|*#\"");

// The lowest byte is red. For kAzul, 0xFF0000, the three parts come out as 0, 0 and 255, which is
// blue.
QColor colorDe(int p_lngColor)
{
    return QColor(p_lngColor & 0xFF, (p_lngColor >> 8) & 0xFF, (p_lngColor >> 16) & 0xFF);
}

// These two formats share the sign, the separators and the cutting of decimals. CODIGO takes
// digits only and is not treated as a number.
bool esNumerico(const QString &p_strFormato)
{
    return p_strFormato == QLatin1String("NUMERO") || p_strFormato == QLatin1String("IMPORTE");
}

}  // namespace

ctlTextBox::ctlTextBox(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    AplicarColores(kBlanco, Qt::black);
    // m_strActual must move to m_strAnterior before it is overwritten; FiltrarEdicion compares
    // against m_strAnterior to find what was put in.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &p_strTexto) {
        m_strAnterior = m_strActual;
        m_strActual = p_strTexto;
        emit Change();
    });
    // textEdited is emitted for the user's edits but not for setText, which is what keeps text set
    // by code out of the filter.
    connect(this, &QLineEdit::textEdited, this, &ctlTextBox::FiltrarEdicion);
    // A box whose window lost the activation keeps its focus look; when the focus comes back to
    // another control of the window (a pick list that closed and moved the focus on), the box
    // has been left after all.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *p_ahora) {
        if (!m_booFocoSuspendido || !p_ahora || p_ahora == this || p_ahora->window() != window())
            return;
        // Cleared before LostFocus goes out, because a handler that moves the focus brings this
        // slot back in and would otherwise cause a second LostFocus.
        m_booFocoSuspendido = false;
        MostrarSinFoco();
        emit LostFocus();
    });
}

bool ctlTextBox::booTabStop() const { return focusPolicy() & Qt::TabFocus; }

// StrongFocus takes both Tab and click; ClickFocus leaves the box reachable with the mouse while
// Tab passes over it.
void ctlTextBox::setBooTabStop(bool p_booTabStop) { setFocusPolicy(p_booTabStop ? Qt::StrongFocus : Qt::ClickFocus); }

QString ctlTextBox::strCaracteresAceptados() const
{
    if (esNumerico(m_strFormato))
        return kDigitos + QStringLiteral(",.") + (booSigno ? QStringLiteral("-") : QString());
    if (m_strFormato == QLatin1String("CODIGO"))
        return kDigitos;
    // An empty list means no restriction, so FECHA and HORA are limited only by the fixed refusals
    // in caracterAdmitido and by strProhibidos.
    if (m_strFormato != QLatin1String("TEXTO") || booCualquierCaracter)
        return {};
    QString lista;
    if (booDigitos)
        lista += kDigitos;
    if (booAlfabeticos)
        lista += kLetras + kLetras.toLower();
    if (booEspacios)
        lista += u' ';
    return lista + strOtrosCaracteres;
}

// A box that already has the focus gets no focus event from setFocus, so the focused look is
// applied here as well. processEvents paints it at once, but it also runs other pending events, so
// their handlers may act before this returns.
void ctlTextBox::Enfocar()
{
    setFocus(Qt::OtherFocusReason);
    m_booFocoSuspendido = false;
    MostrarEnfocado();
    QApplication::processEvents();
}

void ctlTextBox::setStrCodigo(const QString &p_strCodigo) { m_strCodigo = helpers::upperTrim(p_strCodigo); }

int ctlTextBox::lngCodigo() const
{
    // The leading number, as the classic Val reads it: sign, digits, a point and decimals.
    const QString codigo = m_strCodigo.trimmed();
    int fin = 0;
    if (fin < codigo.size() && (codigo[fin] == u'-' || codigo[fin] == u'+'))
        ++fin;
    // Marks where the number starts after its sign, so that a lone sign can be told from a number.
    // "-7X" gives -7, while "AB12" gives 0 because no number stands at the front.
    const int inicioDigitos = fin;
    while (fin < codigo.size() && codigo[fin].isDigit())
        ++fin;
    if (fin < codigo.size() && codigo[fin] == u'.') {
        ++fin;
        while (fin < codigo.size() && codigo[fin].isDigit())
            ++fin;
    }
    if (fin == inicioDigitos)
        return 0;
    bool valido = false;
    const double valor = codigo.left(fin).toDouble(&valido);
    // A lone point gets this far and fails the conversion. The limit keeps the cast to int below
    // within range.
    if (!valido || std::fabs(valor) > 2147483647.0)
        return 0;
    // Halves go to the even neighbour in the default rounding mode: "12.5" gives 12 and "13.5"
    // gives 14.
    return int(std::nearbyint(valor));
}

QString ctlTextBox::Text() const { return helpers::trimBlanks(text()); }

void ctlTextBox::setText_(const QString &p_strTexto) { setText(helpers::trimBlanks(p_strTexto)); }

void ctlTextBox::setIntAlineacion(short p_intAlineacion)
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // A value outside 0 to 2 is ignored and the former alignment stays.
    if (p_intAlineacion < 0 || p_intAlineacion > 2)
        return;
    m_intAlineacion = p_intAlineacion;
    setAlignment(horizontal[p_intAlineacion] | Qt::AlignVCenter);
}

void ctlTextBox::setEnabled_(bool p_booHabilitado)
{
    setEnabled(p_booHabilitado);
    setLngBackColor(kBlanco);
}

void ctlTextBox::setLngBackColor(int p_lngColor)
{
    QPalette paleta = palette();
    // The palette holds a separate colour for each state; without the Disabled group a disabled
    // box would not take the colour.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, colorDe(p_lngColor));
    setPalette(paleta);
    m_lngBackColor = p_lngColor;
}

void ctlTextBox::setStrFormato(const QString &p_strFormato)
{
    static const QStringList formatos = {QStringLiteral("TEXTO"),  QStringLiteral("NUMERO"),
                                         QStringLiteral("IMPORTE"), QStringLiteral("CODIGO"),
                                         QStringLiteral("FECHA"),  QStringLiteral("HORA")};
    // The other methods compare m_strFormato with exact upper-case names, so the spelling is
    // settled once here.
    const QString formato = helpers::upperTrim(p_strFormato);
    m_strFormato = formatos.contains(formato) ? formato : QStringLiteral("TEXTO");
}

QChar ctlTextBox::caracterAdmitido(QChar p_caracter, bool p_booCajaLlena) const
{
    const char16_t codigo = p_caracter.unicode();
    // Backspace and Tab come first, so they pass even when the box is full or the format accepts
    // only digits.
    if (codigo == 8 || codigo == 9)
        return p_caracter;
    // Applies whatever the format or strOtrosCaracteres says: beyond plain ASCII only ñ and Ñ get
    // through.
    if (codigo >= 127 && p_caracter != u'ñ' && p_caracter != u'Ñ')
        return {};
    if (codigo < 127 && (kRefusedAlways.contains(p_caracter) || codigo == 10 || codigo == 13))
        return {};
    if (p_booCajaLlena)
        return {};
    // Upper-casing comes before the two lists are consulted, so with booMayusculas a typed "a" is
    // looked up as "A".
    QChar caracter = p_caracter;
    if (m_strFormato == QLatin1String("TEXTO") && booMayusculas)
        caracter = caracter.toUpper();
    const QString aceptados = strCaracteresAceptados();
    if (!aceptados.isEmpty() && !aceptados.contains(caracter, Qt::CaseSensitive))
        return {};
    // Tested after the accepted list, so a character named in both is refused.
    if (!strProhibidos.isEmpty() && strProhibidos.contains(caracter, Qt::CaseSensitive))
        return {};
    return caracter;
}

QString ctlTextBox::strRecortarNumero(const QString &p_strTexto) const
{
    const QString recortado = helpers::trimBlanks(p_strTexto);
    if (!esNumerico(m_strFormato) || recortado.isEmpty())
        return p_strTexto;
    // Only a number written whole in the field's form is cut: in a scrambled text
    // ("3500,253.000,00", typed after a click inside another amount) the digits after the
    // separator are no decimals, and cutting them would make another amount of it. Such a text
    // stays as typed, for the form to refuse.
    const QString cuerpo = recortado.endsWith(u'-') ? recortado.chopped(1) : recortado;
    // A comma is taken as the decimal separator before any point. Without a comma a single point
    // is the separator, while several points, as in "1.234.567", are not and leave no decimals to
    // check. The final minus was taken off so that it does not count as a stray character.
    const qsizetype separador = cuerpo.contains(u',') ? cuerpo.indexOf(u',')
                                : cuerpo.count(u'.') == 1 ? cuerpo.indexOf(u'.')
                                                          : -1;
    if (separador >= 0) {
        for (QChar c : cuerpo.mid(separador + 1))
            if (!c.isDigit())
                return p_strTexto;
    }
    QString signo, enteros, decimales;
    KVG_FOR::voidTrocearNumeroAutomatico(recortado, signo, enteros, decimales);
    // With no digits left for the integer part, as with the default settings of 0, the field's
    // size is not defined and the text stays as it is.
    const int enterosPermitidos = lngNumeroMaximoDigitos - lngDecimales;
    if (enterosPermitidos <= 0)
        return p_strTexto;
    // Only surplus decimals are cut. Dropping integer digits would turn the amount typed into
    // another one; a number too long stays as typed and the form's checks refuse it.
    if (decimales.size() <= lngDecimales)
        return p_strTexto;
    // With lngDecimales 2, "12,345" becomes "12,34" and ",567" becomes "0,56". With 0 the
    // separator goes too, so "12,3" becomes "12".
    decimales.truncate(std::max(lngDecimales, 0));
    return signo + (enteros.isEmpty() ? QStringLiteral("0") : enteros)
           + (decimales.isEmpty() ? QString() : QStringLiteral(",") + decimales);
}

void ctlTextBox::keyPressEvent(QKeyEvent *event)
{
    // The editing shortcuts are commands, not characters: select-all, copy, cut, paste, undo and
    // redo work as in any text box (what a paste puts in is filtered by FiltrarEdicion).
    for (QKeySequence::StandardKey atajo : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                            QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo}) {
        if (event->matches(atajo)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    const QString texto = event->text();
    // These keys can carry a control character as their text. Delete may bring character 127,
    // which caracterAdmitido would refuse, so they go straight to the base class.
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QLineEdit::keyPressEvent(event);
        return;
    default: break;
    }
    // Arrows, Home, End and the like carry no text and need no filtering.
    if (texto.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString admitido;
    for (QChar caracter : texto) {
        // Characters already admitted from this same key event count towards the limit. Selected
        // text is about to be replaced, so a full box with a selection still takes input.
        const bool llena = m_lngMaxLength > 0 && text().size() + admitido.size() >= m_lngMaxLength && !hasSelectedText();
        const QChar resultado = caracterAdmitido(caracter, llena);
        if (!resultado.isNull())
            admitido += resultado;
    }
    // Accepting the event stops a refused key from travelling on to the parent widget. This
    // includes Enter, whose text is character 13.
    if (admitido.isEmpty()) {
        event->accept();
        return;
    }
    if (admitido == texto) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key event's text can't be altered, so a copy carries the admitted text, such as "A" for a
    // typed "a". Its accepted state is handed back because Qt looks at the original event to
    // decide whether to pass it on.
    QKeyEvent cambiado(event->type(), event->key(), event->modifiers(), admitido, event->isAutoRepeat(),
                       ushort(event->count()));
    QLineEdit::keyPressEvent(&cambiado);
    event->setAccepted(cambiado.isAccepted());
}

void ctlTextBox::FiltrarEdicion(const QString &p_strNuevo)
{
    if (m_booFiltrando)
        return;
    const QString &anterior = m_strAnterior;
    // The inserted part is what lies between the common start and the common end of the old and
    // new texts. From "AB12" to "AB<x>12" both are two long, "<x>" is the insertion and "x" is
    // what remains of it.
    int prefijo = 0;
    while (prefijo < anterior.size() && prefijo < p_strNuevo.size() && anterior[prefijo] == p_strNuevo[prefijo])
        ++prefijo;
    // The common end may not reach into the common start. From "AA" to "AAA" the start takes both
    // letters, the end none, and one "A" counts as inserted.
    int sufijo = 0;
    while (sufijo < anterior.size() - prefijo && sufijo < p_strNuevo.size() - prefijo
           && anterior[anterior.size() - 1 - sufijo] == p_strNuevo[p_strNuevo.size() - 1 - sufijo])
        ++sufijo;
    const QString insertado = p_strNuevo.mid(prefijo, p_strNuevo.size() - prefijo - sufijo);
    if (insertado.isEmpty())
        return;
    // The length that is there without the insertion. With a limit of 6 and 4 characters kept,
    // pasting "XYZ" puts in "XY"; the rest is dropped and the existing text stays whole.
    const int resto = int(p_strNuevo.size() - insertado.size());
    QString admitido;
    for (QChar caracter : insertado) {
        if (m_lngMaxLength > 0 && resto + admitido.size() >= m_lngMaxLength)
            break;
        const QChar resultado = caracterAdmitido(caracter, false);
        if (!resultado.isNull())
            admitido += resultado;
    }
    if (admitido == insertado)
        return;
    m_booFiltrando = true;
    setText(p_strNuevo.left(prefijo) + admitido + p_strNuevo.right(sufijo));
    // setText leaves the cursor at the end of the text, so it is put back just behind what was
    // inserted.
    setCursorPosition(int(prefijo + admitido.size()));
    m_booFiltrando = false;
}

void ctlTextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Returning early here keeps strValorGotFocus at the text the box had when it was really
    // entered, and GotFocus is not emitted twice. The reasons must match those in focusOutEvent.
    if (m_booFocoSuspendido && (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)) {
        // The window got its activation back: the box never lost the focus to another control.
        m_booFocoSuspendido = false;
        return;
    }
    m_booFocoSuspendido = false;
    MostrarEnfocado();
    emit GotFocus();
}

void ctlTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        m_booFocoSuspendido = true;
        return;
    }
    // The look and the number cut come before the signal, so a LostFocus handler reads the text
    // already cut.
    MostrarSinFoco();
    emit LostFocus();
}

void ctlTextBox::MostrarEnfocado()
{
    strValorGotFocus = text();
    // With everything selected, the next character typed replaces the old text, even in a full
    // box.
    selectAll();
    AplicarColores(kAzul, Qt::white);
}

void ctlTextBox::MostrarSinFoco()
{
    setCursorPosition(0);
    deselect();
    AplicarColores(kBlanco, Qt::black);
    const QString recortado = strRecortarNumero(text());
    if (recortado != text())
        setText(recortado);
}

void ctlTextBox::AplicarColores(int p_lngFondo, const QColor &p_texto)
{
    setLngBackColor(p_lngFondo);
    // The palette is read after setLngBackColor has changed it; a copy taken earlier would bring
    // the old background back. The text colour of a disabled box is left alone.
    QPalette paleta = palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
        paleta.setColor(grupo, QPalette::Text, p_texto);
    setPalette(paleta);
}
