#pragma once
// clsInfoListasXML: the rows of the grouped lists of one partida XML file. The engine files each
// list line as a row (the eight lines of a PARTIDA element, keyed CODIGO ... PY) and leaves a
// bookmark line where the list is first met; on closing, booGenerarDatosListas puts each list's
// rows in place of its bookmark, renumbered: ordinary lists by runs of equal sequence (codes in
// MI_TOTALES_ANEXOS1_2 keep theirs), the TFI list by groups of data rows with their
// administrator rows. The file is replaced only by a complete new one; a failed pass leaves it
// as it was.

#include "Collection.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class clsInfoListasXML {
public:
    virtual ~clsInfoListasXML() = default;
    // Whether rows of the list (identifier trimmed and upper-cased) are filed.
    virtual bool booListaRegistrada(const QString &p_strId_Lista);
    // Registers the list on its first row and appends the row (kept by reference).
    virtual bool booAgregarDatosLista(const QString &p_strLista, const Collection &p_colDatos);
    // Rewrites the file with every bookmark line replaced by its list's rows. `p_strBD` is the
    // print definition database holding MI_TOTALES_ANEXOS1_2.
    virtual bool booGenerarDatosListas(const QString &p_strFicheroRIM_XML, const QString &p_strBD);

    // The identifiers of the registered lists, in order of registration.
    QStringList colOrdenListas() const { return m_colOrdenListas; }

    // The value of the first line of the row that opens with the element (upper case, tags removed).
    static QString strValorElemento(const Collection &p_colDatos, const QString &p_strElemento);
    // Puts "n" (or "n.m" when m > 0) as the row's sequence, in the place of the old line.
    static void EstablecerSecuencia(Collection &p_colDatos, int32_t p_lngSecuencia, int32_t p_lngSubSecuencia);

private:
    bool booRecalcularNumerosSecuencia(Collection &p_colFilas, const QString &p_strBD);
    void GenerarDatosListaTFI(Collection &p_colFilas);
    // Codes of MI_TOTALES_ANEXOS1_2, read once per pass; nothing when the read failed.
    std::optional<QSet<int32_t>> codigosConSecuenciaPropia(const QString &p_strBD);

    Collection m_colDatosListas;
    QStringList m_colOrdenListas;
    std::optional<QSet<int32_t>> m_codigos;
    bool m_codigosLeidos = false;
};
