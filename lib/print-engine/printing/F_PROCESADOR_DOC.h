#pragma once
// F_PROCESADOR_DOC: the print file writer of a file-mode run. It collects each page (a
// preprinted-form reference and field values) into a page collection, writes every page that
// received something as one PAG record and its CAM records to the run's print file
// (<run folder>/<application code>.TXT), copies every picture value into the run folder under a
// numbered name, and feeds the pages to a partida XML writer when the run names an XML file.
// It draws nothing and is never shown.
//
// The processor that starts it owns it; the writer's pointer back to the processor does not
// own. Failures are trapped, shown in an information box titled with the member's label and
// answered false. A page that could not be written, or a picture that could not be copied,
// also marks the processor's document incomplete (its first reason kept), so that a run never
// ends as if complete with a value missing.

#include "B_FUN_IMAGEN.h"
#include "ClsProcesadorImpresion.h"
#include "Collection.h"
#include "clsFicFC_XML.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class F_PROCESADOR_DOC : public iProcesadorDOC {
public:
    F_PROCESADOR_DOC();
    ~F_PROCESADOR_DOC() override;

    // Opens the print file in `p_strCarpeta` (which must exist) with its DOC record and starts
    // the first page. `p_lngSalida` is accepted and not consulted. A non-empty XML file name
    // gets a partida XML writer from clsFicFC_XML_Fabrica; when it gives none the start fails.
    bool booIniciarDOC(const QString &p_strCarpeta, const QString &p_strTipoEjemplar,
                       const QString &p_strReferencia, int32_t p_lngSalida, ClsProcesadorImpresion *p_objPi,
                       const QString &p_strFicheroXML, const Collection &p_colValoresObjetoPropiedad) override;
    // Stores the current page when it received something and starts a new one.
    void NuevaPagina() override;
    bool booCargarPreimpreso(const QString &p_strFileImagen, const QString &p_strNumHoja,
                             const QString &p_strDescripcion, const QString &p_strOrientacion,
                             const QString &p_strEspecial, const QString &p_strIdentificativo,
                             const QString &p_strIdPagFtoComun) override;
    bool booImprimirValor(int32_t p_lngX, int32_t p_lngY, const QString &p_strValor, const QString &p_strTipo,
                          const QString &p_strPartida_Contador, int32_t p_lngPartida_Secuencia, bool p_booPruebas,
                          int32_t p_lngPartida_Numero, const QString &p_strPartida_Tipo,
                          const QString &p_strListaMarca, const QString &p_strListaID,
                          const QString &p_strListaTipo, const QString &p_strListaFtoComun, bool p_booTest) override;
    bool booGuardarPagina();
    // Stores the last page, closes the print file and completes the XML file. Silent.
    void FinDocumento() override;
    // Deletes the run folder's files and the folder. Silent.
    void Cerrar() override;
    QString strFicheroDOC() const override;
    // True between the start of the print file and FinDocumento.
    bool booFicheroAbierto() const override { return m_file && m_file->file.isOpen(); }
    bool booModoGeneracionFicXML() const override { return m_xml != nullptr; }

    // The clock of FECHA and HORA (tests set a fixed one; empty: the system's).
    static void setClock(std::function<QDateTime()> p_clock);

private:
    QString strCrearImagenTemporal(const QString &p_strFichero);

    QString m_folder;
    ClsProcesadorImpresion *m_processor = nullptr;  // not owned
    Collection m_doc;
    std::optional<Collection> m_page;
    bool m_pageHasContent = false;
    int32_t m_pagesStarted = 0;
    std::unique_ptr<B_FUN_IMAGEN::FicheroImpresion> m_file;
    int32_t m_pictureCounter = 0;
    std::unique_ptr<clsFicFC_XML> m_xml;
};
