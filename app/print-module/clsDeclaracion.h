#pragma once
// One declaration of a presentation and its two work files.
// Every finding becomes a line of the error file through ColeccionarError; a check answers
// false for a grave finding and leaves warnings and messages out of its answer. Run-time
// failures are trapped by the member itself: an information box titled with its label, then
// the member goes on with its next step and answers false.
#include "Collection.h"
#include "clsDeclarante.h"
#include "clsGrupoOperadores.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class clsgestorObjetos;

namespace zhm {

class clsPresentacion;

// One declaration: its declarant, its operation group and its two work files, the support-file
// lines ("KVD", Windows-1252) and the PDF417 data lines ("KVP", code page 850), each line ended
// by CR LF. The files are made per user, readable by their owner alone, open only while the
// declaration is read (booVolcarFicheros closes them; a later line opens its file again to
// append) and deleted by Terminar.
class clsDeclaracion {
public:
    clsDeclaracion();
    ~clsDeclaracion();
    clsDeclaracion(const clsDeclaracion &) = delete;
    clsDeclaracion &operator=(const clsDeclaracion &) = delete;

    clsPresentacion *objPresentacion = nullptr;
    int32_t intNumeroDeclaracion = 0;
    QString strReferencia;
    QString strFicheroPDF;
    QString strFicheroDisco;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsGrupoOperadores> objOperador;

    // Releases the links and deletes both work files; silent.
    void Terminar();
    // Scales the declared amounts (once) and compares the declared totals with the group's:
    // "841" to "844"; then the presentation's record limit. Both work files are complete after it.
    bool booValidarDeclaracion();
    // Appends the support-file line and the PDF417 data line of a "1", "2" or "9" record.
    bool booGuardarRegistro(QString p_strRegistro, QString p_strTipo);
    // Writes what the work files hold to disk and closes them, dropping what the lines kept in
    // memory; false when a write failed.
    bool booVolcarFicheros();
    // The PDF417 data line of a record ("1", "2" or "9"); empty when it cannot be built. A "9"
    // line gets its "9" back, also for the caller.
    QString strCalcularRegistroPDF(const QString &p_strTipo, QString &p_strRegistro);
private:
    void CrearFicherosTemporales();
    void BorrarFicherosTemporales();
    // A work file and the lines not yet handed to it: they go in large blocks, and all of them
    // by booVolcarFicheros.
    struct FicheroTrabajo {
        std::unique_ptr<QFile> fichero;  // only while open
        std::string pendiente;
    };
    bool booAgregar(FicheroTrabajo &p_fichero, const QString &p_strRuta, QByteArrayView p_linea);
    static bool booEscribirPendiente(FicheroTrabajo &p_fichero);
    // Adds the file texts of the PDF417 values to p_colMAC, as the object manager's MAC does;
    // those of an unchanged instance are made once.
    bool booAgregarMacPDF(clsgestorObjetos &p_objetos, const Collection &p_colPDF, Collection &p_colMAC);
    bool m_booValidada = false;
    FicheroTrabajo m_ficheroDisco;
    FicheroTrabajo m_ficheroPDF;
    // The PDF417 values' texts and the instance and state they were made from.
    std::optional<Collection> m_colMacPDF;
    Collection m_colInstanciaPDF;
    Collection::ChangeCounts m_cambiosPDF;
    // The PDF417 instance booGuardarRegistro last completed and its state then, and the
    // presentation's set (held) it was found in, with that set's state.
    Collection m_colPDFAsignado;
    std::optional<Collection::ChangeCounts> m_cambiosAsignados;
    Collection m_colPDFPresentacion;
    Collection::ChangeCounts m_cambiosPDFPresentacion;
};

}  // namespace zhm
