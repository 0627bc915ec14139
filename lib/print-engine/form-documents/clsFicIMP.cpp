/*
 * Writes and reads the package file of a printed document: a head of text records, then the raw
 * bytes of the pictures and print records, or of XML. booCargarFormato must run first, since
 * writing and reading both look up their records in the format it builds. booGenerarFichero writes
 * a package and marks it with MD5. booCargar checks the mark, reads the DEF record and passes the
 * open Lector to one of two loaders: one cuts out pictures and print records, the other converts
 * XML using definition files obtained through clsFTP. Extracted picture files belong to this
 * object until LiberarMetafiles deletes them.
 */
#include "clsFicIMP.h"
#include "StorageEngine.h"

#include "Atrapar.h"
#include "B_DOCKVO.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "KVG_FOR_FIC.h"
#include "RunError.h"
#include "RunLog.h"
#include "clsConversorFormatos.h"
#include "clsFTP.h"
#include "clsGesDocKVO.h"
#include "clsKvoMD5.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Stands in for a missing or empty VERSION, both when variables are loaded and when one is asked
// for.
const QString kVersionDefecto = QStringLiteral("V0100");

// A logged head line without the value of a PASSWORD variable.
QString sinPassword(const QString &p_strLinea)
{
    // The pattern is not anchored, so the name is found behind a record prefix as well:
    // "VR:Password = abc" is logged as "VR:Password =". Everything after the equals sign is cut,
    // to the end of the line.
    static const QRegularExpression password(QStringLiteral("PASSWORD\\s*="), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = password.match(p_strLinea);
    return m.hasMatch() ? p_strLinea.left(m.capturedEnd()) : p_strLinea;
}

// The whole number the digits of a head field give; an empty field counts as 0.
int64_t numero(const Collection &p_colValores, const QString &p_strCampo)
{
    // Other characters are dropped, not rejected: "0012 " gives 12 and "-5" gives 5, so a length
    // or count from the head is not negative. Digits too many for 64 bits give 0, which is what
    // toLongLong returns on overflow.
    QString digitos;
    for (QChar c : p_colValores.item(p_strCampo).toString())
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
    return digitos.isEmpty() ? 0 : digitos.toLongLong();
}

}  // namespace

// Reads the head of a package line by line (up to CR, or CR LF, or LF), knowing its position.
class clsFicIMP::Lector {
public:
    explicit Lector(const QString &p_strRuta) : m_fichero(p_strRuta) {}
    bool abrir() { return m_fichero.open(QIODevice::ReadOnly); }
    bool abierto() const { return m_fichero.isOpen(); }
    void cerrar() { m_fichero.close(); }
    bool fin() { return m_fichero.atEnd(); }
    QString errorString() const { return helpers::fileErrorDescription(m_fichero); }
    // 1-based position of the next byte to read.
    qint64 posicion() const { return m_fichero.pos() + 1; }
    // Works on bytes and decodes the line from the ANSI code page at the end, so posicion() counts
    // bytes of the file and not characters. The line end is consumed but not returned.
    QString leerLinea()
    {
        QByteArray linea;
        char c = 0;
        while (m_fichero.getChar(&c)) {
            if (c == '\r') {
                char siguiente = 0;
                // The byte after a CR is only peeked at. With a lone CR it stays unread, so
                // posicion() still points at it; this matters after the last head line, where raw
                // data begins.
                if (m_fichero.peek(&siguiente, 1) == 1 && siguiente == '\n')
                    m_fichero.getChar(&siguiente);
                break;
            }
            if (c == '\n')
                break;
            linea.append(c);
            // More than 1 MiB (1,048,576 bytes) without a line end is not taken for a head line.
            // The limit keeps a binary file from being read whole into memory, and
            // booCargarRegistro turns the exception into a log line and an empty result.
            if (linea.size() > 1 << 20)
                throw RunError(kErrInputPastEnd, QStringLiteral("Línea de cabecera demasiado larga."));
        }
        return platform::fromAnsi(linea);
    }

private:
    QFile m_fichero;
};

clsFicIMP::clsFicIMP() = default;

clsFicIMP::~clsFicIMP()
{
    m_formato.reset();
    colRegsRIM.reset();
    objFTP.reset();
    // Dropping the collection alone would leave the extracted picture files on disk.
    LiberarMetafiles();
}

// Deletes the picture file named under ARCHIVO in each item, then the collection itself. An item
// whose extraction was not reached has no ARCHIVO and is simply dropped.
void clsFicIMP::LiberarMetafiles()
{
    if (!colArchivosWMF)
        return;
    // Takes the first item until none is left. Its removal does not look at the result of the
    // deletion, so a file that cannot be deleted does not hold up the rest.
    while (colArchivosWMF->count() > 0) {
        helpers::sinAviso([&] {
            const Collection item = helpers::coleccionDe(colArchivosWMF->item(1));
            if (const Variant *archivo = item.find(QStringLiteral("ARCHIVO")))
                KVG_FIC::booBorrarFichero(archivo->toString());
        });
        colArchivosWMF->removeAt(1);
    }
    colArchivosWMF.reset();
}

// Builds the format from the rows of a table, one field per row, opening a new record whenever
// REGISTRO changes. A false result leaves m_formato empty, so that later calls refuse to work
// instead of using half a format.
bool clsFicIMP::booCargarFormato(platform::Database &p_Dtb, std::optional<Collection> &p_colInforme, const QString &p_strTabla)
{
    const QString contexto = QStringLiteral("booCargarFormato");
    m_formato.reset();
    try {
        m_formato = KVG_FOR_FIC::colNuevoFormato(QStringLiteral("KVO"));
        if (!m_formato)
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("No se pudo crear el formato."));
        QString tabla = p_strTabla.trimmed();
        // Doubling the closing bracket keeps the whole text inside the bracketed name: A]B is sent
        // as [A]]B]. Without it a bracket in the name would end the name early and the rest would
        // be read as SQL.
        tabla.replace(u']', QStringLiteral("]]"));
        // The loop compares a row's record name with the previous one only, so the rows must come
        // sorted by REGISTRO; unsorted rows would open the same record twice. ORDEN then gives the
        // order of the fields within a record.
        const std::optional<Collection> filas =
            KVG_BAS::colConsultaDAO(p_Dtb, QStringLiteral("SELECT * FROM [") + tabla + QStringLiteral("] ORDER BY REGISTRO,ORDEN"));
        if (!filas)
            throw RunError(platform::kEngineTableNotFound, QStringLiteral("No se pudo leer la tabla de formatos '%1'.").arg(p_strTabla));
        QString anterior;
        // Needed for a first row with an empty REGISTRO: it equals the initial value of anterior
        // and would otherwise open no record, leaving registro empty when the field is added.
        bool primero = true;
        std::optional<Collection> registro;
        for (const auto &entrada : *filas) {
            const Collection fila = helpers::coleccionDe(entrada.value);
            const QString nombre = fila.item(QStringLiteral("REGISTRO")).toString();
            if (primero || nombre != anterior) {
                registro = KVG_FOR_FIC::colNuevoRegistro(nombre);
                if (!registro || !KVG_FOR_FIC::booAgregarRegistro(*m_formato, *registro))
                    throw RunError(kErrDuplicateKey, QStringLiteral("No se pudo agregar el registro '%1' al formato.").arg(nombre));
                anterior = nombre;
                primero = false;
            }
            bool esNumero = false;
            // An empty or non-numeric length stops the load with a type mismatch; toInt alone
            // would give 0 and let a field of no width into the format.
            const int32_t longitud = fila.item(QStringLiteral("LONGITUD")).toString().trimmed().toInt(&esNumero);
            if (!esNumero)
                throw RunError::fromNumber(kErrTypeMismatch);
            if (!KVG_FOR_FIC::colNuevoCampo(fila.item(QStringLiteral("CAMPO")).toString(), fila.item(QStringLiteral("TIPO")).toString(),
                                            longitud, fila.item(QStringLiteral("VAL_DEFECTO")).toString(),
                                            helpers::upperTrim(fila.item(QStringLiteral("DEFINE_REG")).toString()) == QStringLiteral("S"),
                                            &*registro))
                throw RunError(kErrDuplicateKey, QStringLiteral("No se pudo agregar el campo al registro '%1'.").arg(nombre));
        }
        // Runs once over the complete format, after the last field has been added.
        KVG_FOR_FIC::ObtenerValoresCalculados(*m_formato);
        return true;
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), contexto, p_colInforme, false);
    }
    // Reached only after an exception: the records built so far are thrown away.
    m_formato.reset();
    return false;
}

// Builds and checks all head records in memory, then writes them, appends the pictures in
// collection order and the print records after them, and finally adds the mark.
// booCargarFichero_Formato1 cuts the package apart in this same order, so the two must change
// together. An empty p_strFichero receives the path of a new temporary file.
bool clsFicIMP::booGenerarFichero(const QString &p_strRIM, int32_t p_lngNumRIM, const Collection &p_colWMF,
                                  const Collection *p_colVariablesInternet, QString &p_strFichero,
                                  std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booGenerarFichero");
    auto info = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarInformacionLog(p_strTexto, contexto, p_colInforme); };
    auto error = [&](const QString &p_strTexto, bool p_booEjecucion = false) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, p_booEjecucion);
        return false;
    };
    try {
        info(QStringLiteral("Generación de fichero"));
        if (!m_formato)
            return error(QStringLiteral("No se ha cargado el formato del fichero."));
        if (!KVG_FIC::booExisteFichero(p_strRIM))
            return error(QStringLiteral("No se encuentra el archivo RIM '") + p_strRIM + QStringLiteral("'."));
        // This length goes into the head and tells the loader how many bytes to cut out, so the
        // file must not change between here and the moment it is appended.
        const qint64 longitudRIM = QFileInfo(p_strRIM.trimmed()).size();
        info(QStringLiteral("Tamaño fichero RIM: %1").arg(longitudRIM));

        // The head first, so that a value that does not fit leaves no package behind.
        bool falloCabecera = false;
        QStringList cabecera;
        // Adds one record to the head. A problem is logged and sets falloCabecera without stopping
        // the work, so that one run can report several bad values and missing pictures together.
        auto linea = [&](const QString &p_strRegistro, const Collection &p_colValores) {
            const std::optional<Collection> registro = KVG_FOR_FIC::colRecuperarRegistro(*m_formato, p_strRegistro);
            if (!registro) {
                error(QStringLiteral("No existe el registro '%1' en el formato.").arg(p_strRegistro));
                falloCabecera = true;
                return;
            }
            // Held here: the range of a for over the optional's value would end with the optional.
            const std::optional<Collection> campos = KVG_FOR_FIC::colCamposRegistro(*registro);
            if (!campos) {
                falloCabecera = true;
                return;
            }
            for (const auto &campoEntrada : *campos) {
                const Collection campo = helpers::coleccionDe(campoEntrada.value);
                const QString nombre = campo.item(QStringLiteral("CPO_NOM")).toString();
                const Variant *valor = p_colValores.find(nombre);
                // A value has to fit the width of the field and also exist in the ANSI code page,
                // because the head is written through toAnsi and a character outside it could not
                // be read back. Fields that define the record type are left out of the check, and
                // so are fields for which the caller gives no value.
                if (valor && !campo.item(QStringLiteral("CPO_DEFINE_TIPO")).asBool() &&
                    (!KVG_FOR_FIC::booValorCabeEnCampo(campo, valor->toString()) || !platform::fitsAnsi(valor->toString()))) {
                    error(QStringLiteral("El valor '%1' no cabe en el campo %2 del registro %3.")
                              .arg(sinPassword(valor->toString()), nombre, p_strRegistro));
                    falloCabecera = true;
                }
            }
            // The record is added even when a value did not fit; falloCabecera then ends the
            // method before anything is written.
            cabecera << KVG_FOR_FIC::strGenerarRegistro(*registro, p_colValores);
        };
        const int64_t numVars = p_colVariablesInternet ? p_colVariablesInternet->count() : 0;
        Collection def;
        def.add(QStringLiteral("IMP"), QStringLiteral("TIPO"));
        def.add(QStringLiteral("WMF+RIM"), QStringLiteral("SUBTIPO"));
        linea(QStringLiteral("DEF"), def);
        Collection cf1;
        // The counts tell the loader how many CAW and VR: records follow. With two pictures and
        // three variables the head has seven lines: DEF, CF1, two CAW and three VR:.
        cf1.add(QString::number(p_colWMF.count()), QStringLiteral("NUM_WMF"));
        cf1.add(QString::number(longitudRIM), QStringLiteral("LONG_RIM"));
        cf1.add(QString::number(p_lngNumRIM), QStringLiteral("NUM_RIM"));
        cf1.add(QString::number(numVars), QStringLiteral("NUM_VARS"));
        linea(QStringLiteral("CF1"), cf1);
        QStringList metafiles;
        for (const auto &entrada : p_colWMF) {
            const Collection item = helpers::coleccionDe(entrada.value);
            const QString fichero = item.item(QStringLiteral("FICHERO")).toString();
            if (!KVG_FIC::booExisteFichero(fichero)) {
                error(QStringLiteral("No se encuentra el archivo '") + fichero + QStringLiteral("'."));
                falloCabecera = true;
            }
            // Collected in the loop that makes the CAW records, so the picture bytes are appended
            // in the order of their records. The loader has no other way to tell which bytes
            // belong to which code.
            metafiles << fichero.trimmed();
            Collection caw;
            caw.add(item.item(QStringLiteral("CODIGO")).toString(), QStringLiteral("COD_WMF"));
            caw.add(QString::number(QFileInfo(fichero.trimmed()).size()), QStringLiteral("LON_WMF"));
            linea(QStringLiteral("CAW"), caw);
        }
        if (numVars > 0) {
            for (const auto &entrada : *p_colVariablesInternet) {
                const Collection item = helpers::coleccionDe(entrada.value);
                Collection vr;
                // Name and value share one field and the loader splits them at the first equals
                // sign, so a value may contain that sign but a name may not.
                vr.add(item.item(QStringLiteral("NOMBRE")).toString().trimmed() + u'=' + item.item(QStringLiteral("VALOR")).toString().trimmed(),
                       QStringLiteral("VARIABLE"));
                linea(QStringLiteral("VR:"), vr);
            }
        }
        // The target has not been touched up to this point, so after a bad head an older package
        // under that name is still whole.
        if (falloCabecera)
            return false;

        if (p_strFichero.trimmed().isEmpty()) {
            p_strFichero = KVG_FIC::strFicheroTemporal(QStringLiteral("KVO"));
            if (p_strFichero.isEmpty())
                return error(QStringLiteral("No se pudo crear un fichero temporal."), true);
            info(QStringLiteral("Fichero resultado temporal: ") + p_strFichero);
        } else {
            KVG_FIC::booBorrarFichero(p_strFichero);
        }
        {
            // The inner block ends the life of the QFile, so the head is closed on disk before
            // booAgregarFichero is given the same path.
            QFile paquete(p_strFichero);
            if (!paquete.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return error(helpers::fileErrorDescription(paquete) + QStringLiteral(": ") + p_strFichero, true);
            for (const QString &texto : cabecera) {
                info(QStringLiteral("Grabar: '") + sinPassword(texto) + QStringLiteral("'."));
                const QByteArray bytes = platform::toAnsi(texto) + "\r\n";
                if (paquete.write(bytes) != bytes.size())
                    return error(helpers::fileErrorDescription(paquete), true);
            }
            // QFile buffers its writes, so a full disk may show only here and not in the result of
            // write.
            if (!paquete.flush())
                return error(helpers::fileErrorDescription(paquete), true);
        }
        for (const QString &fichero : metafiles) {
            info(QStringLiteral("Agregamos fichero WMF: '") + fichero + QStringLiteral("'."));
            if (!KVG_FIC::booAgregarFichero(p_strFichero, fichero))
                return error(QStringLiteral("Error al agregar fichero."));
        }
        info(QStringLiteral("Agregamos fichero RIM: '") + p_strRIM + QStringLiteral("'."));
        if (!KVG_FIC::booAgregarFichero(p_strFichero, p_strRIM.trimmed()))
            return error(QStringLiteral("Error al agregar fichero."));
        info(QStringLiteral("Agregamos HASH."));
        // The mark comes last because it is worked out over the finished file: bytes appended
        // afterwards would not be covered by it.
        clsKvoMD5 marca;
        marca.booUtilizarTemporal = false;
        if (!marca.booCodificarFichero(p_strFichero)) {
            error(marca.strError());
            return error(QStringLiteral("Error al agregar el HASH."));
        }
        info(QStringLiteral("Fichero generado correctamente."));
        return true;
    } catch (const std::exception &e) {
        return error(RunError::describe(e), true);
    }
}

// Reads the next head line and returns its field values if the line is of the expected type. End
// of file, an unknown line, another type or an exception are logged and give nullopt. A line that
// was read is consumed whatever the outcome, so a caller cannot try again with a second type.
std::optional<Collection> clsFicIMP::booCargarRegistro(Lector &p_lector, const QString &p_strRegistro,
                                                       std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargarRegistro");
    try {
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Tipo de registro esperado: '") + p_strRegistro + QStringLiteral("'."), contexto,
                                            p_colInforme);
        if (p_lector.fin()) {
            B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("Fin de fichero no esperado"), contexto, p_colInforme, false);
            return std::nullopt;
        }
        const QString linea = p_lector.leerLinea();
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Registro='") + sinPassword(linea) + QStringLiteral("'."), contexto, p_colInforme);
        QString identificado;
        // The line is matched against the whole format and not just the expected record, so that
        // the log can tell an unreadable line from a known record in the wrong place.
        if (!m_formato || !KVG_FOR_FIC::booIdentificarRegistro(*m_formato, linea, identificado)) {
            B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("No se pudo identificar el registro."), contexto, p_colInforme, false);
            return std::nullopt;
        }
        if (identificado != p_strRegistro) {
            B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("El tipo de registro: '") + identificado + QStringLiteral("' no es el esperado."),
                                          contexto, p_colInforme, false);
            return std::nullopt;
        }
        const std::optional<Collection> registro = KVG_FOR_FIC::colRecuperarRegistro(*m_formato, p_strRegistro);
        std::optional<Collection> valores = registro ? KVG_FOR_FIC::colValoresRegistro(linea, *registro) : std::nullopt;
        if (!valores)
            B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("No se pudo recuperar los valores del registro."), contexto, p_colInforme, false);
        return valores;
    } catch (const std::exception &e) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(e), contexto, p_colInforme, true);
    }
    return std::nullopt;
}

// Clears what an earlier load left, then picks the loader by TIPO and SUBTIPO. p_booGuardar comes
// back true for an XML package, even when loading it fails, and false in the other cases. A false
// result may leave part of the contents in the collections; the next load or the destructor
// releases them.
bool clsFicIMP::booCargar(const QString &p_strFichero, clsGesDocKVO *p_objGesDoc, bool &p_booGuardar,
                          std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargar");
    p_booGuardar = false;
    colRegsRIM.reset();
    LiberarMetafiles();
    colVariables.reset();
    objFTP.reset();
    B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Carga del fichero ") + p_strFichero, contexto, p_colInforme);
    // Both loaders use this collection without testing the optional, so it must exist before
    // either is called. colArchivosWMF is created further down in the same way, just for the type
    // that has pictures.
    colRegsRIM = Collection();
    auto error = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, false); };
    try {
        if (!KVG_FIC::booExisteFichero(p_strFichero)) {
            error(QStringLiteral("No se encuentra '") + p_strFichero + QStringLiteral("'."));
            return false;
        }
        if (!m_formato) {
            error(QStringLiteral("No se ha cargado el formato del fichero."));
            return false;
        }
        clsKvoMD5 marca;
        // The result is held back because its weight depends on the type, which is not known until
        // DEF has been read: a picture package with a wrong mark is refused, while an XML package
        // goes on with the error in the log.
        const bool marcaCorrecta = marca.booDeCodificarFichero(p_strFichero.trimmed());
        const QString textoMarca = marcaCorrecta ? QString() : marca.strError();
        if (marcaCorrecta)
            B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("MD5 comprobado correctamente."), contexto, p_colInforme);
        else
            error(QStringLiteral("Error MD5: ") + textoMarca);

        Lector lector(p_strFichero.trimmed());
        if (!lector.abrir()) {
            error(lector.errorString() + QStringLiteral(": ") + p_strFichero);
            return false;
        }
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Fichero abierto"), contexto, p_colInforme);
        const std::optional<Collection> def = booCargarRegistro(lector, QStringLiteral("DEF"), p_colInforme);
        if (!def)
            return false;
        const QString tipo = def->item(QStringLiteral("TIPO")).toString();
        // SUBTIPO is trimmed and upper-cased while TIPO is compared as it comes: "wmf+rim" is
        // accepted here, "imp" is not.
        const QString subtipo = helpers::upperTrim(def->item(QStringLiteral("SUBTIPO")).toString());
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Tipo de fichero: ") + tipo, contexto, p_colInforme);
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Subtipo de fichero: ") + subtipo, contexto, p_colInforme);
        bool correcto = true;
        if (tipo == QStringLiteral("IMP") && subtipo == QStringLiteral("WMF+RIM")) {
            colArchivosWMF = Collection();
            if (!marcaCorrecta) {
                error(QStringLiteral("Error de comprobación MD5: ") + textoMarca);
                correcto = false;
            } else if (!booCargarFichero_Formato1(lector, p_strFichero.trimmed(), p_colInforme)) {
                error(QStringLiteral("Error al cargar Fichero Formato1"));
                correcto = false;
            }
        } else if (tipo == QStringLiteral("XML") && subtipo == QStringLiteral("XML:RP")) {
            p_booGuardar = true;
            if (!booCargarFichero_Formato2(lector, p_strFichero.trimmed(), p_objGesDoc, p_colInforme)) {
                error(QStringLiteral("Error al cargar Fichero Formato2"));
                correcto = false;
            }
        } else {
            error(QStringLiteral("Tipo de fichero no tratable."));
            correcto = false;
        }
        // A loader closes the file itself before it extracts anything, so it is still open here
        // just when the loader stopped in the head or none was called.
        if (lector.abierto())
            lector.cerrar();
        if (correcto)
            B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Carga realizada"), contexto, p_colInforme);
        return correcto;
    } catch (const std::exception &e) {
        error(RunError::describe(e));
    }
    return false;
}

// After DEF come CF1, the CAW records, the VR: records, the picture bytes in CAW order and the
// print records. The package stores lengths but no offsets, so each block is found by adding up
// the lengths of those before it, and one wrong length shifts everything after it.
bool clsFicIMP::booCargarFichero_Formato1(Lector &p_lector, const QString &p_strFichero, std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargarFichero_Formato1");
    auto info = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarInformacionLog(p_strTexto, contexto, p_colInforme); };
    auto error = [&](const QString &p_strTexto, bool p_booEjecucion = false) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, p_booEjecucion);
        return false;
    };
    // Declared outside the try so that the catch can delete the extracted file as well.
    QString ficheroRIM;
    try {
        const std::optional<Collection> cf1 = booCargarRegistro(p_lector, QStringLiteral("CF1"), p_colInforme);
        if (!cf1)
            return false;
        const int64_t longitudRIM = numero(*cf1, QStringLiteral("LONG_RIM"));
        const int64_t numWMF = numero(*cf1, QStringLiteral("NUM_WMF"));
        const int64_t numRIM = numero(*cf1, QStringLiteral("NUM_RIM"));
        const int64_t numVars = numero(*cf1, QStringLiteral("NUM_VARS"));
        info(QStringLiteral("Contenido del fichero:"));
        info(QStringLiteral("- Longitud RIM = %1").arg(longitudRIM));
        info(QStringLiteral("- Número   WMF   = %1").arg(numWMF));
        info(QStringLiteral("- Número   RIM   = %1").arg(numRIM));
        info(QStringLiteral("- Número   VAR   = %1").arg(numVars));
        for (int64_t i = 1; i <= numWMF; ++i) {
            info(QStringLiteral("Carga de la cabecera %1").arg(i));
            const std::optional<Collection> caw = booCargarRegistro(p_lector, QStringLiteral("CAW"), p_colInforme);
            if (!caw)
                return false;
            // The item keeps the LON_WMF of its record, which the extraction below needs, and is
            // filed under the code that identifies the picture.
            colArchivosWMF->add(*caw, caw->item(QStringLiteral("COD_WMF")).toString());  // a repeated code fails
        }
        if (!booCargarVariables(p_lector, numVars, p_colInforme))
            return error(QStringLiteral("Error añ cargar la variables"));
        // Has to be read after the last variable and before the file is closed. With a head of 300
        // bytes and pictures of 1000 and 500 bytes, the pictures start at 301 and 1301 and the
        // print records at 1801.
        qint64 posicion = p_lector.posicion();
        info(QStringLiteral("Posición Inicial metafiles = %1").arg(posicion));
        p_lector.cerrar();
        for (const auto &entrada : *colArchivosWMF) {
            Collection item = helpers::coleccionDe(entrada.value);
            const int64_t longitud = numero(item, QStringLiteral("LON_WMF"));
            info(QStringLiteral("Extracción del metafile."));
            info(QStringLiteral(" - Tamaño: %1").arg(longitud));
            info(QStringLiteral(" - Código: ") + helpers::upperTrim(item.item(QStringLiteral("COD_WMF")).toString()));
            QString destino;
            const bool extraido = KVG_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, longitud, destino, true);
            // Noted before the result is tested: a failed extraction may already have made its
            // file, and LiberarMetafiles finds files to delete through this key.
            if (!destino.isEmpty())
                item.add(destino, QStringLiteral("ARCHIVO"));  // deleted on release, even when incomplete
            if (!extraido)
                return error(QStringLiteral("Error al extraer el metafile."));
            info(QStringLiteral("Metafile extraido: ") + destino);
            posicion += longitud;
            info(QStringLiteral("Posición del siguiente metafile %1").arg(posicion));
        }
        const bool extraido = KVG_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, longitudRIM, ficheroRIM, true);
        if (!extraido) {
            KVG_FIC::booBorrarFichero(ficheroRIM);
            return error(QStringLiteral("Error al extraer los registros RIM."));
        }
        info(QStringLiteral("Carga de los registros RIM del fichero '") + ficheroRIM + QStringLiteral("'."));
        QFile rim(ficheroRIM);
        if (!rim.open(QIODevice::ReadOnly)) {
            KVG_FIC::booBorrarFichero(ficheroRIM);
            return error(helpers::fileErrorDescription(rim), true);
        }
        int64_t cargados = 0;
        while (!rim.atEnd()) {
            QByteArray bytes = rim.readLine();
            // The file is opened without text mode, so a line keeps its CR as well as its LF; the
            // loop strips whichever are there. A last line without a line end passes unchanged.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            // Print records are decoded as UTF-8, unlike the head, which Lector decodes from the
            // ANSI code page.
            const QString linea = QString::fromUtf8(bytes);
            // Blank lines are neither kept nor counted, so NUM_RIM has to agree with the number of
            // lines that hold text.
            if (linea.trimmed().isEmpty())
                continue;
            colRegsRIM->add(linea);
            ++cargados;
        }
        rim.close();
        KVG_FIC::booBorrarFichero(ficheroRIM);
        // A last check that the package was cut in the right places. On a mismatch the lines
        // already read stay in colRegsRIM, so the caller must go by the result and not by the
        // collection.
        if (cargados != numRIM)
            return error(QStringLiteral("El número de registros RIM cargados %1 no es el esperado.").arg(cargados));
        info(QStringLiteral("Carga correcta."));
        return true;
    } catch (const std::exception &e) {
        KVG_FIC::booBorrarFichero(ficheroRIM);
        return error(RunError::describe(e), true);
    }
}

// Cuts the XML out of the package and has booGenerarArchivoRIM turn it into print records. The
// variables are loaded first because they decide the FTP server and give the code, version, model
// and language of the conversion.
bool clsFicIMP::booCargarFichero_Formato2(Lector &p_lector, const QString &p_strFichero, clsGesDocKVO *p_objGesDoc,
                                          std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargarFichero_Formato2");
    auto info = [&](const QString &p_strTexto) { B_FUN_IMAGEN::AgregarInformacionLog(p_strTexto, contexto, p_colInforme); };
    auto error = [&](const QString &p_strTexto, bool p_booEjecucion = false) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, p_booEjecucion);
    };
    QString ficheroXML;
    QString ficheroRIM;
    bool correcto = false;
    try {
        // Runs once. It is there so that a failing step can leave by break and still reach the
        // deletion of both temporary files below, as an exception does through the catch.
        do {
            const std::optional<Collection> cf2 = booCargarRegistro(p_lector, QStringLiteral("CF2"), p_colInforme);
            if (!cf2)
                break;
            const int64_t longitudXML = numero(*cf2, QStringLiteral("LON_XML"));
            const int64_t numVars = numero(*cf2, QStringLiteral("NUM_VARS"));
            info(QStringLiteral("Contenido del fichero:"));
            info(QStringLiteral("- Longitud XML     = %1").arg(longitudXML));
            info(QStringLiteral("- Número Variables = %1").arg(numVars));
            if (!booCargarVariables(p_lector, numVars, p_colInforme))
                break;
            const qint64 posicion = p_lector.posicion();
            info(QStringLiteral("Posición campos XML: %1").arg(posicion));
            p_lector.cerrar();
            if (!KVG_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, longitudXML, ficheroXML, true)) {
                error(QStringLiteral("Error al extraer los campos XML."));
                break;
            }
            // The server named in the package is used if the manager's list admits it; without a
            // manager it is not. The package's user and password are taken together with its
            // address, so they do not end up on the program's own server.
            const QString url = strValorVariable(QStringLiteral("URL"));
            if (!url.isEmpty() && p_objGesDoc && p_objGesDoc->booServidorFTPPermitido(url)) {
                info(QStringLiteral("El fichero trae datos FTP."));
                objFTP = std::make_shared<clsFTP>();
                objFTP->strURL = url;
                objFTP->strUsuario = strValorVariable(QStringLiteral("USUARIO"));
                objFTP->strPassword = strValorVariable(QStringLiteral("PASSWORD"));
            } else {
                if (!url.isEmpty())
                    info(QStringLiteral("El servidor FTP del fichero no está en la lista de servidores permitidos: '") + url +
                         QStringLiteral("'."));
                info(QStringLiteral("Se utilizan los datos FTP del programa."));
                // This is the manager's own object and not a copy, so the transfer below replaces
                // whatever files were registered in it. Without a manager it is null, which
                // booGenerarArchivoRIM reports as an error.
                objFTP = p_objGesDoc ? p_objGesDoc->objFTP : nullptr;
            }
            if (!booGenerarArchivoRIM(ficheroXML, objFTP, strValorVariable(QStringLiteral("CODIGO")), strValorVariable(QStringLiteral("VERSION")),
                                      strValorVariable(QStringLiteral("MODELO")), strValorVariable(QStringLiteral("IDIOMA")),
                                      strValorVariable(QStringLiteral("ONLINE")), p_objGesDoc ? p_objGesDoc->strBiblioteca : QString(),
                                      ficheroRIM, *colRegsRIM, p_objGesDoc, p_colInforme)) {
                error(QStringLiteral("Error al generar registros RIM"));
                break;
            }
            info(QStringLiteral("Se han generado %1 registros RIM.").arg(colRegsRIM->count()));
            correcto = true;
        } while (false);
    } catch (const std::exception &e) {
        error(RunError::describe(e), true);
        correcto = false;
    }
    // Reached after success, a failed step or an exception alike. The print records are held in
    // colRegsRIM, so their file is no longer needed.
    KVG_FIC::booBorrarFichero(ficheroRIM);
    KVG_FIC::booBorrarFichero(ficheroXML);
    if (correcto)
        info(QStringLiteral("Carga correcta."));
    return correcto;
}

// Sees that the four definition files and the library package of this code and version are in the
// local library, then converts the XML with them. Every failure before the conversion sets fallo,
// so that all of them end in the same closing message. The converter fills p_colRegsRIM and the
// file named in p_strArchivoRIM.
bool clsFicIMP::booGenerarArchivoRIM(const QString &p_strFic_FXRP, const std::shared_ptr<clsFTP> &p_objFTP, const QString &p_strCodigo,
                                     const QString &p_strVersion, const QString &p_strModelo, const QString &p_strIdioma,
                                     const QString &p_strOnline, const QString &p_strBiblioteca, QString &p_strArchivoRIM,
                                     Collection &p_colRegsRIM, clsGesDocKVO *p_objGesDoc, std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booGenerarArchivoRIM");
    auto error = [&](const QString &p_strTexto, bool p_booEjecucion = false) {
        B_FUN_IMAGEN::AgregarErrorLog(p_strTexto, contexto, p_colInforme, p_booEjecucion);
    };
    try {
        const bool online = helpers::upperTrim(p_strOnline) == QStringLiteral("S");
        const QString codigo = p_strCodigo.trimmed();
        const QString version = p_strVersion.trimmed();
        bool fallo = false;
        // Both values can come from the package and become folder names, locally and on the
        // server, so anything but a plain name is turned away before a path is used.
        if (!B_DOCKVO::booNombreSeguro(codigo) || !B_DOCKVO::booNombreSeguro(version)) {
            error(QStringLiteral("Código o versión no válidos: '") + p_strCodigo + QStringLiteral("', '") + p_strVersion + QStringLiteral("'."));
            fallo = true;
        }
        // Code ABC and version V0100 give the folder V0100 inside ABC. The same relative path
        // serves on the server and, below p_strBiblioteca, on the local side.
        const QString carpetaVersion = KVG_FIC::strComponerRuta(codigo, version);
        const QString carpetaDefinicion = KVG_FIC::strComponerRuta(p_strBiblioteca, carpetaVersion);
        // The order counts: the conversion below picks these names by index.
        const QStringList definiciones{QStringLiteral("DOCS.TXT"), QStringLiteral("PAGS.TXT"), QStringLiteral("CPOS.TXT"),
                                       QStringLiteral("FXML.TXT")};
        if (!fallo && !p_objFTP) {
            error(QStringLiteral("El objeto FTP no está creado."));
            fallo = true;
        }
        if (!fallo) {
            bool realizado = false;
            // The object may be the manager's and still hold files from an earlier document, so it
            // is emptied before the new ones are registered.
            p_objFTP->NuevaTransferencia();
            for (const QString &nombre : definiciones)
                p_objFTP->AgregarArchivo(nombre, carpetaVersion, carpetaDefinicion, false);
            p_objFTP->AgregarArchivo(B_DOCKVO::strNombreComprimidoBiblioteca(codigo, version), B_DOCKVO::strSubCarpetaFTPDocumento(codigo),
                                     B_DOCKVO::strCarpetaDocumentoBiblioteca(p_strBiblioteca, codigo), true);
            // True also covers the case in which nothing was missing. realizado then stays false,
            // which is how booGestionarComprimidoBiblioteca learns that no transfer took place.
            if (!p_objFTP->booRecuperarArchivos(false, realizado, codigo, p_colInforme)) {
                p_objFTP->CerrarCopiaComprimido(false);
                fallo = true;
            } else {
                // A new package that does not unpack gives the old one back.
                fallo = !B_DOCKVO::booGestionarComprimidoBiblioteca(realizado, p_strBiblioteca, codigo, version, p_colInforme, p_objGesDoc);
                p_objFTP->CerrarCopiaComprimido(fallo);
            }
        }
        if (fallo) {
            error(QStringLiteral("No se pudo recuperar los archivos de definición."));
            return false;
        }
        clsConversorFormatos conversor;
        bool falta = false;
        return conversor.booXRP_to_RIM(p_strFic_FXRP, KVG_FIC::strComponerRuta(carpetaDefinicion, definiciones[0]),
                                       KVG_FIC::strComponerRuta(carpetaDefinicion, definiciones[1]),
                                       KVG_FIC::strComponerRuta(carpetaDefinicion, definiciones[2]),
                                       KVG_FIC::strComponerRuta(carpetaDefinicion, definiciones[3]), p_strArchivoRIM, codigo, version,
                                       p_strModelo, p_strIdioma, online, &p_colRegsRIM, p_colInforme, falta);
    } catch (const std::exception &e) {
        error(RunError::describe(e), true);
    }
    return false;
}

// Reads p_lngNumero VR: records, stopping at the first bad one. On success the reader stands on
// the first byte after the head, which both loaders take as the start of the raw data.
bool clsFicIMP::booCargarVariables(Lector &p_lector, int64_t p_lngNumero, std::optional<Collection> &p_colInforme)
{
    const QString contexto = QStringLiteral("booCargarVariables");
    colVariables = Collection();
    bool correcto = true;
    try {
        for (int64_t i = 1; i <= p_lngNumero && correcto; ++i) {
            B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Carga de la variable %1.").arg(i), contexto, p_colInforme);
            const std::optional<Collection> vr = booCargarRegistro(p_lector, QStringLiteral("VR:"), p_colInforme);
            if (!vr || !booCargarVariable(vr->item(QStringLiteral("VARIABLE")).toString(), p_colInforme, false))
                correcto = false;
        }
    } catch (const std::exception &e) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(e), contexto, p_colInforme, true);
        correcto = false;
    }
    // The defaults come after the package's own variables because booCargarVariable keeps the
    // first value of a name: a package with VERSION=V0200 keeps V0200, and the silent flag makes
    // the repeat no error. A package with an empty ONLINE= keeps the empty value. They are added
    // even when the loading failed.
    booCargarVariable(QStringLiteral("VERSION=") + kVersionDefecto, p_colInforme, true);
    booCargarVariable(QStringLiteral("ONLINE=S"), p_colInforme, true);
    return correcto;
}

// Splits the text at the first equals sign and files the pair under the upper-cased name: " url =
// a=b " is stored as URL with the value "a=b". False means a repeated name in a call that is not
// silent.
bool clsFicIMP::booCargarVariable(const QString &p_strTexto, std::optional<Collection> &p_colInforme, bool p_booSilencioso)
{
    const QString contexto = QStringLiteral("booCargarVariable");
    const qsizetype igual = p_strTexto.indexOf(u'=');
    // No equals sign (-1) or nothing before it (0) means there is no name to file under. Such a
    // text is passed over without an error and its record still counts as loaded.
    if (igual <= 0)
        return true;
    const QString nombre = p_strTexto.left(igual).trimmed().toUpper();
    QString valor = p_strTexto.mid(igual + 1).trimmed();
    // The version becomes a folder name in booGenerarArchivoRIM, so an empty one is replaced
    // before it is stored.
    if (nombre == QStringLiteral("VERSION") && valor.isEmpty())
        valor = kVersionDefecto;
    Collection item;
    item.add(nombre, QStringLiteral("NOMBRE"));
    item.add(valor, QStringLiteral("VALOR"));
    if (!colVariables)
        colVariables = Collection();
    // The key is upper-cased, so Url and URL collide. Within a package that is an error; for the
    // defaults it just means that the package already gave the value.
    if (!colVariables->tryAdd(item, nombre)) {
        if (p_booSilencioso)
            return true;
        B_FUN_IMAGEN::AgregarErrorLog(RunError::standardDescription(457) + QStringLiteral(" (") + nombre + u')', contexto, p_colInforme, true);
        return false;
    }
    if (!p_booSilencioso) {
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("- Nombre: ") + nombre, contexto, p_colInforme);
        // The password is kept in the stored item, and the log gets an empty text in its place.
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("- Valor: ") + (nombre == QStringLiteral("PASSWORD") ? QString() : valor), contexto,
                                            p_colInforme);
    }
    return true;
}

// Looks the name up without regard to case or outer blanks. A name that is not there, or no
// variables loaded at all, gives an empty text, except for VERSION, which gives V0100.
QString clsFicIMP::strValorVariable(const QString &p_strNombre) const
{
    const QString nombre = p_strNombre.trimmed().toUpper();
    QString valor;
    if (colVariables) {
        if (const Variant *item = colVariables->find(nombre)) {
            if (const std::optional<Collection> variable = item->toCollection())
                if (const Variant *v = variable->find(QStringLiteral("VALOR")))
                    valor = v->toString().trimmed();
        }
    }
    if (nombre == QStringLiteral("VERSION") && valor.isEmpty())
        valor = kVersionDefecto;
    return valor;
}
