/*
 * Turns each record of a declaration into a support-file line and a PDF417 line, then checks the
 * declared totals and closes the declaration. booGuardarRegistro completes the record, appends it
 * and asks strCalcularRegistroPDF for the second line; both lines go through booAgregar, which
 * holds them in memory until a block is full. booValidarDeclaracion belongs after the last record,
 * because it compares totals the group has gathered by then. It also empties the buffers through
 * booVolcarFicheros and moves the declarant's values out of memory. objPresentacion must be set
 * before a record is stored or the declaration is checked, as neither path tests it.
 */
#include "clsDeclaracion.h"

#include "Atrapar.h"
#include "CodigosFijos.h"
#include "CodePage.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "FuncionesBasicas.h"
#include "FuncionesEspecialesObjetos.h"
#include "RunError.h"
#include "ValoresObjeto.h"
#include "clsFicheroTemporal.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

namespace zhm {

namespace {

// Each name serves twice: as the key of the instance in its data set and as the object name given
// to the object manager.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kPDF349 = QStringLiteral("PDF349");

}  // namespace

clsDeclaracion::clsDeclaracion()
    : objDeclarante(std::make_unique<clsDeclarante>(this)), objOperador(std::make_unique<clsGrupoOperadores>())
{
    // The declarant gets its link through its constructor; the group is built without one.
    objOperador->objDeclaracion = this;
    // A failure here shows a box but does not stop the construction: a path left empty makes
    // booAgregar answer false for each line later meant for that file.
    CrearFicherosTemporales();
}

// After Terminar no file is open and both paths are empty, so nothing is written here.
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
            throw RunError::fromNumber(kErrPathFileAccess);
    });
}

// Lines still pending are discarded, not written, since their file is about to go.
void clsDeclaracion::BorrarFicherosTemporales()
{
    for (FicheroTrabajo *fichero : {&m_ficheroDisco, &m_ficheroPDF}) {
        // The file is closed before it is removed, because Windows refuses to delete an open file.
        fichero->fichero.reset();
        std::string().swap(fichero->pendiente);
    }
    for (QString *ruta : {&strFicheroDisco, &strFicheroPDF}) {
        if (!ruta->isEmpty())
            QFile::remove(*ruta);
        // With the path empty, a later line is refused instead of creating the file again, and a
        // second call finds nothing to delete.
        ruta->clear();
    }
}

void clsDeclaracion::Terminar()
{
    // The declarant and the group outlive this call with null links; from then on
    // colValoresDeclarante answers an empty set for values that were moved to the presentation's
    // file.
    objPresentacion = nullptr;
    if (objOperador)
        objOperador->objDeclaracion = nullptr;
    if (objDeclarante)
        objDeclarante->objDeclaracion = nullptr;
    BorrarFicherosTemporales();
}

// Answers false only for an empty path; a file that cannot be opened or written throws, so callers
// run it inside a trapped step. True means the line was accepted, perhaps still in memory.
bool clsDeclaracion::booAgregar(FicheroTrabajo &p_fichero, const QString &p_strRuta, QByteArrayView p_linea)
{
    // Each record adds a line to both files: they are gathered here and written a block at a time.
    constexpr qsizetype kBloque = 64 * 1024;
    if (p_strRuta.isEmpty())
        return false;
    if (!p_fichero.fichero) {
        auto abierto = std::make_unique<QFile>(p_strRuta);
        // Append keeps the lines written before booVolcarFicheros closed the file. Unbuffered
        // leaves `pendiente` as the one buffer, so a failed write shows at once in the count that
        // write returns.
        if (!abierto->open(QIODevice::Append | QIODevice::Unbuffered, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw RunError(kErrPathFileAccess, helpers::fileErrorDescription(*abierto));
        p_fichero.fichero = std::move(abierto);
        // The extra 1024 bytes take the line that crosses the limit without a reallocation: 65,535
        // pending bytes are still under a block, and 1,023 more plus CR LF just fit in the 66,560
        // reserved.
        p_fichero.pendiente.reserve(size_t(kBloque) + 1024);
    }
    QFile &fichero = *p_fichero.fichero;
    p_fichero.pendiente.append(p_linea.data(), size_t(p_linea.size())).append("\r\n", 2);
    // The size is tested after the line is added, so blocks hold whole lines. With lines of 500
    // bytes, 502 with CR LF, 130 lines make 65,260 bytes and wait; the 131st brings 65,762 and the
    // block is written.
    if (qsizetype(p_fichero.pendiente.size()) >= kBloque && !booEscribirPendiente(p_fichero))
        throw RunError(kErrDiskFull, helpers::fileErrorDescription(fichero));
    return true;
}

bool clsDeclaracion::booEscribirPendiente(FicheroTrabajo &p_fichero)
{
    if (p_fichero.pendiente.empty())
        return true;
    const qint64 longitud = qint64(p_fichero.pendiente.size());
    const bool escrito = p_fichero.fichero && p_fichero.fichero->write(p_fichero.pendiente.data(), longitud) == longitud;
    // The buffer is emptied after a failed write too: trying again after a partial write would
    // repeat the bytes that got through. The failure is therefore reported once, by the call that
    // met it.
    p_fichero.pendiente.clear();
    return escrito;
}

// Handles both files even when the first fails. Calling it again with no new line does nothing and
// answers true.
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
    // This optional and m_colMacPDF tell whether the collections beside them count; once both are
    // empty, the next line asks the object manager afresh.
    m_cambiosAsignados.reset();
    m_colPDFPresentacion = Collection();
    return ok;
}

// Each step is trapped on its own, so a failed one does not keep the later ones from running; the
// answer is true only when all succeeded. The parameters are copies because both may be changed
// here.
bool clsDeclaracion::booGuardarRegistro(QString p_strRegistro, QString p_strTipo)
{
    bool fallo = false;
    auto paso = [&](auto &&accion) {
        if (!helpers::atrapar(QStringLiteral("Guardar Registros"), accion))
            fallo = true;
    };
    clsPresentacion &presentacion = *objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    clsProcesadorFicheros &procesador = *presentacion.objProcesadorFicheros;
    if (p_strRegistro.startsWith(u'9')) {
        // A "9" record goes to the support file as a "2" line, and only p_strTipo still remembers
        // what it was.
        p_strRegistro[0] = u'2';
        p_strTipo = QStringLiteral("9");
    }
    if (esTipo(p_strTipo, u'1')) {
        presentacion.booAsignarValoresPorDefecto();
        QString marca;
        paso([&] {
            marca = valores::leer<QString>(objetos, objDeclarante->colValores, kDeclarante, QStringLiteral("MARCA_IMPORTACION"));
            // Without booKvo the origin is "2". With it, a declarant marked "2" gives "3" and any
            // other mark gives "1".
            const QString origen = !presentacion.booKvo() ? QStringLiteral("2")
                                   : marca.trimmed() == QLatin1String("2") ? QStringLiteral("3")
                                                                            : QStringLiteral("1");
            Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
            if (!FuncionesEspecialesObjetos::booAsignar(objetos, kPDF349, QStringLiteral("ORIGEN_GRABACION_PDF"), origen, pdf))
                throw RunError::fromNumber(kErrTypeMismatch);
        });
        // The texts of both instances are gathered in one set, from which the additional text "A"
        // is generated.
        Collection mac;
        paso([&] {
            if (!objetos.booObtenerMAC_FIC(valores::instancia(presentacion.colPDF, kPDF349), kPDF349, mac, Variant(false))
                || !objetos.booObtenerMAC_FIC(valores::instancia(objDeclarante->colValores, kDeclarante), kDeclarante, mac,
                                              Variant(false)))
                fallo = true;
        });
        // After an earlier failure the record is not completed, yet it is still appended below and
        // the answer is false.
        if (!fallo)
            paso([&] {
                QString mensaje;
                QString adicional = procesador.strGenerarRegistro(QStringLiteral("A"), mac);
                // The mark has to be in the additional text before that text, less its first
                // character, is copied into the record's CAMPOS_ADICIONALES.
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
    // This must come before the PDF line is calculated: strCalcularRegistroPDF puts the "9" back
    // into p_strRegistro, while the support file needs the "2".
    paso([&] {
        if (!booAgregar(m_ficheroDisco, strFicheroDisco, platform::toAnsi(p_strRegistro)))
            fallo = true;
    });
    // The two values must be in the instance before the next step, which reads it to build the PDF
    // line.
    paso([&] {
        // Once both values are in an instance that has not changed since, there is nothing to
        // write; while the presentation's set is the same and unchanged, it holds that instance.
        if (m_cambiosAsignados && m_colPDFPresentacion.sameAs(presentacion.colPDF)
            && m_cambiosPDFPresentacion == presentacion.colPDF.changeCounts()
            && *m_cambiosAsignados == m_colPDFAsignado.changeCounts())
            return;
        Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
        // The set has changed but still holds the same unchanged instance: noting the set's new
        // state lets the next record stop at the first test.
        if (m_cambiosAsignados && m_colPDFAsignado.sameAs(pdf) && *m_cambiosAsignados == pdf.changeCounts()) {
            m_colPDFPresentacion = presentacion.colPDF;
            m_cambiosPDFPresentacion = presentacion.colPDF.changeCounts();
            return;
        }
        // A value the instance holds already is not written again: the instance stays unchanged.
        auto asignar = [&](const QString &propiedad, const QString &valor) {
            // Skipping an equal value also keeps the texts remembered by booAgregarMacPDF usable,
            // since they are tied to the instance's change counts.
            const Variant *actual = pdf.find(propiedad);
            return (actual && actual->sameAs(Variant(valor)))
                   || FuncionesEspecialesObjetos::booAsignar(objetos, kPDF349, propiedad, valor, pdf);
        };
        // Cleared before writing, so that if either assignment fails the next record tries both
        // again.
        m_cambiosAsignados.reset();
        if (!asignar(QStringLiteral("ORIGEN_GRABACION"), QStringLiteral("1"))
            || !asignar(QStringLiteral("GRABACION_SALIDA_PDF"), QStringLiteral("P")))
            throw RunError::fromNumber(kErrTypeMismatch);
        m_colPDFAsignado = pdf;
        // The counts are taken after the writes; taken earlier, they would not match the instance
        // those writes changed.
        m_cambiosAsignados = pdf.changeCounts();
        m_colPDFPresentacion = presentacion.colPDF;
        m_cambiosPDFPresentacion = presentacion.colPDF.changeCounts();
    });
    paso([&] {
        QString linea = strCalcularRegistroPDF(p_strTipo, p_strRegistro);
        // An empty text covers a trapped failure, a refused type and a failed conversion alike.
        // The support line is already stored by then and stays.
        if (linea.isEmpty()) {
            fallo = true;
            return;
        }
        // The calculated line of a "9" record is stored as a "2" line, as in the support file.
        if (linea.startsWith(u'9'))
            linea[0] = u'2';
        const QByteArray bytes = FuncionesBasicas::strCadenaHOST_OEM(linea);
        if (bytes.isEmpty() || !booAgregar(m_ficheroPDF, strFicheroPDF, bytes))
            fallo = true;
    });
    return !fallo;
}

// A "1" line is built from the declarant's values in memory, without reading p_strRegistro; a "2"
// or "9" line is built from the record's own text. Any early return or trapped failure leaves the
// answer empty.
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
            // The mark has to be written before the declarant's texts are taken, or the line would
            // carry the earlier one.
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
        // booGuardarRegistro has turned the first character into "2"; it is restored before
        // booFTO_MAO splits the record.
        if (esTipo(p_strTipo, u'9') && !p_strRegistro.isEmpty())
            p_strRegistro[0] = u'9';
        const Collection pdf = valores::instancia(presentacion.colPDF, kPDF349);
        Collection datos;
        Collection mao;
        Collection mac;
        QString formato = p_strTipo;
        // The record is split and loaded into a fresh operator instance used for this line alone,
        // so nothing carries over from one operation to the next.
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(objetos, kOperador, datos)
            || !presentacion.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)
            || !FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, datos, kOperador))
            return;
        if (!objetos.booObtenerMAC_FIC(valores::instancia(datos, kOperador), kOperador, mac, Variant(false))
            || !booAgregarMacPDF(objetos, pdf, mac)
            || !FuncionesEspecialesObjetos::booImportesEspeciales(objetos, datos, kOperador, mac))
            return;
        linea = presentacion.objProcesadorPDF->strGenerarRegistro(p_strTipo, mac);
    };
    helpers::atrapar(QStringLiteral("Calcular registro PDF"), calcular);
    return linea;
}

bool clsDeclaracion::booAgregarMacPDF(clsgestorObjetos &p_objetos, const Collection &p_colPDF, Collection &p_colMAC)
{
    // Every operation line asks the same texts of an instance that does not change: they are
    // made by the manager once and added again while the instance stays as it was. A key that
    // p_colMAC holds already is left to the manager, which shows its box.
    bool libre = m_colMacPDF && m_colInstanciaPDF.sameAs(p_colPDF) && m_cambiosPDF == p_colPDF.changeCounts();
    // All keys are checked before the first is added, so a clash cannot leave p_colMAC half filled
    // when the manager takes over.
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
    // The set already holds the operator's texts, which must not be remembered. With 12 entries
    // before and 5 appended, positions 12 to 16 are kept.
    const int antes = p_colMAC.count();
    const bool hecho = p_objetos.booObtenerMAC_FIC(p_colPDF, kPDF349, p_colMAC, Variant(false));
    // Dropped before the result is looked at, so a failed call leaves no texts of an earlier state
    // behind.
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

// All comparisons run whatever the earlier ones gave, so one call can report "841" to "844"
// together. It may be called again for a closed declaration.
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
        // Reset only after the read, because colValoresDeclarante goes to the presentation's file
        // while this is 0 or more.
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
            // A declared 123456 becomes 1234.56, the unit of the group's sums; dividing again
            // would give 12.3456. The amounts are written back, so a later call reads them already
            // scaled.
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
    // A sum flagged as overflowed counts as different even if its value happens to equal the
    // declared one.
    comparar(objOperador->booImp_Intra_Desbordado || objOperador->curImp_Intra != impIntra, "842");
    comparar(objOperador->intTotal_Rect != numRect, "843");
    comparar(objOperador->booImp_Rect_Desbordado || objOperador->curImp_Rect != impRect, "844");
    if (!presentacion.booValidar_NumRegPresentacion())
        fallo = true;
    paso([&] {
        // booVolcarFicheros only answers false; the throw turns that into a box and a failed
        // check.
        if (!booVolcarFicheros())
            throw RunError::fromNumber(kErrDiskFull);
    });
    // A presentation may hold thousands of closed declarations: what their forms read, the
    // declarant's values, goes to the presentation's file (or, when it cannot, stays in a copy
    // without the room its changes left behind).
    helpers::sinAviso([&] {
        QStringList().swap(objDeclarante->colRegistros);
        const qint64 guardados = presentacion.lngGuardarValores(datos);
        if (guardados >= 0) {
            objDeclarante->lngValoresGuardados = guardados;
            // `datos` refers to the declarant's own colValores, so this empties the member;
            // readers get the values through colValoresDeclarante. Nothing in this block alters
            // the answer.
            datos = Collection();
        } else if (const Variant *instancia = datos.find(kDeclarante); instancia && instancia->isObject()) {
            datos.replace(kDeclarante, helpers::coleccionDe(*instancia).clone());
        }
    });
    return !fallo;
}

}  // namespace zhm
