/*
 * leer extracts the archive and goes through the entry's bytes twice: split at line feeds, which
 * gives each document's record texts, and as a token stream, which gives attributes, values, order
 * numbers and the decoded print. The two results are joined by position, so both passes must find
 * the same number of documents. leido turns true only after extraction, parse and that count
 * succeed; until then error names the stage that failed. strValidarConXmllint is a separate step
 * that leer does not run; it takes the path of an extracted entry, such as entrada.
 */
#pragma once
// Reads an online file back the way its readers do: the archive opened with the viewer's
// password setting, the first entry's records taken by the viewer's line rule, the whole entry
// parsed with QXmlStreamReader and validated by xmllint against the schema beside the code.
#include "ClaveInternet.h"
#include "LineasPresentacion.h"
#include "TestSupport.h"
#include "clsCompresorZip.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace lectorinternet {

struct Documento {
    QString numero;
    QString presentador;
    QMap<QString, QString> valores;    // element -> text, or "VAR:" + name + ":" + document
    QStringList ordenValores;          // the elements in file order
    QStringList registros;             // by the viewer's rule
    QStringList ordenes;               // the ORDEN attributes
    QByteArray impreso;                // decoded
    // Tells an IMPRESO element that decodes to nothing from a document without one; impreso is
    // empty in both cases.
    bool tieneImpreso = false;
};

// After a failure, xml, raiz and documentos can hold what was read up to that point, so leido has
// to be checked first.
struct Fichero {
    bool leido = false;
    QString error;
    QByteArray xml;                    // the entry's bytes
    QString entrada;                   // the entry's path once extracted
    QMap<QString, QString> raiz;       // the root's attributes
    std::vector<Documento> documentos;
};

inline QString strEsquema()
{
    return testsupport::sourceDir() + QStringLiteral("/app/print-module/FicheroInternet.xsd");
}

// xmllint's verdict on the entry: empty when valid, else its output.
inline QString strValidarConXmllint(const QString &p_strXML)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), strEsquema(), p_strXML});
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    // Both checks are needed: the exit code means nothing when the process crashed.
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    // The exit code is appended even when xmllint printed nothing, so a failure can never come
    // back as the empty string that means valid.
    return QString::fromUtf8(xmllint.readAllStandardError()) + QStringLiteral(" (exit %1)").arg(xmllint.exitCode());
}

// Opens the archive at p_strRuta into p_strCarpeta (an existing, empty folder).
inline Fichero leer(const QString &p_strRuta, const QString &p_strCarpeta, const QString &p_strFicheroVisor = QString())
{
    Fichero fichero;
    clsCompresorZip zip;
    zip.strPassword = gdll::strClaveInternet(p_strFicheroVisor);
    if (!zip.booDescomprimir(p_strRuta, p_strCarpeta) || zip.strArchivo(1).isEmpty()) {
        fichero.error = QStringLiteral("the archive does not open");
        return fichero;
    }
    fichero.entrada = zip.strArchivo(1);
    QFile entrada(fichero.entrada);
    if (!entrada.open(QIODevice::ReadOnly)) {
        fichero.error = QStringLiteral("the entry does not open");
        return fichero;
    }
    fichero.xml = entrada.readAll();

    // Records by the viewer's rule, line by line, in document order.
    std::vector<QStringList> registrosPorLinea;
    QStringList actuales;
    for (const QByteArray &bytes : fichero.xml.split('\n')) {
        const QString linea = QString::fromUtf8(bytes);
        if (linea.trimmed().startsWith(QLatin1String("<DOCUMENTO "))) {
            actuales.clear();
        } else if (linea.trimmed() == QLatin1String("</DOCUMENTO>")) {
            // A document is stored only when its closing tag stands alone on a line. One that
            // shares its line leaves this list short, which the count check after the parse
            // reports.
            registrosPorLinea.push_back(actuales);
        } else if (visor::esLineaSubreg(linea)) {
            actuales.append(visor::strRegistroXML(linea));
        }
    }

    QXmlStreamReader xml(fichero.xml);
    Documento *documento = nullptr;
    QString elementoValor;
    bool enValores = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString nombre = xml.name().toString();
            if (nombre == QLatin1String("PRESENTACION")) {
                for (const QXmlStreamAttribute &atributo : xml.attributes())
                    fichero.raiz.insert(atributo.name().toString(), atributo.value().toString());
            } else if (nombre == QLatin1String("DOCUMENTO")) {
                fichero.documentos.emplace_back();
                // Taken again after each emplace_back, because growth of the vector can move the
                // documents already in it.
                documento = &fichero.documentos.back();
                documento->numero = xml.attributes().value(QStringLiteral("NUMERO")).toString();
                documento->presentador = xml.attributes().value(QStringLiteral("PRESENTADOR")).toString();
            } else if (nombre == QLatin1String("VALORES")) {
                enValores = true;
            } else if (nombre == QLatin1String("VARIABLE") && documento) {
                // Tested before the general value branch, so VARIABLE fills the element around it
                // and does not become a key itself: NOMBRE="A" DOCUMENTO="2" inside X gives
                // valores["X"] = "VAR:A:2".
                documento->valores[elementoValor] = QStringLiteral("VAR:")
                                                    + xml.attributes().value(QStringLiteral("NOMBRE")).toString() + u':'
                                                    + xml.attributes().value(QStringLiteral("DOCUMENTO")).toString();
            } else if (nombre == QLatin1String("SUBREG") && documento) {
                documento->ordenes.append(xml.attributes().value(QStringLiteral("ORDEN")).toString());
                // The text is dropped here, as registros comes from the line pass; the call moves
                // the reader on to the closing tag.
                xml.readElementText();
            } else if (nombre == QLatin1String("IMPRESO") && documento) {
                documento->impreso = QByteArray::fromBase64(xml.readElementText().toLatin1());
                documento->tieneImpreso = true;
            } else if (enValores && documento) {
                elementoValor = nombre;
                documento->ordenValores.append(nombre);
                // Inserted at once, so an element without text still has an entry.
                documento->valores.insert(nombre, QString());
            }
        } else if (token == QXmlStreamReader::Characters && enValores && documento && !elementoValor.isEmpty()) {
            // Appended, since the reader may deliver one text in several pieces. White space
            // between value elements is skipped because elementoValor is empty there.
            documento->valores[elementoValor] += xml.text().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("VALORES"))
                enValores = false;
            else if (xml.name() == elementoValor)
                elementoValor.clear();
        }
    }
    if (xml.hasError()) {
        fichero.error = xml.errorString();
        return fichero;
    }
    // Guards the pairing by index below.
    if (registrosPorLinea.size() != fichero.documentos.size()) {
        fichero.error = QStringLiteral("documents do not close on their own lines");
        return fichero;
    }
    for (size_t i = 0; i < registrosPorLinea.size(); ++i)
        fichero.documentos[i].registros = registrosPorLinea[i];
    fichero.leido = true;
    return fichero;
}

}  // namespace lectorinternet
