/*
 * Fills a document's code, description and registered marks from one data row, then answers
 * lookups against those marks, which are keyed by trimmed upper-case name so that both sides
 * compare alike.
 */
#include "clsDocumentoImpresion.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_STR.h"

bool clsDocumentoImpresion::booAsignarPopiedades(const Collection &p_Datos)
{
    bool ok = true;
    const QString title = QStringLiteral("booAsignarPopiedades");
    const auto step = [&](const std::function<void()> &work) {
        if (!helpers::atrapar(title, work))
            ok = false;
    };
    step([&] { strCodigo = helpers::upperTrim(p_Datos.item(QStringLiteral("ID_DOCUMENTO")).toString()); });
    step([&] { strDescripcion = helpers::trimBlanks(p_Datos.item(QStringLiteral("DESCRIPCION")).toString()); });
    // Done outside the trapped steps, so the marks of an earlier call are dropped and the
    // collection exists, though empty, even when reading MARCAS fails.
    m_marks.emplace();
    step([&] {
        Collection pieces;
        KVG_STR::DescomponerCadena(helpers::upperTrim(p_Datos.item(QStringLiteral("MARCAS")).toString()), QStringLiteral(","),
                                   pieces, 0, true, false);
        // A name given twice is registered once.
        for (const Collection::Entry &entry : pieces) {
            const QString name = entry.value.toString();
            if (!name.isEmpty())
                m_marks->tryAdd(name, name);
        }
    });
    return ok;
}

bool clsDocumentoImpresion::booMarcaRegistrada(const QString &p_strMarca) const
{
    const QString name = helpers::upperTrim(p_strMarca);
    // Stays empty when the lookup finds nothing, so an unknown name differs from it while the
    // empty name matches.
    QString found;
    if (m_marks)
        if (const Variant *item = m_marks->find(name))
            found = item->toString();
    return found == name;
}
