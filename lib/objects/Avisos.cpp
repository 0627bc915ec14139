#include "Avisos.h"

namespace gobj {

namespace {
quint64 g_numeroAvisos = 0;
}

QString nombreBiblioteca() { return QStringLiteral("ZH61510_GOBJ"); }

void avisar(const QString &p_strTitulo, const QString &p_strTexto, platform::MsgIcon p_icono)
{
    ++g_numeroAvisos;
    platform::messageBox().show(p_strTitulo.isEmpty() ? nombreBiblioteca() : p_strTitulo, p_strTexto, p_icono,
                                platform::MsgButtons::Ok);
}

void avisarError(const QString &p_strTitulo, int p_lngError)
{
    avisar(p_strTitulo, RunError::standardDescription(p_lngError));
}

quint64 numeroAvisos() { return g_numeroAvisos; }

}  // namespace gobj
