/*
 * Holds the state of one presentation, from its temporary files to the handover to the output
 * road. The constructor makes the presenter, the validator and the disk file; booInicializar then
 * links the validator back to this object, and Terminar, which the destructor runs too, takes
 * everything down. Collections of values can be parked in a second temporary file:
 * lngGuardarValores appends a block and answers its position, which colLeerValores needs to bring
 * it back. The PDF349 defaults are filled through the object and parameter managers, which have to
 * be set before that call.
 */
#include "clsPresentacion.h"

#include "Atrapar.h"
#include "ClsGestorErrores.h"
#include "ClsProcesadorImpresion.h"
#include "Folders.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsGestorParametros.h"
#include "clsgestorObjetos.h"
#include "iCaminoSalida.h"
#include "Idioma.h"

#include <QDataStream>
#include <QDate>
#include <QFile>

#include <limits>

namespace zhm {

namespace {

// Each name serves twice: as the object asked of objGestorObjetos, and as the key under which its
// instance sits in colPDF or in the presenter's colValores.
const QString kPDF349 = QStringLiteral("PDF349");
const QString kPresentador = QStringLiteral("PRESENTADOR");

}  // namespace

// The validator made here doesn't know its presentation until booInicializar runs.
clsPresentacion::clsPresentacion()
{
    // The presenter receives this object while it is still half built: validator, disk file and
    // counter are set only afterwards, so its constructor must not count on them.
    helpers::sinAviso([&] { objPresentador = std::make_unique<clsPresentador>(this); });
    objValidador = std::make_unique<clsValidaciones349>();
    m_lngNumRegDeclaracion = 0;
    CrearFicherosTemporales();
    booSoporteH = false;
}

clsPresentacion::~clsPresentacion() { Terminar(); }

void clsPresentacion::CrearFicherosTemporales()
{
    // A failure doesn't stop the construction: strFicheroDisco stays empty, which Terminar takes
    // as nothing to delete.
    helpers::atrapar(helpers::localized(QStringLiteral("Creacion de ficheros temporales DISCO y PDF"), QStringLiteral("DISKO eta PDF aldi baterako fitxategiak sortu")), [&] {
        strFicheroDisco = platform::createTempFile(QStringLiteral("KVD"));
        if (strFicheroDisco.isEmpty())
            throw RunError::fromNumber(kErrPathFileAccess);
    });
}

bool clsPresentacion::booInicializar()
{
    colInternet = Collection();
    return helpers::atrapar(helpers::localized(QStringLiteral("Inicializar Presentacion"), QStringLiteral("Aurkezpena hasieratu")), [&] {
        // Terminar releases the validator, so a call after it ends here and answers false instead
        // of using a null pointer.
        if (!objValidador)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objValidador->objPresentacion = this;
    });
}

// Can run twice, by an explicit call and again from the destructor: each step tests for null or
// empty, or resets what is already clear.
void clsPresentacion::Terminar()
{
    objPresentador.reset();
    colOtros = Collection();
    colPDF = Collection();
    // A declaration is still in the list while its own Terminar runs; only then is it erased.
    while (!colDeclaraciones.empty()) {
        colDeclaraciones.front()->Terminar();
        colDeclaraciones.erase(colDeclaraciones.begin());
    }
    if (!strFicheroDisco.isEmpty()) {
        QFile::remove(strFicheroDisco);
        strFicheroDisco.clear();
    }
    // Destroying the QFile closes it. This comes before the removal because some systems refuse to
    // delete an open file.
    m_ficheroValores.reset();
    if (!m_strFicheroValores.isEmpty()) {
        QFile::remove(m_strFicheroValores);
        m_strFicheroValores.clear();
    }
    // The folders are cleared through the processor, so this has to precede its release.
    if (objProcesadorImpresion)
        objProcesadorImpresion->DestruirCarpetasTemporales();
    objProcesadorImpresion.reset();
    // The error file is closed while the manager can still be reached; the pointer is cleared just
    // below.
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

namespace {

// The kinds of value a block holds, as written.
enum class Clase : quint8 { Vacio, Nulo, Booleano, Entero, Largo, Importe, Doble, Fecha, Texto, Instancia };

// A collection's entries with their exact values; an instance (a collection of values) one
// level deep. False for anything else.
bool escribirColeccion(QDataStream &p_flujo, const Collection &p_col, bool p_booInstancias)
{
    // The count goes first, then key, kind byte and value for each entry; leerColeccion relies on
    // exactly this order. One Integer 5 under the key "A" takes 4 + 6 + 1 + 2 = 13 bytes, with 3
    // as its kind byte.
    p_flujo << quint32(p_col.count());
    for (const Collection::Entry &entrada : p_col) {
        const Variant &valor = entrada.value;
        p_flujo << entrada.key;
        switch (valor.type()) {
        case VarType::Empty: p_flujo << quint8(Clase::Vacio); break;
        case VarType::Null: p_flujo << quint8(Clase::Nulo); break;
        case VarType::Boolean: p_flujo << quint8(Clase::Booleano) << *valor.peek<bool>(); break;
        case VarType::Integer: p_flujo << quint8(Clase::Entero) << qint16(*valor.peek<int16_t>()); break;
        case VarType::Long: p_flujo << quint8(Clase::Largo) << qint32(*valor.peek<int32_t>()); break;
        // The raw integer is stored rather than a decimal or a double, so the amount comes back
        // without rounding.
        case VarType::Currency: p_flujo << quint8(Clase::Importe) << qint64(valor.peek<Currency>()->raw()); break;
        case VarType::Double: p_flujo << quint8(Clase::Doble) << *valor.peek<double>(); break;
        case VarType::Date: p_flujo << quint8(Clase::Fecha) << valor.peek<DateValue>()->serial(); break;
        case VarType::String: p_flujo << quint8(Clase::Texto) << *valor.peek<QString>(); break;
        case VarType::Object: {
            const std::optional<Collection> instancia = valor.toCollection();
            // An object that is no collection, or a collection inside an instance, makes the whole
            // write fail; lngGuardarValores then answers -1 and nothing reaches the file.
            if (!p_booInstancias || !instancia)
                return false;
            p_flujo << quint8(Clase::Instancia);
            // Passing false is what stops the nesting at one level.
            if (!escribirColeccion(p_flujo, *instancia, false))
                return false;
            break;
        }
        }
    }
    return p_flujo.status() == QDataStream::Ok;
}

bool leerColeccion(QDataStream &p_flujo, Collection &p_col, bool p_booInstancias)
{
    quint32 entradas = 0;
    p_flujo >> entradas;
    // The reservation is capped, so a wrong count can't claim a huge block of memory; a collection
    // with more than 4096 entries still grows as it is read.
    p_col.reserve(int(std::min<quint32>(entradas, 4096)));
    // The status is tested on every turn, so a count larger than the data stops soon after the
    // stream runs out.
    for (quint32 i = 0; i < entradas && p_flujo.status() == QDataStream::Ok; ++i) {
        QString clave;
        quint8 clase = 0;
        p_flujo >> clave >> clase;
        Variant valor;
        switch (Clase(clase)) {
        // The default Variant already stands for the empty value, so there is nothing to read.
        case Clase::Vacio: break;
        case Clase::Nulo: valor = Variant::null(); break;
        case Clase::Booleano: { bool v = false; p_flujo >> v; valor = Variant(v); break; }
        case Clase::Entero: { qint16 v = 0; p_flujo >> v; valor = Variant(int16_t(v)); break; }
        case Clase::Largo: { qint32 v = 0; p_flujo >> v; valor = Variant(int32_t(v)); break; }
        case Clase::Importe: { qint64 v = 0; p_flujo >> v; valor = Variant(Currency::fromRaw(v)); break; }
        case Clase::Doble: { double v = 0; p_flujo >> v; valor = Variant(v); break; }
        case Clase::Fecha: { double v = 0; p_flujo >> v; valor = Variant(DateValue::fromSerial(v)); break; }
        case Clase::Texto: { QString v; p_flujo >> v; valor = Variant(std::move(v)); break; }
        case Clase::Instancia: {
            Collection instancia;
            if (!p_booInstancias || !leerColeccion(p_flujo, instancia, false))
                return false;
            valor = Variant(instancia);
            break;
        }
        // A kind byte outside the enumeration means that the length of what follows is unknown, so
        // reading can't go on.
        default: return false;
        }
        // An entry the collection refuses fails the whole read rather than being dropped in
        // silence.
        if (!p_col.tryAdd(valor, clave))
            return false;
    }
    // Reading past the end yields a blank key and kind 0, which would look like an empty value;
    // this final status turns such a result into a failure.
    return p_flujo.status() == QDataStream::Ok;
}

}  // namespace

// Answers the position of the block in the file, or -1 on failure. The block is first built in
// memory, so values that can't be written leave the file untouched.
qint64 clsPresentacion::lngGuardarValores(const Collection &p_colValores)
{
    QByteArray bloque;
    {
        QDataStream flujo(&bloque, QIODevice::WriteOnly);
        // Fixes the encoding of strings and numbers; colLeerValores must name the same version or
        // the bytes would be read differently.
        flujo.setVersion(QDataStream::Qt_6_0);
        if (!escribirColeccion(flujo, p_colValores, true))
            return -1;
    }
    // The file is made with the first block, and the member takes it over only once it is open, so
    // a non-null m_ficheroValores is always usable for reading and writing.
    if (!m_ficheroValores) {
        m_strFicheroValores = platform::createTempFile(QStringLiteral("KVV"));
        auto fichero = std::make_unique<QFile>(m_strFicheroValores);
        if (m_strFicheroValores.isEmpty() || !fichero->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return -1;
        m_ficheroValores = std::move(fichero);
    }
    // Blocks are only appended, so positions given out earlier stay valid. Each has a 4-byte
    // length in front: after a first block of 13 bytes at position 0, the next starts at 17.
    const qint64 posicion = m_ficheroValores->size();
    const quint32 largo = quint32(bloque.size());
    if (!m_ficheroValores->seek(posicion)
        || m_ficheroValores->write(reinterpret_cast<const char *>(&largo), sizeof largo) != qint64(sizeof largo)
        || m_ficheroValores->write(bloque) != bloque.size()) {
        // A block cut short is never read: its declaration keeps its values in memory.
        m_ficheroValores->resize(posicion);
        return -1;
    }
    return posicion;
}

// Gives an empty collection for a position of -1, for a missing file and for a short or unreadable
// block; the caller can't tell these from a saved collection that was empty.
Collection clsPresentacion::colLeerValores(qint64 p_lngPosicion)
{
    quint32 largo = 0;
    if (!m_ficheroValores || p_lngPosicion < 0 || !m_ficheroValores->seek(p_lngPosicion)
        || m_ficheroValores->read(reinterpret_cast<char *>(&largo), sizeof largo) != qint64(sizeof largo))
        return Collection();
    const QByteArray bloque = m_ficheroValores->read(largo);
    if (bloque.size() != qsizetype(largo))
        return Collection();
    QDataStream flujo(bloque);
    flujo.setVersion(QDataStream::Qt_6_0);
    Collection valores;
    // Entries read before a failure are discarded, so the caller gets the whole collection or none
    // of it.
    return leerColeccion(flujo, valores, true) ? valores : Collection();
}

// Answers 0 while there is no presenter or it has no records yet, without raising an error; a
// trapped failure before the value is fetched gives 0 too.
int32_t clsPresentacion::lngEjercicio()
{
    int32_t ejercicio = 0;
    helpers::atrapar(QStringLiteral("EJERCICIO"), [&] {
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
        // Unlike in lngEjercicio, a missing presenter counts as an error here: it is trapped under
        // the label and the answer is an empty text.
        if (!objPresentador || !objGestorObjetos)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("REFERENCIA_IMP"), referencia,
                                         helpers::coleccionDe(objPresentador->colValores.item(kPresentador)));
    });
    return referencia;
}

void clsPresentacion::lngIncrNumRegDeclaracion(int32_t p_lngIncremento)
{
    helpers::atrapar(helpers::localized(QStringLiteral("Número Reg Declaración"), QStringLiteral("Aitorpenaren erregistro-zenbakia")), [&] {
        // Added in 64 bits so that the range can be tested before narrowing: 2147483647 plus 1
        // gives 2147483648, which raises the overflow error and leaves the counter as it was.
        const int64_t suma = int64_t(m_lngNumRegDeclaracion) + p_lngIncremento;
        if (suma > std::numeric_limits<int32_t>::max() || suma < std::numeric_limits<int32_t>::min())
            throw RunError::fromNumber(kErrOverflow);
        m_lngNumRegDeclaracion = int32_t(suma);
    });
}

// Every step is trapped on its own: one that fails turns the answer to false, but the following
// ones still run and fill what they can.
bool clsPresentacion::booAsignarValoresPorDefecto()
{
    bool ok = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(QString(), accion))
            ok = false;
    };
    paso([&] {
        // Starting from an empty collection lets a repeated call build a fresh instance instead of
        // adding to the old one.
        colPDF = Collection();
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, kPDF349, colPDF))
            throw RunError::fromNumber(kErrObjectVariableNotSet);
    });
    // Throws when the value isn't accepted, so it has to be called from inside a paso, which traps
    // the error.
    auto asignar = [&](const QString &propiedad, const Variant &valor) {
        Collection instancia = helpers::coleccionDe(colPDF.item(kPDF349));
        if (!FuncionesEspecialesObjetos::booAsignar(*objGestorObjetos, kPDF349, propiedad, valor, instancia))
            throw RunError::fromNumber(kErrTypeMismatch);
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
        // A blank language, spaces included, takes the run's parameter; one that isn't Basque is
        // settled as "C"; Basque stays as it was written.
        if (idioma.trimmed().isEmpty())
            asignar(QStringLiteral("IDIOMA"), objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
        else if (!Idioma(idioma.trimmed()).booEuskera())
            asignar(QStringLiteral("IDIOMA"), QStringLiteral("C"));
    });
    paso([&] {
        // The date is packed into one number as year, month and day: 9 March gives a number ending
        // in 0309.
        asignar(QStringLiteral("FECHA_PRESENTACION"),
                int32_t(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt()));
    });
    paso([&] {
        // A parameter holding only spaces counts as absent. Letter and number are chosen together,
        // one character plus seven in both cases: "I" with "NTERNET", or "G" with "9999999".
        const bool internet = !objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty();
        asignar(QStringLiteral("ORIGEN_GRABACION"), internet ? QStringLiteral("2") : QStringLiteral("3"));
        asignar(QStringLiteral("LETRA_CAJA"), internet ? QStringLiteral("I") : QStringLiteral("G"));
        asignar(QStringLiteral("NUMERO_CAJA"), internet ? QStringLiteral("NTERNET") : QStringLiteral("9999999"));
    });
    paso([&] {
        // Padded with zeros to two digits, never cut: 3 becomes "03" and 12 stays "12".
        asignar(QStringLiteral("VERSION"), QStringLiteral("%1").arg(QORVA_VERSION_MAJOR, 2, 10, QLatin1Char('0')));
        asignar(QStringLiteral("SUBVERSION"), QStringLiteral("%1").arg(QORVA_VERSION_MINOR, 2, 10, QLatin1Char('0')));
    });
    return ok;
}

bool clsPresentacion::booSeleccionarUnidad(bool &p_booCancelado, QString &p_strNFSoporte)
{
    iCaminoSalida *camino = iCaminoSalida::Registrado();
    // Set even when no road is registered; in that case the two reference arguments keep the
    // values the caller gave them.
    m_intNumSoportes = 1;
    return camino && camino->booSeleccionarUnidad(*this, p_booCancelado, p_strNFSoporte);
}

bool clsPresentacion::booObtenerSalidas()
{
    iCaminoSalida *camino = iCaminoSalida::Registrado();
    // Without a road the && stops before the call, so the null pointer is never used.
    return camino && camino->booObtenerSalidas(*this);
}

bool clsPresentacion::booObtenerInternet(bool p_booExistePresentador)
{
    iCaminoSalida *camino = iCaminoSalida::Registrado();
    return camino && camino->booObtenerInternet(*this, p_booExistePresentador);
}

}  // namespace zhm
