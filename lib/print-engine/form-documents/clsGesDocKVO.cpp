#include "clsGesDocKVO.h"

#include "Atrapar.h"
#include "B_DOCKVO.h"
#include "B_FUN_IMAGEN.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "PagePictures.h"
#include "clsDocKVO.h"
#include "clsFicIMP.h"
#include "Folders.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "RunError.h"
#include "RunLog.h"
#include "clsB64.h"
#include "clsFTP.h"
#include "iServicioHost.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// The host and port of a server address ("Host:21/path" gives "host:21").
QString servidor(const QString &p_strURL)
{
    return p_strURL.trimmed().section(u'/', 0, 0).toLower();
}

}  // namespace

clsGesDocKVO::clsGesDocKVO(FabricaVentanaDocKVO p_CrearVentana)
    : m_CrearVentana(std::move(p_CrearVentana)), m_secciones{QStringLiteral("R0"), QStringLiteral("IMPRESOS")} {}

clsGesDocKVO::~clsGesDocKVO() = default;

QStringList clsGesDocKVO::colServidoresFTPPermitidos() const
{
    if (strArchivoINI.trimmed().isEmpty())
        return {};
    const QString lista = KVG_FINI::strLeerINI(strArchivoINI, QStringLiteral("Opciones"), QStringLiteral("ServidoresFTP"), QString());
    QStringList out;
    for (const QString &parte : lista.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString nombre = servidor(parte);
        if (!nombre.isEmpty())
            out << nombre;
    }
    return out;
}

bool clsGesDocKVO::booServidorFTPPermitido(const QString &p_strURL) const
{
    const QString nombre = servidor(p_strURL);
    return !nombre.isEmpty() && clsFTP::booURLValida(p_strURL) && colServidoresFTPPermitidos().contains(nombre);
}

bool clsGesDocKVO::booDescomprimir(const QString &p_strArchivo, const QString &p_strDestino, std::optional<Collection> &p_colErrores)
{
    try {
        if (!objInterfaz)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        Collection parametros;
        parametros.add(p_strArchivo, QStringLiteral("FIC_ZIP"));
        parametros.add(p_strDestino, QStringLiteral("FICHERO"));
        return objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), parametros, p_colErrores);
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), QStringLiteral("booDescomprimir"), p_colErrores, true);
    }
    return false;
}

bool clsGesDocKVO::booDescomprimirCarpeta(const QString &p_strArchivo, const QString &p_strCarpetaDestino,
                                          std::optional<Collection> &p_colErrores)
{
    const QString contexto = QStringLiteral("booDescomprimirCarpeta");
    auto error = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colErrores, false); };
    try {
        if (!objInterfaz)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        // The archive is extracted and decoded in a hidden folder of the destination; its files
        // move into the destination only when every one decoded, so that files already there are
        // neither decoded a second time nor mixed with half a library.
        if (!KVG_FIC::booExisteCarpeta(p_strCarpetaDestino) && !KVG_FIC::booCrearRutaCompleta(p_strCarpetaDestino))
            throw RunError(kErrPathNotFound, QStringLiteral("No se pudo crear la carpeta '") + p_strCarpetaDestino + QStringLiteral("'."));
        QTemporaryDir preparacion(KVG_FIC::strComponerRuta(p_strCarpetaDestino, QStringLiteral(".KVOXXXXXX")));
        if (!preparacion.isValid())
            throw RunError(kErrPathFileAccess, preparacion.errorString());
        Collection parametros;
        parametros.add(p_strArchivo, QStringLiteral("FIC_ZIP"));
        parametros.add(preparacion.path(), QStringLiteral("CARPETA"));
        if (!objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR_CARPETA"), parametros, p_colErrores)) {
            error(QStringLiteral("Error al descomprimir los archivos."));
            return false;
        }
        Collection nombres;
        if (!KVG_FIC::booObtenerListaArchivos(preparacion.path(), QStringLiteral("*.*"), nombres, false, 0, true)) {
            error(QStringLiteral("Error al obtener los archivos de ") + p_strCarpetaDestino);
            return false;
        }
        QStringList decodificados;
        bool fallo = false;
        while (nombres.count() > 0 && !fallo) {
            const QString nombre = nombres.item(1).toString();
            const QString ruta = KVG_FIC::strComponerRuta(preparacion.path(), nombre);
            nombres.removeAt(1);
            const QString temporal = platform::createTempFile(QStringLiteral("KVO"), preparacion.path());
            clsB64 coder;
            if (temporal.isEmpty()) {
                error(QStringLiteral("Error al copiar '") + temporal + QStringLiteral("' a '") + ruta + QStringLiteral("'"));
                fallo = true;
            } else if (!coder.booInicializarModoKorvane()) {
                error(QStringLiteral("Error al inicializar B64"));
                fallo = true;
            } else if (!coder.booDecodificarFichero(ruta, temporal)) {
                B_FUN_IMAGEN::AgregarErroresLog(contexto, coder.colErrores, p_colErrores);
                error(QStringLiteral("Error al decodificar B64"));
                fallo = true;
            } else if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0) {
                error(QStringLiteral("Error al copiar '") + temporal + QStringLiteral("' a '") + ruta + QStringLiteral("'"));
                fallo = true;
            } else {
                decodificados << nombre;
            }
            KVG_FIC::booBorrarFichero(temporal);
        }
        if (fallo) {
            error(QStringLiteral("Error al decodificar archivos."));
            return false;
        }
        for (const QString &nombre : decodificados) {
            const QString destino = KVG_FIC::strComponerRuta(p_strCarpetaDestino, nombre);
            if (std::rename(QFile::encodeName(KVG_FIC::strComponerRuta(preparacion.path(), nombre)).constData(),
                            QFile::encodeName(destino).constData()) != 0) {
                error(QStringLiteral("Error al copiar '") + nombre + QStringLiteral("' a '") + destino + QStringLiteral("'"));
                return false;
            }
        }
        return true;
    } catch (const std::exception &e) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(e), contexto, p_colErrores, true);
    }
    return false;
}

// ---- loading ----

namespace {

// Whether two files hold the same bytes; false when either cannot be read.
bool booMismoContenido(const QString &p_strA, const QString &p_strB)
{
    QFile a(p_strA);
    QFile b(p_strB);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray bloqueA = a.read(1 << 16);
        if (bloqueA.isEmpty() || bloqueA != b.read(bloqueA.size()))
            return false;
    }
    return true;
}

// The library sub-path parts of a page: code, version and picture name, as they are placed.
struct PartesRuta {
    QString codigo;
    QString version;
    QString nombre;
    bool seguras() const
    {
        return B_DOCKVO::booNombreSeguro(codigo) && B_DOCKVO::booNombreSeguro(version) && B_DOCKVO::booNombreSeguro(nombre);
    }
};

PartesRuta partesRuta(const clsDocKVO &p_objDoc, const Collection &p_colPagina)
{
    return {p_objDoc.strCodigoDocumento(), p_objDoc.strVersionDocumento(),
            helpers::upperTrim(B_FUN_IMAGEN::strNombreFicheroImagen(
                helpers::trimBlanks(B_FUN_IMAGEN::strPropiedadPagina(p_colPagina, QStringLiteral("PREIMPRESO_WMF")))))};
}

QString textoNombreNoValido(const QString &p_strCodigoPagina)
{
    return QStringLiteral("La ruta del preimpreso de la página '") + p_strCodigoPagina +
           QStringLiteral("' contiene nombres no válidos (código, versión o archivo).");
}

}  // namespace

bool clsGesDocKVO::booCargar(const QString &p_strArchivo, Collection &p_colDocumentos)
{
    const QString contexto = QStringLiteral("booCargar");
    std::optional<Collection> informe;
    bool fallo = false;
    auto error = [&](const QString &p_strTexto, bool p_booEjecucion = false) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, informe, p_booEjecucion);
        fallo = true;
    };
    auto info = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarInformacionLog(p_strTexto, contexto, informe); };
    auto paso = [&](const std::function<void()> &p_paso) {
        try {
            p_paso();
        } catch (const std::exception &e) {
            error(RunError::describe(e), true);
        }
    };
    p_colDocumentos = Collection();
    QString descomprimido;
    QString decodificado;
    paso([&] {
        descomprimido = KVG_FIC::strFicheroTemporal(QStringLiteral("KV1"));
        decodificado = KVG_FIC::strFicheroTemporal(QStringLiteral("KV2"));
        if (descomprimido.isEmpty() || decodificado.isEmpty())
            throw RunError(kErrPathFileAccess, QStringLiteral("No se pudo crear un fichero temporal."));
    });
    paso([&] {
        if (fallo)
            return;
        info(QStringLiteral("Descompresión ") + descomprimido);
        if (!booDescomprimir(p_strArchivo, descomprimido, informe))
            fallo = true;
    });
    paso([&] {
        if (fallo)
            return;
        clsB64 codificador;
        info(QStringLiteral("Decodificación B64"));
        if (!codificador.booInicializarModoKorvane())
            error(QStringLiteral("Error de inicialización"));
        else if (!codificador.booDecodificarFichero(descomprimido, decodificado))
            error(QStringLiteral("Error de decodificación"));
    });
    paso([&] {
        if (fallo)
            return;
        if (helpers::upperTrim(KVG_FIC::strExtraerExtension(p_strArchivo)) == u"KVX") {
            info(QStringLiteral("Carga KVX"));
            if (!booCargarDeFicheroXML(decodificado, p_colDocumentos, nullptr, informe))
                error(QStringLiteral("Error al cargar"));
        } else {
            info(QStringLiteral("Carga KVO"));
            if (!booCargarDeFicheroKVO(decodificado, p_colDocumentos, informe))
                error(QStringLiteral("Error al cargar"));
        }
    });
    KVG_FIC::booBorrarFichero(descomprimido);
    KVG_FIC::booBorrarFichero(decodificado);
    B_FUN_IMAGEN::GuardarLog(informe, QStringLiteral("KVO-LOAD"));
    return !fallo;
}

bool clsGesDocKVO::booCargarDeFicheroKVO(const QString &p_strFichero, Collection &p_colDocumentos,
                                          std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargarDeFicheroKVO");
    bool fallo = false;
    auto error = [&](const QString &p_strTexto) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, false);
        fallo = true;
    };
    auto paso = [&](const std::function<void()> &p_paso) {
        if (!fallo && !helpers::atrapar(contexto, p_paso))
            fallo = true;
    };
    auto paquete = std::make_unique<clsFicIMP>();
    bool guardar = false;
    paso([&] {
        if (!objDTB)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        if (!paquete->booCargarFormato(*objDTB, p_colInforme, QStringLiteral("FORMATO_KVO")))
            error(QStringLiteral("Error al cargar el formato."));
    });
    paso([&] {
        if (!paquete->booCargar(p_strFichero, this, guardar, p_colInforme))
            error(QStringLiteral("Error al cargar ") + p_strFichero);
    });
    paso([&] {
        if (!booCargarDeColeccionKVO(paquete->colRegsRIM.value_or(Collection()), p_colDocumentos, strBiblioteca,
                                     paquete->colArchivosWMF, paquete->colVariables, p_colInforme))
            fallo = true;
    });
    paso([&] {
        bool localizados = true;
        for (const auto &entrada : p_colDocumentos)
            if (const auto documento = clsDocKVO::deVariant(entrada.value))
                localizados = booLocalizarPreimpresos(*documento, paquete->objFTP, p_colInforme) && localizados;
        fallo = !localizados;
    });
    // An XML package had its print records generated while it was read: its first document is
    // saved again as a package over the working file.
    paso([&] {
        if (!guardar)
            return;
        const QString temporal = KVG_FIC::strFicheroTemporal(QStringLiteral("KVO"));
        if (temporal.isEmpty())
            throw RunError(kErrPathFileAccess, QStringLiteral("No se pudo crear un fichero temporal."));
        if (p_colDocumentos.count() > 0) {
            const auto primero = clsDocKVO::deVariant(p_colDocumentos.item(1));
            if (primero && primero->booGuardar(temporal, this) && !KVG_FIC::booCopiarFichero(temporal, p_strFichero))
                fallo = true;
        }
        KVG_FIC::booBorrarFichero(temporal);
    });
    paquete.reset();
    return !fallo;
}

bool clsGesDocKVO::booCargarDeColeccionKVO(const Collection &p_colRegsRIM, Collection &p_colDocumentos,
                                            const QString &p_strBiblioteca, const std::optional<Collection> &p_colArchivosWMF,
                                            const std::optional<Collection> &p_colVariables,
                                            std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargarDeColeccionKVO");
    bool fallo = false;
    auto error = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, false); };
    try {
        auto documento = std::make_shared<clsDocKVO>();
        documento->colVariablesInternet = p_colVariables;
        for (const auto &registro : p_colRegsRIM) {
            const QString linea = registro.value.toString();
            if (!documento->booAgregarRegistroImpresion(linea)) {
                error(QStringLiteral("Error al cargar el RIM ") + linea);
                fallo = true;
            }
        }
        if (fallo)
            return false;
        p_colDocumentos.add(Variant(std::static_pointer_cast<ObjectBase>(documento)));
        if (!p_colArchivosWMF)
            return true;
        for (const auto &entrada : documento->colPaginas) {
            const Collection pagina = helpers::coleccionDe(entrada.value);
            const QString codigo = helpers::upperTrim(B_FUN_IMAGEN::strPropiedadPagina(pagina, QStringLiteral("COD_PAGINA")));
            const Variant *item = p_colArchivosWMF->find(codigo);
            if (!item) {
                error(QStringLiteral("El archivo no contiene el preimpreso de la página '") + codigo + QStringLiteral("'."));
                continue;
            }
            const QString extraido = helpers::coleccionDe(*item).item(QStringLiteral("ARCHIVO")).toString();
            const PartesRuta partes = partesRuta(*documento, pagina);
            if (!partes.seguras()) {
                error(textoNombreNoValido(codigo));
                fallo = true;
                continue;
            }
            if (helpers::trimBlanks(p_strBiblioteca).isEmpty()) {
                error(QStringLiteral("No se ha indicado la carpeta de la biblioteca de impresos."));
                fallo = true;
                continue;
            }
            const QString destino = KVG_FIC::strComponerRuta(
                p_strBiblioteca, KVG_FIC::strComponerRuta(KVG_FIC::strComponerRuta(partes.codigo, partes.version), partes.nombre));
            // A picture already in place counts only when its bytes are the package's.
            if (KVG_FIC::booExisteFichero(destino) && booMismoContenido(destino, extraido))
                continue;
            if (!fallo) {
                const QString carpeta = KVG_FIC::strExtraerRuta(destino, true);
                if (!KVG_FIC::booExisteCarpeta(carpeta) && !KVG_FIC::booCrearRutaCompleta(carpeta))
                    fallo = true;
                else if (!KVG_FIC::booCopiarFichero(extraido, destino))
                    fallo = true;
            }
            if (fallo)
                error(QStringLiteral("No se pudo cargar el archivo '") + destino + QStringLiteral("'."));
        }
    } catch (const std::exception &e) {
        error(RunError::describe(e));
        fallo = true;
    }
    return !fallo;
}

bool clsGesDocKVO::booLocalizarPreimpresos(clsDocKVO &p_objDoc, std::shared_ptr<clsFTP> p_objFTP,
                                            std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booLocalizarPreimpresos");
    auto error = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, false); };
    bool fallo = false;
    try {
        std::shared_ptr<clsFTP> ftp = p_objFTP ? std::move(p_objFTP) : objFTP;
        if (!ftp)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        ftp->NuevaTransferencia();
        const QString codigo = p_objDoc.strCodigoDocumento();
        const QString version = p_objDoc.strVersionDocumento();
        for (const auto &entrada : p_objDoc.colPaginas) {
            const Collection pagina = helpers::coleccionDe(entrada.value);
            const PartesRuta partes = partesRuta(p_objDoc, pagina);
            if (!partes.seguras() || helpers::trimBlanks(strBiblioteca).isEmpty()) {
                error(partes.seguras() ? QStringLiteral("No se ha indicado la carpeta de la biblioteca de impresos.")
                                       : textoNombreNoValido(helpers::upperTrim(B_FUN_IMAGEN::strPropiedadPagina(
                                             pagina, QStringLiteral("COD_PAGINA")))));
                fallo = true;
                continue;
            }
            const QString subCarpeta = KVG_FIC::strComponerRuta(partes.codigo, partes.version);
            const QString ruta = KVG_FIC::strComponerRuta(strBiblioteca, KVG_FIC::strComponerRuta(subCarpeta, partes.nombre));
            if (!KVG_FIC::booExisteFichero(ruta))
                ftp->AgregarArchivo(partes.nombre, subCarpeta, KVG_FIC::strExtraerRuta(ruta, true), false);
            ftp->AgregarArchivo(B_DOCKVO::strNombreComprimidoBiblioteca(codigo, version), B_DOCKVO::strSubCarpetaFTPDocumento(codigo),
                                B_DOCKVO::strCarpetaDocumentoBiblioteca(strBiblioteca, codigo), true);
        }
        if (fallo || ftp->lngNumArchivos() < 1)
            return !fallo;
        bool realizado = false;
        if (!ftp->booRecuperarArchivos(false, realizado, codigo, p_colInforme)) {
            ftp->CerrarCopiaComprimido(false);
            return false;
        }
        // A new package that does not unpack gives the old one back.
        const bool descomprimido = B_DOCKVO::booGestionarComprimidoBiblioteca(realizado, strBiblioteca, codigo, version, p_colInforme, this);
        ftp->CerrarCopiaComprimido(!descomprimido);
        if (!descomprimido)
            return false;
    } catch (const std::exception &e) {
        error(RunError::describe(e));
        return false;
    }
    return !fallo;
}

QString clsGesDocKVO::strTipoSeccionPrincipal(const QString &p_strLinea) const
{
    const QString linea = helpers::upperTrim(p_strLinea);
    for (const QString &seccion : m_secciones)
        if (linea.startsWith(u'<' + seccion))
            return seccion;
    return QString();
}

void clsGesDocKVO::DescomponerCampoHTML(const QString &p_strLinea, QString &p_strNombre, QString &p_strValor)
{
    p_strNombre.clear();
    p_strValor.clear();
    const qsizetype cierre = p_strLinea.indexOf(u'>');
    if (cierre < 0)
        return;
    p_strNombre = p_strLinea.mid(1, cierre - 1);
    const QString resto = p_strLinea.mid(cierre + 1);
    const qsizetype apertura = resto.lastIndexOf(u'<');
    if (apertura >= 2)
        p_strValor = resto.left(apertura);
}

bool clsGesDocKVO::booCargarDeFicheroXML(const QString &p_strFichero, Collection &p_colDocumentos, Collection *p_colVariables,
                                          std::optional<Collection> &p_colInforme)
{
    const QString titulo = QStringLiteral("booCargarDeFicheroXML");
    if (!KVG_FIC::booExisteFichero(p_strFichero)) {
        platform::msgBox(QStringLiteral("No se encuentra el archivo '") + p_strFichero + QStringLiteral("'."),
                         platform::MsgIcon::Information);
        return false;
    }
    bool fallo = !helpers::atrapar(titulo, [&] {
        QFile fichero(p_strFichero);
        if (!fichero.open(QIODevice::ReadOnly))
            throw RunError(kErrFileNotFound, helpers::fileErrorDescription(fichero) + QStringLiteral(": ") + p_strFichero);
        QString seccion;
        while (!fichero.atEnd()) {
            QByteArray bytes = fichero.readLine();
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            const QString linea = QString::fromUtf8(bytes);
            if (const QString abre = strTipoSeccionPrincipal(linea); !abre.isEmpty()) {
                seccion = abre;
                continue;
            }
            QString nombre;
            QString valor;
            if (seccion == u"R0") {
                if (!p_colVariables)
                    continue;
                DescomponerCampoHTML(linea, nombre, valor);
                Collection variable;
                variable.add(nombre, QStringLiteral("NOMBRE"));
                variable.add(valor, QStringLiteral("VALOR"));
                p_colVariables->add(variable);
            } else if (seccion == u"IMPRESOS") {
                const QString marca = helpers::upperTrim(linea);
                if (marca.startsWith(QStringLiteral("<REG"))) {
                    p_colDocumentos.add(Variant(std::static_pointer_cast<ObjectBase>(std::make_shared<clsDocKVO>())));
                } else if (marca.startsWith(QStringLiteral("<SUBREG")) && p_colDocumentos.count() > 0) {
                    DescomponerCampoHTML(linea, nombre, valor);
                    clsDocKVO::deVariant(p_colDocumentos.item(p_colDocumentos.count()))->booAgregarRegistroImpresion(valor);
                }
            }
        }
    });
    if (!fallo) {
        for (const auto &entrada : p_colDocumentos)
            if (const auto documento = clsDocKVO::deVariant(entrada.value); documento && !booLocalizarPreimpresos(*documento, objFTP, p_colInforme))
                fallo = true;
    }
    return !fallo;
}

// ---- preview ----

void clsGesDocKVO::PrevisualizarDocumento(const QString &p_strDocumento, const QString &p_strDocumentoBlanco)
{
    const QString titulo = QStringLiteral("PrevisualizarDocumento");
    helpers::atrapar(titulo, [&] { B_FUN_IMAGEN::booLogActivo = booLogActivo; });
    std::unique_ptr<iVentanaDocKVO> ventana;
    helpers::atrapar(titulo, [&] { ventana = m_CrearVentana(*this); });
    if (!ventana)
        return;
    helpers::atrapar(titulo, [&] {
        if (!ventana->booAbrirDocumento(p_strDocumento, false))
            ventana->booAbrirDocumento(p_strDocumentoBlanco, false);
    });
    helpers::atrapar(titulo, [&] {
        ventana->MostrarMaximizada();
        // Polled every 100 ms; the window and every other one stay responsive meanwhile.
        while (ventana->booAbierta()) {
            QEventLoop espera;
            QTimer::singleShot(100, &espera, &QEventLoop::quit);
            espera.exec();
        }
    });
    ventana.reset();
}
