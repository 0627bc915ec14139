// The paper road of a presentation: the period literal, the support file's name, its assembly
// and copy, and the progress text of the outputs.
#include "clsPresentacion.h"
#include "HelperSupport.h"

#include "Atrapar.h"
#include "ClsGestorErrores.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "KVG_STR.h"
#include "MessageBox.h"
#include "Principal.h"
#include "RunError.h"
#include "clsFicherosSalida.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"
#include "clsPDF.h"
#include "Folders.h"
#include "FuncionesEspecialesObjetos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QRegularExpression>

namespace zhm {

namespace {

// The same text is the key looked up in colValoresDeclarante and the object name passed to
// RecuperarValor, so a change here moves both lookups together.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kMEN = QStringLiteral("MEN");

// The "DECLARANTE" instance of a declaration; an empty collection when it has none yet.
Collection declarante(const clsDeclaracion &p_objDeclaracion)
{
    if (!p_objDeclaracion.objDeclarante)
        return Collection();
    // The collection is kept in a named local so that it is still alive when the pointer returned
    // by find is read two lines below.
    const Collection valores = p_objDeclaracion.objDeclarante->colValoresDeclarante();
    const Variant *instancia = valores.find(kDeclarante);
    return instancia ? helpers::coleccionDe(*instancia) : Collection();
}

// Holds the one factory slot shared by every presentation. It is returned by reference so that
// setFabricaPDF can assign to it. While the slot is empty, booCalcularBMP builds a plain clsPDF.
std::function<std::unique_ptr<clsPDF>()> &fabricaPDF()
{
    static std::function<std::unique_ptr<clsPDF>()> fabrica;
    return fabrica;
}

}  // namespace

// Replaces the maker of the symbol generator for all later calls of booCalcularBMP, not for a
// single presentation. Passing an empty function brings back the default clsPDF.
void clsPresentacion::setFabricaPDF(std::function<std::unique_ptr<clsPDF>()> p_fabrica)
{
    fabricaPDF() = std::move(p_fabrica);
}

QString clsPresentacion::strFicheroKVOPDF()
{
    // With no Windows folder the result is an empty string rather than "/KVOPDF.txt", which would
    // point at the root of the file system. CopiarFicheroPDF takes the empty string as "make no
    // copy".
    const QString carpeta = platform::windowsFolder();
    return carpeta.isEmpty() ? QString() : carpeta + QStringLiteral("/KVOPDF.txt");
}

void clsPresentacion::CopiarFicheroPDF(const QString &p_strOrigen)
{
    // Failures are ignored: the copy is for whoever looks after the symbols, nothing reads it.
    // It holds a taxpayer's data, so it is its user's alone, and a link in its place is
    // replaced, not written through.
    QFile origen(p_strOrigen);
    const QString destino = strFicheroKVOPDF();
    if (destino.isEmpty() || !origen.open(QIODevice::ReadOnly))
        return;
    const QByteArray datos = origen.readAll();
    // QSaveFile writes to a temporary file and puts it in place only on commit, so an interrupted
    // copy leaves the previous KVOPDF.txt as it was.
    QSaveFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly))
        return;
    // The permissions are narrowed before the first byte is written, so the data is not sitting in
    // a file with wider rights while the copy is in progress.
    copia.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (copia.write(datos) != datos.size()) {
        copia.cancelWriting();
        return;
    }
    copia.commit();
}

// Turns the declaration's PDF data file into bitmap symbols and stores their paths in
// p_colSimbolos. The result and p_booGrave are read together: false with p_booGrave unset after
// error 407 lets the copy go on without symbols, while 408 comes with p_booGrave set. On false the
// bitmaps have been deleted, though paths assigned before the failure remain in p_colSimbolos, so
// the collection is usable only when the result is true.
bool clsPresentacion::booCalcularBMP(clsDeclaracion &p_objDeclaracion, Collection &p_colSimbolos, bool &p_booGrave)
{
    const QString titulo = helpers::localized(QStringLiteral("Calcular BMP"), QStringLiteral("BMPa kalkulatu"));
    const QString pdf349 = QStringLiteral("PDF349");
    p_booGrave = false;
    bool ok = true;
    std::unique_ptr<clsPDF> simbolos;
    // The first pair of parentheses fetches the slot and the second calls the factory in it. A
    // factory may also return null without throwing, hence the separate test of simbolos.
    if (!helpers::atrapar(titulo, [&] { simbolos = fabricaPDF() ? fabricaPDF()() : std::make_unique<clsPDF>(); })
        || !simbolos)
        ok = false;
    // The copy is made before the generator's result is looked at, so the input file is kept for
    // inspection even when no symbols can be made.
    CopiarFicheroPDF(p_objDeclaracion.strFicheroPDF);
    if (!ok)
        return false;
    // Blocks that were made are deleted here unless they all reach the holder.
    auto borrarBloques = [&] {
        // Blocks are numbered from 1, not from 0, and a block without a file name is skipped.
        for (int16_t i = 1; i <= simbolos->intNum_Bloques(); ++i) {
            const QString bloque = simbolos->strNF_Bloque(i).toString();
            if (!bloque.isEmpty())
                QFile::remove(bloque);
        }
    };
    bool generado = false;
    if (!helpers::atrapar(titulo, [&] {
            // The bitmaps have to outlive simbolos, which is destroyed on return, because
            // p_colSimbolos receives only their paths. Deleting them after a failure is therefore
            // the job of borrarBloques.
            simbolos->setBooBorrarBMPsCreados(false);
            simbolos->setIntNum_Maximo_Bloques(8);
            simbolos->setIntFormato(58);
            simbolos->setStrNF_Origen(p_objDeclaracion.strFicheroPDF);
            bool registroControl = true;
            generado = simbolos->booGenerar(registroControl);
        }))
        ok = false;
    const QString idioma = strIdiomaRun();
    const QString referencia = p_objDeclaracion.strReferencia.trimmed();
    if (!generado || !ok) {
        borrarBloques();
        // More data than eight symbols take is the taxpayer's volume, not a fault: the copy goes
        // without symbols and the error file says so. Anything else is a grave failure.
        if (ok && simbolos->intError() == 30) {
            FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("407"), p_objDeclaracion.intNumeroDeclaracion,
                                                         referencia, idioma, referencia, false, true);
        } else {
            p_booGrave = true;
            FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("408"), p_objDeclaracion.intNumeroDeclaracion,
                                                         referencia, idioma, referencia, false, false);
        }
        return false;
    }
    const int16_t bloques = simbolos->intNum_Bloques();
    for (int16_t i = 1; i <= bloques; ++i) {
        const QString bloque = simbolos->strNF_Bloque(i).toString();
        // A missing bitmap marks the whole set as failed, but the loop goes on. The clean-up after
        // it walks all blocks again, so nothing is lost by continuing.
        if (bloque.isEmpty() || !QFileInfo(bloque).isFile()) {
            ok = false;
            continue;
        }
        if (!helpers::atrapar(titulo, [&] {
                // The index is padded to two digits, so block 3 is stored as PDF_BMP_03. The names
                // must match the fields of the PDF349 object.
                objGestorObjetos->AsignarValor(pdf349, QStringLiteral("PDF_BMP_%1").arg(i, 2, 10, QLatin1Char('0')),
                                               Variant(bloque), p_colSimbolos);
            }))
            ok = false;
    }
    if (!ok) {
        // A bitmap that was not made: the symbols would be incomplete on the form.
        borrarBloques();
        p_booGrave = true;
        FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("408"), p_objDeclaracion.intNumeroDeclaracion,
                                                     referencia, idioma, referencia, false, false);
    }
    return ok;
}

QString clsPresentacion::strIdiomaRun() const
{
    return objGestorParametros ? objGestorParametros->strParametro(QStringLiteral("IDIOMA")) : QString();
}

// Gives the text of a period in the run's language. The position in codigos is the offset from
// message 276, so the order of the list is tied to the message numbers: "01" gives 276, "12" gives
// 287, "1T" gives 288 and "0A" gives 292. An unlisted code gives 293. Inserting or reordering
// entries would shift the texts of those that follow. If a step fails, the result is empty.
QString clsPresentacion::strLiteralPeriodo(const QString &p_strPeriodo)
{
    static const QStringList codigos{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                                     QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                     QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                     QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T"),
                                     QStringLiteral("0A")};
    QString literal;
    helpers::atrapar(QStringLiteral("strLiteralPeriodo"), [&] {
        if (!objGestorMensajes)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        const QString idioma = strIdiomaRun();
        // The comparison is exact: "1t" and " 1T" are no period.
        const qsizetype posicion = codigos.indexOf(p_strPeriodo);
        const int codigo = posicion < 0 ? 293 : 276 + int(posicion);
        literal = objGestorMensajes->strMensaje(QString::number(codigo), kMEN, idioma).trimmed();
    });
    return literal;
}

// Builds the support's file name from exercise, periodicity letter, two-digit period and a suffix.
// With exercise 2023 and period "1T", a single declaration with NIF 12345678Z gives
// CE2023_T01i12345678, and several declarations give CE2023_T01c. The period and NIF come from the
// first declaration only. An empty result means that no acceptable name could be formed.
QString clsPresentacion::strNombreFicheroSoporte(const QString &p_strUnidad)
{
    Q_UNUSED(p_strUnidad);
    QString periodo;
    QString nif;
    helpers::sinAviso([&] {
        if (colDeclaraciones.empty() || !objGestorObjetos)
            return;
        const Collection instancia = declarante(*colDeclaraciones.front());
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("PERIODO"), periodo, instancia);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF_DECLARANTE"), nif, instancia);
    });

    // Number part and periodicity letter.
    QString numero;
    QString letra;
    // A period made only of digits is a month, so "03" becomes letter M and number 3. Otherwise
    // the last character is the letter and the rest must be at most two digits: "4T" splits into 4
    // and T, while "123T" ends here with an empty name.
    if (KVG_STR::booTodoDigitos(periodo)) {
        letra = QStringLiteral("M");
        numero = periodo;
    } else {
        letra = periodo.right(1);
        numero = periodo.left(periodo.size() - 1);
        if (numero.size() > 2 || !KVG_STR::booTodoDigitos(numero))
            return QString();
    }
    int32_t intNumero = numero.isEmpty() ? 0 : numero.toInt();
    letra = letra.trimmed().toUpper();

    auto aviso = [](const QString &texto) {
        platform::messageBox().show(QString(), texto, platform::MsgIcon::None, platform::MsgButtons::Ok);
    };
    // No period number passes 12, whatever the letter. One that does is announced to the user and
    // replaced by 0, so "13" ends as M00.
    if (intNumero < 0 || intNumero > 12) {
        aviso(QStringLiteral("Número de periodo erróneo '") + QString::number(intNumero) + QStringLiteral("' se asume 0"));
        intNumero = 0;
    } else {
        // The upper limit depends on the letter: "5T" exceeds 4 quarters, so the user is told and
        // the name carries T00. Letter A takes 0 without a message. Any other letter leaves maximo
        // at -1, which skips the check and keeps the number.
        int maximo = -1;
        if (letra == QLatin1String("M"))
            maximo = 12;
        else if (letra == QLatin1String("T"))
            maximo = 4;
        else if (letra == QLatin1String("S"))
            maximo = 2;
        if (letra == QLatin1String("A")) {
            intNumero = 0;
        } else if (maximo > 0 && (intNumero < 1 || intNumero > maximo)) {
            aviso(QStringLiteral("Número de periodo erróneo '") + QString::number(intNumero) + QStringLiteral("' ")
                  + QStringLiteral("para una periodicidad '") + letra + QStringLiteral("'.(Se asume 0)."));
            intNumero = 0;
        }
    }

    const bool individual = colDeclaraciones.size() == 1;
    // The presentation's own exercise comes first. The first declaration is asked only when that
    // is 0, and a failed read leaves the 0 in the name.
    int32_t ejercicio = lngEjercicio();
    if (ejercicio == 0 && !colDeclaraciones.empty() && objGestorObjetos) {
        helpers::sinAviso([&] {
            objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("EJERCICIO"), ejercicio,
                                             declarante(*colDeclaraciones.front()));
        });
    }
    const QString nombre = QStringLiteral("CE") + QString::number(ejercicio) + u'_' + letra
                           + QStringLiteral("%1").arg(intNumero, 2, 10, QLatin1Char('0'))
                           + (individual ? QStringLiteral("i") + nif.trimmed().toUpper().left(8) : QStringLiteral("c"));
    // The name becomes a file in a folder the user chose: a tax number or a period with a
    // separator or a dot in it must not lead the copy elsewhere.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valido.match(nombre).hasMatch() ? nombre : QString();
}

// Assembles strFicheroDisco: the presenter's record first, if there is one, then the file of each
// declaration in collection order. If the presenter's record fails, no declaration is added. A
// declaration that fails does not stop the following ones, but the result is false. Nothing here
// empties strFicheroDisco beforehand, so its starting content is up to the caller.
bool clsPresentacion::booObtenerFicheroDisquette()
{
    bool ok = true;
    const QString titulo = helpers::localized(QStringLiteral("Obtener fichero disquette"), QStringLiteral("Disketeko fitxategia lortu"));
    if (objPresentador && !objPresentador->colRegistros.isEmpty()) {
        if (!helpers::atrapar(titulo, [&] {
                // The fields are set on a local copy of the first record, so colRegistros keeps
                // its original text.
                QString registro = objPresentador->colRegistros.first();
                const QString kvo = KVG_FINI::strLeerINI(objGestorParametros->strFicheroParametros,
                                                         QStringLiteral("PARAMETROS"), QStringLiteral("KVO"),
                                                         QStringLiteral("N"));
                // Only "S", in either case, selects origin 1. A missing KVO entry falls back to
                // "N" and so to origin 2.
                const QString origen = kvo.toUpper() == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("2");
                QString mensaje;
                bool escrito = objProcesadorFicheros->booFTO_AsignarValor(registro, origen, QStringLiteral("ORIG_FICH_PRES"),
                                                                          QString(), 0, QString(), true, mensaje);
                // The call stands to the left of && so that SOPORTE is written even when the
                // previous field failed. With escrito first, short-circuiting would skip it.
                escrito = objProcesadorFicheros->booFTO_AsignarValor(registro, QStringLiteral("C"), QStringLiteral("SOPORTE"),
                                                                     QString(), 0, QString(), true, mensaje)
                          && escrito;
                const bool agregado = Principal::booAgregarRegistro(strFicheroDisco, registro);
                if (!escrito || !agregado)
                    ok = false;
            }))
            ok = false;
    }
    if (ok) {
        for (const auto &declaracion : colDeclaraciones) {
            if (!helpers::atrapar(titulo, [&] {
                    if (!Principal::booAgregarFichero(declaracion->strFicheroDisco, strFicheroDisco))
                        ok = false;
                }))
                ok = false;
        }
    }
    return ok;
}

// Assembles the file, then lets the user choose where the support goes. The result tells whether
// the steps worked and p_booCancelado whether the user backed out, so true with p_booCancelado set
// is an ordinary cancellation. p_strNFSoporte is written only on acceptance without errors and
// otherwise keeps the caller's value.
bool clsPresentacion::booSeleccionarUnidad_Papel(bool &p_booCancelado, QString &p_strNFSoporte)
{
    bool ok = true;
    const QString titulo = helpers::localized(QStringLiteral("Seleccionar Unidad"), QStringLiteral("Unitatea hautatu"));
    // Starts as cancelled so that every early return or exception leaves the caller with nothing
    // accepted.
    p_booCancelado = true;
    QString unidad;
    // The result of this step is ignored on purpose: without a stored unit, unidad stays empty and
    // the dialog is still shown.
    helpers::atrapar(titulo, [&] { unidad = objGestorParametros->strParametro(QStringLiteral("UNIDAD")).trimmed(); });
    if (!booObtenerFicheroDisquette())
        return false;
    gsal::clsFicherosSalida salida;
    if (!helpers::atrapar(titulo, [&] {
            salida.strFicheroDisco = strFicheroDisco;
            salida.strFicheroSalida = strNombreFicheroSoporte(unidad);
            salida.strIdioma = strIdiomaRun();
            salida.GestorProgreso = objGestorProgreso;
            salida.GestorMensajes = objGestorMensajes;
            salida.GestorErrores = objGestorErrores;
            // The last argument is true unless there is exactly one declaration, the same split
            // that strNombreFicheroSoporte uses for its "i" and "c" suffixes.
            if (!salida.booMostrar(unidad, nullptr, colDeclaraciones.size() != 1))
                ok = false;
            m_intNumSoportes = 1;
            p_booCancelado = !salida.BooAceptar;
            if (!p_booCancelado && ok)
                p_strNFSoporte = KVG_FIC::strComponerRuta(salida.strRutaSoporte, salida.strFicheroSalida);
        }))
        ok = false;
    return ok;
}

// Advances the progress bar and then replaces both texts. Each step is trapped on its own, so a
// message that cannot be read does not hold back the increment, and its text is shown empty.
void clsPresentacion::ActualizarVentanaProgreso(const QString &p_strCodigo, int32_t p_lngIncremento,
                                                const QString &p_strCodigoSecundario, const QString &p_strTextoAdicional)
{
    const QString titulo = helpers::localized(QStringLiteral("Actualizar Ventana Progreso"), QStringLiteral("Aurrerapen-leihoa eguneratu"));
    QString idioma;
    helpers::atrapar(titulo, [&] { idioma = strIdiomaRun(); });
    helpers::atrapar(titulo, [&] {
        if (!objGestorProgreso)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        // The increment is in whole units while raw() is scaled, hence the factor kScale. The cast
        // to 64 bits comes before the multiplication, which could otherwise overflow 32 bits.
        objGestorProgreso->setCurProgreso(
            Currency::fromRaw(objGestorProgreso->curProgreso().raw() + int64_t(p_lngIncremento) * Currency::kScale));
    });
    QString paso;
    helpers::atrapar(titulo, [&] { paso = objGestorMensajes->strMensaje(p_strCodigo, kMEN, idioma).trimmed(); });
    // Without a secondary code this stays empty, and assigning it below clears the overall text
    // left by an earlier call.
    QString general;
    if (!p_strCodigoSecundario.isEmpty())
        helpers::atrapar(titulo, [&] {
            general = objGestorMensajes->strMensaje(p_strCodigoSecundario, kMEN, idioma).trimmed() + u' '
                      + p_strTextoAdicional;
        });
    helpers::atrapar(titulo, [&] {
        if (!objGestorProgreso)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objGestorProgreso->setStrProcesoEnCurso(paso);
        // The secondary text (the declaration in hand) is shown as the overall process.
        objGestorProgreso->setStrProcesoGeneral(general);
    });
}

}  // namespace zhm
