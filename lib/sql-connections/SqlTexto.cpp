#include "SqlTexto.h"

#include "StorageSupport.h"

#include <QRegularExpression>

namespace sqltexto {

bool booNumeroPlano(const QString &p_strTexto)
{
    static const QRegularExpression numero(QStringLiteral(R"(^-?[0-9]+(\.[0-9]+)?$)"));
    return numero.match(p_strTexto).hasMatch();
}

QString strLiteral(const QString &p_strTexto)
{
    QString texto = p_strTexto;
    return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool booNombreValido(const QString &p_strNombre)
{
    return !p_strNombre.isEmpty() && !p_strNombre.contains(u'[') && !p_strNombre.contains(u']');
}

QString strNombreNoValido(const QString &p_strConexion, const QString &p_strTabla, const QString &p_strCampo)
{
    return storage::textoIdioma("El nombre '%3' de la tabla '%2' de la conexión '%1' no es válido.",
                                "'%1' konexioko '%2' taulako '%3' izena ez da baliozkoa.")
        .arg(p_strConexion, p_strTabla, p_strCampo);
}

QString strObjetoAusente(const QString &p_strObjeto, const QString &p_strCampo, const QString &p_strTabla,
                         const QString &p_strConexion)
{
    return storage::textoIdioma("No se encuentra el objeto '%1' en el conjunto de datos (campo '%2' de la tabla '%3' "
                                "de la conexión '%4').",
                                "Datu multzoan ez dago '%1' objekturik ('%4' konexioko '%3' taulako '%2' eremua).")
        .arg(p_strObjeto, p_strCampo, p_strTabla, p_strConexion);
}

QString strConexionDesconocida(const QString &p_strConexion)
{
    return storage::textoIdioma("No existe la conexión '%1'.", "Ez dago '%1' konexiorik.").arg(p_strConexion);
}

}  // namespace sqltexto
