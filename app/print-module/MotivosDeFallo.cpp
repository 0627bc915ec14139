/*
 * Puts a collector in front of the current message-box service, which still shows each box and
 * supplies its answer.
 */
#include "MotivosDeFallo.h"

namespace zhm {

MotivosDeFallo::MotivosDeFallo() : m_anterior(&platform::messageBox())
{
    // The previous service is already saved; fetched after this call, it would be this object and
    // show would recurse.
    platform::setMessageBoxService(this);
}

MotivosDeFallo::~MotivosDeFallo()
{
    // Nested objects must therefore be destroyed in reverse order.
    platform::setMessageBoxService(m_anterior);
}

platform::MsgAnswer MotivosDeFallo::show(const QString &title, const QString &text, platform::MsgIcon icon,
                                         platform::MsgButtons buttons, int defaultButton)
{
    if (icon == platform::MsgIcon::Information || icon == platform::MsgIcon::Exclamation
        || icon == platform::MsgIcon::Critical) {
        // "A\r\nB" and "A  B" both become "A B", kept once.
        const QString linea = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ')
                                  .replace(u'\n', u' ').simplified();
        if (!linea.isEmpty() && !m_motivos.contains(linea))
            m_motivos.append(linea);
    }
    return m_anterior->show(title, text, icon, buttons, defaultButton);
}

}  // namespace zhm
