#include "clsConversorFormatos.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "PrintEngineVersion.h"
#include "RunError.h"
#include "RunLog.h"
#include "clsCampoImpresion.h"
#include "clsParserXML.h"
#include "Idioma.h"

#include <QFile>
#include <memory>

namespace {

std::function<QDateTime()> &reloj()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime ahora() { return reloj() ? reloj()() : QDateTime::currentDateTime(); }

// A column of a definition line; a missing column is a run-time failure of the conversion.
QString columna(const Collection &p_colLinea, const QString &p_strNombre) { return p_colLinea.item(p_strNombre).toString(); }

void agregarDirecto(std::optional<Collection> &p_colInforme, const QString &p_strTexto)
{
    if (p_colInforme)
        p_colInforme->add(p_strTexto);
}

}  // namespace

void clsConversorFormatos::setClock(std::function<QDateTime()> p_clock) { reloj() = std::move(p_clock); }

bool clsConversorFormatos::booObtenerValorXRP(int64_t p_lngContador, const Collection &p_colFXML, const Collection &p_colXRP,
                                              const QString &p_strIdioma, QString &p_strValor,
                                              std::optional<Collection> &p_colErrores)
{
    p_strValor.clear();
    QString nombreXML;
    bool encontrado = false;
    helpers::sinAviso([&] {
        const Collection grupo = helpers::coleccionDe(p_colFXML.item(1));
        const Collection linea = helpers::coleccionDe(grupo.item(QStringLiteral("K_") + QString::number(p_lngContador)));
        nombreXML = columna(linea, QStringLiteral("NOMBRE_TELVORA"));
        if (helpers::upperTrim(columna(linea, QStringLiteral("BILING"))) == QStringLiteral("S"))
            nombreXML += QStringLiteral("_") + (p_strIdioma.isEmpty() ? QStringLiteral("C") : p_strIdioma);
        if (nombreXML.isEmpty())
            return;
        if (const Variant *campo = p_colXRP.find(nombreXML)) {
            p_strValor = helpers::coleccionDe(*campo).item(QStringLiteral("VALOR")).toString();
            encontrado = true;
        }
    });
    if (encontrado)
        return true;
    QString mensaje = QStringLiteral("Campo de impresión no encontrado. Código Númerico del campo: %1.").arg(p_lngContador);
    if (!nombreXML.isEmpty())
        mensaje += QStringLiteral(" Código XML: '") + nombreXML + QStringLiteral("'.");
    B_FUN_IMAGEN::AgregarErrorLog(mensaje, QStringLiteral("booObtenerValorXRP"), p_colErrores, false);
    if (!booOmitirMsgCampoNoEncontrado)
        helpers::reportPlain(QString(), mensaje);
    return false;
}

bool clsConversorFormatos::booXRP_to_RIM(const QString &p_strFicXRP, const QString &p_strFic_DOCS, const QString &p_strFic_PAGS,
                                         const QString &p_strFic_CPOS, const QString &p_strFic_FXML, QString &p_strFicRIM,
                                         const QString &p_strCodigoAplicacion, const QString &p_strVersionAplicacion,
                                         const QString &p_strModelo, const QString &p_strIdioma, bool p_booOnline,
                                         Collection *p_colRegsRIM, std::optional<Collection> &p_colErrores,
                                         bool &p_booErrorFaltaAlgunDato)
{
    const QString contexto = QStringLiteral("booXRP_to_RIM");
    bool fallo = false;
    auto error = [&](const QString &p_strTexto) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colErrores, false);
        fallo = true;
    };
    // A step whose run-time failure becomes a marked line of the log.
    auto paso = [&](const std::function<void()> &p_paso) {
        if (fallo)
            return;
        try {
            p_paso();
        } catch (const std::exception &e) {
            B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(e), contexto, p_colErrores, true);
            fallo = true;
        }
    };
    const QString sufijo = Idioma(p_strIdioma).booEuskera() ? QStringLiteral("EUS") : QStringLiteral("CAS");
    p_booErrorFaltaAlgunDato = false;

    std::optional<Collection> xrp;
    {
        clsParserXML parser;
        xrp = parser.colObtenerDatosXRP(p_strFicXRP, p_colErrores);
    }
    if (!xrp)
        fallo = true;

    auto cargar = [&](const QString &p_strRuta, const QString &p_strGrupo, const QString &p_strClave,
                      const QString &p_strFiltro, const QString &p_strValorFiltro) {
        Collection textos;
        std::optional<Collection> cargado = KVG_FIC::colCargarFicheroGenerico(
            p_strRuta, QStringLiteral(";"), p_strGrupo, true, p_strClave, !p_strClave.isEmpty(), p_strFiltro, p_strValorFiltro, textos);
        for (const auto &t : textos)
            agregarDirecto(p_colErrores, t.value.toString());
        if (!cargado)
            error(QStringLiteral("Error al cargar ") + p_strRuta);
        return cargado;
    };
    const QString idDocumento = QStringLiteral("ID_DOCUMENTO");
    std::optional<Collection> docs, pags, cpos, fxml;
    QString tipoRegistro;
    paso([&] {
        docs = cargar(p_strFic_DOCS, {}, {}, idDocumento, p_strModelo);
        if (docs && docs->count() != 1)
            error(QStringLiteral("Error en la carga del fichero de documentos: Se cargaron %1 documentos.").arg(docs->count()));
    });
    paso([&] { tipoRegistro = helpers::upperTrim(columna(helpers::coleccionDe(docs->item(1)), QStringLiteral("RP_ASOCIADO"))); });
    paso([&] { pags = cargar(p_strFic_PAGS, {}, {}, idDocumento, p_strModelo); });
    paso([&] { cpos = cargar(p_strFic_CPOS, QStringLiteral("ID_PAGINA"), {}, idDocumento, p_strModelo); });
    paso([&] {
        fxml = cargar(p_strFic_FXML, QStringLiteral("TIPO_REG"), QStringLiteral("CONTADOR"), QStringLiteral("TIPO_REG"), tipoRegistro);
        if (fxml && fxml->count() != 1)
            error(QStringLiteral("Error en la carga del fichero de formato XML: Se cargaron %1 formatos XML.").arg(fxml->count()));
    });

    std::unique_ptr<B_FUN_IMAGEN::FicheroImpresion> fichero;
    paso([&] {
        if (p_colRegsRIM)
            return;
        if (p_strFicRIM.isEmpty()) {
            p_strFicRIM = KVG_FIC::strFicheroTemporal(QStringLiteral("KVO"));
            if (p_strFicRIM.isEmpty())
                throw RunError(kErrPathFileAccess, QStringLiteral("No se pudo crear un fichero temporal."));
        }
        fichero = std::make_unique<B_FUN_IMAGEN::FicheroImpresion>();
        fichero->file.setFileName(p_strFicRIM);
        if (!fichero->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw RunError(kErrPathFileAccess, helpers::fileErrorDescription(fichero->file) + QStringLiteral(": ") + p_strFicRIM);
    });
    auto emitir = [&](const QString &p_strTipo, const Collection &p_colRegistro) {
        if (!B_FUN_IMAGEN::booGenerarRegistro(fichero.get(), p_strTipo, p_colRegistro, p_colRegsRIM))
            fallo = true;
    };
    paso([&] {
        Collection doc = B_FUN_IMAGEN::colPropiedadesDOC();
        const QDateTime momento = ahora();
        B_FUN_IMAGEN::strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), p_strCodigoAplicacion);
        B_FUN_IMAGEN::strPropiedadObjeto(doc, QStringLiteral("VERSION_APLICACION"), p_strVersionAplicacion);
        B_FUN_IMAGEN::strPropiedadObjeto(doc, QStringLiteral("VERSION_LIBRERIA"),
                                         QStringLiteral("%1.%2.%3").arg(kVersionLibreriaMayor).arg(kVersionLibreriaMenor).arg(kVersionLibreriaRevision));
        B_FUN_IMAGEN::strPropiedadObjeto(doc, QStringLiteral("FECHA"), momento.date().toString(QStringLiteral("yyyy/MM/dd")));
        B_FUN_IMAGEN::strPropiedadObjeto(doc, QStringLiteral("HORA"), momento.time().toString(QStringLiteral("HH:mm:ss")));
        emitir(QStringLiteral("DOC"), doc);
    });

    if (!fallo) {
        int pagina = 0;
        for (const auto &entradaPagina : *pags) {
            ++pagina;
            if (!p_booOnline && pagina > 1)
                break;
            try {
                const Collection lineaPagina = helpers::coleccionDe(entradaPagina.value);
                const QString idPagina = columna(lineaPagina, QStringLiteral("ID_PAGINA"));
                Collection lista;
                const Variant *grupo = cpos->find(QStringLiteral("K_") + helpers::upperTrim(idPagina));
                if (!grupo) {
                    B_FUN_IMAGEN::AgregarErrorLog(RunError::standardDescription(5), contexto, p_colErrores, true);
                    error(QStringLiteral("No se pudo recuperar los campos de la página '") + idPagina + QStringLiteral("'."));
                    continue;
                }
                for (const auto &entradaCampo : helpers::coleccionDe(*grupo)) {
                    const Collection lineaCampo = helpers::coleccionDe(entradaCampo.value);
                    Collection cam = B_FUN_IMAGEN::colPropiedadesCAM();
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, QStringLiteral("PX"), columna(lineaCampo, QStringLiteral("PX")));
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, QStringLiteral("PY"), columna(lineaCampo, QStringLiteral("PY")));
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, QStringLiteral("TIPO"), columna(lineaCampo, QStringLiteral("TIPO")));
                    const QString textoContador = columna(lineaCampo, QStringLiteral("CONTADORPARTIDA")).trimmed();
                    bool numero = false;
                    const int64_t contador = textoContador.toLongLong(&numero);
                    if (!numero) {
                        p_booErrorFaltaAlgunDato = true;
                        throw RunError::fromNumber(kErrTypeMismatch);
                    }
                    QString valor;
                    if (!booObtenerValorXRP(contador, *fxml, *xrp, p_strIdioma, valor, p_colErrores))
                        p_booErrorFaltaAlgunDato = true;
                    if (!valor.isEmpty()) {
                        clsCampoImpresion campo;
                        campo.booAsignarPropiedades(&lineaCampo, true);
                        Collection dato;
                        dato.add(valor, QStringLiteral("K_") + textoContador);
                        valor = campo.strValor(dato, nullptr);
                    }
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, QStringLiteral("VALOR"), valor);
                    if (!valor.trimmed().isEmpty() && !B_FUN_IMAGEN::booGenerarRegistro(nullptr, QStringLiteral("CAM"), cam, &lista))
                        fallo = true;
                }
                if (fallo)
                    continue;
                Collection pag = B_FUN_IMAGEN::colPropiedadesPAG();
                const QString imagen = columna(lineaPagina, QStringLiteral("FIC_") + sufijo);
                B_FUN_IMAGEN::strPropiedadObjeto(pag, QStringLiteral("COD_PAGINA"), KVG_FIC::strExtraerNombreSinExtension(imagen));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, QStringLiteral("PREIMPRESO_WMF"), KVG_FIC::strExtraerNombreFichero(imagen));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, QStringLiteral("DESCRIPCION"), columna(lineaPagina, QStringLiteral("DES_") + sufijo));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, QStringLiteral("NUM_CAMPOS"), QString::number(lista.count()));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, QStringLiteral("NUM_HOJA"), columna(lineaPagina, QStringLiteral("NUM_HOJA")));
                B_FUN_IMAGEN::strPropiedadObjeto(pag, QStringLiteral("ORIENTACION"), columna(lineaPagina, QStringLiteral("ORIENTACION")));
                emitir(QStringLiteral("PAG"), pag);
                for (const auto &linea : lista) {
                    if (fallo)
                        break;
                    if (p_colRegsRIM) {
                        p_colRegsRIM->add(linea.value);
                    } else {
                        const QByteArray bytes = linea.value.toString().toUtf8() + "\r\n";
                        if (fichero->file.write(bytes) != bytes.size())
                            throw RunError(kErrDiskFull, helpers::fileErrorDescription(fichero->file));
                    }
                }
            } catch (const std::exception &e) {
                B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(e), contexto, p_colErrores, true);
                fallo = true;
            }
        }
    }
    if (fichero && fichero->file.isOpen()) {
        if (!fichero->file.flush()) {
            B_FUN_IMAGEN::AgregarErrorLog(helpers::fileErrorDescription(fichero->file), contexto, p_colErrores, true);
            fallo = true;
        }
        fichero->file.close();
    }
    return !fallo;
}

bool clsConversorFormatos::booGenerarFicRIM_XML(const QString &p_strFichero, const Collection &p_colRegistros,
                                                std::optional<Collection> &p_colErrores)
{
    QFile fichero(p_strFichero);
    auto fallo = [&](const QString &p_strDescripcion) {
        agregarDirecto(p_colErrores, QStringLiteral("Error de ejecución: booGenerarFicRIM_XML: ") + p_strDescripcion);
        return false;
    };
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fallo(helpers::fileErrorDescription(fichero) + QStringLiteral(": ") + p_strFichero);
    bool correcto = true;
    auto linea = [&](const QString &p_strTexto) {
        const QByteArray bytes = p_strTexto.toUtf8() + "\r\n";
        return fichero.write(bytes) == bytes.size();
    };
    correcto = linea(QStringLiteral("<IMPRESOS>")) && linea(QStringLiteral("<REG NAME='1'>"));
    int orden = 0;
    for (const auto &registro : p_colRegistros) {
        if (!correcto)
            break;
        correcto = linea(QStringLiteral("<SUBREG ORDEN='%1'>").arg(++orden) + registro.value.toString() + QStringLiteral("</SUBREG>"));
    }
    const bool cierre = linea(QStringLiteral("</REG>")) && linea(QStringLiteral("</IMPRESOS>")) && fichero.flush();
    if (!correcto || !cierre)
        return fallo(helpers::fileErrorDescription(fichero));
    return true;
}

bool clsConversorFormatos::booGenerarXML_RIM(const QString &p_strFicXRP, const QString &p_strCarpetaFicherosDefinicion,
                                             const QString &p_strFicResultado, const QString &p_strCodigoAplicacion,
                                             const QString &p_strVersionAplicacion, const QString &p_strModelo,
                                             const QString &p_strIdioma, std::optional<Collection> &p_colInforme,
                                             bool &p_booFaltaAlgunDato)
{
    p_booFaltaAlgunDato = false;
    bool fallo = false;
    const QString docs = KVG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, QStringLiteral("DOCS.TXT"));
    const QString pags = KVG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, QStringLiteral("PAGS.TXT"));
    const QString cpos = KVG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, QStringLiteral("CPOS.TXT"));
    const QString fxml = KVG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, QStringLiteral("FXML.TXT"));
    for (const QString &ruta : {p_strFicXRP, docs, pags, cpos, fxml}) {
        if (!KVG_FIC::booExisteFichero(ruta)) {
            agregarDirecto(p_colInforme, QStringLiteral("No se encuentra: ") + ruta);
            fallo = true;
        }
    }
    Collection registros;
    QString rim;
    if (!fallo && !booXRP_to_RIM(p_strFicXRP, docs, pags, cpos, fxml, rim, p_strCodigoAplicacion, p_strVersionAplicacion,
                                 p_strModelo, p_strIdioma, true, &registros, p_colInforme, p_booFaltaAlgunDato))
        fallo = true;
    if (!fallo && !booGenerarFicRIM_XML(p_strFicResultado, registros, p_colInforme))
        fallo = true;
    return !fallo;
}
