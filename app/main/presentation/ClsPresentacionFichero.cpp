// The presentation data file: records "0" and "6" for a collective presentation, then per
// declaration "1", "8", one "2" per operation and one or two "9" per rectification, laid out
// by the file processor's formats of MI_FORMATO_ENTRADA.
#include "ClsPresentacion.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

namespace {

clsProcesadorFicheros &procesador()
{
    if (!QORVA_MAIN::objProcesadorFicheros)
        throw RunError::fromNumber(kErrObjectRequired);
    return *QORVA_MAIN::objProcesadorFicheros;
}

Collection instancia(const Collection &p_Datos, const QString &p_strObjeto)
{
    return helpers::coleccionDe(p_Datos.item(p_strObjeto));
}

QString texto(const Collection &p_Instancia, const char *p_strPropiedad)
{
    return p_Instancia.item(QString::fromLatin1(p_strPropiedad)).toString();
}

// Sets a property through the object manager; a refused value is a failure of the step.
void asignar(const QString &p_strObjeto, const char *p_strPropiedad, const Variant &p_valor, Collection &p_Instancia)
{
    const QString propiedad = QString::fromLatin1(p_strPropiedad);
    modelo::objetos().AsignarValor(p_strObjeto, propiedad, p_valor, p_Instancia);
    if (!p_Instancia.item(propiedad).sameAs(p_valor))
        throw RunError(kErrTypeMismatch, p_strObjeto + u'.' + propiedad);
}

const QString kR0 = QStringLiteral("DATOS_ADICIONALES_R0");
const QString kR1 = QStringLiteral("DATOS_ADICIONALES_R1");
const QString kR2 = QStringLiteral("DATOS_ADICIONALES_R2");
const QString kR6 = QStringLiteral("DATOS_ADICIONALES_R6");
const QString kR8 = QStringLiteral("DATOS_ADICIONALES_R8");

}  // namespace

QString ClsPresentacion::strPasarACentieuros(const QString &p_strTexto)
{
    QString resultado = p_strTexto;
    resultado.remove(u'.');
    return resultado;
}

const std::vector<std::pair<QString, QString>> &ClsPresentacion::propiedadesCentimos(const QString &p_strObjeto)
{
    const qsizetype indice = m_objetosCentimos.indexOf(p_strObjeto);
    if (indice >= 0)
        return m_centimos[size_t(indice)];
    std::vector<std::pair<QString, QString>> lista;
    Collection propiedades;
    modelo::objetos().ObtenerListaPropiedades(p_strObjeto, propiedades);
    for (const Collection::Entry &e : propiedades) {
        const QString propiedad = e.value.toString();
        if (modelo::objetos().strTag(p_strObjeto, propiedad) == u"CENT")
            lista.emplace_back(propiedad, QStringLiteral("K_") +
                                              QString::number(modelo::objetos().lngContador(p_strObjeto, propiedad)));
    }
    m_objetosCentimos << p_strObjeto;
    m_centimos.push_back(std::move(lista));
    return m_centimos.back();
}

const std::vector<ClsPresentacion::Etiqueta> &ClsPresentacion::etiquetasRectificacion()
{
    if (m_booEtiquetasCargadas)
        return m_etiquetas;
    const QString objeto = QStringLiteral("RECTIFICACION");
    Collection propiedades;
    modelo::objetos().ObtenerListaPropiedades(objeto, propiedades);
    for (const Collection::Entry &e : propiedades) {
        const QString propiedad = e.value.toString();
        const QString tag = modelo::objetos().strTag(objeto, propiedad);
        if (tag.startsWith(QLatin1String("RD_")) || tag.startsWith(QLatin1String("RR_")))
            m_etiquetas.push_back(
                {tag, QStringLiteral("K_") + QString::number(modelo::objetos().lngContador(objeto, propiedad))});
    }
    m_booEtiquetasCargadas = true;
    return m_etiquetas;
}

bool ClsPresentacion::booCargarMAC(const Collection &p_Instancia, const QString &p_strObjeto, Collection &p_MAC)
{
    return helpers::atrapar(QStringLiteral("Cargar MAC"), [&] {
        if (!modelo::objetos().booObtenerMAC_FIC(p_Instancia, p_strObjeto, p_MAC, false))
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("MAC ") + p_strObjeto);
        for (const auto &[propiedad, clave] : propiedadesCentimos(p_strObjeto)) {
            if (const Variant *valor = p_MAC.find(clave))
                p_MAC.replace(clave, strPasarACentieuros(valor->toString()));
        }
    });
}

bool ClsPresentacion::booGenerar(const QString &p_strTipo, const Collection &p_MAC, QStringList &p_Registros)
{
    clsProcesadorFicheros &fp = procesador();
    const QString registro = fp.strGenerarRegistro(p_strTipo, p_MAC);
    if (!registro.isEmpty()) {
        p_Registros << registro;
        return true;
    }
    // A record that cannot be built never becomes an empty line of a tax file.
    const RecordFault &fallo = fp.lastCompositionFault();
    if (fallo.present && !fallo.field.isEmpty()) {
        const QString texto =
            Idioma(strIdioma).booEuskera()
                ? QStringLiteral("Ezin izan da '%1' erregistroa sortu: '%2' eremua, '%3' balioa. %4")
                : QStringLiteral("No se ha podido generar el registro '%1': campo '%2', valor '%3'. %4");
        platform::messageBox().show(QStringLiteral("Crear Fichero"),
                                    texto.arg(fallo.format, fallo.field, fallo.value, fallo.message),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
    return false;
}

QString ClsPresentacion::strNombreMes(const QString &p_strFecha, const QString &p_strIdioma)
{
    if (!QORVA_MAIN::colListas)
        throw RunError::fromNumber(kErrObjectRequired);
    const Collection meses = helpers::coleccionDe(QORVA_MAIN::colListas->item(QStringLiteral("MESES")));
    const int mes = KVG_FOR::lngBAS_VAL(helpers::trimBlanks(p_strFecha).mid(3, 2));
    const Collection item = helpers::coleccionDe(meses.item(mes));
    return item.item(Idioma::porCastellano(p_strIdioma).texto(QStringLiteral("DES_CAS"), QStringLiteral("DES_EUS"))).toString();
}

bool ClsPresentacion::booCrearFichero(Collection &p_colDatos, const QString &p_strLocalidad, const QString &p_strFecha,
                                      const QString &p_strFichero, const QString &p_strIdioma, const QString &p_strTipo,
                                      int32_t p_lngTotDeclarantes, int32_t p_lngTotRelaciones)
{
    const QString titulo = QStringLiteral("Crear Fichero");
    bool correcto = true;
    QStringList registros;
    auto paso = [&](const std::function<void()> &p_paso) {
        if (!helpers::atrapar(titulo, p_paso))
            correcto = false;
    };
    if (p_colDatos.count() == 4 && p_colDatos.contains(QStringLiteral("DATOS_PRESENTADOR"))) {
        Collection presentador;
        Collection r0;
        Collection r6;
        Collection representante;
        int32_t ejercicio = 0;
        paso([&] {
            const Collection datosPresentador = instancia(p_colDatos, QStringLiteral("DATOS_PRESENTADOR"));
            presentador = instancia(datosPresentador, QStringLiteral("PRESENTADOR"));
            representante = instancia(datosPresentador, QStringLiteral("REPRESENTANTE"));
            r0 = instancia(p_colDatos, kR0);
            r6 = instancia(p_colDatos, kR6);
            const Collection primera = helpers::coleccionDe(instancia(p_colDatos, QStringLiteral("DECLARACIONES")).item(1));
            const Collection declaracion = instancia(primera, QStringLiteral("DECLARACION"));
            ejercicio = declaracion.item(QStringLiteral("EJERCICIO")).asLong();
            asignar(kR0, "EJERCICIO", ejercicio, r0);
            asignar(kR0, "PERIODO", texto(declaracion, "COD_PERIODO"), r0);
            asignar(kR0, "TOT_DECLARANTES", p_lngTotDeclarantes, r0);
            asignar(kR0, "TOT_RELACIONES", p_lngTotRelaciones, r0);
        });
        if (correcto) {
            Collection mac;
            if (booCargarMAC(presentador, QStringLiteral("PRESENTADOR"), mac) && booCargarMAC(r0, kR0, mac)) {
                if (!booGenerar(QStringLiteral("0"), mac, registros))
                    correcto = false;
            } else {
                correcto = false;
            }
        }
        paso([&] {
            asignar(kR6, "NIF", texto(presentador, "NIF"), r6);
            asignar(kR6, "EJERCICIO", ejercicio, r6);
            const char *destino[] = {"NIF_REP", "NOM_REP", "SIG_REP", "VIA_REP", "NUM_REP", "LET_REP", "ESC_REP",
                                     "PISO_REP", "MAN_REP", "CPO_REP", "TEL_REP", "PRO_REP", "MUN_REP", "CARGO_REP"};
            const char *origen[] = {"NIF", "NOM", "SIG", "VIA", "NUM", "LET", "ESC",
                                    "PISO", "MAN", "CPO", "TEL", "PRO", "MUN", "CARGO"};
            for (int i = 0; i < 14; ++i)
                asignar(kR6, destino[i], texto(representante, origen[i]), r6);
        });
        if (correcto) {
            Collection mac;
            if (booCargarMAC(presentador, QStringLiteral("PRESENTADOR"), mac) && booCargarMAC(r0, kR0, mac) &&
                booCargarMAC(r6, kR6, mac)) {
                if (!booGenerar(QStringLiteral("6"), mac, registros))
                    correcto = false;
            } else {
                correcto = false;
            }
        }
    }
    Collection declaraciones;
    paso([&] { declaraciones = instancia(p_colDatos, QStringLiteral("DECLARACIONES")); });
    for (const Collection::Entry &entrada : declaraciones) {
        bool bien = false;
        paso([&] {
            Collection declaracion = helpers::coleccionDe(entrada.value);
            const QString nif = texto(instancia(declaracion, QStringLiteral("DECLARANTE")), "NIF");
            bien = booCrearRegistrosDeclaracion(declaracion, registros, p_strLocalidad, p_strFecha, p_strIdioma, nif,
                                                p_strTipo);
        });
        if (!bien)
            correcto = false;
    }
    // The file holds what could be built; a missing record makes the answer false, so that the
    // run stops before the print module.
    {
        Collection lineas;
        lineas.reserve(int(registros.size()));
        for (const QString &r : registros)
            lineas.add(r);
        paso([&] {
            if (!procesador().booGenerarFichero(p_strFichero, lineas))
                throw RunError(kErrPathFileAccess, p_strFichero);
        });
    }
    return correcto;
}

bool ClsPresentacion::booCrearRegistrosDeclaracion(Collection &p_colDeclaracion, QStringList &p_Registros,
                                                   const QString &p_strLocalidad, const QString &p_strFecha,
                                                   const QString &p_strIdioma, const QString &p_strNif,
                                                   const QString &p_strTipo)
{
    const QString titulo = QStringLiteral("Crear registro declaración");
    bool correcto = true;
    Collection declarante;
    Collection representante;
    Collection declaracion;
    Collection r1;
    Collection r8;
    if (!helpers::atrapar(titulo, [&] {
            declarante = instancia(p_colDeclaracion, QStringLiteral("DECLARANTE"));
            representante = instancia(p_colDeclaracion, QStringLiteral("REPRESENTANTE"));
            declaracion = instancia(p_colDeclaracion, QStringLiteral("DECLARACION"));
            r1 = instancia(p_colDeclaracion, kR1);
            r8 = instancia(p_colDeclaracion, kR8);
        }))
        return false;
    {
        Collection mac;
        correcto = booCargarMAC(declarante, QStringLiteral("DECLARANTE"), mac) &&
                   booCargarMAC(declaracion, QStringLiteral("DECLARACION"), mac) && booCargarMAC(r1, kR1, mac) &&
                   booGenerar(QStringLiteral("1"), mac, p_Registros);
    }
    if (!correcto)
        return false;
    if (p_strTipo == u"P") {
        if (!helpers::atrapar(titulo, [&] {
                const QString fecha = helpers::trimBlanks(p_strFecha);
                asignar(kR8, "FIRMA_LOCALIDAD", p_strLocalidad, r8);
                asignar(kR8, "FIRMA_FECHA_DIA", fecha.mid(0, 2), r8);
                asignar(kR8, "FIRMA_FECHA_MES", strNombreMes(fecha, p_strIdioma), r8);
                asignar(kR8, "FIRMA_FECHA_ANO", fecha.mid(6, 4), r8);
                asignar(kR8, "REFERENCIA", p_strNif, r8);
            }))
            return false;
    }
    {
        Collection mac;
        correcto = booCargarMAC(declarante, QStringLiteral("DECLARANTE"), mac) &&
                   booCargarMAC(representante, QStringLiteral("REPRESENTANTE"), mac) &&
                   booCargarMAC(declaracion, QStringLiteral("DECLARACION"), mac) && booCargarMAC(r8, kR8, mac) &&
                   booGenerar(QStringLiteral("8"), mac, p_Registros);
    }
    if (!correcto)
        return false;
    int32_t ejercicio = 0;
    Collection operaciones;
    Collection rectificaciones;
    if (!helpers::atrapar(titulo, [&] {
            ejercicio = declaracion.item(QStringLiteral("EJERCICIO")).asLong();
            operaciones = instancia(p_colDeclaracion, QStringLiteral("OPERACIONES"));
            rectificaciones = instancia(p_colDeclaracion, QStringLiteral("RECTIFICACIONES"));
        }))
        return false;
    // What every operation record takes from the declaration is loaded once for all of them.
    Collection macDeclaracion;
    if (operaciones.count() > 0) {
        Collection r2;
        if (!helpers::atrapar(titulo, [&] {
                if (!modelo::objetos().booCrearObjeto(kR2, r2))
                    throw RunError(kErrInvalidProcedureCall, kR2);
                asignar(kR2, "NIF_DECL", p_strNif, r2);
                asignar(kR2, "EJER_DECL", ejercicio, r2);
            }) ||
            !booCargarMAC(r2, kR2, macDeclaracion))
            return false;
    }
    for (const Collection::Entry &e : operaciones) {
        bool bien = false;
        helpers::atrapar(titulo, [&] {
            bien = booCrearRegistroOperacion(helpers::coleccionDe(e.value), p_Registros, macDeclaracion);
        });
        if (!bien)
            correcto = false;
    }
    if (!correcto)
        return false;
    for (const Collection::Entry &e : rectificaciones) {
        bool bien = false;
        helpers::atrapar(QStringLiteral("Crear registro rectificación"), [&] {
            Collection rectificacion = helpers::coleccionDe(e.value);
            bien = booCrearRegistroRectificacion(rectificacion, p_Registros, p_strNif, ejercicio);
        });
        if (!bien)
            correcto = false;
    }
    return correcto;
}

bool ClsPresentacion::booCrearRegistroOperacion(const Collection &p_Operacion, QStringList &p_Registros,
                                                const Collection &p_MacDeclaracion)
{
    Collection mac;
    mac.reserve(p_MacDeclaracion.count() + 32);
    if (!booCargarMAC(p_Operacion, QStringLiteral("OPERACION"), mac))
        return false;
    // A counter that both objects give is a fault of their definitions, as when loading both.
    if (!helpers::atrapar(QStringLiteral("Cargar MAC"), [&] {
            for (const Collection::Entry &e : p_MacDeclaracion)
                if (!mac.tryAdd(e.value, e.key))
                    throw RunError(kErrDuplicateKey, e.key);
        }))
        return false;
    return booGenerar(QStringLiteral("2"), mac, p_Registros);
}

bool ClsPresentacion::booCrearRegistroRectificacion(Collection &p_Rectificacion, QStringList &p_Registros,
                                                    const QString &p_strNif, int32_t p_lngEjercicio)
{
    const QString titulo = QStringLiteral("Crear registro rectificación");
    const QString objeto = QStringLiteral("RECTIFICACION");
    Collection r2;
    bool dos = false;
    if (!helpers::atrapar(titulo, [&] {
            if (!modelo::objetos().booCrearObjeto(kR2, r2))
                throw RunError(kErrInvalidProcedureCall, kR2);
            asignar(kR2, "NIF_DECL", p_strNif, r2);
            asignar(kR2, "EJER_DECL", p_lngEjercicio, r2);
            auto distinto = [&](const char *a, const char *b) {
                return texto(p_Rectificacion, a) != texto(p_Rectificacion, b);
            };
            dos = distinto("NIF_COM_D", "NIF_COM_R") || distinto("CLAVE_D", "CLAVE_R") ||
                  distinto("COD_PAIS_D", "COD_PAIS_R") || distinto("NOM_D", "NOM_R");
        }))
        return false;
    // Loads the rectification with one base at zero for the time of the load.
    auto cargarConBaseCero = [&](const QString &p_strBase, Collection &p_MAC) {
        const Variant guardado = p_Rectificacion.item(p_strBase);
        p_Rectificacion.replace(p_strBase, Currency());
        const bool cargado = booCargarMAC(p_Rectificacion, objeto, p_MAC);
        p_Rectificacion.replace(p_strBase, guardado);
        return cargado;
    };
    Collection mac;
    bool cargado = dos ? cargarConBaseCero(QStringLiteral("BASE_IMP_R"), mac) : booCargarMAC(p_Rectificacion, objeto, mac);
    if (!cargado)
        return false;
    if (dos) {
        for (const Etiqueta &e : etiquetasRectificacion())
            if (e.tag.startsWith(QLatin1String("RR_")))
                mac.remove(e.clave);
    }
    if (!booCargarMAC(r2, kR2, mac) || !booGenerar(QStringLiteral("9"), mac, p_Registros))
        return false;
    if (!dos)
        return true;
    Collection segundo;
    if (!cargarConBaseCero(QStringLiteral("BASE_IMP_D"), segundo))
        return false;
    if (!helpers::atrapar(titulo, [&] {
            for (const Etiqueta &e : etiquetasRectificacion()) {
                if (e.tag.startsWith(QLatin1String("RD_"))) {
                    segundo.remove(e.clave);
                } else {
                    const Variant valor = segundo.item(e.clave);
                    segundo.remove(e.clave);
                    const QString destino = QStringLiteral("K_") + helpers::trimBlanks(e.tag.mid(3, 2));
                    if (!segundo.tryAdd(valor, destino))
                        throw RunError(kErrDuplicateKey, destino);
                }
            }
        }))
        return false;
    return booCargarMAC(r2, kR2, segundo) && booGenerar(QStringLiteral("9"), segundo, p_Registros);
}

bool ClsPresentacion::booRecuperarDatosAdicionalesR1(Collection &p_colDeclaracion)
{
    return helpers::atrapar(QStringLiteral("(Rorade349) Recuperar datos adicionales R1"), [&] {
        Collection r1;
        if (!modelo::objetos().booCrearObjeto(kR1, r1))
            throw RunError(kErrInvalidProcedureCall, kR1);
        p_colDeclaracion.add(r1, kR1);
        asignar(kR1, "IDIOMA", strIdioma, r1);
    });
}

bool ClsPresentacion::booRecuperarDatosAdicionalesR8(Collection &p_colDeclaracion)
{
    return helpers::atrapar(QStringLiteral("(Rorade349) Recuperar datos adicionales R8"), [&] {
        Collection r8;
        if (!modelo::objetos().booCrearObjeto(kR8, r8))
            throw RunError(kErrInvalidProcedureCall, kR8);
        p_colDeclaracion.add(r8, kR8);
        const Collection declarante = instancia(p_colDeclaracion, QStringLiteral("DECLARANTE"));
        const Collection declaracion = instancia(p_colDeclaracion, QStringLiteral("DECLARACION"));
        asignar(kR8, "NIF_DECLARANTE", texto(declarante, "NIF"), r8);
        asignar(kR8, "EJERCICIO", declaracion.item(QStringLiteral("EJERCICIO")).asLong(), r8);
        asignar(kR8, "COD_PERIODO", texto(declaracion, "COD_PERIODO"), r8);
        asignar(kR8, "NOMBRE", texto(declarante, "NOM"), r8);
    });
}
