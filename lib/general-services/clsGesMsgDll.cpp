// The general services library's message table.

#include "clsGesMsgDll.h"

#include "FormControls.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "Variant.h"
#include "Idioma.h"

#include <QWidget>
#include <cmath>

namespace {

QString clave(double p_dblCodigo)
{
    return QStringLiteral("M") + QString::number(static_cast<long long>(std::llround(p_dblCodigo)));
}

}  // namespace

void clsGesMsgDll::CargarMensaje(const QString &p_strTexto, const QString &p_strCodigo)
{
    if (!m_colMensajes.tryAdd(p_strTexto, clave(Val(p_strCodigo))))
        helpers::reportFailure(QStringLiteral("CargarMensaje"), RunError::fromNumber(kErrDuplicateKey).description());
}

QString clsGesMsgDll::strMensaje(long p_lngCodigo, const QString &p_strDefecto) const
{
    const Variant *texto = m_colMensajes.find(clave(double(p_lngCodigo)));
    return texto ? texto->toString() : QStringLiteral("$") + p_strDefecto;
}

void clsGesMsgDll::CargarMensajesFormulario(QWidget *p_Form) const
{
    if (!p_Form)
        return;
    for (QObject *control : helpers::formControls(p_Form)) {
        const QString tag = helpers::upperTrim(control->property("Tag").toString());
        if (tag.size() < 2 || !tag.startsWith(u'M'))
            continue;
        const std::optional<QString> caption = helpers::controlCaption(control);
        if (!caption || caption->isEmpty())
            continue;
        helpers::setControlCaption(control, strMensaje(long(Val(tag.mid(1))), *caption));
    }
}

namespace B_MAIN {

void CargarMensaje(clsGesMsgDll &p_Tabla, const QString &, const QString &p_strCodigo, const QString &p_strCas,
                   const QString &p_strEus)
{
    p_Tabla.CargarMensaje(Idioma(p_Tabla.strIdioma).booEuskera() ? p_strEus : p_strCas, p_strCodigo);
}

}  // namespace B_MAIN
