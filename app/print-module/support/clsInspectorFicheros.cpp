/*
 * Counts the records of a text file and judges them by how their lines begin, without holding the
 * file in memory. The expected first record, the type lists and the blank-line switch must be set
 * before booProcesarFichero, which resets only the counter; Clear resets them all.
 * booCalculoGeneral_MarcaH is a ready-made setup on top of it that asks whether a file has more
 * records than a limit.
 */
#include "clsInspectorFicheros.h"

#include "CodePage.h"
#include "HelperSupport.h"
#include "MessageBox.h"

#include <QFile>
#include <QFileInfo>

namespace gmi {

namespace {

constexpr int32_t kLimitePorDefecto = 50000;

void informar(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The line without leading and trailing blanks and without its line end.
QByteArrayView recortar(QByteArrayView line)
{
    // Line ends go first, since blanks standing before them could not be reached otherwise. Tabs
    // are kept.
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    while (!line.isEmpty() && line.front() == ' ')
        line = line.sliced(1);
    while (!line.isEmpty() && line.back() == ' ')
        line.chop(1);
    return line;
}

}  // namespace

void clsInspectorFicheros::Clear()
{
    m_lngRegistrosProcesados = 0;
    strPrimerRegistroEsperado.clear();
    booIgnorarRegistrosEnBlanco = false;
    m_ignorables.clear();
    m_excluyentes.clear();
}

void clsInspectorFicheros::AgregarTipoRegistroIgnorable(const QString &p_strTipo)
{
    const QString tipo = helpers::upperTrim(p_strTipo);
    if (!m_ignorables.contains(tipo))
        m_ignorables.append(tipo);
}

void clsInspectorFicheros::AgregarTipoRegistroExcluyente(const QString &p_strTipo)
{
    const QString tipo = helpers::upperTrim(p_strTipo);
    if (!m_excluyentes.contains(tipo))
        m_excluyentes.append(tipo);
}

// Compares as many leading characters of the line as the type has, so type "1" matches "1ABC". The
// types must already be trimmed and upper-cased, as the two Agregar members store them. An empty
// line has no type.
bool clsInspectorFicheros::booEsTipoRegistro(const QString &p_strLinea, const QStringList &p_Tipos)
{
    if (p_strLinea.isEmpty())
        return false;
    for (const QString &tipo : p_Tipos) {
        if (p_strLinea.size() >= tipo.size() && helpers::upperTrim(p_strLinea.left(tipo.size())) == tipo)
            return true;
    }
    return false;
}

// False means a missing or unreadable file, an excluding record or a wrong first record; a missing
// file shows no box. With p_lngMaxRegistros below 1 the whole file is read, otherwise reading
// stops at that count and later lines are not examined.
bool clsInspectorFicheros::booProcesarFichero(const QString &p_strFichero, int32_t p_lngMaxRegistros)
{
    const QFileInfo info(p_strFichero);
    if (!info.exists())
        return false;
    if (!info.isFile()) {
        informar(QStringLiteral("booProcesarFichero"),
                 helpers::localized(QStringLiteral("No es un fichero de datos: "), QStringLiteral("Ez da datu-fitxategi bat: ")) + p_strFichero);
        return false;
    }
    QFile file(p_strFichero);
    if (!file.open(QIODevice::ReadOnly)) {
        informar(QStringLiteral("booProcesarFichero"), helpers::fileErrorDescription(file));
        return false;
    }
    m_lngRegistrosProcesados = 0;
    // The longest type decides how much of a line has to be decoded.
    qsizetype prefix = 1;
    for (const QStringList *types : {&m_ignorables, &m_excluyentes})
        for (const QString &type : *types)
            prefix = std::max(prefix, type.size());
    prefix = std::max(prefix, strPrimerRegistroEsperado.size());

    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    while (true) {
        const qint64 read = file.readLine(buffer.data(), buffer.size());
        if (read < 0)
            break;
        // readLine keeps one byte for the closing zero, so a full buffer holds size - 1 bytes.
        QByteArrayView raw(buffer.constData(), read);
        // A line longer than the buffer: the rest belongs to the same line.
        while (read == buffer.size() - 1 && raw.back() != '\n' && !file.atEnd()) {
            char skip[4096];
            const qint64 more = file.readLine(skip, sizeof skip);
            if (more <= 0 || skip[more - 1] == '\n')
                break;
        }
        const QByteArrayView trimmed = recortar(raw);
        // Decoded only as far as a type can reach; upper-cased as the census compares.
        const QString line = platform::fromAnsi(trimmed.first(std::min(prefix, trimmed.size()))).toUpper();
        if (booIgnorarRegistrosEnBlanco && trimmed.isEmpty())
            continue;
        // Excluding types are tested before ignorable ones: a line that fits both ends the
        // inspection.
        if (booEsTipoRegistro(line, m_excluyentes))
            return false;
        if (booEsTipoRegistro(line, m_ignorables))
            continue;
        ++m_lngRegistrosProcesados;
        // The first counted record is meant, not the first line: ignorable lines may precede it.
        // The line is upper-cased and the expected text is not, so that text must be given in
        // upper case.
        if (m_lngRegistrosProcesados == 1 && !strPrimerRegistroEsperado.isEmpty()) {
            if (line.size() < strPrimerRegistroEsperado.size()
                || line.left(strPrimerRegistroEsperado.size()).trimmed() != strPrimerRegistroEsperado)
                return false;
        }
        if (p_lngMaxRegistros >= 1 && m_lngRegistrosProcesados >= p_lngMaxRegistros)
            return true;
    }
    // readLine answers negative at the end of the file and on a failure alike; only the error
    // state tells them apart.
    if (file.error() != QFileDevice::NoError) {
        informar(QStringLiteral("booProcesarFichero"), helpers::fileErrorDescription(file));
        return false;
    }
    return true;
}

// Drops earlier settings through Clear, so the caller's own types do not take part.
bool clsInspectorFicheros::booCalculoGeneral_MarcaH(const QString &p_strFichero, int32_t p_lngTopeRegs)
{
    Clear();
    const int32_t limite = p_lngTopeRegs < 1 ? kLimitePorDefecto : p_lngTopeRegs;
    booIgnorarRegistrosEnBlanco = true;
    strPrimerRegistroEsperado = QStringLiteral("1");
    AgregarTipoRegistroExcluyente(QStringLiteral("0"));
    AgregarTipoRegistroIgnorable(QStringLiteral("6"));
    AgregarTipoRegistroIgnorable(QStringLiteral("8"));
    // One record beyond the limit is enough to decide. With a limit of 3, a fourth record stops
    // the reading and gives true; a file of exactly 3 is read to its end and gives false.
    return booProcesarFichero(p_strFichero, limite + 1) && m_lngRegistrosProcesados > limite;
}

}  // namespace gmi
