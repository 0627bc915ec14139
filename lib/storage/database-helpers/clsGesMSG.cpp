/*
 * Loads one message table into memory and puts its texts on windows and their controls. booCargar
 * reads the table through KVG_BAS and has to run before lookups can succeed; strMensaje picks a
 * code's text in the language strIdioma holds at that moment; both CargarMensajes forms walk the
 * form's controls and take codes from their "Tag" property. Tags are read and not written, so
 * calling CargarMensajes again after a change of language captions the same controls anew.
 */
#include "clsGesMSG.h"

#include "FormControls.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QVariant>
#include <QWidget>

namespace {

QString quotedName(const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

}  // namespace

bool clsGesMSG::booCargar(platform::Database &p_Dtb)
{
    // Cleared first, so a failed query leaves no messages at all rather than the former ones.
    colMensajes.clear();
    // Names come from the calling code; quoted so that none can change the statement.
    const QString sql = QStringLiteral("SELECT %1,%2,%3 FROM %4")
                            .arg(quotedName(strCampoCas), quotedName(strCampoEus), quotedName(strCampoCodigo),
                                 quotedName(strTabla));
    Collection rows;
    if (!KVG_BAS::booConsultaDAO(p_Dtb, rows, sql))
        return false;
    // Row items are keyed by the upper-cased, trimmed field names, so the configured names need
    // the same form here.
    const QString cas = helpers::upperTrim(strCampoCas);
    const QString eus = helpers::upperTrim(strCampoEus);
    const QString code = helpers::upperTrim(strCampoCodigo);
    for (const Collection::Entry &entry : rows) {
        try {
            const Collection row = *entry.value.toCollection();
            Collection texts;
            texts.add(row.item(cas), QStringLiteral("C"));
            texts.add(row.item(eus), QStringLiteral("E"));
            colMensajes.add(Variant(texts), row.item(code).toString());
        } catch (const RunError &error) {
            helpers::reportFailure(QString(), error.description());
            return false;
        }
    }
    return true;
}

QString clsGesMSG::strMensaje(const QString &p_strCodigo) const
{
    if (const Variant *item = colMensajes.find(p_strCodigo)) {
        if (const std::optional<Collection> texts = item->toCollection()) {
            // A text stored empty is returned as it is, without the box; the box is for a code or
            // language that is not loaded.
            if (const Variant *text = texts->find(strIdioma); text && !strIdioma.isEmpty())
                return text->toString();
        }
    }
    platform::msgBox(QStringLiteral("No se pudo encontrar el mensaje '%1' en el idioma '%2'.").arg(p_strCodigo, strIdioma),
                     platform::MsgIcon::Information);
    return QString();
}

void clsGesMSG::CargarMensajes(QWidget *p_Form, const QString &p_strCodigoCaption) const
{
    if (!p_Form)
        return;
    if (!p_strCodigoCaption.isEmpty())
        p_Form->setWindowTitle(strMensaje(p_strCodigoCaption));
    for (QObject *control : helpers::formControls(p_Form)) {
        const QString tag = control->property("Tag").toString();
        if (tag.isEmpty())
            continue;
        // The tag is looked up as written, and a code that is not found passes on an empty
        // caption, unlike in the form with prefixes.
        const QString text = strMensaje(tag);
        helpers::setControlCaption(control, text);
    }
}

namespace {

// The code after `prefix` at the start of `text` (trimmed, upper case); "" without the prefix.
QString codeAfterPrefix(const QString &text, const QString &prefix)
{
    // The comparison minds case, so callers pass the text already upper-cased: "MSG: A1" gives
    // "A1".
    if (!text.startsWith(prefix))
        return QString();
    return helpers::upperTrim(text.mid(prefix.size()));
}

}  // namespace

void clsGesMSG::CargarMensajes(QWidget *p_Form, const QString &p_strCodigoCaption,
                               bool p_booCargarMensajesConPrefijoMSG) const
{
    if (!p_Form)
        return;
    if (!p_strCodigoCaption.isEmpty())
        p_Form->setWindowTitle(strMensaje(p_strCodigoCaption));
    // A code whose stored text is empty also falls back to showing the code, in that case without
    // a box.
    const auto textOf = [this](const QString &code) {
        const QString text = strMensaje(code);
        return text.isEmpty() ? code : text;
    };
    for (QObject *control : helpers::formControls(p_Form)) {
        const QString tag = helpers::upperTrim(control->property("Tag").toString());
        const QString code = p_booCargarMensajesConPrefijoMSG ? codeAfterPrefix(tag, QStringLiteral("MSG:")) : tag;
        // A control without a caption code is not skipped, since its tool tip may still carry a
        // code of its own.
        if (!code.isEmpty())
            helpers::setControlCaption(control, textOf(code));
        auto *widget = qobject_cast<QWidget *>(control);
        if (!widget)
            continue;
        const QString tipCode = codeAfterPrefix(helpers::upperTrim(widget->toolTip()), QStringLiteral("TTT:"));
        if (!tipCode.isEmpty())
            widget->setToolTip(textOf(tipCode));
    }
}
