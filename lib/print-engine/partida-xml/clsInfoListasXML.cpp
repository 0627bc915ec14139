#include "clsInfoListasXML.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "TextoXML.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "Variant.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <vector>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kSecuencia = QStringLiteral("SECUENCIA");
constexpr int32_t kAdministrador = 4174;

int32_t numeroLeido(const QString &p_strTexto)
{
    const double n = std::nearbyint(Val(p_strTexto));
    return std::isfinite(n) && std::abs(n) <= 2147483647.0 ? int32_t(n) : 0;
}

// The number of a keyed line of a row (its tags removed); 0 when the row has no such line.
int32_t numeroDeLinea(const Collection &p_colDatos, const QString &p_strClave)
{
    const Variant *v = p_colDatos.find(p_strClave);
    if (!v)
        return 0;
    QString texto = helpers::upperTrim(v->toString());
    texto.remove(u'<' + p_strClave + u'>').remove(QStringLiteral("</") + p_strClave + u'>');
    return numeroLeido(texto);
}

}  // namespace

bool clsInfoListasXML::booListaRegistrada(const QString &p_strId_Lista)
{
    return m_colDatosListas.contains(helpers::upperTrim(p_strId_Lista));
}

bool clsInfoListasXML::booAgregarDatosLista(const QString &p_strLista, const Collection &p_colDatos)
{
    bool ok = true;
    const QString id = helpers::upperTrim(p_strLista);
    if (!booListaRegistrada(id)) {
        ok = helpers::atrapar(QStringLiteral("booAgregarDatosLista"), [&] { m_colDatosListas.add(Collection(), id); });
        if (ok)
            m_colOrdenListas << id;
    }
    if (!helpers::atrapar(QStringLiteral("booAgregarDatosLista"), [&] {
            helpers::coleccionDe(m_colDatosListas.item(id)).add(p_colDatos);
        }))
        ok = false;
    return ok;
}

QString clsInfoListasXML::strValorElemento(const Collection &p_colDatos, const QString &p_strElemento)
{
    const QString nombre = p_strElemento.toUpper();
    const QString apertura = u'<' + nombre + u'>';
    for (const auto &entry : p_colDatos) {
        QString texto = helpers::upperTrim(entry.value.toString());
        if (texto.startsWith(apertura))
            return texto.remove(apertura).remove(QStringLiteral("</") + nombre + u'>');
    }
    return {};
}

void clsInfoListasXML::EstablecerSecuencia(Collection &p_colDatos, int32_t p_lngSecuencia, int32_t p_lngSubSecuencia)
{
    helpers::sinAviso([&] {
        if (!p_colDatos.contains(kSecuencia))
            return;
        QString linea = QStringLiteral("      <SECUENCIA>") + QString::number(p_lngSecuencia);
        if (p_lngSubSecuencia > 0)
            linea += u'.' + QString::number(p_lngSubSecuencia);
        p_colDatos.replace(kSecuencia, linea + QStringLiteral("</SECUENCIA>"));
    });
}

std::optional<QSet<int32_t>> clsInfoListasXML::codigosConSecuenciaPropia(const QString &p_strBD)
{
    if (m_codigosLeidos)
        return m_codigos;
    m_codigosLeidos = true;
    m_codigos.reset();
    platform::EngineError error;
    const std::unique_ptr<platform::Database> bd = platform::Database::open(p_strBD, false, true, error);
    if (!bd) {
        platform::msgBox(error.description, platform::MsgIcon::Information, platform::MsgButtons::Ok,
                         QStringLiteral("booExisteRegistro"));
        return m_codigos;
    }
    const std::optional<Collection> filas =
        KVG_BAS::colConsultaDAO(*bd, QStringLiteral("SELECT NUM_PARTIDA FROM MI_TOTALES_ANEXOS1_2"));
    if (!filas)
        return m_codigos;
    QSet<int32_t> codigos;
    for (const auto &fila : *filas)
        codigos.insert(numeroLeido(helpers::coleccionDe(fila.value).item(1).toString()));
    m_codigos = std::move(codigos);
    return m_codigos;
}

bool clsInfoListasXML::booRecalcularNumerosSecuencia(Collection &p_colFilas, const QString &p_strBD)
{
    return helpers::atrapar(QStringLiteral("booRecalcularNumerosSecuencia"), [&] {
        const std::optional<QSet<int32_t>> codigos = codigosConSecuenciaPropia(p_strBD);
        if (!codigos)
            throw RunError(platform::kEngineFileNotFound, helpers::localized(QStringLiteral("No se pudieron leer las partidas de la tabla MI_TOTALES_ANEXOS1_2."),
                                                  QStringLiteral("Ezin izan dira MI_TOTALES_ANEXOS1_2 taulako partidak irakurri.")));
        int32_t contador = 0;
        int32_t anterior = -1;
        for (const auto &entry : p_colFilas) {
            Collection fila = helpers::coleccionDe(entry.value);
            const int32_t s = numeroDeLinea(fila, kSecuencia);
            if (codigos->contains(numeroDeLinea(fila, kCodigo))) {
                EstablecerSecuencia(fila, s, 0);
                continue;
            }
            if (s != anterior)
                ++contador;
            EstablecerSecuencia(fila, contador, 0);
            anterior = s;
        }
    });
}

void clsInfoListasXML::GenerarDatosListaTFI(Collection &p_colFilas)
{
    helpers::atrapar(QStringLiteral("GenerarDatosListaTFI"), [&] {
        std::vector<std::vector<Collection>> datos, administradores;
        bool anteriorAdmin = false;
        bool primera = true;
        for (const auto &entry : p_colFilas) {
            const Collection fila = helpers::coleccionDe(entry.value);
            const bool admin = numeroLeido(strValorElemento(fila, kCodigo)) == kAdministrador;
            auto &runs = admin ? administradores : datos;
            if (primera || admin != anteriorAdmin)
                runs.emplace_back();
            runs.back().push_back(fila);
            anteriorAdmin = admin;
            primera = false;
        }
        struct Grupo {
            QString clave;
            std::vector<Collection> datos, administradores;
        };
        std::vector<Grupo> grupos;
        for (size_t i = 0; i < datos.size(); ++i) {
            Grupo g;
            for (const Collection &fila : datos[i])
                g.clave += u'/' + strValorElemento(fila, QStringLiteral("VALOR")).trimmed();
            g.datos = datos[i];
            if (i < administradores.size())
                g.administradores = administradores[i];
            // A group with the data of an earlier one only adds its administrators to it.
            auto igual = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &o) { return o.clave == g.clave; });
            if (igual != grupos.end())
                igual->administradores.insert(igual->administradores.end(), g.administradores.begin(),
                                              g.administradores.end());
            else
                grupos.push_back(std::move(g));
        }
        p_colFilas.clear();
        int32_t numero = 0;
        for (Grupo &g : grupos) {
            ++numero;
            for (Collection &fila : g.datos) {
                EstablecerSecuencia(fila, numero, 0);
                p_colFilas.add(fila);
            }
            int32_t k = 0;
            for (Collection &fila : g.administradores) {
                EstablecerSecuencia(fila, numero, ++k);
                p_colFilas.add(fila);
            }
        }
    });
}

bool clsInfoListasXML::booGenerarDatosListas(const QString &p_strFicheroRIM_XML, const QString &p_strBD)
{
    if (m_colOrdenListas.isEmpty())
        return true;
    m_codigosLeidos = false;
    bool ok = true;
    const QString titulo = QStringLiteral("booGenerarDatosListas");
    QFile entrada(p_strFicheroRIM_XML);
    // The new file is written beside the old one and renamed into place only when complete.
    QSaveFile salida(p_strFicheroRIM_XML);
    if (!helpers::atrapar(titulo, [&] {
            if (!entrada.open(QIODevice::ReadOnly))
                throw RunError(kErrFileNotFound, helpers::localized(QStringLiteral("No se puede abrir el fichero %1."), QStringLiteral("Ezin da %1 fitxategia ireki."))
                                       .arg(p_strFicheroRIM_XML));
            if (!salida.open(QIODevice::WriteOnly))
                throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se puede crear el fichero temporal junto a %1: %2"),
                                                   QStringLiteral("Ezin da aldi baterako fitxategia sortu %1 fitxategiaren ondoan: %2"))
                                       .arg(p_strFicheroRIM_XML, helpers::fileErrorDescription(salida)));
        }))
        return false;
    const QByteArray marca = B_FUN_IMAGEN::kMarcaListaXML.toLatin1();
    while (!entrada.atEnd()) {
        const QByteArray linea = entrada.readLine();
        if (!linea.startsWith(marca)) {
            if (ok)
                salida.write(linea);
            continue;
        }
        const QByteArray fin = linea.endsWith("\r\n") ? QByteArray("\r\n") : linea.endsWith('\n') ? QByteArray("\n") : QByteArray();
        // The identifier ends before the line's own terminator, which the row lines take on.
        const QString id =
            helpers::upperTrim(QString::fromLatin1(linea.mid(marca.size(), linea.size() - marca.size() - fin.size())));
        if (!m_colDatosListas.contains(id)) {
            platform::msgBox(QStringLiteral("Proceso de generación del formato de transmisión común.\r\n\r\n"
                                            "No se encontró la información asociada a la lista '") +
                                 id + QStringLiteral("'."),
                             platform::MsgIcon::Information, platform::MsgButtons::Ok, titulo);
            ok = false;
            continue;
        }
        Collection filas = helpers::coleccionDe(m_colDatosListas.item(id));
        if (id == u"TFI")
            GenerarDatosListaTFI(filas);
        else if (!booRecalcularNumerosSecuencia(filas, p_strBD))
            ok = false;
        if (ok)
            for (const auto &fila : filas)
                for (const auto &l : helpers::coleccionDe(fila.value))
                    salida.write(B_FUN_IMAGEN::bytesLineaXML(l.value.toString()) + (fin.isEmpty() ? QByteArray("\r\n") : fin));
        m_colDatosListas.remove(id);
        m_colOrdenListas.removeAll(id);
    }
    // Rows of a list whose bookmark never turned up would be lost without a word.
    for (const QString &id : std::as_const(m_colOrdenListas)) {
        platform::msgBox(helpers::localized(QStringLiteral("Proceso de generación del formato de transmisión común.\r\n\r\n"
                                                          "No se encontró la marca de la lista '%1' en el fichero."),
                                           QStringLiteral("Transmisio-formatu komuna sortzeko prozesua.\r\n\r\n"
                                                          "Ez da '%1' zerrendaren marka aurkitu fitxategian."))
                             .arg(id),
                         platform::MsgIcon::Information, platform::MsgButtons::Ok, titulo);
        ok = false;
    }
    entrada.close();
    if (ok && !salida.commit()) {
        platform::msgBox(helpers::localized(QStringLiteral("No se puede reemplazar el fichero %1: %2"),
                                           QStringLiteral("Ezin da %1 fitxategia ordeztu: %2"))
                             .arg(p_strFicheroRIM_XML, helpers::fileErrorDescription(salida)),
                         platform::MsgIcon::Information, platform::MsgButtons::Ok, titulo);
        ok = false;
    }
    if (!ok)
        salida.cancelWriting();
    return ok;
}
