#include "clsDocKVO.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "PagePictures.h"
#include "RunError.h"
#include "RunLog.h"
#include "clsB64.h"
#include "clsFicIMP.h"
#include "clsGesDocKVO.h"
#include "iServicioHost.h"
#include "Idioma.h"

#include <QFile>
#include <functional>

clsDocKVO::clsDocKVO() : colVariablesInternet(Collection()) {}

clsDocKVO::~clsDocKVO() = default;

bool clsDocKVO::booAgregarRegistroImpresion(const QString &p_strLinea)
{
    bool correcto = true;
    QString tipo;
    QString datos;
    if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(p_strLinea, tipo, datos))
        return false;
    const QString titulo = QStringLiteral("booAgregarRegistroImpresion");
    correcto &= helpers::atrapar(titulo, [&] { m_rim.add(p_strLinea); });
    if (tipo == u"DOC") {
        correcto &= helpers::atrapar(titulo, [&] {
            if (std::optional<Collection> catalogo = B_FUN_IMAGEN::colObtenerValoresRegistro(datos))
                colPropiedades = catalogo;
        });
    } else if (tipo == u"PAG") {
        correcto &= helpers::atrapar(titulo, [&] {
            Collection pagina = B_FUN_IMAGEN::colNuevaPagina();
            pagina.remove(QStringLiteral("PROPIEDADES"));
            if (std::optional<Collection> catalogo = B_FUN_IMAGEN::colObtenerValoresRegistro(datos)) {
                const QString preimpreso = B_FUN_IMAGEN::strPropiedadObjeto(*catalogo, QStringLiteral("PREIMPRESO_WMF"));
                B_FUN_IMAGEN::strPropiedadObjeto(*catalogo, QStringLiteral("PREIMPRESO_WMF"),
                                                 B_FUN_IMAGEN::strNombreFicheroImagen(preimpreso).trimmed());
                pagina.add(*catalogo, QStringLiteral("PROPIEDADES"));
                if (strVariableInternet(QStringLiteral("BORRADOR")) == u"S") {
                    Collection campos = helpers::coleccionDe(pagina.item(QStringLiteral("CAMPOS")));
                    const QString marca = strMarcaAgua();
                    AgregarCampo(campos, QStringLiteral("TXT"), 10, 10, marca);
                    AgregarCampo(campos, QStringLiteral("MBO"), 3000, 14400, marca);
                }
            }
            colPaginas.add(pagina);
        });
    } else if (tipo == u"CAM" && colPaginas.count() > 0) {
        correcto &= helpers::atrapar(titulo, [&] {
            if (std::optional<Collection> catalogo = B_FUN_IMAGEN::colObtenerValoresRegistro(datos)) {
                Collection pagina = helpers::coleccionDe(colPaginas.item(colPaginas.count()));
                helpers::coleccionDe(pagina.item(QStringLiteral("CAMPOS"))).add(*catalogo);
            }
        });
    }
    return correcto;
}

void clsDocKVO::AgregarCampo(Collection &p_colCampos, const QString &p_strTipo, int32_t p_lngX, int32_t p_lngY,
                             const QString &p_strValor)
{
    helpers::atrapar(QStringLiteral("AgregarCampo"), [&] {
        Collection campo = B_FUN_IMAGEN::colPropiedadesCAM();
        B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("TIPO"), p_strTipo);
        B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("PX"), QString::number(p_lngX));
        B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("PY"), QString::number(p_lngY));
        B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("VALOR"), p_strValor);
        p_colCampos.add(campo);
    });
}

QString clsDocKVO::strMarcaAgua() const
{
    if (helpers::upperTrim(strVariableInternet(QStringLiteral("BORRADOR"))) != u"S")
        return QString();
    return Idioma(strVariableInternet(QStringLiteral("IDIOMA")))
        .texto(QStringLiteral("Copia no válida para presentación en papel"), QStringLiteral("Paperan Aurkezteko Kopia Baliogaea"));
}

QString clsDocKVO::strVariableInternet(const QString &p_strNombre) const
{
    const QString nombre = helpers::upperTrim(p_strNombre);
    QString valor;
    helpers::sinAviso([&] {
        if (!colVariablesInternet)
            return;
        if (const Variant *item = colVariablesInternet->find(nombre))
            valor = helpers::coleccionDe(*item).item(QStringLiteral("VALOR")).toString();
    });
    if (valor.isEmpty() && nombre == u"VERSION")
        return QStringLiteral("V0100");
    return valor;
}

QString clsDocKVO::strCodigoDocumento() const
{
    QString valor;
    helpers::sinAviso([&] {
        valor = helpers::upperTrim(B_FUN_IMAGEN::strPropiedadObjeto(colPropiedades.value_or(Collection()), QStringLiteral("CODIGO_APLICACION")));
    });
    return valor;
}

QString clsDocKVO::strVersionDocumento() const
{
    QString valor;
    helpers::sinAviso([&] {
        valor = helpers::upperTrim(B_FUN_IMAGEN::strPropiedadObjeto(colPropiedades.value_or(Collection()), QStringLiteral("VERSION_APLICACION")));
    });
    return valor;
}

bool clsDocKVO::booGenerarFicheroRIM(QString &p_strFichero, std::optional<Collection> &p_colInforme) const
{
    try {
        if (p_strFichero.isEmpty()) {
            p_strFichero = KVG_FIC::strFicheroTemporal(QStringLiteral("KVO"));
            if (p_strFichero.isEmpty())
                throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se pudo crear un fichero temporal."), QStringLiteral("Ezin izan da aldi baterako fitxategi bat sortu.")));
        }
        QFile fichero(p_strFichero);
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw RunError(kErrPathFileAccess, helpers::fileErrorDescription(fichero) + QStringLiteral(": ") + p_strFichero);
        for (const auto &registro : m_rim) {
            const QByteArray linea = registro.value.toString().toUtf8() + "\r\n";
            if (fichero.write(linea) != linea.size())
                throw RunError(kErrDiskFull, helpers::fileErrorDescription(fichero) + QStringLiteral(": ") + p_strFichero);
        }
        if (!fichero.flush())
            throw RunError(kErrDiskFull, helpers::fileErrorDescription(fichero) + QStringLiteral(": ") + p_strFichero);
        return true;
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), QStringLiteral("booGenerarFicheroRIM"), p_colInforme, true);
    }
    return false;
}

std::optional<Collection> clsDocKVO::colPreimpresosWMF(const QString &p_strBiblioteca) const
{
    Collection resultado;
    bool completo = true;
    const bool sinFallo = helpers::atrapar(QStringLiteral("colPreimpresosWMF"), [&] {
        const Collection documento = colPropiedades.value_or(Collection());
        for (const auto &entrada : colPaginas) {
            const Collection pagina = helpers::coleccionDe(entrada.value);
            const QString codigo = helpers::upperTrim(B_FUN_IMAGEN::strPropiedadPagina(pagina, QStringLiteral("COD_PAGINA")));
            if (resultado.contains(codigo))
                continue;
            QString ruta;
            if (B_FUN_IMAGEN::booObtenerPreimpreso(documento, pagina, p_strBiblioteca, ruta, true)) {
                Collection item;
                item.add(ruta, QStringLiteral("FICHERO"));
                item.add(codigo, QStringLiteral("CODIGO"));
                resultado.add(item, codigo);
            } else {
                platform::msgBox(helpers::localized(QStringLiteral("No se pudo recuperar el preimpreso de la página '%1'."),
                                                    QStringLiteral("Ezin izan da '%1' orriaren aurrez inprimatutako inprimakia berreskuratu."))
                                     .arg(codigo),
                                 platform::MsgIcon::Information);
                completo = false;
            }
        }
    });
    if (!sinFallo || !completo)
        return std::nullopt;
    return resultado;
}

bool clsDocKVO::booGuardar(const QString &p_strFichero, clsGesDocKVO *p_objGesDoc) const
{
    const QString contexto = QStringLiteral("booGuardar");
    std::optional<Collection> informe;
    bool fallo = false;
    auto error = [&](const QString &p_strTexto) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, informe, false);
        fallo = true;
    };
    auto info = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarInformacionLog(p_strTexto, contexto, informe); };
    // Each step runs only while nothing failed; a trapped failure is an error line.
    auto paso = [&](const std::function<void()> &p_paso) {
        if (fallo)
            return;
        try {
            p_paso();
        } catch (const std::exception &e) {
            error(RunError::describe(e));
        }
    };
    QString paquete;
    QString ficheroRIM;
    QString codificado;
    paso([&] {
        paquete = KVG_FIC::strFicheroTemporal(QStringLiteral("KV3"));
        if (paquete.isEmpty())
            throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se pudo crear un fichero temporal."), QStringLiteral("Ezin izan da aldi baterako fitxategi bat sortu.")));
    });
    paso([&] {
        if (!booGenerarFicheroRIM(ficheroRIM, informe))
            fallo = true;
    });
    std::optional<Collection> preimpresos;
    paso([&] {
        if (!p_objGesDoc)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        preimpresos = colPreimpresosWMF(p_objGesDoc->strBiblioteca);
        if (!preimpresos)
            error(helpers::localized(QStringLiteral("Error al obtener los preimpresos"), QStringLiteral("Errorea aurrez inprimatutako inprimakiak lortzean")));
    });
    paso([&] {
        if (!p_objGesDoc->objDTB)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        clsFicIMP escritor;
        if (!escritor.booCargarFormato(*p_objGesDoc->objDTB, informe, QStringLiteral("FORMATO_KVO"))) {
            fallo = true;
            return;
        }
        const Collection *variables = colVariablesInternet ? &*colVariablesInternet : nullptr;
        if (!escritor.booGenerarFichero(ficheroRIM, lngNumRegsRIM(), *preimpresos, variables, paquete, informe))
            fallo = true;
    });
    paso([&] {
        codificado = KVG_FIC::strFicheroTemporal(QStringLiteral("KV4"));
        if (codificado.isEmpty())
            throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se pudo crear un fichero temporal."), QStringLiteral("Ezin izan da aldi baterako fitxategi bat sortu.")));
        info(QStringLiteral("Codificación Base 64"));
        clsB64 codificador;
        if (!codificador.booInicializarModoKorvane())
            error(helpers::localized(QStringLiteral("Error al inicializar"), QStringLiteral("Errorea hasieratzean")));
        else if (!codificador.booCodificarFichero(paquete, codificado, true))
            error(helpers::localized(QStringLiteral("Error al codificar B64"), QStringLiteral("Errorea B64 kodetzean")));
    });
    paso([&] {
        info(QStringLiteral("Compresion"));
        if (!p_objGesDoc->objInterfaz)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        Collection parametros;
        parametros.add(codificado, QStringLiteral("FICHERO"));
        parametros.add(p_strFichero, QStringLiteral("FIC_ZIP"));
        if (!p_objGesDoc->objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"), parametros, informe))
            error(helpers::localized(QStringLiteral("Error al comprimir"), QStringLiteral("Errorea konprimatzean")));
    });
    preimpresos.reset();
    for (const QString &temporal : {ficheroRIM, paquete, codificado})
        KVG_FIC::booBorrarFichero(temporal);
    B_FUN_IMAGEN::GuardarLog(informe, QStringLiteral("KVO-SAVE"));
    return !fallo;
}
