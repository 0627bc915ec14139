#include "LectorLineas.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"
#include "RunError.h"

#include <QRegularExpression>

namespace visor {

bool LectorLineas::abrir(const QString &p_strFichero, bool p_booInternet)
{
    m_internet = p_booInternet;
    m_numero = 0;
    m_codificacion = p_booInternet ? Codificacion::Utf8 : Codificacion::Ansi;
    m_fichero.setFileName(p_strFichero);
    if (!m_fichero.open(QIODevice::ReadOnly))
        return false;
    if (p_booInternet) {
        // The declaration, when there is one, is at the very start.
        const QByteArray inicio = m_fichero.peek(512);
        static const QRegularExpression declaracion(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
        const QRegularExpressionMatch encontrada = declaracion.match(QString::fromLatin1(inicio));
        if (encontrada.hasMatch()) {
            const QString nombre = encontrada.captured(1).trimmed().toLower();
            if (nombre == u"utf-8" || nombre == u"utf8")
                m_codificacion = Codificacion::Utf8;
            else if (nombre == u"windows-1252" || nombre == u"cp1252")
                m_codificacion = Codificacion::Ansi;
            else if (nombre == u"iso-8859-1" || nombre == u"latin1" || nombre == u"iso8859-1")
                m_codificacion = Codificacion::Latin1;
            else {
                m_codificacion = Codificacion::Otra;
                m_nombreCodificacion = nombre;
            }
        }
    }
    return true;
}

QString LectorLineas::decodificar(const QByteArray &p_bytes)
{
    switch (m_codificacion) {
    case Codificacion::Ansi:
        return platform::fromAnsi(p_bytes);
    case Codificacion::Latin1:
        return QString::fromLatin1(p_bytes);
    case Codificacion::Otra: {
        QStringDecoder decoder(m_nombreCodificacion.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(p_bytes);
        return QString::fromUtf8(p_bytes);
    }
    case Codificacion::Utf8:
        break;
    }
    return QString::fromUtf8(p_bytes);
}

bool LectorLineas::leer(Linea &p_linea)
{
    if (m_fichero.atEnd())
        return false;
    p_linea = Linea();
    p_linea.posicion = m_fichero.pos();
    p_linea.numero = ++m_numero;
    QByteArray bytes = m_fichero.readLine(kMaximoLinea + 2);
    p_linea.bytes = bytes.size();
    if (!bytes.endsWith('\n') && !m_fichero.atEnd()) {
        // Too long to be a record: passed over to its end without being held.
        p_linea.demasiadoLarga = true;
        char bloque[8192];
        for (;;) {
            const qint64 leidos = m_fichero.readLine(bloque, sizeof bloque);
            if (leidos <= 0)
                break;
            p_linea.bytes += leidos;
            if (bloque[leidos - 1] == '\n')
                break;
        }
        return true;
    }
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.size() > kMaximoLinea) {
        p_linea.demasiadoLarga = true;
        return true;
    }
    p_linea.texto = decodificar(bytes);
    return true;
}

bool LectorLineas::situar(qint64 p_posicion)
{
    return m_fichero.seek(p_posicion);
}

bool esLineaSubreg(const QString &p_strLinea)
{
    return helpers::upperTrim(p_strLinea.left(7)) == u"<SUBREG";
}

QString strRegistroXML(const QString &p_strLinea)
{
    QString registro;
    helpers::atrapar(QStringLiteral("Registro XML"), [&] {
        const QString linea = helpers::trimBlanks(p_strLinea);
        if (linea.isEmpty())
            return;
        const qsizetype apertura = linea.indexOf(u'>');
        if (apertura < 0)
            return;
        const qsizetype cierre = linea.indexOf(u'<', apertura + 1);
        if (cierre < 0)
            throw RunError::fromNumber(5);
        registro = strDecodificarXML(linea.mid(apertura + 1, cierre - apertura - 1));
    });
    return registro;
}

}  // namespace visor
