#pragma once
// clsFicFC_XML: the partida XML file of one printed document. A file-mode run that names an XML
// file asks the factory for one, hands it each page's lines (PAGINA groups of PARTIDA elements
// and list bookmarks) and files list rows with its list data; closing completes the file in
// three passes, each replacing it only when complete: the list rows in place of their
// bookmarks, the later pages of the TFI form removed with the reinvestment partidas added, and
// the common transmission format's envelope around it all.
//
// Lines are written as ISO-8859-1 with CR LF; a character outside it becomes a character
// reference. Refusals of a wrong call order are told in a box without title; other failures in
// a box titled with the member's name.

#include "Collection.h"
#include "clsGeneradorFtoComun.h"
#include "clsInfoListasXML.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsFicFC_XML {
public:
    clsFicFC_XML();
    // Completes a file still open; a temporary file of the last booCrear is deleted.
    virtual ~clsFicFC_XML();
    clsFicFC_XML(const clsFicFC_XML &) = delete;
    clsFicFC_XML &operator=(const clsFicFC_XML &) = delete;

    virtual clsInfoListasXML *objInfoListasXML() { return m_objInfoListasXML.get(); }
    void setObjInfoListasXML(std::unique_ptr<clsInfoListasXML> p_obj) { m_objInfoListasXML = std::move(p_obj); }
    virtual clsGeneradorFtoComun *objGeneradorFtoComun() { return m_objGeneradorFtoComun.get(); }
    void setObjGeneradorFtoComun(std::unique_ptr<clsGeneradorFtoComun> p_obj) { m_objGeneradorFtoComun = std::move(p_obj); }
    // The print definition database (its MI_TOTALES_ANEXOS1_2 keeps codes' own sequences).
    QString strBD() const { return m_strBD; }
    virtual void setStrBD(const QString &p_strBD) { m_strBD = p_strBD; }

    // Opens the file for writing, emptied (a new temporary "GDOC" file when the name is empty),
    // and hands the object/property collection to the generator. False while a file is open.
    virtual bool booCrear(const QString &p_strFichero, const Collection &p_colValoresObjetoPropiedad);
    bool booEscribirRegistro(const QString &p_strRegistro);
    // Writes the items in order, stopping at the first refused one.
    virtual bool booEscribirColeccion(const Collection &p_colRegistros);
    // Closes and completes the file; true when nothing was open.
    virtual bool booCerrar();
    // Copies the closed file.
    bool booCopiar(const QString &p_strDestino);

    QString strFichero() const { return m_strFichero; }
    bool booAbierto() const { return m_booAbierto; }

private:
    bool booEliminarSegundasPaginasTFI(const QString &p_strFichero, int32_t p_lngIdPagina);

    std::unique_ptr<clsInfoListasXML> m_objInfoListasXML;
    std::unique_ptr<clsGeneradorFtoComun> m_objGeneradorFtoComun;
    QString m_strBD;
    bool m_booTemporal = false;
    QString m_strFichero;
    QFile m_fic;
    bool m_booAbierto = false;
};

namespace clsFicFC_XML_Fabrica {
using Fabrica = std::function<std::unique_ptr<clsFicFC_XML>()>;
// Installs another factory of writers (an empty one restores the real writer).
void instalar(Fabrica p_fabrica);
// A new writer.
std::unique_ptr<clsFicFC_XML> crear();
}  // namespace clsFicFC_XML_Fabrica
