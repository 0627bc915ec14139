#include "clsGeneradorFtoComun.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "TextoXML.h"
#include "RunError.h"
#include "Variant.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <functional>

namespace {

const QString kNombre = QStringLiteral("SEC_NOMBRE");
const QString kCampos = QStringLiteral("SEC_CAMPOS");
const QByteArray kCrLf("\r\n");

void aviso(const QString &p_strTexto, const QString &p_strTitulo = QString())
{
    platform::msgBox(p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok, p_strTitulo);
}

}  // namespace

clsGeneradorFtoComun::clsGeneradorFtoComun()
{
    helpers::sinAviso([&] {
        m_strEjercicio = QStringLiteral("2008");
        m_strPeriodo = QStringLiteral("Anual");
        m_strHash = QStringLiteral("TEST");
        m_strIdioma = QStringLiteral("C");
    });
    helpers::sinAviso([&] { booDefinirFormato(); });
    helpers::sinAviso([&] { m_objConversor = std::make_unique<clsConversorPartidas>(); });
}

clsGeneradorFtoComun::~clsGeneradorFtoComun() = default;

void clsGeneradorFtoComun::ConversionTremora_Comun(int32_t p_lngNumParTremora, int32_t p_lngNumSecTremora,
                                                   int32_t &p_lngNumParComun, int32_t &p_lngNumSecComun,
                                                   QString &p_strTipoComun, QString &p_strValorErrorConversion)
{
    if (m_objConversor)
        m_objConversor->ConversionTremora_Comun(p_lngNumParTremora, p_lngNumSecTremora, p_lngNumParComun,
                                                p_lngNumSecComun, p_strTipoComun, p_strValorErrorConversion);
}

void clsGeneradorFtoComun::ConversionComun_Tremora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                                   int32_t &p_lngNumParTremora, int32_t &p_lngNumSecTremora,
                                                   QString &p_strTipoTremora)
{
    bool generable = false;
    if (m_objConversor)
        m_objConversor->ConversionComun_Tremora(p_lngNumParComun, p_lngNumSecComun, p_lngNumParTremora,
                                                p_lngNumSecTremora, p_strTipoTremora, generable);
}

bool clsGeneradorFtoComun::booDefinirFormato()
{
    struct Campo {
        const char *nombre;
        const char *descripcion;
        int32_t tipo;
        const char *definicion;
    };
    static const Campo envio[] = {
        {"ADMON", "Admistración", kConstante, "B"},
        {"EJERCICIO", "Ejercicio de la declaración", kObjetoPropiedad, "CABECERA:EJERCICIO"},
        {"MODELO", "Modelo de la declaración", kConstante, "200"},
        {"PERIODO", "Periodo de la declaración", kConstante, "0"},
        {"FCREAC", "Fecha de generación del archivo", kValorCodificado, "CV_FECHA"},
        {"HCREAC", "Hora de generación del archivo", kValorCodificado, "CV_HORA"},
        {"VERSION_PROGRAMA", "Versión del programa", kConstante, "V0100"},
        {"VERSION_IMPRESO", "Versión del impreso", kConstante, "V0100"},
        {"CONTROL", "Código de control", kConstante, "NO_HASH"},
    };
    static const Campo declaracion[] = {
        {"NIFD", "", kObjetoPropiedad, "CABECERA:NIF_ENT"},
        {"NOMD", "", kObjetoPropiedad, "CABECERA:NOMBRE_ENT"},
        {"NIFR", "", kObjetoPropiedad, "CABECERA:NIF_CON"},
        {"NOMR", "", kObjetoPropiedad, "CABECERA:NOMBRE_CON"},
        {"TELEFONOR", "", kObjetoPropiedad, "CABECERA:TELEFONO_CON"},
        {"EMAIL", "", kObjetoPropiedad, "CABECERA:EMAIL"},
        {"FECHADESDE", "", kObjetoPropiedad, "CABECERA:FECHA_INI"},
        {"FECHAHASTA", "", kObjetoPropiedad, "CABECERA:FECHA_FIN"},
        {"IDIOMAD", "", kObjetoPropiedad, "CABECERA:IDIOMA"},
        {"COMPLEMENTARIA", "", kObjetoPropiedad, "CABECERA:DEC_COMP"},
        {"MARCAPOSITIVA", "", kObjetoPropiedad, "CABECERA:RES_POS"},
        {"MARCADEVOLVER", "", kObjetoPropiedad, "CABECERA:RES_DEV"},
        {"MARCANEGATIVA", "", kObjetoPropiedad, "CABECERA:RES_NEG"},
        {"MARCARENUNCIA", "", kObjetoPropiedad, "CABECERA:RENUNCIA_DEV"},
        {"IMPORTEPOSITIVA", "", kObjetoPropiedad, "CABECERA:IMPORTE_RES_POS"},
        {"IMPORTEDEVOLVER", "", kObjetoPropiedad, "CABECERA:IMPORTE_RES_DEV"},
        {"RESULTADO", "", kObjetoPropiedad, "XML:RDO"},
        {"IMPORTETOTAL", "", kObjetoPropiedad, "XML:IMPORTETOTAL"},
        {"FORMA_PAGO", "", kObjetoPropiedad, "XML:FP"},
        {"CODENTIDAD", "", kObjetoPropiedad, "CABECERA:BANCO"},
        {"SUCURSAL", "", kObjetoPropiedad, "CABECERA:SUCURSAL"},
        {"DC", "", kObjetoPropiedad, "CABECERA:DIG_CONT"},
        {"CUENTA", "", kObjetoPropiedad, "CABECERA:NUM_CTA"},
        {"NOMRL1", "", kObjetoPropiedad, "CABECERA:NOMBRE_REP_1"},
        {"NIFRL1", "", kObjetoPropiedad, "CABECERA:NIF_REP_1"},
        {"FECHARL1", "", kObjetoPropiedad, "CABECERA:FECHA_REP_1"},
        {"NOTARIARL1", "", kObjetoPropiedad, "CABECERA:NOTARIA_REP_1"},
        {"NOMRL2", "", kObjetoPropiedad, "CABECERA:NOMBRE_REP_2"},
        {"NIFRL2", "", kObjetoPropiedad, "CABECERA:NIF_REP_2"},
        {"FECHARL2", "", kObjetoPropiedad, "CABECERA:FECHA_REP_2"},
        {"NOTARIARL2", "", kObjetoPropiedad, "CABECERA:NOTARIA_REP_2"},
        {"NOMRL3", "", kObjetoPropiedad, "CABECERA:NOMBRE_REP_3"},
        {"NIFRL3", "", kObjetoPropiedad, "CABECERA:NIF_REP_3"},
        {"FECHARL3", "", kObjetoPropiedad, "CABECERA:FECHA_REP_3"},
        {"NOTARIARL3", "", kObjetoPropiedad, "CABECERA:NOTARIA_REP_3"},
        {"NOMRL4", "", kConstante, ""},
        {"NIFRL4", "", kConstante, ""},
        {"FECHARL4", "", kConstante, ""},
        {"NOTARIARL4", "", kConstante, ""},
    };
    bool fallo = false;
    const auto paso = [&](const std::function<bool()> &p_paso) {
        if (fallo)
            return;
        bool ok = false;
        if (!helpers::atrapar(QStringLiteral("booDefinirFormato"), [&] { ok = p_paso(); }) || !ok)
            fallo = true;
    };
    const auto seccion = [&](const char *p_nombre, const char *p_descripcion, const auto &p_campos) {
        const QString nombre = QString::fromUtf8(p_nombre);
        paso([&] { return booAgregarSeccion(nombre, QString::fromUtf8(p_descripcion)); });
        for (const Campo &c : p_campos)
            paso([&] {
                return booAgregarCampo(nombre, QString::fromUtf8(c.nombre), QString::fromUtf8(c.descripcion), c.tipo,
                                       QString::fromUtf8(c.definicion));
            });
    };
    seccion("E_CABECERA", "Registro de cabecera del envío", envio);
    seccion("D_CABECERA", "Registro de cabecera de la declaración", declaracion);
    return !fallo;
}

bool clsGeneradorFtoComun::booAgregarSeccion(const QString &p_strNombre, const QString &p_strDescripcion)
{
    return helpers::atrapar(QString(), [&] {
        const QString nombre = helpers::upperTrim(p_strNombre);
        Collection seccion;
        seccion.add(nombre, kNombre);
        seccion.add(helpers::trimBlanks(p_strDescripcion), QStringLiteral("SEC_DESCRIPCION"));
        seccion.add(Collection(), kCampos);
        m_colSecciones.add(seccion, nombre);
    });
}

bool clsGeneradorFtoComun::booAgregarCampo(const QString &p_strSeccion, const QString &p_strCampo,
                                           const QString &p_strDescripcion, int32_t p_lngTipoValor,
                                           const QString &p_strDefValor)
{
    const QString campo = helpers::upperTrim(p_strCampo);
    const std::optional<Collection> seccion = colObtenerSeccion(p_strSeccion);
    if (!seccion || !seccion->contains(kCampos))
        return false;
    return helpers::atrapar(QStringLiteral("booAgregarCampo"), [&] {
        Collection entrada;
        entrada.add(campo, QStringLiteral("CAM_NOMBRE"));
        entrada.add(helpers::trimBlanks(p_strDescripcion), QStringLiteral("CAM_DESCRIPCION"));
        entrada.add(p_lngTipoValor, QStringLiteral("CAM_TIPO_VALOR"));
        entrada.add(p_strDefValor, QStringLiteral("CAM_DEF_VALOR"));
        helpers::coleccionDe(seccion->item(kCampos)).add(entrada, campo);
    });
}

std::optional<Collection> clsGeneradorFtoComun::colObtenerSeccion(const QString &p_strSeccion) const
{
    const QString nombre = helpers::upperTrim(p_strSeccion);
    if (const Variant *v = m_colSecciones.find(nombre); v && v->toCollection())
        return helpers::coleccionDe(*v);
    aviso(QStringLiteral("No se pudo recuperar la sección '") + nombre + QStringLiteral("'."));
    return std::nullopt;
}

QString clsGeneradorFtoComun::strSangria(int32_t p_lngNivel) { return QString(3 * std::max(0, p_lngNivel), u' '); }

bool clsGeneradorFtoComun::booGenerarSeccion(const QString &p_strSeccion, QStringList &p_colLineas,
                                             int32_t p_lngNivel) const
{
    const std::optional<Collection> seccion = colObtenerSeccion(p_strSeccion);
    if (!seccion)
        return false;
    bool fallo = false;
    if (!helpers::atrapar(QStringLiteral("booGenerarSeccion"), [&] {
            const QString nombre = seccion->item(kNombre).toString();
            p_colLineas << QString() << strSangria(p_lngNivel) + u'<' + nombre + u'>';
            if (const Variant *campos = seccion->find(kCampos))
                for (const auto &campo : helpers::coleccionDe(*campos))
                    if (!booGenerarCampo(helpers::coleccionDe(campo.value), p_colLineas, p_lngNivel)) {
                        fallo = true;
                        break;
                    }
            p_colLineas << strSangria(p_lngNivel) + QStringLiteral("</") + nombre + u'>';
        }))
        fallo = true;
    return !fallo;
}

bool clsGeneradorFtoComun::booGenerarSeccionVacia(const QString &p_strSeccion, QStringList &p_colLineas,
                                                  int32_t p_lngNivel) const
{
    return helpers::atrapar(QStringLiteral("booGenerarSeccionVacia"), [&] {
        const QString nombre = helpers::upperTrim(p_strSeccion);
        p_colLineas << QString() << strSangria(p_lngNivel) + u'<' + nombre + u'>'
                    << strSangria(p_lngNivel) + QStringLiteral("</") + nombre + u'>';
    });
}

bool clsGeneradorFtoComun::booGenerarCampo(const Collection &p_colCampo, QStringList &p_colLineas,
                                           int32_t p_lngNivel) const
{
    bool ok = false;
    helpers::atrapar(QStringLiteral("booGenerarCampo"), [&] {
        const int32_t tipo = p_colCampo.item(QStringLiteral("CAM_TIPO_VALOR")).asLong();
        const QString definicion = p_colCampo.item(QStringLiteral("CAM_DEF_VALOR")).toString();
        const QString nombre = p_colCampo.item(QStringLiteral("CAM_NOMBRE")).toString();
        QString valor;
        if (tipo == kObjetoPropiedad) {
            if (!booObtenerValorObjetoPropiedad(definicion, valor))
                return;
        } else if (tipo == kConstante) {
            valor = definicion;
        } else if (tipo == kValorCodificado) {
            if (!booObtenerValorCodificado(definicion, valor))
                return;
        }
        const QString sangria = strSangria(p_lngNivel + 1);
        // Values are the caller's text: escaped so that the envelope stays well formed.
        p_colLineas << (valor.isEmpty() ? sangria + u'<' + nombre + QStringLiteral("/>")
                                        : sangria + u'<' + nombre + u'>' + B_FUN_IMAGEN::strEscaparXML(valor) +
                                              QStringLiteral("</") + nombre + u'>');
        ok = true;
    });
    return ok;
}

bool clsGeneradorFtoComun::booObtenerValorCodificado(const QString &p_strNombre, QString &p_strValor)
{
    p_strValor.clear();
    if (p_strNombre == u"CV_FECHA") {
        p_strValor = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        return true;
    }
    if (p_strNombre == u"CV_HORA") {
        p_strValor = QTime::currentTime().toString(QStringLiteral("HHmmss"));
        return true;
    }
    helpers::reportPlain(QString(), QStringLiteral("Número de valor codificado desconocido: '") + p_strNombre +
                                        QStringLiteral("'."));
    return false;
}

bool clsGeneradorFtoComun::booSepararObjetoPropiedad(const QString &p_strReferencia, QString &p_strObjeto,
                                                     QString &p_strPropiedad)
{
    const QString referencia = helpers::upperTrim(p_strReferencia);
    p_strObjeto.clear();
    p_strPropiedad.clear();
    const qsizetype p = referencia.indexOf(u':') + 1;
    if (p >= 2 && p <= referencia.size() - 1) {
        p_strObjeto = helpers::upperTrim(referencia.left(p - 1));
        p_strPropiedad = helpers::upperTrim(referencia.mid(p));
        return true;
    }
    aviso(QStringLiteral("Objeto/Propiedad mal definido: '") + referencia + QStringLiteral("'."));
    return false;
}

bool clsGeneradorFtoComun::booObtenerValorObjetoPropiedad(const QString &p_strReferencia, QString &p_strValor) const
{
    p_strValor.clear();
    if (p_strReferencia.isEmpty())
        return true;
    QString objeto;
    QString propiedad;
    if (!booSepararObjetoPropiedad(p_strReferencia, objeto, propiedad))
        return false;
    const Variant *entrada = m_colValoresObjetoPropiedad ? m_colValoresObjetoPropiedad->find(objeto) : nullptr;
    if (!entrada || !entrada->toCollection()) {
        aviso(QStringLiteral("No se encuentra el objeto '") + objeto +
              QStringLiteral("' en la colección Objeto/Propiedad."));
        return false;
    }
    const Variant *valor = helpers::coleccionDe(*entrada).find(propiedad);
    if (!valor || valor->isNull() || valor->isObject()) {
        aviso(QStringLiteral("No se encuentra la propiedad '") + propiedad + QStringLiteral("' del objeto '") + objeto +
              QStringLiteral("' en la colección Objeto/Propiedad."));
        return false;
    }
    p_strValor = valor->toString();
    return true;
}

namespace {

bool escribirBytes(QIODevice &p_fic, const QByteArray &p_linea, const QString &p_strFichero)
{
    if (p_fic.write(p_linea + kCrLf) >= 0)
        return true;
    aviso(p_fic.errorString() + QStringLiteral("\r\n\r\n") + p_strFichero, QStringLiteral("Escribir Registro"));
    return false;
}

}  // namespace

bool clsGeneradorFtoComun::booEscribirLinea(QIODevice &p_fic, const QString &p_strLinea, const QString &p_strFichero)
{
    return escribirBytes(p_fic, B_FUN_IMAGEN::bytesLineaXML(p_strLinea), p_strFichero);
}

bool clsGeneradorFtoComun::booEscribirLineas(QIODevice &p_fic, const QStringList &p_colLineas,
                                             const QString &p_strFichero)
{
    for (const QString &linea : p_colLineas)
        if (!booEscribirLinea(p_fic, linea, p_strFichero))
            return false;
    return true;
}

bool clsGeneradorFtoComun::booIncorporarFichero(QIODevice &p_fic, const QString &p_strFichero,
                                                const QString &p_strFicheroDatos, int32_t p_lngNivel)
{
    const QString titulo = QStringLiteral("booIncorporarFichero");
    QFile datos(p_strFicheroDatos);
    if (!datos.open(QIODevice::ReadOnly)) {
        aviso(QStringLiteral("No se puede abrir el fichero '") + p_strFicheroDatos + QStringLiteral("': ") +
                  helpers::fileErrorDescription(datos),
              titulo);
        return false;
    }
    // The data file's lines are already the file's bytes: copied as they are.
    const QByteArray sangria = strSangria(p_lngNivel).toLatin1();
    while (!datos.atEnd()) {
        QByteArray linea = datos.readLine();
        if (linea.isEmpty() && datos.error() != QFileDevice::NoError) {
            aviso(helpers::fileErrorDescription(datos), titulo);
            return false;
        }
        if (linea.endsWith('\n'))
            linea.chop(linea.endsWith("\r\n") ? 2 : 1);
        if (!escribirBytes(p_fic, sangria + linea, p_strFichero))
            return false;
    }
    return true;
}

bool clsGeneradorFtoComun::booGenerarFichero(const QString &p_strFicheroDatos)
{
    const QString titulo = QStringLiteral("booGenerarFichero");
    bool fallo = false;
    // The envelope is written beside the data file and renamed over it only when complete.
    QSaveFile salida(p_strFicheroDatos);
    const QString &ruta = p_strFicheroDatos;
    if (!helpers::atrapar(titulo, [&] {
            if (!salida.open(QIODevice::WriteOnly))
                throw RunError(kErrPathFileAccess, QStringLiteral("No se puede crear el fichero temporal junto a '") + ruta +
                                       QStringLiteral("': ") + helpers::fileErrorDescription(salida));
        }))
        return false;
    const auto paso = [&](const std::function<bool()> &p_paso) {
        if (!fallo && !p_paso())
            fallo = true;
    };
    const auto linea = [&](const QString &p_strLinea, int32_t p_lngNivel) {
        paso([&] { return booEscribirLinea(salida, strSangria(p_lngNivel) + p_strLinea, ruta); });
    };
    const auto seccion = [&](const QString &p_strSeccion, int32_t p_lngNivel, bool p_booVacia) {
        QStringList lineas;
        paso([&] {
            return p_booVacia ? booGenerarSeccionVacia(p_strSeccion, lineas, p_lngNivel)
                              : booGenerarSeccion(p_strSeccion, lineas, p_lngNivel);
        });
        paso([&] { return booEscribirLineas(salida, lineas, ruta); });
    };
    linea(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"), 0);
    linea(QStringLiteral("<ENVIO>"), 0);
    seccion(QStringLiteral("E_CABECERA"), 1, false);
    seccion(QStringLiteral("E_PRIVADO"), 1, true);
    linea(QString(), 0);
    linea(QStringLiteral("<DECLAR NAME='1'>"), 2);
    seccion(QStringLiteral("D_CABECERA"), 3, false);
    seccion(QStringLiteral("D_PRIVADO"), 3, true);
    linea(QString(), 0);
    linea(QStringLiteral("<D_DATOS>"), 3);
    paso([&] { return booIncorporarFichero(salida, ruta, p_strFicheroDatos, 4); });
    linea(QString(), 0);
    linea(QStringLiteral("</D_DATOS>"), 3);
    linea(QString(), 0);
    linea(QStringLiteral("</DECLAR>"), 2);
    linea(QString(), 0);
    linea(QStringLiteral("</ENVIO>"), 0);
    if (!fallo && !salida.commit()) {
        aviso(QStringLiteral("No se puede reemplazar el fichero '") + ruta + QStringLiteral("': ") + helpers::fileErrorDescription(salida),
              titulo);
        fallo = true;
    }
    if (fallo)
        salida.cancelWriting();
    return !fallo;
}
