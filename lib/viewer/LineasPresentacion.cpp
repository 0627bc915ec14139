/*
 * Opens a presentation file, settles its encoding once and then hands out its lines as decoded
 * text. abrir must succeed before leer or situar can, and it builds the reader m_lineas over
 * m_fichero; leer takes raw bytes from that reader and passes them through decodificar. For online
 * entries the caller then tests a line with esLineaSubreg and takes its record out with
 * booRegistroXML, both of which work on the text alone.
 */
#include "LineasPresentacion.h"

#include "CodePage.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"
#include "RegularFile.h"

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

// True means only that the file was opened; legible() has to be asked as well. A failed open
// leaves m_lineas empty, so leer and situar return false.
bool LineasPresentacion::abrir(const QString &p_strFichero, bool p_booInternet)
{
    m_internet = p_booInternet;
    // The reader works over m_fichero, so the old one is dropped before that file is closed and
    // reopened.
    m_lineas.reset();
    m_legible = true;
    m_codificacion = p_booInternet ? Codificacion::Utf8 : Codificacion::Ansi;
    m_fichero.close();
    if (platform::openRegularFile(m_fichero, p_strFichero) != platform::RegularFileOpen::Opened)
        return false;
    files::LectorLineas::Opciones opciones;
    opciones.bloque = kBloque;
    opciones.maximo = kMaximoLinea;
    m_lineas.emplace(m_fichero, opciones);
    if (p_booInternet) {
        // The declaration, when there is one, is at the very start.
        const QByteArray inicio = m_fichero.peek(512);
        // Peeking does not move the file, so the declaration's line is still read as a line later.
        if (inicioDeAnchoFijo(inicio)) {
            m_legible = false;
            return true;
        }
        // Latin-1 maps each byte to one character, so the name can be read before the encoding is
        // known. After a UTF-8 byte order mark the pattern does not match and the UTF-8 default
        // stands.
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
                // The name is kept unchecked; decodificar falls back to UTF-8 when no converter
                // has it.
                m_codificacion = Codificacion::Otra;
                m_nombreCodificacion = nombre;
            }
        }
    }
    return true;
}

QString LineasPresentacion::decodificar(QByteArrayView p_bytes)
{
    switch (m_codificacion) {
    case Codificacion::Ansi:
        return platform::fromAnsi(p_bytes);
    case Codificacion::Latin1:
        return QString::fromLatin1(p_bytes.data(), p_bytes.size());
    case Codificacion::Otra: {
        // Built anew for each line, so a sequence cut short in one line cannot affect the next.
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

// When there is no further line p_linea keeps its former contents, so only the result tells the
// end.
bool LineasPresentacion::leer(Linea &p_linea)
{
    QByteArrayView bytes;
    if (!m_lineas || !m_lineas->siguiente(bytes))
        return false;
    p_linea = Linea();
    p_linea.posicion = m_lineas->lngPosicion();
    p_linea.numero = m_lineas->lngNumero();
    p_linea.bytes = m_lineas->lngBytes();
    p_linea.demasiadoLarga = m_lineas->booLineaLarga();
    // first() requires at least kCabeza bytes in the view of a flagged line. The cut may split a
    // multibyte character, which does not matter to esLineaSubreg: it looks at seven characters.
    p_linea.texto = decodificar(p_linea.demasiadoLarga ? bytes.first(kCabeza) : bytes);
    return true;
}

bool LineasPresentacion::situar(qint64 p_posicion)
{
    return m_lineas && m_lineas->situar(p_posicion);
}

// The tag must start the line: with a blank before it, the first seven characters are " <SUBRE"
// and the test fails.
bool esLineaSubreg(const QString &p_strLinea)
{
    return helpers::upperTrim(p_strLinea.left(7)) == u"<SUBREG";
}

// References are decoded after the cut, so an "&lt;" inside the record is not mistaken for the
// closing "<". "<SUBREG>A&amp;B</SUBREG>" gives "A&B".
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

// The result is dropped here, so a damaged line and an empty record look the same; a caller that
// counts damage needs booRegistroXML.
QString strRegistroXML(const QString &p_strLinea)
{
    QString registro;
    booRegistroXML(p_strLinea, registro);
    return registro;
}

}  // namespace visor
