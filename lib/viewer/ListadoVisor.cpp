/*
 * Takes the file line by line, has the viewer name each record's type and lay out its fields, and
 * sends the composed text to the shared printer. Reading and printing run inside one trap, so that
 * ending the print job and giving back the printer's orientation come after it, whether it ran
 * through or failed.
 */
#include "ListadoVisor.h"

#include "Atrapar.h"
#include "Collection.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"
#include "KVG_IMP.h"
#include "LineasPresentacion.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsProcesadorFicheros.h"
#include "clsVisor.h"

#include <cmath>

namespace visor {

void ImprimirListado(const clsVisor &p_objVisor, const QString &p_strFichero, bool p_booInternet)
{
    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    const bool apaisadoAntes = impresora.landscape();
    helpers::atrapar(QStringLiteral("Click Boton"), [&] {
        impresora.setLandscape(true);
        LineasPresentacion lector;
        if (!lector.abrir(p_strFichero, p_booInternet))
            throw RunError::fromNumber(kErrFileNotFound);
        const int32_t tamano = p_objVisor.lngTamaño;
        QString tipoAnterior;
        // Both are kept across records: the level is worked out when the type changes and indents
        // the following records of that run.
        int nivel = 0;
        LineasPresentacion::Linea linea;
        while (lector.leer(linea)) {
            if (linea.demasiadoLarga)
                continue;
            QString registro = linea.texto;
            if (p_booInternet) {
                if (!esLineaSubreg(registro))
                    continue;
                registro = strRegistroXML(registro);
            }
            if (registro.isEmpty())
                continue;
            const QString tipo = p_objVisor.strObtenerFormato(registro);
            if (tipo.isEmpty())
                continue;
            // A new collection for each record, since the rows are appended and a reused one would
            // pile up columns.
            Collection filas;
            p_objVisor.ObtenerDatosFormato(tipo, filas);
            if (tipo != tipoAnterior) {
                tipoAnterior = tipo;
                // Type "3" gives level 3, so an indent of 6 spaces.
                nivel = tipo == p_objVisor.strFormatoDesconocido ? 2 : int(std::lround(Val(tipo)));
                const QString sangria(2 * nivel, u' ');
                KVG_IMP::ImprimirCadena(true, QString(), 7);
                const QString cabecera = sangria + strComponerRegistro(Collection(), filas);
                KVG_IMP::ImprimirCadena(true, cabecera, tamano);
                // The heading already holds the indent, so the dashes are counted on its trimmed
                // text and the indent is put in front again.
                KVG_IMP::ImprimirCadena(true, sangria + QString(helpers::trimBlanks(cabecera).size(), u'-'), tamano);
            }
            Collection valores;
            const bool tomados = p_objVisor.GesFicheros().booFTO_CamposValoresCOL(registro, valores, tipo);
            // Printed before the result is tested, so the record that ends the listing still gets
            // its line.
            KVG_IMP::ImprimirCadena(false, QString(2 * nivel, u' ') + strComponerRegistro(valores, filas), tamano);
            if (!tomados)
                break;
        }
    });
    impresora.endDoc();
    impresora.setLandscape(apaisadoAntes);
}

}  // namespace visor
