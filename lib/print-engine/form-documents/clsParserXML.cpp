#include "clsParserXML.h"

#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "RunLog.h"

#include <QFile>

namespace {

constexpr qint64 kBloque = 1000;

QString limpio(const QString &p_strTexto) { return KVG_STR::strQuitarComillas(p_strTexto.trimmed().toUpper()); }

// The parts of a word split at "=", trimmed; an empty last part (a closing "=") is no part.
QStringList partes(const QString &p_strPalabra)
{
    QStringList out = p_strPalabra.split(u'=');
    for (auto &p : out)
        p = p.trimmed();
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

}  // namespace

bool clsParserXML::booTerminaEn(const QString &p_strTexto, const QString &p_strTag)
{
    return p_strTexto.endsWith(p_strTag, Qt::CaseInsensitive);
}

void clsParserXML::AgregarCampoXRP(const QString &p_strTexto, Collection &p_colCampos, std::optional<Collection> &p_colErrores)
{
    const QString contexto = QStringLiteral("AgregarCampoXRP");
    const QString interior = KVG_STR::strExtraerTextoDelimitado(p_strTexto, QStringLiteral("<FIELD"), QStringLiteral("</FIELD>")).trimmed();
    QString valor = KVG_STR::strExtraerTextoDelimitado(interior, QStringLiteral("<VALUE>"), QStringLiteral("</VALUE>"));
    const QString atributos = KVG_STR::strExtraerTextoDelimitado(p_strTexto, QStringLiteral("<FIELD"), QStringLiteral(">")).trimmed();
    QString nombre;
    Collection propiedades;
    try {
        for (const QString &palabra : atributos.split(u' ', Qt::SkipEmptyParts)) {
            if (!palabra.contains(u'='))
                continue;
            const QStringList p = partes(palabra);
            if (p.size() != 2)
                continue;
            const QString atributo = limpio(p[0]);
            const QString valorAtributo = limpio(p[1]);
            if (atributo.isEmpty())
                continue;
            Collection item;
            item.add(atributo, QStringLiteral("NOMBRE"));
            item.add(valorAtributo, QStringLiteral("VALOR"));
            propiedades.add(item, atributo);  // the same attribute twice fails the element
            if (atributo == QStringLiteral("NAME"))
                nombre = valorAtributo;
        }
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), contexto, p_colErrores, true);
        return;
    }
    if (nombre.isEmpty())
        return;
    valor.replace(u'"', u'#');
    valor.replace(u'\'', u'#');
    Collection campo;
    campo.add(nombre, QStringLiteral("NOMBRE"));
    campo.add(valor, QStringLiteral("VALOR"));
    campo.add(propiedades, QStringLiteral("PROPIEDADES"));
    if (!p_colCampos.tryAdd(campo, nombre)) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::standardDescription(457), contexto, p_colErrores, true);
        const QString aviso = QStringLiteral("Campo duplicado en el XML: '") + nombre + QStringLiteral("' (se ignora).");
        B_FUN_IMAGEN::AgregarErrorLog(aviso, contexto, p_colErrores, false);
        if (B_FUN_IMAGEN::booVersionDesarrollo())
            helpers::reportPlain(QStringLiteral("Versión en desarrollo"), aviso);
    }
}

std::optional<Collection> clsParserXML::colObtenerDatosXRP(const QString &p_strFichero, std::optional<Collection> &p_colErrores)
{
    const QString contexto = QStringLiteral("colObtenerDatosXRP");
    QFile fichero(p_strFichero);
    if (!fichero.open(QIODevice::ReadOnly)) {
        B_FUN_IMAGEN::AgregarErrorLog(helpers::fileErrorDescription(fichero) + QStringLiteral(": ") + p_strFichero, contexto, p_colErrores, true);
        return std::nullopt;
    }
    Collection campos;
    int estado = 1;
    QString texto;
    const QString inicioLista = QStringLiteral("<FIELDS>");
    const QString finLista = QStringLiteral("</FIELDS>");
    const QString finCampo = QStringLiteral("</FIELD>");
    while (true) {
        const QByteArray bloque = fichero.read(kBloque);
        if (bloque.isEmpty()) {
            if (fichero.error() != QFileDevice::NoError) {
                B_FUN_IMAGEN::AgregarErrorLog(helpers::fileErrorDescription(fichero), contexto, p_colErrores, true);
                return std::nullopt;
            }
            break;
        }
        const QString caracteres = platform::fromAnsi(bloque);
        for (QChar c : caracteres) {
            if (c == u'\0' || c == u'\t' || c == u'\n' || c == u'\r')
                continue;  // dropped: the tests below would answer as after the last character
            texto.append(c);
            if (estado == 1) {
                if (booTerminaEn(texto, inicioLista)) {
                    estado = 2;
                    texto.clear();
                }
            } else if (estado == 2) {
                if (booTerminaEn(texto, finLista)) {
                    estado = 3;
                    texto.clear();
                } else if (booTerminaEn(texto, finCampo)) {
                    AgregarCampoXRP(texto, campos, p_colErrores);
                    texto.clear();
                }
            } else {
                texto.clear();
            }
        }
        if (estado == 1 && texto.size() > inicioLista.size())
            texto = texto.right(inicioLista.size());  // the prologue needs only its tail
    }
    return campos;
}
