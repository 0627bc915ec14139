#include "clsGestorXML.h"

#include "ClaveInternet.h"
#include "Folders.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>

#include <cstdio>
#include <sys/stat.h>

namespace zhm {

namespace {

const QString kLimite = QStringLiteral("E1");
const QString kFichero = QStringLiteral("E2");
const QString kOtro = QStringLiteral("E9");
const QString kFormato = QStringLiteral("101");
const QStringList kClavesCabecera = {QStringLiteral("K_24"), QStringLiteral("K_25"), QStringLiteral("K_26")};

// XML 1.0 characters, less the line breaks: every value and record is one line.
bool booTextoValido(const QString &p_strTexto)
{
    const qsizetype n = p_strTexto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p_strTexto.at(i).unicode();
        if (c < 0x20 && c != u'\t')
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= n || !p_strTexto.at(i + 1).isLowSurrogate())
                return false;
            ++i;
            continue;
        }
        if ((c >= 0xDC00 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            return false;
    }
    return true;
}

bool booNombreXML(const QString &p_strNombre)
{
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return nombre.match(p_strNombre).hasMatch() && !p_strNombre.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// "($0001$NAME$)": the placeholder of an XML variable for document 1.
bool booVariableXML(const QString &p_strValor, QString &p_strDocumento, QString &p_strNombre)
{
    static const QRegularExpression variable(QStringLiteral("^\\(\\$(\\d{4})\\$([A-Z0-9_]+)\\$\\)$"));
    const QRegularExpressionMatch encontrada = variable.match(p_strValor);
    if (!encontrada.hasMatch())
        return false;
    p_strDocumento = encontrada.captured(1);
    p_strNombre = encontrada.captured(2);
    return true;
}

QString strTexto(const Variant *p_valor) { return p_valor ? p_valor->toString() : QString(); }

bool booEsEnlace(const QString &p_strRuta)
{
    struct stat datos {};
    return ::lstat(QFile::encodeName(p_strRuta).constData(), &datos) == 0 && S_ISLNK(datos.st_mode);
}

// A refusal met while writing: the code and why.
struct Rechazo {
    QString codigo;
    QString motivo;
};

}  // namespace

clsGestorXML::~clsGestorXML() { CerrarTrabajo(); }

bool clsGestorXML::booCargarFormatosXML(platform::Database &p_Dtb, const QString &p_strTabla)
{
    const QString titulo = QStringLiteral("Cargar Formatos XML");
    auto rechazar = [&](const QString &motivo) {
        platform::messageBox().show(titulo, motivo, platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    };
    const bool euskera = platform::messageBoxLanguage() == QLatin1String("E");
    if (p_strTabla.contains(u']') || !p_Dtb.hasTable(p_strTabla))
        return rechazar(euskera ? QStringLiteral("XML formatuen taula ez dago: %1").arg(p_strTabla)
                                : QStringLiteral("No existe la tabla de formatos XML: %1").arg(p_strTabla));
    std::vector<Formato> formatos[2];
    try {
        // The counters that some object gives, ordinary or alternative.
        QSet<QString> contadores;
        if (p_Dtb.hasTable(QStringLiteral("MI_OBJETOS"))) {
            platform::RowReader objetos = p_Dtb.read(QStringLiteral(
                "SELECT CONTADOR FROM MI_OBJETOS WHERE CONTADOR <> 0 UNION "
                "SELECT CONTADOR_ALTERNATIVO FROM MI_OBJETOS WHERE CONTADOR_ALTERNATIVO <> 0"));
            while (objetos.next())
                contadores.insert(objetos.text(0));
        }
        platform::RowReader filas = p_Dtb.read(
            QStringLiteral("SELECT TIPO_DOC, ORDEN, ELEMENTO, ORIGEN, VALOR, OBLIGATORIO, LONGITUD FROM [%1] "
                           "ORDER BY TIPO_DOC, ORDEN")
                .arg(p_strTabla));
        QSet<QString> vistos[2];
        while (filas.next()) {
            const QString tipo = filas.text(0).trimmed().toUpper();
            const QString fila = QStringLiteral("%1 %2 %3").arg(tipo, filas.text(1), filas.text(2));
            auto malo = [&](const QString &cas, const QString &eus) {
                return rechazar((euskera ? eus : cas) + QStringLiteral(": ") + fila);
            };
            if (tipo != QLatin1String("P") && tipo != QLatin1String("D"))
                return malo(QStringLiteral("Tipo de documento desconocido"), QStringLiteral("Dokumentu mota ezezaguna"));
            const int indice = tipo == QLatin1String("P") ? 0 : 1;
            Formato formato;
            formato.elemento = filas.text(2).trimmed();
            if (!booNombreXML(formato.elemento) || formato.elemento == QLatin1String("VARIABLE"))
                return malo(QStringLiteral("Nombre de elemento no válido"), QStringLiteral("Elementu izen baliogabea"));
            if (vistos[indice].contains(formato.elemento))
                return malo(QStringLiteral("Elemento repetido"), QStringLiteral("Elementua errepikatuta"));
            vistos[indice].insert(formato.elemento);
            const QString origen = filas.text(3).trimmed().toUpper();
            const QString valor = filas.text(4).trimmed().toUpper();
            if (origen == QLatin1String("CONTADOR")) {
                bool numero = false;
                const int contador = valor.toInt(&numero);
                if (!numero || contador <= 0 || !contadores.contains(QString::number(contador)))
                    return malo(QStringLiteral("Ningún objeto da el contador %1").arg(valor),
                                QStringLiteral("Ez dago %1 kontagailua duen objekturik").arg(valor));
                formato.clave = QStringLiteral("K_") + QString::number(contador);
            } else if (origen == QLatin1String("CABECERA")) {
                if (!kClavesCabecera.contains(valor))
                    return malo(QStringLiteral("Clave de cabecera desconocida %1").arg(valor),
                                QStringLiteral("Goiburuko gako ezezaguna %1").arg(valor));
                formato.cabecera = true;
                formato.clave = valor;
            } else {
                return malo(QStringLiteral("Origen desconocido %1").arg(origen),
                            QStringLiteral("Jatorri ezezaguna %1").arg(origen));
            }
            formato.obligatorio = filas.text(5).trimmed().toUpper() == QLatin1String("S");
            bool numero = false;
            formato.longitud = filas.text(6).toInt(&numero);
            if (!numero || formato.longitud < 1)
                return malo(QStringLiteral("Longitud no válida"), QStringLiteral("Luzera baliogabea"));
            formatos[indice].push_back(formato);
        }
    } catch (const std::exception &error) {
        return rechazar(QString::fromUtf8(error.what()));
    }
    m_formatos[0] = std::move(formatos[0]);
    m_formatos[1] = std::move(formatos[1]);
    return true;
}

void clsGestorXML::Rechazar(const QString &p_strCodigo, const QString &p_strMotivo)
{
    if (!m_strRechazo.isEmpty())
        return;
    m_strRechazo = p_strCodigo;
    m_strMotivoRechazo = p_strMotivo;
}

void clsGestorXML::AgregarDocumento(const Collection &p_colValores, const Collection &p_colExtra,
                                    const QStringList &p_colRegistros, bool p_booPresentador,
                                    const QString &p_strFichero, int32_t p_lngNumero)
{
    Q_UNUSED(p_colExtra);
    Q_UNUSED(p_lngNumero);
    if (lngValorConfiguracion1 > 0 && int64_t(m_documentos.size()) >= lngValorConfiguracion1) {
        Rechazar(kLimite, QStringLiteral("más de %1 documentos").arg(lngValorConfiguracion1));
        return;
    }
    Documento documento;
    documento.valores = p_colValores.clone();
    documento.presentador = p_booPresentador;
    documento.fichero = p_strFichero.trimmed();
    for (qsizetype i = 0; i < p_colRegistros.size(); ++i) {
        const QString &registro = p_colRegistros.at(i);
        if (!booTextoValido(registro)) {
            Rechazar(kLimite, QStringLiteral("carácter no admitido en el registro %1 del documento %2")
                                  .arg(i + 1)
                                  .arg(m_documentos.size() + 1));
            break;
        }
        // Once the work file holds records, every later record goes there too, so that each
        // document's records are its memory part and then one run of the work file.
        if (!m_trabajo && m_caracteresEnMemoria + registro.size() <= qint64(lngValorConfiguracion2)) {
            m_caracteresEnMemoria += registro.size();
            documento.registros.append(registro);
        } else if (!booGuardarEnTrabajo(registro, documento)) {
            Rechazar(kFichero, QStringLiteral("no se puede escribir el fichero de trabajo"));
            break;
        }
    }
    m_documentos.push_back(std::move(documento));
}

bool clsGestorXML::booGuardarEnTrabajo(const QString &p_strRegistro, Documento &p_documento)
{
    if (!m_trabajo) {
        const QString prefijo = QFileInfo(strFicheroAuxiliar).fileName().left(3);
        const QString ruta = platform::createTempFile(prefijo.size() == 3 ? prefijo : QStringLiteral("KVO"));
        if (ruta.isEmpty())
            return false;
        auto fichero = std::make_unique<QFile>(ruta);
        if (!fichero->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            QFile::remove(ruta);
            return false;
        }
        m_trabajo = std::move(fichero);
    }
    // Records are only appended until the file is written, so the end is known without asking.
    const qint64 fin = m_finTrabajo;
    if (p_documento.finTrabajo == p_documento.inicioTrabajo)
        p_documento.inicioTrabajo = p_documento.finTrabajo = fin;
    QByteArray linea = p_strRegistro.toUtf8();
    linea.append('\n');
    if (m_trabajo->write(linea) != linea.size())
        return false;
    m_finTrabajo = fin + linea.size();
    p_documento.finTrabajo = m_finTrabajo;
    return true;
}

void clsGestorXML::CerrarTrabajo()
{
    if (!m_trabajo)
        return;
    m_trabajo->close();
    m_trabajo->remove();
    m_trabajo.reset();
    m_finTrabajo = 0;
}

Collection clsGestorXML::colValoresDocumento(bool p_booPresentador, int32_t p_lngPosicion) const
{
    int32_t posicion = 0;
    for (const Documento &documento : m_documentos) {
        if (documento.presentador != p_booPresentador)
            continue;
        if (p_booPresentador || ++posicion == p_lngPosicion)
            return documento.valores.clone();
    }
    return Collection();
}

bool clsGestorXML::booEscribirXML(QFile &p_fichero, const Collection &p_colClaves, const QString &p_strMajor,
                                  const QString &p_strMinor, const QString &p_strRevision)
{
    auto fallar = [&](const QString &codigo, const QString &motivo) {
        throw Rechazo{codigo, motivo};
    };
    QStringList claves;
    for (const QString &clave : kClavesCabecera) {
        const QString valor = strTexto(p_colClaves.find(clave)).trimmed();
        if (valor.isEmpty())
            fallar(kLimite, QStringLiteral("clave %1 vacía").arg(clave));
        if (!booTextoValido(valor) || valor.size() > 10)
            fallar(kLimite, QStringLiteral("clave %1 no válida").arg(clave));
        claves.append(valor);
    }
    for (const QString &version : {p_strMajor, p_strMinor, p_strRevision})
        if (!booTextoValido(version) || version.size() > 10)
            fallar(kLimite, QStringLiteral("versión no válida"));

    QXmlStreamWriter xml(&p_fichero);
    xml.setAutoFormatting(false);
    auto linea = [&] { xml.writeCharacters(QStringLiteral("\n")); };
    xml.writeStartDocument(QStringLiteral("1.0"));
    linea();
    xml.writeStartElement(QStringLiteral("PRESENTACION"));
    xml.writeAttribute(QStringLiteral("FORMATO"), kFormato);
    for (int i = 0; i < kClavesCabecera.size(); ++i)
        xml.writeAttribute(kClavesCabecera.at(i), claves.at(i));
    xml.writeAttribute(QStringLiteral("VERSION_MAYOR"), p_strMajor);
    xml.writeAttribute(QStringLiteral("VERSION_MENOR"), p_strMinor);
    xml.writeAttribute(QStringLiteral("VERSION_REVISION"), p_strRevision);
    xml.writeAttribute(QStringLiteral("DOCUMENTOS"), QString::number(m_documentos.size()));
    linea();

    bool impreso = false;
    for (size_t d = 0; d < m_documentos.size(); ++d) {
        const Documento &documento = m_documentos[d];
        const QString numero = QString::number(d + 1);
        xml.writeStartElement(QStringLiteral("DOCUMENTO"));
        xml.writeAttribute(QStringLiteral("NUMERO"), numero);
        xml.writeAttribute(QStringLiteral("PRESENTADOR"), documento.presentador ? QStringLiteral("S") : QStringLiteral("N"));
        linea();

        xml.writeStartElement(QStringLiteral("VALORES"));
        linea();
        for (const Formato &formato : m_formatos[documento.presentador ? 0 : 1]) {
            const QString valor =
                formato.cabecera ? strTexto(p_colClaves.find(formato.clave)) : strTexto(documento.valores.find(formato.clave));
            const QString donde = QStringLiteral(" (%1, documento %2)").arg(formato.elemento, numero);
            QString variableDocumento, variable;
            xml.writeStartElement(formato.elemento);
            if (booVariableXML(valor, variableDocumento, variable)) {
                xml.writeEmptyElement(QStringLiteral("VARIABLE"));
                xml.writeAttribute(QStringLiteral("NOMBRE"), variable);
                xml.writeAttribute(QStringLiteral("DOCUMENTO"), variableDocumento);
            } else {
                if (!booTextoValido(valor))
                    fallar(kLimite, QStringLiteral("carácter no admitido") + donde);
                if (valor.size() > formato.longitud)
                    fallar(kLimite, QStringLiteral("valor demasiado largo") + donde);
                if (formato.obligatorio && valor.trimmed().isEmpty())
                    fallar(kLimite, QStringLiteral("valor obligatorio vacío") + donde);
                xml.writeCharacters(valor);
            }
            xml.writeEndElement();
            linea();
        }
        xml.writeEndElement();
        linea();

        xml.writeStartElement(QStringLiteral("REGISTROS"));
        linea();
        int orden = 0;
        auto registro = [&](const QString &texto) {
            xml.writeStartElement(QStringLiteral("SUBREG"));
            xml.writeAttribute(QStringLiteral("ORDEN"), QString::number(++orden));
            xml.writeCharacters(texto);
            xml.writeEndElement();
            linea();
        };
        for (const QString &texto : documento.registros)
            registro(texto);
        if (documento.finTrabajo > documento.inicioTrabajo) {
            if (!m_trabajo || !m_trabajo->flush() || !m_trabajo->seek(documento.inicioTrabajo))
                fallar(kFichero, QStringLiteral("no se puede leer el fichero de trabajo"));
            qint64 pendiente = documento.finTrabajo - documento.inicioTrabajo;
            while (pendiente > 0) {
                QByteArray bytes = m_trabajo->readLine(pendiente + 1);
                if (bytes.isEmpty())
                    fallar(kFichero, QStringLiteral("no se puede leer el fichero de trabajo"));
                pendiente -= bytes.size();
                if (bytes.endsWith('\n'))
                    bytes.chop(1);
                registro(QString::fromUtf8(bytes));
            }
        }
        xml.writeEndElement();
        linea();

        if (!documento.fichero.isEmpty()) {
            QFile caratulas(documento.fichero);
            if (booEsEnlace(documento.fichero) || !caratulas.open(QIODevice::ReadOnly))
                fallar(kFichero, QStringLiteral("no se pueden leer las carátulas: ") + documento.fichero);
            const QByteArray contenido = caratulas.readAll();
            if (contenido.isEmpty())
                fallar(kFichero, QStringLiteral("el fichero de carátulas está vacío: ") + documento.fichero);
            xml.writeTextElement(QStringLiteral("IMPRESO"), QString::fromLatin1(contenido.toBase64()));
            linea();
            impreso = true;
        }
        xml.writeEndElement();
        linea();
    }
    xml.writeEndElement();
    linea();
    xml.writeEndDocument();
    if (!impreso)
        fallar(kFichero, QStringLiteral("ningún documento lleva las carátulas impresas"));
    if (xml.hasError() || !p_fichero.flush())
        fallar(kFichero, QStringLiteral("no se puede escribir el XML"));
    return true;
}

bool clsGestorXML::booGenerarFicheroXML(const QString &p_strRuta, const Collection &p_colClaves, bool p_booComprimir,
                                        int32_t p_lngDocumentos, const QString &p_strMajor, const QString &p_strMinor,
                                        const QString &p_strRevision, bool p_booBorrarAuxiliar)
{
    Q_UNUSED(p_booComprimir);
    Q_UNUSED(p_booBorrarAuxiliar);
    m_strCodigoError.clear();
    m_strMotivoError.clear();
    QString carpetaXML;
    QString temporal;
    try {
        if (!m_strRechazo.isEmpty())
            throw Rechazo{m_strRechazo, m_strMotivoRechazo};
        if (m_documentos.empty() || p_lngDocumentos != int32_t(m_documentos.size()))
            throw Rechazo{kOtro, QStringLiteral("%1 documentos anunciados, %2 añadidos")
                                     .arg(p_lngDocumentos)
                                     .arg(m_documentos.size())};
        const QString ruta = p_strRuta.trimmed();
        const QFileInfo destino(ruta);
        if (ruta.isEmpty() || !destino.isAbsolute() || !QFileInfo(destino.absolutePath()).isDir())
            throw Rechazo{kFichero, QStringLiteral("ruta no válida: ") + ruta};
        if (booEsEnlace(ruta) || destino.isDir())
            throw Rechazo{kFichero, QStringLiteral("no se escribe a través de un enlace ni sobre una carpeta: ") + ruta};

        carpetaXML = platform::createTempFolder(QStringLiteral("KVX"));
        if (carpetaXML.isEmpty())
            throw Rechazo{kFichero, QStringLiteral("no se puede crear la carpeta temporal")};
        QFile xml(QDir(carpetaXML).filePath(strNombreEntrada()));
        if (!xml.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el XML")};
        booEscribirXML(xml, p_colClaves, p_strMajor, p_strMinor, p_strRevision);
        xml.close();

        temporal = platform::createTempFile(QStringLiteral("349"), destino.absolutePath());
        if (temporal.isEmpty())
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir en la carpeta de ") + ruta};
        const platform::zip::ZipFailure zip =
            platform::zip::writeArchive(temporal, {xml.fileName()}, gdll::strClaveInternet(strFicheroClave), 1);
        if (zip)
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el archivo: ") + zip.subject};
        if (booEsEnlace(ruta) || std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0)
            throw Rechazo{kFichero, QStringLiteral("no se puede poner en su sitio: ") + ruta};
        temporal.clear();
    } catch (const Rechazo &rechazo) {
        m_strCodigoError = rechazo.codigo;
        m_strMotivoError = rechazo.motivo;
    } catch (const std::exception &error) {
        m_strCodigoError = kOtro;
        m_strMotivoError = QString::fromUtf8(error.what());
    }
    if (!temporal.isEmpty())
        QFile::remove(temporal);
    if (!carpetaXML.isEmpty())
        QDir(carpetaXML).removeRecursively();
    CerrarTrabajo();
    return m_strCodigoError.isEmpty();
}

}  // namespace zhm
