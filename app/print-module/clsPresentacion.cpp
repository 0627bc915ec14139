/*
 * Builds one presentation, reads and sets its values through the object manager, and passes the
 * making of outputs to the registered iCaminoSalida. The manager pointers start null and are set
 * from outside, so booAsignarValoresPorDefecto needs objGestorObjetos and objGestorParametros in
 * place first. Fallible steps run inside helpers::atrapar, where a thrown RunError becomes a false
 * answer or a default value instead of reaching the caller. Terminar takes everything down and
 * leaves neither presenter nor rules, so a finished presentation cannot be started again.
 */
#include "clsPresentacion.h"

#include "Atrapar.h"
#include "ClsGestorErrores.h"
#include "ClsProcesadorImpresion.h"
#include "Folders.h"
#include "FuncionesEspecialesObjetos.h"
#include "RunError.h"
#include "clsGestorParametros.h"
#include "clsgestorObjetos.h"
#include "iCaminoSalida.h"

#include <QDate>
#include <QFile>

#include <limits>

namespace zhm {

namespace {

// Both names serve twice: as the object's name for the manager and as the key of its instance in
// colPDF or in the presenter's colValores. The two uses must stay equal or the lookups miss.
const QString kPDF349 = QStringLiteral("PDF349");
const QString kPresentador = QStringLiteral("PRESENTADOR");

}  // namespace

clsPresentacion::clsPresentacion()
{
    // The presenter receives this while the constructor is still running: the rules and the work
    // file do not exist yet at this point.
    helpers::sinAviso([&] { objPresentador = std::make_unique<clsPresentador>(this); });
    objValidador = std::make_unique<clsValidaciones349>();
    m_lngNumRegDeclaracion = 0;
    CrearFicherosTemporales();
    booSoporteH = false;
}

clsPresentacion::~clsPresentacion() { Terminar(); }

void clsPresentacion::CrearFicherosTemporales()
{
    helpers::atrapar(QStringLiteral("Creacion de ficheros temporales DISCO y PDF"), [&] {
        strFicheroDisco = platform::createTempFile(QStringLiteral("KVD"));
        // The error is trapped here, so construction goes on with an empty strFicheroDisco, which
        // Terminar takes as nothing to delete.
        if (strFicheroDisco.isEmpty())
            throw RunError::fromNumber(75);
    });
}

bool clsPresentacion::booInicializar()
{
    colInternet = Collection();
    return helpers::atrapar(QStringLiteral("Inicializar Presentacion"), [&] {
        if (!objValidador)
            throw RunError::fromNumber(91);
        objValidador->objPresentacion = this;
    });
}

// Also run by the destructor, so it must bear a second call: each pointer is nulled and each name
// cleared once used, and the later call finds nothing left to do. The managers are used before
// their pointers are dropped, and are not deleted here.
void clsPresentacion::Terminar()
{
    objPresentador.reset();
    colOtros = Collection();
    colPDF = Collection();
    while (!colDeclaraciones.empty()) {
        colDeclaraciones.front()->Terminar();
        colDeclaraciones.erase(colDeclaraciones.begin());
    }
    if (!strFicheroDisco.isEmpty()) {
        QFile::remove(strFicheroDisco);
        strFicheroDisco.clear();
    }
    if (objProcesadorImpresion)
        objProcesadorImpresion->DestruirCarpetasTemporales();
    objProcesadorImpresion.reset();
    if (objGestorErrores)
        objGestorErrores->booCerrarFicErrores();
    objProcesadorFicheros = nullptr;
    objGestorParametros = nullptr;
    objGestorErrores = nullptr;
    objGestorObjetos = nullptr;
    objGestorMensajes = nullptr;
    objProcesadorPDF = nullptr;
    objListaProvincias = objListaPeriodos = objListaPeriodosNoMensual = objListaClavesOp = objListaIntraComunitario =
        nullptr;
    objGestorXML = nullptr;
    objGestorProgreso = nullptr;
    colInternet = Collection();
    objValidador.reset();
}

int32_t clsPresentacion::lngEjercicio()
{
    int32_t ejercicio = 0;
    helpers::atrapar(QStringLiteral("EJERCICIO"), [&] {
        // No presenter records is an ordinary case that gives 0 without an error, whereas
        // strReferencia raises error 91 when the presenter is missing.
        if (!objPresentador || objPresentador->colRegistros.isEmpty())
            return;
        objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("EJERCICIO"), ejercicio,
                                         helpers::coleccionDe(objPresentador->colValores.item(kPresentador)));
    });
    return ejercicio;
}

QString clsPresentacion::strReferencia()
{
    QString referencia;
    helpers::atrapar(QStringLiteral("Referencia"), [&] {
        if (!objPresentador || !objGestorObjetos)
            throw RunError::fromNumber(91);
        objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("REFERENCIA_IMP"), referencia,
                                         helpers::coleccionDe(objPresentador->colValores.item(kPresentador)));
    });
    return referencia;
}

void clsPresentacion::lngIncrNumRegDeclaracion(int32_t p_lngIncremento)
{
    helpers::atrapar(QStringLiteral("Número Reg Declaración"), [&] {
        // Added in 64 bits so that the range test sees the true sum: 2147483647 plus 1 gives
        // 2147483648, which raises error 6 before the counter is touched.
        const int64_t suma = int64_t(m_lngNumRegDeclaracion) + p_lngIncremento;
        if (suma > std::numeric_limits<int32_t>::max() || suma < std::numeric_limits<int32_t>::min())
            throw RunError::fromNumber(6);
        m_lngNumRegDeclaracion = int32_t(suma);
    });
}

bool clsPresentacion::booAsignarValoresPorDefecto()
{
    bool ok = true;
    // Each step is trapped on its own, so a failed one makes the final answer false but the later
    // steps still run.
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(QString(), accion))
            ok = false;
    };
    // Must come first: asignar looks up the instance created here.
    paso([&] {
        colPDF = Collection();
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, kPDF349, colPDF))
            throw RunError::fromNumber(91);
    });
    auto asignar = [&](const QString &propiedad, const Variant &valor) {
        Collection instancia = helpers::coleccionDe(colPDF.item(kPDF349));
        if (!FuncionesEspecialesObjetos::booAsignar(*objGestorObjetos, kPDF349, propiedad, valor, instancia))
            throw RunError::fromNumber(13);
    };
    paso([&] {
        const bool kvo = booKvo();
        asignar(QStringLiteral("ORIGEN_GRABACION_PDF"), kvo ? QStringLiteral("1") : QStringLiteral("2"));
        asignar(QStringLiteral("ETIQUETA"), kvo ? objGestorParametros->strParametro(QStringLiteral("TIPO_ORIGEN"))
                                                : QStringLiteral("O"));
    });
    paso([&] {
        QString idioma;
        objGestorObjetos->RecuperarValor(kPDF349, QStringLiteral("IDIOMA"), idioma,
                                         helpers::coleccionDe(colPDF.item(kPDF349)));
        if (idioma.trimmed().isEmpty())
            asignar(QStringLiteral("IDIOMA"), objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
        else if (idioma.trimmed() != QLatin1String("E"))
            asignar(QStringLiteral("IDIOMA"), QStringLiteral("C"));
    });
    paso([&] {
        // Stored as a number, year * 10000 + month * 100 + day, which fits in 32 bits.
        asignar(QStringLiteral("FECHA_PRESENTACION"),
                int32_t(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt()));
    });
    paso([&] {
        const bool internet = !objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty();
        asignar(QStringLiteral("ORIGEN_GRABACION"), internet ? QStringLiteral("2") : QStringLiteral("3"));
        // Letter and number are two parts of one eight-character code: "I" with "NTERNET" reads
        // "INTERNET", otherwise "G" with "9999999". Change them together.
        asignar(QStringLiteral("LETRA_CAJA"), internet ? QStringLiteral("I") : QStringLiteral("G"));
        asignar(QStringLiteral("NUMERO_CAJA"), internet ? QStringLiteral("NTERNET") : QStringLiteral("9999999"));
    });
    paso([&] {
        // Padded with zeros to at least two digits: 3 becomes "03", 12 stays "12".
        asignar(QStringLiteral("VERSION"), QStringLiteral("%1").arg(QORVA_VERSION_MAJOR, 2, 10, QLatin1Char('0')));
        asignar(QStringLiteral("SUBVERSION"), QStringLiteral("%1").arg(QORVA_VERSION_MINOR, 2, 10, QLatin1Char('0')));
    });
    return ok;
}

bool clsPresentacion::booSeleccionarUnidad(bool &p_booCancelado, QString &p_strNFSoporte)
{
    iCaminoSalida *camino = iCaminoSalida::Registrado();
    m_intNumSoportes = 1;
    // With no road registered the answer is false and p_booCancelado keeps the caller's value, so
    // the caller must set it beforehand to tell a cancel from a failure.
    return camino && camino->booSeleccionarUnidad(*this, p_booCancelado, p_strNFSoporte);
}

bool clsPresentacion::booObtenerSalidas()
{
    iCaminoSalida *camino = iCaminoSalida::Registrado();
    return camino && camino->booObtenerSalidas(*this);
}

bool clsPresentacion::booObtenerInternet(bool p_booExistePresentador)
{
    iCaminoSalida *camino = iCaminoSalida::Registrado();
    return camino && camino->booObtenerInternet(*this, p_booExistePresentador);
}

}  // namespace zhm
