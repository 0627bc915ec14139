/*
 * Holds one group's messages in memory, each number stored as two entries, Castilian under "C" and
 * Basque under "E". Adding and finding build their keys with the same strClaveMensaje, so a lookup
 * works only if the language is first reduced to one of those codes.
 */
#include "clsTablaMensajes.h"

#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "Idioma.h"

using helpers::upperTrim;

QString messageNumberText(int32_t number)
{
    // Widened to 64 bits because the lowest int32_t has no positive counterpart in 32. The sign is
    // put in front of the padded digits: 42 gives "000042", -42 gives "-000042", and 1234567 keeps
    // its seven digits.
    const QString digits = QStringLiteral("%1").arg(qAbs(qint64(number)), 6, 10, QLatin1Char('0'));
    return number < 0 ? u'-' + digits : digits;
}

QString clsTablaMensajes::strClaveMensaje(int32_t p_lngIndice, const QString &p_strIdioma)
{
    return QStringLiteral("K_") + messageNumberText(p_lngIndice) + u'_' + p_strIdioma;
}

Variant clsTablaMensajes::Inicializar()
{
    m_strNombre.clear();
    m_colTextos.clear();
    return Variant();
}

bool clsTablaMensajes::booAgregarMensaje(int32_t p_lngIndice, const QString &p_strMensaje_CAS,
                                         const QString &p_strMensaje_EUS)
{
    bool ok = true;
    const std::pair<QString, QString> texts[] = {{QStringLiteral("C"), p_strMensaje_CAS},
                                                 {QStringLiteral("E"), p_strMensaje_EUS}};
    for (const auto &[language, text] : texts) {
        // A key already present is refused and its earlier text stays. The other language is still
        // tried, so one call can report two duplicates.
        if (!m_colTextos.tryAdd(Variant(text), strClaveMensaje(p_lngIndice, language))) {
            helpers::reportFailure(QStringLiteral("Agregar Mensaje"),
                                   RunError::standardDescription(kErrDuplicateKey));
            ok = false;
        }
    }
    return ok;
}

QString clsTablaMensajes::strMensaje(int32_t p_lngIndice, const QString &p_strIdioma) const
{
    const QString language = Idioma::leer(p_strIdioma).strCodigo();
    if (const Variant *text = m_colTextos.find(strClaveMensaje(p_lngIndice, language)))
        return text->toString();
    // The box shows the language as the caller wrote it, not the reduced code used in the key.
    platform::messageBox().show(QStringLiteral("Mensaje"),
                                QStringLiteral("No se encuentra el mensaje número '%1':'%2' en la tabla '%3'")
                                    .arg(p_lngIndice)
                                    .arg(p_strIdioma, m_strNombre),
                                platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    return QString();
}
