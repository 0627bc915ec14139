#include "clsRegistros.h"

#include "Atrapar.h"
#include "CodigosFijos.h"
#include "ClsFormato.h"
#include "CodePage.h"
#include "FCC.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "PasoAtrapado.h"
#include "FuncionesBasicas.h"
#include "FuncionesEspecialesObjetos.h"
#include "RunError.h"
#include "ValoresObjeto.h"
#include "clsFicheroTemporal.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace zhm {

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kPDF349 = QStringLiteral("PDF349");

}  // namespace

bool &clsDeclaracion::compararLineasDirectas()
{
    static bool comparar = false;
    return comparar;
}

clsDeclaracion::clsDeclaracion()
    : objDeclarante(std::make_unique<clsDeclarante>(this)), objOperador(std::make_unique<clsGrupoOperadores>())
{
    objOperador->objDeclaracion = this;
    CrearFicherosTemporales();
}

clsDeclaracion::~clsDeclaracion()
{
    // The files stay on disk, complete, for whoever still names them; Terminar deletes them.
    booVolcarFicheros();
}

void clsDeclaracion::CrearFicherosTemporales()
{
    helpers::atrapar(helpers::localized(QStringLiteral("Creacion de ficheros temporales DISCO y PDF"), QStringLiteral("DISKO eta PDF aldi baterako fitxategiak sortu")), [&] {
        clsFicheroTemporal temporal;
        strFicheroDisco = temporal.strCrear(QString(), Variant(QStringLiteral("KVD")), Variant(int32_t(0)));
        clsFicheroTemporal temporalPDF;
        strFicheroPDF = temporalPDF.strCrear(QString(), Variant(QStringLiteral("KVP")), Variant(int32_t(0)));
        if (strFicheroDisco.isEmpty() || strFicheroPDF.isEmpty())
            throw RunError::fromNumber(75);
    });
}

void clsDeclaracion::BorrarFicherosTemporales()
{
    for (FicheroTrabajo *fichero : {&m_ficheroDisco, &m_ficheroPDF}) {
        fichero->fichero.reset();
        std::string().swap(fichero->pendiente);
    }
    for (QString *ruta : {&strFicheroDisco, &strFicheroPDF}) {
        if (!ruta->isEmpty())
            QFile::remove(*ruta);
        ruta->clear();
    }
}

void clsDeclaracion::Terminar()
{
    objPresentacion = nullptr;
    if (objOperador)
        objOperador->objDeclaracion = nullptr;
    if (objDeclarante)
        objDeclarante->objDeclaracion = nullptr;
    BorrarFicherosTemporales();
}

bool clsDeclaracion::booAgregar(FicheroTrabajo &p_fichero, const QString &p_strRuta, QByteArrayView p_linea)
{
    // Each record adds a line to both files: they are gathered here and written a block at a time.
    constexpr qsizetype kBloque = 64 * 1024;
    if (p_strRuta.isEmpty())
        return false;
    if (!p_fichero.fichero) {
        auto abierto = std::make_unique<QFile>(p_strRuta);
        if (!abierto->open(QIODevice::Append | QIODevice::Unbuffered, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw RunError(75, helpers::fileErrorDescription(*abierto));
        p_fichero.fichero = std::move(abierto);
        p_fichero.pendiente.reserve(size_t(kBloque) + 1024);
    }
    QFile &fichero = *p_fichero.fichero;
    p_fichero.pendiente.append(p_linea.data(), size_t(p_linea.size())).append("\r\n", 2);
    if (qsizetype(p_fichero.pendiente.size()) >= kBloque && !booEscribirPendiente(p_fichero))
        throw RunError(61, helpers::fileErrorDescription(fichero));
    return true;
}

bool clsDeclaracion::booEscribirPendiente(FicheroTrabajo &p_fichero)
{
    if (p_fichero.pendiente.empty())
        return true;
    const qint64 longitud = qint64(p_fichero.pendiente.size());
    const bool escrito = p_fichero.fichero && p_fichero.fichero->write(p_fichero.pendiente.data(), longitud) == longitud;
    p_fichero.pendiente.clear();
    return escrito;
}

bool clsDeclaracion::booVolcarFicheros()
{
    // A presentation may hold thousands of declarations: a closed one keeps no file open and no
    // buffer (a later line opens its file again, to append).
    bool ok = true;
    for (FicheroTrabajo *fichero : {&m_ficheroDisco, &m_ficheroPDF}) {
        if (fichero->fichero && (!booEscribirPendiente(*fichero) || !fichero->fichero->flush()))
            ok = false;
        fichero->fichero.reset();
        std::string().swap(fichero->pendiente);
    }
    // What the PDF417 lines remembered of the presentation's instances is of no use once the
    // declaration is closed, and would keep every declaration's instance alive.
    m_colMacPDF.reset();
    m_colInstanciaPDF = Collection();
    m_colPDFAsignado = Collection();
    m_cambiosAsignados.reset();
    m_colPDFPresentacion = Collection();
    std::vector<QString>().swap(m_textosPropios);
    std::vector<QStringView>().swap(m_textosPDF);
    return ok;
}

bool clsDeclaracion::booGuardarRegistro(QString p_strRegistro, QString p_strTipo)
{
    bool fallo = false;
    auto paso = [&](auto &&accion) {
        if (!atraparPaso(u"Guardar Registros", accion))
            fallo = true;
    };
    clsPresentacion &presentacion = *objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    clsProcesadorFicheros &procesador = *presentacion.objProcesadorFicheros;
    if (p_strRegistro.startsWith(u'9')) {
        p_strRegistro[0] = u'2';
        p_strTipo = QStringLiteral("9");
    }
    if (esTipo(p_strTipo, u'1')) {
        presentacion.booAsignarValoresPorDefecto();
        QString marca;
        paso([&] {
            marca = valores::leer<QString>(objetos, objDeclarante->colValores, kDeclarante, QStringLiteral("MARCA_IMPORTACION"));
            const QString origen = !presentacion.booKvo() ? QStringLiteral("2")
                                   : marca.trimmed() == QLatin1String("2") ? QStringLiteral("3")
                                                                            : QStringLiteral("1");
            Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
            if (!FuncionesEspecialesObjetos::booAsignar(objetos, kPDF349, QStringLiteral("ORIGEN_GRABACION_PDF"), origen, pdf))
                throw RunError::fromNumber(13);
        });
        Collection mac;
        paso([&] {
            if (!objetos.booObtenerMAC_FIC(valores::instancia(presentacion.colPDF, kPDF349), kPDF349, mac, Variant(false))
                || !objetos.booObtenerMAC_FIC(valores::instancia(objDeclarante->colValores, kDeclarante), kDeclarante, mac,
                                              Variant(false)))
                fallo = true;
        });
        if (!fallo)
            paso([&] {
                QString mensaje;
                QString adicional = procesador.strGenerarRegistro(QStringLiteral("A"), mac);
                if (adicional.isEmpty()
                    || !procesador.booFTO_AsignarValor(adicional, marca, QStringLiteral("TIPO_PRESENTACION"), QString(), 0,
                                                       QString(), true, mensaje)
                    || !procesador.booFTO_AsignarValor(p_strRegistro, adicional.mid(1), QStringLiteral("CAMPOS_ADICIONALES"),
                                                       QString(), 0, QString(), true, mensaje)
                    || !procesador.booFTO_AsignarValor(p_strRegistro,
                                                       presentacion.booSoporteH ? QStringLiteral("H") : QStringLiteral("C"),
                                                       QStringLiteral("SOPORTE"), QString(), 0, QString(), true, mensaje))
                    fallo = true;
            });
    }
    paso([&] {
        if (!booAgregar(m_ficheroDisco, strFicheroDisco, platform::toAnsi(p_strRegistro)))
            fallo = true;
    });
    paso([&] {
        // Once both values are in an instance that has not changed since, there is nothing to
        // write; while the presentation's set is the same and unchanged, it holds that instance.
        if (m_cambiosAsignados && m_colPDFPresentacion.sameAs(presentacion.colPDF)
            && m_cambiosPDFPresentacion == presentacion.colPDF.changeCounts()
            && *m_cambiosAsignados == m_colPDFAsignado.changeCounts())
            return;
        Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
        if (m_cambiosAsignados && m_colPDFAsignado.sameAs(pdf) && *m_cambiosAsignados == pdf.changeCounts()) {
            m_colPDFPresentacion = presentacion.colPDF;
            m_cambiosPDFPresentacion = presentacion.colPDF.changeCounts();
            return;
        }
        // A value the instance holds already is not written again: the instance stays unchanged.
        auto asignar = [&](const QString &propiedad, const QString &valor) {
            const Variant *actual = pdf.find(propiedad);
            return (actual && actual->sameAs(Variant(valor)))
                   || FuncionesEspecialesObjetos::booAsignar(objetos, kPDF349, propiedad, valor, pdf);
        };
        m_cambiosAsignados.reset();
        if (!asignar(QStringLiteral("ORIGEN_GRABACION"), QStringLiteral("1"))
            || !asignar(QStringLiteral("GRABACION_SALIDA_PDF"), QStringLiteral("P")))
            throw RunError::fromNumber(13);
        m_colPDFAsignado = pdf;
        m_cambiosAsignados = pdf.changeCounts();
        m_colPDFPresentacion = presentacion.colPDF;
        m_cambiosPDFPresentacion = presentacion.colPDF.changeCounts();
    });
    paso([&] {
        QString linea = strCalcularRegistroPDF(p_strTipo, p_strRegistro);
        if (linea.isEmpty()) {
            fallo = true;
            return;
        }
        if (linea.startsWith(u'9'))
            linea[0] = u'2';
        const QByteArray bytes = FuncionesBasicas::strCadenaHOST_OEM(linea);
        if (bytes.isEmpty() || !booAgregar(m_ficheroPDF, strFicheroPDF, bytes))
            fallo = true;
    });
    return !fallo;
}

QString clsDeclaracion::strCalcularRegistroPDF(const QString &p_strTipo, QString &p_strRegistro)
{
    QString linea;
    auto calcular = [&] {
        clsPresentacion &presentacion = *objPresentacion;
        clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
        if (esTipo(p_strTipo, u'1')) {
            const Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
            Collection mac;
            Collection &datos = objDeclarante->colValores;
            valores::escribir(objetos, datos, kDeclarante, QStringLiteral("M_IMPORTADO"),
                              booDeclaranteMarcado(presentacion, datos) ? QStringLiteral("X") : QString());
            if (!objetos.booObtenerMAC_FIC(valores::instancia(datos, kDeclarante), kDeclarante, mac, Variant(false))
                || !objetos.booObtenerMAC_FIC(pdf, kPDF349, mac, Variant(false))
                || !FuncionesEspecialesObjetos::booImportesEspeciales(objetos, datos, kDeclarante, mac))
                return;
            linea = presentacion.objProcesadorPDF->strGenerarRegistro(p_strTipo, mac);
            return;
        }
        if (!esTipo(p_strTipo, u'2') && !esTipo(p_strTipo, u'9'))
            return;
        if (esTipo(p_strTipo, u'9') && !p_strRegistro.isEmpty())
            p_strRegistro[0] = u'9';
        // Operation lines are many: after the first of each kind made both ways agrees, the
        // line is made straight from the split texts. The budget it serves: the print module's
        // whole run on 50,000 records under 1 s (bench/print-module: 0.38 s with it, 1.3 s
        // without). Tests make every line both ways.
        const size_t clase = esTipo(p_strTipo, u'9') ? 1 : 0;
        QString directa;
        if (m_directo[clase] >= 0) {
            directa = strRegistroPDFDirecto(p_strTipo, p_strRegistro);
            if (m_directo[clase] == 1 && !directa.isEmpty() && !compararLineasDirectas()) {
                linea = directa;
                return;
            }
        }
        const Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
        Collection datos;
        Collection mao;
        Collection mac;
        QString formato = p_strTipo;
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(objetos, kOperador, datos)
            || !presentacion.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)
            || !FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, datos, kOperador))
            return;
        if (!objetos.booObtenerMAC_FIC(valores::instancia(datos, kOperador), kOperador, mac, Variant(false))
            || !booAgregarMacPDF(objetos, pdf, mac)
            || !FuncionesEspecialesObjetos::booImportesEspeciales(objetos, datos, kOperador, mac))
            return;
        linea = presentacion.objProcesadorPDF->strGenerarRegistro(p_strTipo, mac);
        if (m_directo[clase] == 0 && !directa.isEmpty())
            m_directo[clase] = directa == linea ? 1 : -1;
        else if (m_directo[clase] == 1 && !directa.isEmpty() && directa != linea) {
            // Only when every line is compared: the straight line would have gone in.
            const QString distinta = helpers::localized(QStringLiteral("Línea directa distinta:\r\n"), QStringLiteral("Zuzeneko lerroa desberdina da:\r\n")) + directa + QStringLiteral("\r\n") + linea;
            linea.clear();
            throw RunError(5, distinta);
        }
    };
    atraparPaso(u"Calcular registro PDF", calcular);
    return linea;
}

void clsDeclaracion::ResolverPlanOperador(clsgestorObjetos &p_objetos)
{
    std::array<PlanLinea, 2> planes;
    helpers::sinAviso([&] {
        clsPresentacion &presentacion = *objPresentacion;
        Collection propiedades;
        p_objetos.ObtenerListaPropiedades(kOperador, propiedades);
        Collection nueva;
        Collection textosDefecto;
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(p_objetos, kOperador, nueva)
            || !p_objetos.booObtenerMAC_FIC(valores::instancia(nueva, kOperador), kOperador, textosDefecto, Variant(false))
            || !FuncionesEspecialesObjetos::booImportesEspeciales(p_objetos, nueva, kOperador, textosDefecto))
            return;
        // Every key the manager would make for both objects: one made twice is left to the manager.
        QSet<QString> claves;
        auto nuevaClave = [&](int32_t p_lngNumero) {
            const QString clave = QStringLiteral("K_") + QString::number(p_lngNumero);
            return claves.contains(clave) ? false : (claves.insert(clave), true);
        };
        Collection propiedadesPDF;
        p_objetos.ObtenerListaPropiedades(kPDF349, propiedadesPDF);
        for (const Collection::Entry &entrada : propiedadesPDF) {
            const int32_t contador = p_objetos.lngContador(kPDF349, entrada.value.toString());
            if (contador != 0 && !nuevaClave(contador))
                return;
        }
        std::vector<PropiedadOperador> base;
        std::vector<std::pair<int32_t, int32_t>> numeros;  // counter and box of each property
        for (const Collection::Entry &entrada : propiedades) {
            PropiedadOperador propiedad;
            propiedad.nombre = entrada.value.toString();
            const int32_t contador = p_objetos.lngContador(kOperador, propiedad.nombre);
            const int32_t partida = p_objetos.lngPartida(kOperador, propiedad.nombre);
            if ((contador != 0 && !nuevaClave(contador)) || (partida > 0 && !nuevaClave(partida)))
                return;
            const QString memoria = p_objetos.strTipoMemoria(kOperador, propiedad.nombre);
            const QString dato = p_objetos.strTipoDato(kOperador, propiedad.nombre);
            const bool conClaves = contador != 0 || partida > 0;
            using Tipo = PropiedadOperador::Tipo;
            if (memoria == QLatin1String("STR") && dato == QLatin1String("TEXTO") && partida <= 0)
                propiedad.tipo = Tipo::Texto;
            else if (memoria == QLatin1String("LNG") && dato == QLatin1String("ENTERO") && partida <= 0)
                propiedad.tipo = Tipo::Entero;
            else if (memoria == QLatin1String("CUR") && (dato == QLatin1String("IMPORTE") || contador == 0))
                propiedad.tipo = Tipo::Importe;
            else if (!conClaves && (memoria == QLatin1String("STR") || memoria == QLatin1String("BOO")
                                    || memoria == QLatin1String("LNG")))
                propiedad.tipo = Tipo::Comprobar, propiedad.booEntero = memoria == QLatin1String("LNG");
            else
                return;  // a kind the straight path does not make
            base.push_back(propiedad);
            numeros.emplace_back(contador, partida);
        }
        for (size_t clase = 0; clase < planes.size(); ++clase) {
            const QString tipo = clase == 0 ? QStringLiteral("2") : QStringLiteral("9");
            const Variant *formatoPDF = presentacion.objProcesadorPDF->colFormatos().find(tipo);
            const Variant *formatoEntrada = presentacion.objProcesadorFicheros->colFormatos().find(tipo);
            const ClsFormato *pdf = formatoPDF ? files::itemAs<ClsFormato>(*formatoPDF) : nullptr;
            const ClsFormato *entrada = formatoEntrada ? files::itemAs<ClsFormato>(*formatoEntrada) : nullptr;
            if (!pdf || !entrada)
                continue;
            // The fields of the PDF417 layout: those with a counter take its text, the others
            // their default, formatted once here.
            PlanLinea plan;
            plan.propiedades = base;
            plan.lngLongitud = pdf->lnglongitud();
            std::map<int32_t, int> textos;  // counter read by the layout -> its text
            bool valido = true;
            for (const Collection::Entry &elemento : pdf->colCampos()) {
                const ClsCampo *campo = files::itemAs<ClsCampo>(elemento.value);
                if (!campo || campo->enTabla()) {
                    valido = false;
                    break;
                }
                CampoPDF campoPDF;
                campoPDF.campo = campo;
                campoPDF.booObligatorio = !campo->booCumpleObligatorio(QString());
                if (campo->lngContador() != 0) {
                    campoPDF.intTexto = textos.emplace(campo->lngContador(), int(textos.size())).first->second;
                    const bool simple = campo->booTipoConocido() && campo->strPrefijoCampo().isEmpty()
                                        && campo->strSufijoCampo().isEmpty()
                                        && campo->lngLongRealCampo() == campo->intLongCampo();
                    campoPDF.lngAncho = qMax<int>(0, campo->intLongCampo());
                    if (simple && campo->kind() == ClsCampo::Kind::Txt)
                        campoPDF.escritura = CampoPDF::Escritura::Texto;
                    else if (simple && campo->kind() == ClsCampo::Kind::Num)
                        campoPDF.escritura = CampoPDF::Escritura::Cifras;
                    else {
                        // The width the field's own formatting gives, seen on an empty value.
                        QString mensaje;
                        campoPDF.lngAncho = campo->strFormatearValorFichero(QString(), false, mensaje).size();
                        valido = valido && mensaje.isEmpty();
                    }
                    // In the line's model a text field is blanks and a number zeros: a value
                    // only writes its own characters.
                    campoPDF.lngPosicion = plan.strPlantilla.size();
                    plan.strPlantilla.resize(campoPDF.lngPosicion + campoPDF.lngAncho,
                                             campoPDF.escritura == CampoPDF::Escritura::Cifras ? u'0' : u' ');
                    plan.campos.push_back(campoPDF);
                } else {
                    QString mensaje;
                    plan.strPlantilla += campo->strFormatearValorFichero(campo->strValorDefecto(), false, mensaje);
                    valido = valido && mensaje.isEmpty();
                }
            }
            valido = valido && plan.strPlantilla.size() == plan.lngLongitud;
            plan.intTextos = int(textos.size());
            for (size_t i = 0; valido && i < plan.propiedades.size(); ++i) {
                PropiedadOperador &propiedad = plan.propiedades[i];
                const auto [contador, partida] = numeros[i];
                if (const auto texto = textos.find(contador); contador != 0 && texto != textos.end()) {
                    propiedad.intTexto = texto->second;
                    textos.erase(texto);
                }
                if (const auto texto = textos.find(partida); partida > 0 && texto != textos.end()) {
                    propiedad.intTextoPartida = texto->second;
                    textos.erase(texto);
                }
            }
            // A counter of another object (or of none) is left to the manager.
            if (!valido || !textos.empty())
                continue;
            // The record's fields as its split would name them: each object and property once.
            QSet<QString> nombres;
            for (const Collection::Entry &elemento : entrada->colCampos()) {
                const ClsCampo *campo = files::itemAs<ClsCampo>(elemento.value);
                if (!campo || campo->enTabla()) {
                    valido = false;
                    break;
                }
                if (campo->strObjeto().isEmpty() || campo->strPropiedad().isEmpty())
                    continue;
                const QString nombre = (campo->strObjeto() + u'\n' + campo->strPropiedad()).toCaseFolded();
                if (nombres.contains(nombre)) {
                    valido = false;
                    break;
                }
                nombres.insert(nombre);
                if (campo->strObjeto().compare(kOperador, Qt::CaseInsensitive) != 0)
                    continue;
                for (PropiedadOperador &propiedad : plan.propiedades) {
                    if (propiedad.nombre.compare(campo->strPropiedad(), Qt::CaseInsensitive) != 0)
                        continue;
                    propiedad.booEnRegistro = true;
                    propiedad.lngInicio = campo->lngPosicionInicial(0) - 1;
                    propiedad.lngLongitud = campo->lngLongRealCampo();
                }
            }
            for (size_t i = 0; valido && i < plan.propiedades.size(); ++i) {
                PropiedadOperador &propiedad = plan.propiedades[i];
                if (propiedad.booEnRegistro)
                    continue;
                const auto [contador, partida] = numeros[i];
                for (const auto &[numero, indice, texto] :
                     {std::tuple{contador, propiedad.intTexto, &propiedad.strTextoDefecto},
                      std::tuple{partida, propiedad.intTextoPartida, &propiedad.strTextoPartidaDefecto}}) {
                    if (indice < 0)
                        continue;
                    const Variant *defecto = textosDefecto.find(QStringLiteral("K_") + QString::number(numero));
                    if (!defecto || defecto->isObject())
                        valido = false;
                    else
                        *texto = defecto->toString();
                }
            }
            plan.booValido = valido;
            planes[clase] = std::move(plan);
        }
    });
    auto plan = std::make_shared<PlanOperador>();
    plan->planes = std::move(planes);
    plan->objObjetos = &p_objetos;
    plan->objProcesadorFicheros = objPresentacion->objProcesadorFicheros;
    plan->objProcesadorPDF = objPresentacion->objProcesadorPDF;
    m_planOperador = std::move(plan);
}

namespace {

// QStringView::trimmed, without leaving this file for every field of every record.
QStringView recortar(QStringView p_strTexto)
{
    const QChar *inicio = p_strTexto.begin();
    const QChar *fin = p_strTexto.end();
    while (inicio < fin && inicio->isSpace())
        ++inicio;
    // Fields are padded with blanks: four of them are passed over at once.
    constexpr quint64 kCuatroBlancos = 0x0020002000200020ULL;
    for (quint64 cuatro = 0; fin - inicio >= 4; fin -= 4) {
        std::memcpy(&cuatro, fin - 4, sizeof cuatro);
        if (cuatro != kCuatroBlancos)
            break;
    }
    while (fin > inicio && (fin - 1)->isSpace())
        --fin;
    return QStringView(inicio, fin);
}

// A field's text as a whole number of at most p_intDigitos digits, blanks around it allowed:
// what the manager reads the same way; anything else takes the manager's own conversion. The
// digits come back without their leading zeros, as the number's text.
bool booDigitos(QStringView p_strTexto, int p_intDigitos, QStringView &p_strCifras)
{
    QStringView texto = recortar(p_strTexto);
    if (texto.size() > p_intDigitos)
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    while (texto.size() > 1 && texto.front() == u'0')
        texto = texto.mid(1);
    p_strCifras = texto;
    return true;
}

}  // namespace

QStringView strPartidaDeTexto(QStringView p_strTexto, QString &p_strAlmacen, bool &p_booCorrecto)
{
    // Thirteen digits and one more: the units times the currency's scale stay far inside its range.
    QStringView cifras;
    if (booDigitos(p_strTexto, 14, cifras)) {
        p_booCorrecto = true;
        return cifras.isEmpty() || cifras == u"0" ? QStringView() : cifras;
    }
    p_booCorrecto = true;
    const Currency importe = curFIC_MEM(p_strTexto.toString(), 2, &p_booCorrecto);
    p_strAlmacen = p_booCorrecto ? strCurrencyMEM_FIC(importe, 0, &p_booCorrecto) : QString();
    return p_booCorrecto ? QStringView(p_strAlmacen) : QStringView();
}

QString clsDeclaracion::strRegistroPDFDirecto(const QString &p_strTipo, const QString &p_strRegistro)
{
    clsPresentacion &presentacion = *objPresentacion;
    if (!m_planOperador) {
        // Made once per presentation: another declaration's plan serves while what it was made
        // from is still in place.
        for (auto otra = presentacion.colDeclaraciones.rbegin(); otra != presentacion.colDeclaraciones.rend(); ++otra) {
            const std::shared_ptr<const PlanOperador> &suyo = (*otra)->m_planOperador;
            if (suyo && suyo->objObjetos == presentacion.objGestorObjetos
                && suyo->objProcesadorFicheros == presentacion.objProcesadorFicheros
                && suyo->objProcesadorPDF == presentacion.objProcesadorPDF) {
                m_planOperador = suyo;
                break;
            }
        }
        if (!m_planOperador)
            ResolverPlanOperador(*presentacion.objGestorObjetos);
    }
    const PlanLinea &plan = m_planOperador->planes[esTipo(p_strTipo, u'9') ? 1 : 0];
    if (!plan.booValido)
        return QString();
    // Texts converted here are kept in m_textosPropios, made large enough beforehand: a view
    // of one of them stays valid while the line is made.
    m_textosPDF.assign(size_t(plan.intTextos), QStringView());
    m_textosPropios.resize(plan.propiedades.size() * 2);
    size_t propios = 0;
    auto poner = [&](int p_intTexto, QStringView p_strTexto) {
        if (p_intTexto >= 0)
            m_textosPDF[size_t(p_intTexto)] = p_strTexto;
    };
    using Tipo = PropiedadOperador::Tipo;
    for (const PropiedadOperador &propiedad : plan.propiedades) {
        if (!propiedad.booEnRegistro) {
            poner(propiedad.intTexto, propiedad.strTextoDefecto);
            poner(propiedad.intTextoPartida, propiedad.strTextoPartidaDefecto);
            continue;
        }
        // Every text is converted as the manager would (a refusal takes its path); only the
        // texts the layout reads are kept.
        const QStringView valor = propiedad.lngInicio >= 0 && propiedad.lngInicio < p_strRegistro.size()
                                      ? QStringView(p_strRegistro).mid(propiedad.lngInicio, propiedad.lngLongitud)
                                      : QStringView();
        QStringView cifras;
        switch (propiedad.tipo) {
        case Tipo::Texto:
            if (propiedad.intTexto >= 0)
                poner(propiedad.intTexto, recortar(valor));
            break;
        case Tipo::Entero:
            if (!booDigitos(valor, 9, cifras))
                return QString();
            poner(propiedad.intTexto, cifras.isEmpty() ? QStringView(u"0") : cifras);
            break;
        case Tipo::Importe: {
            bool correcto = true;
            if (propiedad.intTexto >= 0) {
                const Currency importe = curFIC_MEM(valor.toString(), 2, &correcto);
                QString &fichero = m_textosPropios[propios++];
                fichero = correcto ? strCurrencyMEM_FIC(importe, 2, &correcto) : QString();
                if (!correcto)
                    return QString();
                if (fichero.isEmpty())
                    fichero = QStringLiteral("0");
                poner(propiedad.intTexto, fichero);
            }
            const QStringView partida = strPartidaDeTexto(valor, m_textosPropios[propios++], correcto);
            if (!correcto)
                return QString();
            poner(propiedad.intTextoPartida, partida);
            break;
        }
        case Tipo::Comprobar:
            if (propiedad.booEntero && !booDigitos(valor, 9, cifras))
                return QString();
            break;
        }
    }
    // As the layout's composition: a mandatory field without its value or a value its field
    // refuses makes no line here (the manager's path then shows why).
    QString linea = plan.strPlantilla;
    QChar *const texto = linea.data();
    for (const CampoPDF &campo : plan.campos) {
        const QStringView valor = m_textosPDF[size_t(campo.intTexto)];
        if (campo.booObligatorio && valor.isEmpty())
            return QString();
        QChar *const destino = texto + campo.lngPosicion;
        // What the field's formatting makes, written straight into the line: a text without
        // tabs or line ends, blanks trimmed, cut to the width; digits without their leading
        // zeros, to the right. Anything else goes through the field.
        const QStringView recortado = helpers::trimBlanks(valor);
        if (campo.escritura == CampoPDF::Escritura::Texto) {
            const bool corriente = std::none_of(recortado.begin(), recortado.end(), [](QChar c) {
                return c.unicode() <= u'\r' && (c == u'\t' || c == u'\n' || c == u'\r');
            });
            if (corriente) {
                const QStringView parte = recortado.left(campo.lngAncho);
                std::copy(parte.begin(), parte.end(), destino);
                continue;
            }
        } else if (campo.escritura == CampoPDF::Escritura::Cifras) {
            QStringView cifras = recortado;
            if (!std::all_of(cifras.begin(), cifras.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                return QString();
            while (cifras.size() > 1 && cifras.front() == u'0')
                cifras = cifras.mid(1);
            if (cifras.size() > campo.lngAncho)
                return QString();
            std::copy(cifras.begin(), cifras.end(), destino + campo.lngAncho - cifras.size());
            continue;
        }
        QString mensaje;
        const QString formateado = campo.campo->strFormatearValorFichero(valor.toString(), false, mensaje);
        if (!mensaje.isEmpty() || formateado.size() != campo.lngAncho)
            return QString();
        std::copy(formateado.begin(), formateado.end(), destino);
    }
    return linea;
}

bool clsDeclaracion::booAgregarMacPDF(clsgestorObjetos &p_objetos, const Collection &p_colPDF, Collection &p_colMAC)
{
    // Every operation line asks the same texts of an instance that does not change: they are
    // made by the manager once and added again while the instance stays as it was. A key that
    // p_colMAC holds already is left to the manager, which shows its box.
    bool libre = m_colMacPDF && m_colInstanciaPDF.sameAs(p_colPDF) && m_cambiosPDF == p_colPDF.changeCounts();
    if (libre)
        for (const Collection::Entry &texto : *m_colMacPDF)
            if (p_colMAC.contains(texto.key)) {
                libre = false;
                break;
            }
    if (libre) {
        for (const Collection::Entry &texto : *m_colMacPDF)
            p_colMAC.add(texto.value, texto.key);
        return true;
    }
    const int antes = p_colMAC.count();
    const bool hecho = p_objetos.booObtenerMAC_FIC(p_colPDF, kPDF349, p_colMAC, Variant(false));
    m_colMacPDF.reset();
    if (hecho) {
        // The texts are the entries the manager appended.
        Collection textos;
        int posicion = 0;
        for (const Collection::Entry &texto : p_colMAC)
            if (posicion++ >= antes)
                textos.add(texto.value, texto.key);
        m_colMacPDF = textos;
        m_colInstanciaPDF = p_colPDF;
        m_cambiosPDF = p_colPDF.changeCounts();
    }
    return hecho;
}

bool clsDeclaracion::booValidarDeclaracion()
{
    bool fallo = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Validar Declaración"), QStringLiteral("Aitorpena balidatu")), accion))
            fallo = true;
    };
    clsPresentacion &presentacion = *objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    Collection &datos = objDeclarante->colValores;
    // Closed before: its values come back to be checked again.
    if (objDeclarante->lngValoresGuardados >= 0) {
        datos = objDeclarante->colValoresDeclarante();
        objDeclarante->lngValoresGuardados = -1;
    }
    int32_t numIntra = 0, numRect = 0;
    Currency impIntra, impRect;
    paso([&] {
        numIntra = valores::leer<int32_t>(objetos, datos, kDeclarante, QStringLiteral("NUM_OPER_INTRA"));
        numRect = valores::leer<int32_t>(objetos, datos, kDeclarante, QStringLiteral("NUM_OPER_INTRA_REC"));
        impIntra = valores::leer<Currency>(objetos, datos, kDeclarante, QStringLiteral("IMPORTE_OPER_INTRA"));
        impRect = valores::leer<Currency>(objetos, datos, kDeclarante, QStringLiteral("IMPORTE_RECTIFICACIONES"));
        // The declared cents become the amounts once: a second run must not divide again.
        if (!m_booValidada) {
            impIntra = curDeCentimos(impIntra);
            impRect = curDeCentimos(impRect);
            valores::escribir(objetos, datos, kDeclarante, QStringLiteral("IMPORTE_OPER_INTRA"), impIntra);
            valores::escribir(objetos, datos, kDeclarante, QStringLiteral("IMPORTE_RECTIFICACIONES"), impRect);
            m_booValidada = true;
        }
    });
    const QString idioma = presentacion.objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    auto comparar = [&](bool distinto, const char *codigo) {
        if (!distinto)
            return;
        fallo = true;
        FuncionesEspecialesObjetos::ColeccionarError(presentacion, QString::fromLatin1(codigo), intNumeroDeclaracion,
                                                     strReferencia, idioma, QString(), false, false);
    };
    comparar(objOperador->intTotal_Intra != numIntra, "841");
    comparar(objOperador->booImp_Intra_Desbordado || objOperador->curImp_Intra != impIntra, "842");
    comparar(objOperador->intTotal_Rect != numRect, "843");
    comparar(objOperador->booImp_Rect_Desbordado || objOperador->curImp_Rect != impRect, "844");
    if (!presentacion.booValidar_NumRegPresentacion())
        fallo = true;
    paso([&] {
        if (!booVolcarFicheros())
            throw RunError::fromNumber(61);
    });
    // A presentation may hold thousands of closed declarations: what their forms read, the
    // declarant's values, goes to the presentation's file (or, when it cannot, stays in a copy
    // without the room its changes left behind).
    helpers::sinAviso([&] {
        QStringList().swap(objDeclarante->colRegistros);
        const qint64 guardados = presentacion.lngGuardarValores(datos);
        if (guardados >= 0) {
            objDeclarante->lngValoresGuardados = guardados;
            datos = Collection();
        } else if (const Variant *instancia = datos.find(kDeclarante); instancia && instancia->isObject()) {
            datos.replace(kDeclarante, helpers::coleccionDe(*instancia).clone());
        }
    });
    return !fallo;
}

}  // namespace zhm
