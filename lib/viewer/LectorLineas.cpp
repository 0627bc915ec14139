#include "LectorLineas.h"

#include "CodePage.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"

#include <QRegularExpression>
#include <algorithm>

namespace visor {

namespace {

constexpr qsizetype kBloque = 64 * 1024;
// What a line too long to hold keeps of its start.
constexpr qsizetype kCabeza = 64;

// A start in UTF-16 or UTF-32: a byte order mark, or NUL bytes, which no 8-bit text holds.
bool inicioDeAnchoFijo(const QByteArray &p_inicio)
{
    return p_inicio.startsWith("\xFF\xFE") || p_inicio.startsWith("\xFE\xFF") ||
           p_inicio.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)) || p_inicio.contains('\0');
}

}  // namespace

bool LectorLineas::abrir(const QString &p_strFichero, bool p_booInternet)
{
    m_internet = p_booInternet;
    m_numero = 0;
    m_datos.clear();
    m_inicio = 0;
    m_base = 0;
    m_legible = true;
    m_codificacion = p_booInternet ? Codificacion::Utf8 : Codificacion::Ansi;
    m_fichero.setFileName(p_strFichero);
    if (!m_fichero.open(QIODevice::ReadOnly))
        return false;
    if (p_booInternet) {
        // The declaration, when there is one, is at the very start.
        const QByteArray inicio = m_fichero.peek(512);
        if (inicioDeAnchoFijo(inicio)) {
            m_legible = false;
            return true;
        }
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
            else if (nombre.startsWith(u"utf-16") || nombre.startsWith(u"utf-32") || nombre.startsWith(u"ucs"))
                // Declared so but written in 8 bits (the declaration was read as such): the
                // entry contradicts itself.
                m_legible = false;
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

bool LectorLineas::rellenar()
{
    if (m_inicio > 0) {
        m_datos.remove(0, m_inicio);
        m_base += m_inicio;
        m_inicio = 0;
    }
    const qsizetype antes = m_datos.size();
    m_datos.resize(antes + kBloque);
    const qint64 leidos = m_fichero.read(m_datos.data() + antes, kBloque);
    m_datos.resize(antes + qsizetype(std::max<qint64>(leidos, 0)));
    return leidos > 0;
}

bool LectorLineas::leer(Linea &p_linea)
{
    if (m_inicio >= m_datos.size() && !rellenar())
        return false;
    p_linea = Linea();
    p_linea.posicion = m_base + m_inicio;
    p_linea.numero = ++m_numero;
    QByteArray cabeza;       // the start of a line too long to hold
    qint64 pasados = 0;      // bytes of such a line passed over
    qsizetype mirado = 0;    // bytes from m_inicio known to hold no line end
    qsizetype corte = 0;     // the line's bytes held, from m_inicio
    qsizetype fin = 0;       // its line end: 0, 1 or 2 bytes
    for (;;) {
        const char *datos = m_datos.constData() + m_inicio;
        const qsizetype hay = m_datos.size() - m_inicio;
        corte = mirado;
        while (corte < hay && datos[corte] != '\n' && datos[corte] != '\r')
            ++corte;
        if (corte < hay) {
            if (datos[corte] == '\r' && corte + 1 == hay) {
                // An LF may follow in the next block.
                mirado = corte;
                if (rellenar())
                    continue;
            }
            fin = datos[corte] == '\r' && corte + 1 < hay && datos[corte + 1] == '\n' ? 2 : 1;
            break;
        }
        if (hay > kMaximoLinea) {
            // Too long to be a record: its start is kept, the rest passed over.
            if (cabeza.isEmpty())
                cabeza = QByteArray(datos, kCabeza);
            pasados += hay;
            m_inicio += hay;
            mirado = 0;
        } else {
            mirado = hay;
        }
        if (!rellenar()) {
            corte = m_datos.size() - m_inicio;  // the line ends with the file
            break;
        }
    }
    p_linea.bytes = pasados + corte + fin;
    p_linea.demasiadoLarga = pasados + corte > kMaximoLinea;
    if (p_linea.demasiadoLarga)
        p_linea.texto = decodificar(cabeza.isEmpty() ? QByteArray(m_datos.constData() + m_inicio, kCabeza) : cabeza);
    else
        p_linea.texto = decodificar(QByteArray(m_datos.constData() + m_inicio, corte));
    m_inicio += corte + fin;
    return true;
}

bool LectorLineas::situar(qint64 p_posicion)
{
    m_datos.clear();
    m_inicio = 0;
    m_base = p_posicion;
    return m_fichero.seek(p_posicion);
}

bool esLineaSubreg(const QString &p_strLinea)
{
    return helpers::upperTrim(p_strLinea.left(7)) == u"<SUBREG";
}

bool booRegistroXML(const QString &p_strLinea, QString &p_strRegistro)
{
    p_strRegistro.clear();
    const QString linea = helpers::trimBlanks(p_strLinea);
    const qsizetype apertura = linea.indexOf(u'>');
    if (apertura < 0)
        return true;
    const qsizetype cierre = linea.indexOf(u'<', apertura + 1);
    if (cierre < 0)
        return false;
    p_strRegistro = strDecodificarXML(linea.mid(apertura + 1, cierre - apertura - 1));
    return true;
}

QString strRegistroXML(const QString &p_strLinea)
{
    QString registro;
    booRegistroXML(p_strLinea, registro);
    return registro;
}

}  // namespace visor
