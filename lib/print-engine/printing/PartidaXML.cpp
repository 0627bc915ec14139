/*
 * Turns one stored page into XML lines and hands them to the writer in a single call.
 * booEscribirPaginaXML drives the work: it asks booGenerarRegistroXML for the page start, for each
 * field and for the page end, all gathered in one local collection. A field's value passes through
 * booConversionValorTipoXML and then the writer's common-format generator, and ends either as
 * lines of the page or as data of a list held by the writer. A record that answers false stops the
 * page before its lines are written.
 */
#include "PartidaXML.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "KVG_STR.h"
#include "MessageBox.h"
#include "RunError.h"
#include "Variant.h"
#include "clsFicFC_XML.h"

#include <algorithm>

namespace B_FUN_IMAGEN {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

namespace {

// Only informs the user; the caller still has to set its own false answer.
void avisoXML(const QString &p_strMotivo, const QString &p_strValor, const QString &p_strTipo)
{
    platform::msgBox(QStringLiteral("Error al generar partida XML: ") + p_strMotivo + kCrLf + kCrLf + QStringLiteral("Valor: ") +
                         p_strValor + kCrLf + kCrLf + QStringLiteral("Tipo:  ") + p_strTipo,
                     platform::MsgIcon::Information);
}

// The whole number at the start of a text.
int32_t numeroInicial(const QString &p_strTexto) { return int32_t(Val(p_strTexto)); }

}  // namespace

// The type is compared trimmed and in upper case, and the value is trimmed before conversion. The
// outputs can be filled even when the answer is false: a date of wrong length keeps its text,
// while an unknown type leaves both empty.
bool booConversionValorTipoXML(const QString &p_strTipoPartida, const QString &p_strValor, QString &p_strTipoXML,
                               QString &p_strValorXML)
{
    p_strTipoXML.clear();
    p_strValorXML.clear();
    bool ok = true;
    if (!helpers::atrapar(QStringLiteral("booConversionValorTipoXML"), [&] {
            const QString tipo = helpers::upperTrim(p_strTipoPartida);
            const QString valor = p_strValor.trimmed();
            // Dots are thousands separators and the comma is the decimal sign, so the dots must go
            // first: "1.234,56" becomes "1234.56". In the other order the new decimal point would
            // be removed too.
            const auto decimal = [](QString v) { return v.remove(u'.').replace(u',', u'.'); };
            if (tipo == u"MR") {
                p_strTipoXML = QStringLiteral("MAR");
                p_strValorXML = valor;
            } else if (tipo == u"EP") {
                p_strTipoXML = QStringLiteral("TXT");
                // Inner spaces go as well, so "12 345" becomes "12345"; the TX branch keeps them.
                p_strValorXML = QString(valor).remove(u' ');
            } else if (tipo == u"TX") {
                p_strTipoXML = QStringLiteral("TXT");
                p_strValorXML = valor;
            } else if (tipo == u"N0") {
                p_strTipoXML = QStringLiteral("ENT");
                p_strValorXML = QString(valor).remove(u'.').remove(u',');
            } else if (tipo == u"IM") {
                p_strTipoXML = QStringLiteral("IMP");
                // The decimal point is dropped without scaling: "1.234,56" becomes "123456", but
                // "1.234" becomes "1234". The number of decimals in the text therefore sets the
                // scale of the result.
                p_strValorXML = decimal(valor).remove(u'.');
            } else if (tipo == u"N3" || tipo == u"PR") {
                p_strTipoXML = tipo == u"N3" ? QStringLiteral("DEC") : QStringLiteral("PCT");
                p_strValorXML = decimal(valor);
            } else if (tipo == u"FE") {
                // Day, month and year are picked by position and turned round: "31122024" and
                // "31/12/2024" both give "20241231". The separators are not looked at, and an
                // empty date is accepted as an empty value.
                p_strTipoXML = QStringLiteral("FEC");
                if (valor.size() == 8)
                    p_strValorXML = valor.mid(4, 4) + valor.mid(2, 2) + valor.left(2);
                else if (valor.size() == 10)
                    p_strValorXML = valor.mid(6, 4) + valor.mid(3, 2) + valor.left(2);
                else if (!valor.isEmpty()) {
                    p_strValorXML = valor;
                    avisoXML(QStringLiteral("Valor incorrecto en partida tipo fecha."), p_strValor, tipo);
                    ok = false;
                }
            } else {
                avisoXML(QStringLiteral("Tipo de partida desconocido."), p_strValor, tipo);
                ok = false;
            }
        }))
        ok = false;
    return ok;
}

// Without an IDENTIFICATIVO entry the processor is asked with an empty code. A null processor, or
// an error while reading the entry, leaves the answer false, so the page is treated as an ordinary
// one.
bool booPaginaAnexo(ClsProcesadorImpresion *p_objPi, const Collection &p_colPAG)
{
    bool result = false;
    helpers::sinAviso([&] {
        QString code;
        if (const Variant *item = p_colPAG.find(QStringLiteral("IDENTIFICATIVO")))
            code = helpers::coleccionDe(*item).item(QStringLiteral("VALOR")).toString();
        result = p_objPi && p_objPi->booEsPaginaAnexo(helpers::upperTrim(code));
    });
    return result;
}

// True means that nothing failed, not that a line was added: annex page records, values outside a
// partida and values held back for a list also answer true.
bool booGenerarRegistroXML(ClsProcesadorImpresion *p_objPi, const QString &p_strTipoRegistro, Collection &p_colLineas,
                           const Collection &p_colPAG, const std::optional<Collection> &p_colCAM, bool p_booFinPagina,
                           clsFicFC_XML &p_objXML)
{
    bool ok = true;
    if (!helpers::atrapar(QStringLiteral("booGenerarRegistroXML"), [&] {
            if (p_strTipoRegistro == u"PAG") {
                if (booPaginaAnexo(p_objPi, p_colPAG))
                    return;
                p_colLineas.add(p_booFinPagina ? QStringLiteral("   </PAGINA>")
                                               : QStringLiteral("   <PAGINA NUM='%1'>")
                                                     .arg(strEscaparXML(strPropiedadObjeto(p_colPAG, QStringLiteral("ID_PAG_FTO_COMUN")))));
                return;
            }
            // A field record without its field is an error; the throw is caught by the surrounding
            // trap and becomes false.
            if (!p_colCAM)
                throw RunError::fromNumber(kErrObjectRequired);
            const Collection &cam = *p_colCAM;
            const bool marca = helpers::upperTrim(strPropiedadObjeto(cam, QStringLiteral("LISTA_MARCA"))) == u"S";
            QString lista = helpers::upperTrim(strPropiedadObjeto(cam, QStringLiteral("LISTA_ID")));
            const int32_t partida = numeroInicial(strPropiedadObjeto(cam, QStringLiteral("PARTIDA_NUMERO")));
            const QString opciones = helpers::upperTrim(strPropiedadObjeto(cam, QStringLiteral("LISTA_FTO_COMUN")));
            const bool enLista = !lista.isEmpty();
            const bool agrupar = enLista && !opciones.contains(QStringLiteral("NO_AGRUPAR"));
            const bool secuenciaCero = enLista && opciones.contains(QStringLiteral("PONER_SECUENCIA_CERO"));
            // Lists whose options contain TFI share this one identifier, so their values gather in
            // the same list data and under one bookmark.
            if (enLista && opciones.contains(QStringLiteral("TFI")))
                lista = QStringLiteral("TFI");
            // Outside a list, a value needs a partida number of 1 or more. A value in a list goes
            // on even with 0, leaving the decision to the generator.
            if (!enLista && partida < 1)
                return;

            Collection bloque;
            QString tipo;
            QString valor;
            if (booConversionValorTipoXML(strPropiedadObjeto(cam, QStringLiteral("PARTIDA_TIPO")),
                                          strPropiedadObjeto(cam, QStringLiteral("VALOR")), tipo, valor)) {
                const QString secuencia =
                    secuenciaCero ? QStringLiteral("0") : strPropiedadObjeto(cam, QStringLiteral("PARTIDA_SECUENCIA"));
                int32_t partidaComun = 0;
                int32_t secuenciaComun = 0;
                QString tipoComun;
                QString valorError;
                if (clsGeneradorFtoComun *generador = p_objXML.objGeneradorFtoComun())
                    generador->ConversionTremora_Comun(partida, numeroInicial(secuencia), partidaComun, secuenciaComun,
                                                       tipoComun, valorError);
                else
                    throw RunError(kErrObjectRequired, QStringLiteral("No hay generador del formato común."));
                // A type given by the generator replaces the converted one; an empty one keeps it.
                // If that type is ENT and the value is not all digits, the generator's substitute
                // value is written instead.
                if (!tipoComun.isEmpty()) {
                    tipo = tipoComun;
                    if (tipoComun == u"ENT" && !KVG_STR::booTodoDigitos(valor))
                        valor = valorError;
                }
                // A negative partida drops the value. Leaving here, ahead of the list handling,
                // also means that a dropped value neither adds list data nor places a bookmark.
                if (partidaComun < 0)
                    return;
                const QString inner = QStringLiteral("      ");
                bloque.add(QStringLiteral("   <PARTIDA>"));
                // The inner lines carry keys, so a block handed to a list can be addressed by
                // element name; the opening and closing tags have none.
                bloque.add(inner + QStringLiteral("<CODIGO>%1</CODIGO>").arg(partidaComun), QStringLiteral("CODIGO"));
                bloque.add(inner + QStringLiteral("<SECUENCIA>%1</SECUENCIA>").arg(secuenciaComun), QStringLiteral("SECUENCIA"));
                bloque.add(inner + QStringLiteral("<VALOR>%1</VALOR>").arg(strEscaparXML(valor)), QStringLiteral("VALOR"));
                bloque.add(inner + QStringLiteral("<TIPO>%1</TIPO>").arg(strEscaparXML(tipo)), QStringLiteral("TIPO"));
                bloque.add(inner + QStringLiteral("<PX>%1</PX>").arg(strEscaparXML(strPropiedadObjeto(cam, QStringLiteral("PX")))),
                           QStringLiteral("PX"));
                bloque.add(inner + QStringLiteral("<PY>%1</PY>").arg(strEscaparXML(strPropiedadObjeto(cam, QStringLiteral("PY")))),
                           QStringLiteral("PY"));
                bloque.add(QStringLiteral("   </PARTIDA>"));
            } else {
                // The block stays empty, and the false answer makes booEscribirPaginaXML leave out
                // the whole page.
                ok = false;
            }

            // Tested before the annex check, so marked values of grouped lists are collected from
            // annex pages too.
            if (marca && agrupar) {
                clsInfoListasXML *listas = p_objXML.objInfoListasXML();
                if (!listas)
                    throw RunError(kErrObjectRequired, QStringLiteral("No hay datos de listas."));
                // Asked before the block is handed over, so that the bookmark is placed only while
                // the list is still unregistered.
                if (!listas->booListaRegistrada(lista))
                    p_colLineas.add(kMarcaListaXML + lista);
                listas->booAgregarDatosLista(lista, bloque);
            } else if (agrupar || booPaginaAnexo(p_objPi, p_colPAG)) {
                // Unmarked values of a grouped list are not written anywhere, nor are the
                // remaining values of an annex page.
                return;
            } else {
                for (const auto &entry : bloque)
                    p_colLineas.add(entry.value);
            }
        }))
        ok = false;
    return ok;
}

// A null writer means there is no XML to produce and counts as success. Otherwise the answer
// starts as false and turns true only at the end, so an error caught on the way also answers
// false.
bool booEscribirPaginaXML(Collection &p_colPagina, clsFicFC_XML *p_objXML, ClsProcesadorImpresion *p_objPi)
{
    if (!p_objXML)
        return true;
    bool ok = false;
    helpers::atrapar(QStringLiteral("booAgregarPagina"), [&] {
        const Collection campos = helpers::coleccionDe(p_colPagina.item(QStringLiteral("CAMPOS")));
        Collection pag = helpers::coleccionDe(p_colPagina.item(QStringLiteral("PROPIEDADES")));
        strPropiedadObjeto(pag, QStringLiteral("NUM_CAMPOS"), QString::number(campos.count()));
        Collection lineas;
        bool todos = booGenerarRegistroXML(p_objPi, QStringLiteral("PAG"), lineas, pag, std::nullopt, false, *p_objXML);
        // Counted after the page start: 1 on an ordinary page, 0 on an annex page, which adds no
        // start line. One plain value then adds 8 lines, and the page end makes 10 on an ordinary
        // page.
        const int inicio = lineas.count();
        for (const auto &entry : campos) {
            // The first failed record ends the loop, so one bad value does not raise a box for
            // each value after it.
            if (!todos)
                break;
            todos = booGenerarRegistroXML(p_objPi, QStringLiteral("CAM"), lineas, pag, helpers::coleccionDe(entry.value),
                                          false, *p_objXML);
        }
        // Must be taken before the page end is added, or that line would count as content.
        const bool contenido = lineas.count() > inicio;
        todos = booGenerarRegistroXML(p_objPi, QStringLiteral("PAG"), lineas, pag, std::nullopt, true, *p_objXML) && todos;
        if (!todos)
            return;
        // A page whose only line is a list bookmark still writes it: the list's rows go there.
        if (contenido && !p_objXML->booEscribirColeccion(lineas))
            return;
        ok = true;
    });
    return ok;
}

}  // namespace B_FUN_IMAGEN
