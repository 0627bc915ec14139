/*
 * Fits text to fixed widths with blanks and prints pages read back from print files, drawing them
 * through B_PRINTER. booImprimirDocumentoFichero walks the records of a file and hands each
 * loaded, printable page to ImprimirPaginaMemorizada, which prepares the printer and then draws
 * the form picture, the mark and the fields, so that later layers lie on top. The open document
 * lives in the shared SystemPrinter, not here, so a page printed as its own document has to be
 * ended or dropped before the function returns. Failures inside helpers::atrapar become a false
 * answer or a skipped step.
 */
#include "B_Impresion.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "CodePage.h"
#include "B_PRINTER.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "PagePictures.h"
#include "PictureBox.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "Variant.h"

#include <QFile>
#include <QPainter>

namespace B_Impresion {

QString strAlinearIzquierda(const QString &p_strValor, int16_t p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strValor;
    if (p_strValor.size() < p_intLongitud)
        return p_strValor + QString(p_intLongitud - p_strValor.size(), u' ');
    return p_strValor.left(p_intLongitud);
}

// With length 5, "12" becomes three blanks and "12", while "1234567" keeps its end, "34567".
// Length 0 gives an empty string.
QString strAlinearDerecha(const QString &p_strValor, int16_t p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strValor;
    if (p_strValor.size() < p_intLongitud)
        return QString(p_intLongitud - p_strValor.size(), u' ') + p_strValor;
    return p_strValor.right(p_intLongitud);
}

QString strAlinearCentro(const QString &p_strValor, int16_t p_intLongitud)
{
    if (p_intLongitud < 0)
        return p_strValor;
    if (p_strValor.size() < p_intLongitud) {
        const int d = int(p_intLongitud - p_strValor.size());
        // Half to even decides where the odd blank goes. For d = 3, 1.5 rounds to 2: one blank
        // before, two after. For d = 5, 2.5 also rounds to 2: three before, two after. Integer
        // division would shift the text for d = 3.
        const int h = int(roundHalfEven(d / 2.0));
        return QString(d - h, u' ') + p_strValor + QString(h, u' ');
    }
    return p_strValor.left(p_intLongitud);
}

QString Alinear(const QString &p_strAlineacion, const QString &p_strValor, int32_t p_lngLongitud)
{
    QString result;
    helpers::atrapar(QStringLiteral("Alinear"), [&] {
        // The range is checked before narrowing to int16_t: 40000 would otherwise wrap to -25536,
        // and a negative length returns the value unfitted. atrapar catches the throw, so result
        // stays empty.
        if (p_lngLongitud > 32767 || p_lngLongitud < -32768)
            throw RunError::fromNumber(kErrOverflow);
        const QString code = helpers::upperTrim(p_strAlineacion);
        const auto length = int16_t(p_lngLongitud);
        if (code == u"D")
            result = strAlinearDerecha(p_strValor, length);
        else if (code == u"C")
            result = strAlinearCentro(p_strValor, length);
        else
            result = strAlinearIzquierda(p_strValor, length);
    });
    return result;
}

void NuevaPaginaDocumento(ClsProcesadorImpresion *p_objPi)
{
    if (!p_objPi)
        return;
    helpers::sinAviso([&] {
        if (p_objPi->lngModo() == 1) {
            if (iProcesadorDOC *writer = p_objPi->frmProcesadorDOC())
                writer->NuevaPagina();
        } else if (p_objPi->lngModo() == 2) {
            // The call needs a flag to write to; it is not read, because a failed page break is
            // ignored here.
            bool failed = false;
            B_PRINTER::Impresora_NuevaPagina(failed);
        }
    });
}

// Each picture and the text run in an atrapar of their own, so one failed position does not stop
// the next. p_picBox matters only for destination 2, where a null box makes each drawing step fail
// and skips the refresh.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion *p_objPi, int32_t p_lngDestino, const QImage &p_pic,
                                    PictureBox *p_picBox)
{
    const QString title = QStringLiteral("ImprimirMarcarEjemplarNoValido");
    const QString texto = QStringLiteral("Ejemplar no válido para su presentación.");
    const QList<QPoint> lugares{QPoint(0, 0), QPoint(4000, 2000), QPoint(4000, 7000)};
    if (p_lngDestino == 1) {
        for (const QPoint &lugar : lugares)
            helpers::atrapar(title, [&] { B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_pic, lugar.x(), lugar.y()); });
        helpers::atrapar(title, [&] { B_PRINTER::Impresora_ImprimirValor(p_objPi, 0, 0, QStringLiteral("TXT"), texto); });
    } else if (p_lngDestino == 2) {
        for (const QPoint &lugar : lugares)
            helpers::atrapar(title, [&] {
                if (!p_picBox || p_pic.isNull())
                    throw RunError(kErrObjectRequired, helpers::localized(QStringLiteral("No hay imagen."), QStringLiteral("Ez dago irudirik.")));
                QPainter painter(&p_picBox->imagen());
                // Raster operations need an opaque source: the mark's transparent background
                // becomes white, which AND leaves the page as it was.
                QImage opaque(p_pic.size(), QImage::Format_RGB32);
                // A new QImage holds undefined pixels, so it is filled before the mark is drawn
                // over it. In the AND, a white channel keeps the page's value (255 & 90 = 90) and
                // a black one gives 0.
                opaque.fill(Qt::white);
                // The temporary painter ends with this statement, so opaque is no longer being
                // painted on when it is drawn below.
                QPainter(&opaque).drawImage(0, 0, p_pic);
                painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                painter.drawImage(PictureBox::pixeles(lugar.x(), lugar.y()), opaque);
            });
        helpers::atrapar(title, [&] {
            if (!p_picBox)
                throw RunError(kErrObjectRequired, helpers::localized(QStringLiteral("No hay imagen."), QStringLiteral("Ez dago irudirik.")));
            B_FUN_IMAGEN::EscribirValorEnPicBox(*p_picBox, 0, 0, texto, QString());
        });
        if (p_picBox)
            p_picBox->Refrescar();
    }
}

}  // namespace B_Impresion

namespace B_Impresion {

namespace {

const QString kMarcaConPunto = QStringLiteral("Ejemplar no válido para su presentación.");

// The whole-number reading of a stored position.
int32_t posicion(const Collection &p_colCampo, const QString &p_strPropiedad)
{
    // Halves go to the even neighbour: a stored 12.5 gives 12 and 13.5 gives 14.
    return int32_t(roundHalfEven(Val(B_FUN_IMAGEN::strPropiedadObjeto(p_colCampo, p_strPropiedad))));
}

}  // namespace

// Answers true only if the printer was ready, the form was drawn and every field printed. ok is
// set as the last step of the block, so an early return or an exception leaves it false. p_objPi
// must not be null: it is used without a test.
bool ImprimirPaginaMemorizada(ClsProcesadorImpresion *p_objPi, const Collection &p_colValoresDOC,
                              const Collection &p_colPagina, bool p_booDocumentoPropio, bool p_booMarca,
                              const QString &p_strImpresora, QString &p_strCarpetaPreimpresos)
{
    const QString title = QStringLiteral("ImprimirPaginaMemorizada");
    bool ok = false;
    bool fieldsOk = true;
    bool begun = false;
    helpers::atrapar(title, [&] {
        const QString impresora = p_strImpresora.isEmpty() ? p_objPi->strImpresora() : p_strImpresora;
        const Collection campos = helpers::coleccionDe(p_colPagina.item(QStringLiteral("CAMPOS")));
        helpers::coleccionDe(p_colPagina.item(QStringLiteral("PROPIEDADES")));
        QString imagen;
        if (!B_FUN_IMAGEN::booObtenerPreimpreso(p_colValoresDOC, p_colPagina, p_strCarpetaPreimpresos, imagen, false)) {
            platform::msgBox(helpers::localized(QStringLiteral("No se pudo localizar el preimpreso de la página '%1'."),
                                                QStringLiteral("Ezin izan da '%1' orriaren aurrez inprimatutako inprimakia aurkitu."))
                                 .arg(B_FUN_IMAGEN::strPropiedadPagina(p_colPagina, QStringLiteral("COD_PAGINA"))),
                             platform::MsgIcon::Information);
            return;
        }
        if (p_booDocumentoPropio && !B_PRINTER::booSeleccionarImpresora(impresora, p_objPi->objGesMensajes()))
            return;
        // Gives the codes that EstablecerOrientacion takes, 2 for landscape and 1 for portrait.
        // The value is trimmed but not upper-cased, so "h" prints as portrait.
        const int32_t orientacion =
            helpers::trimBlanks(B_FUN_IMAGEN::strPropiedadPagina(p_colPagina, QStringLiteral("ORIENTACION"))) == u"H" ? 2 : 1;
        if (!B_PRINTER::booInicializarImpresora(impresora, orientacion, p_objPi->objGesMensajes()))
            return;
        bool error = false;
        // From here on the page may have started a document, so a failure has to drop it. The
        // returns above leave begun false and so do not touch a document that is already open.
        begun = true;
        // The form comes before everything else because it would cover whatever was drawn earlier.
        // A form that is not found answers false without setting error, while one that fails in
        // drawing sets it, so both are tested.
        if (!B_PRINTER::Impresora_ImprimirPreimpreso(imagen, error) || error)
            return;
        // The requested mark wins over the development one, so at most one of them is drawn.
        if (p_booMarca)
            ImprimirMarcarEjemplarNoValido(p_objPi, 1, p_objPi->picEjemplarNoValido());
        else if (p_objPi->booDesarrollo())
            ImprimirMarcarEjemplarNoValido(p_objPi, 1, p_objPi->picEjemplarNoValidoDesarrollo());
        for (const auto &entry : campos) {
            // A field that fails is left out; the others still print.
            if (!helpers::atrapar(title, [&] {
                    const Collection campo = helpers::coleccionDe(entry.value);
                    // A field can fail in two ways: this call answers false, or reading it throws
                    // and atrapar answers false. Both only clear fieldsOk, so the remaining fields
                    // print and the page ends as not whole.
                    if (!B_PRINTER::Impresora_ImprimirValor(p_objPi, posicion(campo, QStringLiteral("PX")),
                                                           posicion(campo, QStringLiteral("PY")),
                                                           B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("TIPO")),
                                                           B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("VALOR"))))
                        fieldsOk = false;
                }))
                fieldsOk = false;
        }
        // Prints the notice again after the fields, without the final point, which chopped(1)
        // removes. Its result does not count towards ok.
        if (p_booMarca)
            B_PRINTER::Impresora_ImprimirValor(p_objPi, 0, 0, QStringLiteral("TXT"), kMarcaConPunto.chopped(1));
        ok = fieldsOk;
    });
    // A page inside a larger document leaves the ending to its caller. A good page of its own is
    // ended here, and a failed ending turns the answer to false.
    if (p_booDocumentoPropio) {
        if (ok && helpers::SystemPrinter::instance().hasDocument() && !B_PRINTER::Impresora_FinDocumento())
            ok = false;
        else if (!ok && begun)
            helpers::SystemPrinter::instance().killDoc();
    }
    return ok;
}

bool ImprimirPaginaIndependiente(ClsProcesadorImpresion *p_objPi, const Collection &p_colValoresDOC,
                                 const Collection &p_colPagina, const QString &p_strImpresora, bool p_booMarca,
                                 QString &p_strCarpetaPreimpresos)
{
    return ImprimirPaginaMemorizada(p_objPi, p_colValoresDOC, p_colPagina, true, p_booMarca, p_strImpresora,
                                    p_strCarpetaPreimpresos);
}

// The empty name selects the processor's own printer. The local folder is there for the reference
// parameter, and whatever is put in it is lost on return.
bool ImprimirPaginaEnDocumento(ClsProcesadorImpresion *p_objPi, const Collection &p_colValoresDOC,
                               const Collection &p_colPagina)
{
    QString carpeta;
    return ImprimirPaginaMemorizada(p_objPi, p_colValoresDOC, p_colPagina, false, false, QString(), carpeta);
}

// Two flags keep the failures apart: failed stops the loop, pageMissing only makes the final
// answer false. If the second of three pages cannot be loaded, the first and third still print and
// the answer is false.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion *p_objPi, const QString &p_strFichero,
                                 const QString &p_strImpresora, bool p_booFinDocumento, QString &p_strPaginaAdic,
                                 const std::optional<Collection> &p_colDatoAdic)
{
    const QString title = QStringLiteral("booImprimirDocumentoFichero");
    if (!B_PRINTER::booSeleccionarImpresora(p_strImpresora, p_objPi->objGesMensajes())
        || !B_PRINTER::booInicializarImpresora(p_strImpresora, p_objPi->lngOrientacion(), p_objPi->objGesMensajes()))
        return false;
    QFile file(p_strFichero);
    if (!file.open(QIODevice::ReadOnly)) {
        helpers::reportFailure(title, helpers::localized(QStringLiteral("No se puede abrir '%1': %2"), QStringLiteral("Ezin da '%1' ireki: %2")).arg(p_strFichero, helpers::fileErrorDescription(file)));
        return false;
    }
    bool failed = false;
    // A page not printed whole was told and passed over; the copy is not whole, so the answer
    // is false while the other pages still print.
    bool pageMissing = false;
    if (!helpers::atrapar(title, [&] {
        std::optional<Collection> doc;
        while (!file.atEnd() && !failed) {
            // Remembered before the read so that a PAG record can be handed to colCargarPagina
            // from its beginning.
            const qint64 position = file.pos();
            QByteArray bytes = file.readLine();
            // readLine keeps the line end, so CR LF and LF files are brought to the same text
            // before the record is split.
            while (bytes.endsWith('\n') || bytes.endsWith('\r'))
                bytes.chop(1);
            const QString line = platform::fromAnsi(bytes);
            QString type;
            QString rest;
            if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(line, type, rest))
                continue;
            if (type == u"DOC") {
                if (doc) {
                    platform::msgBox(helpers::localized(QStringLiteral("El archivo contiene 2 registros de tipo '%1 '."), QStringLiteral("Fitxategiak '%1 ' motako 2 erregistro ditu.")).arg(type),
                                     platform::MsgIcon::Information);
                    failed = true;
                    break;
                }
                doc = B_FUN_IMAGEN::colObtenerValoresRegistro(rest);
                // A DOC record without values still counts as seen; with doc left empty, a second
                // DOC record would go unnoticed.
                if (!doc)
                    doc = Collection();
            } else if (type == u"PAG") {
                // Goes back to the start of the PAG line, because colCargarPagina reads the page
                // from the file itself. The loop then resumes where that call left the position,
                // so it must consume at least this record or the same line would be read again.
                if (!file.seek(position))
                    throw RunError(kErrInputPastEnd, helpers::fileErrorDescription(file));
                const std::optional<Collection> page = B_FUN_IMAGEN::colCargarPagina(file, p_strPaginaAdic, p_colDatoAdic);
                if (!page) {
                    // Reported and passed over; the copy is not whole, so the answer is false.
                    platform::msgBox(helpers::localized(QStringLiteral("Error al cargar la página '%1'."), QStringLiteral("Errorea '%1' orria kargatzean.")).arg(line),
                                     platform::MsgIcon::Information);
                    pageMissing = true;
                    continue;
                }
                if (helpers::trimBlanks(B_FUN_IMAGEN::strPropiedadPagina(*page, QStringLiteral("ESPECIAL"))) == u"NOIMPRIMIBLE")
                    continue;
                // Pages that come before any DOC record get an empty collection of document
                // values. A page that fails still gets the page break below.
                if (!ImprimirPaginaEnDocumento(p_objPi, doc.value_or(Collection()), *page))
                    pageMissing = true;
                // Impresora_NuevaPagina only ever sets the flag to true, so it has to start as
                // false for each page.
                bool pageBreakFailed = false;
                B_PRINTER::Impresora_NuevaPagina(pageBreakFailed);
                if (pageBreakFailed)
                    failed = true;
            }
        }
    }))
        failed = true;
    // This point is also reached after a failure, so with p_booFinDocumento the document is still
    // ended with the pages drawn so far.
    file.close();
    // A document that did not reach its printer or its file whole is no copy at all.
    if (p_booFinDocumento && helpers::SystemPrinter::instance().hasDocument() && !B_PRINTER::Impresora_FinDocumento())
        failed = true;
    return !failed && !pageMissing;
}

}  // namespace B_Impresion
