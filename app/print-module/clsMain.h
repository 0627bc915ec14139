#pragma once
// clsMain: one run of the print module. It loads every manager of the run from the read
// database, checks the data file named by the parameters, copies the parameter and data files
// beside the module, reads the data file record by record into a presentation (the read loop),
// has the presentation's outputs made and writes the run's closing line, then copies the error
// file. intCodigoSalida says how the run ended (Principal.h).
//
// Every check of the run reports into the error file through ColeccionarError; a reading that
// stops without a line saying why gets one grave line "901" with the line number and type,
// so that only a cancel ends the reading without a grave line.
//
// The copies KVOPAR.TXT, KVODAT.TXT and KVOERR.TXT, and the XML work file KVONET.TXT, go to
// the module's folder, or to the per-user folder when that cannot be written, readable by their
// owner alone; the copies are made only once the start-up and the data-file check passed.
#include "ClsGestorErrores.h"
#include "Currency.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsGestorXML.h"
#include "clsLstDescrip.h"
#include "clsProcesadorFicheros.h"
#include "clsReferencia.h"
#include "clsgestorObjetos.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <vector>

class clsGestorMarImpMI;

namespace platform {
class Database;
}
namespace gpro {
class clsGestorProgreso;
}

class ClsCampo;

namespace zhm {

class clsPresentacion;

class clsMain {
public:
    clsMain();
    ~clsMain();
    clsMain(const clsMain &) = delete;
    clsMain &operator=(const clsMain &) = delete;

    // What the start routine gives the run: the read database, the import marks, the module's
    // own folder and the whole command line.
    void setEntorno(platform::Database *p_dtbLectura, clsGestorMarImpMI *p_objGestorMarcas,
                    const QString &p_strCarpetaModulo, const QString &p_strLineaComandos);
    // False when the start-up or the reading of the data file failed.
    bool booRealizarDeclaraciones(gpro::clsGestorProgreso &p_objGestorProgreso);
    // The process's exit status for the run that booRealizarDeclaraciones carried.
    int intCodigoSalida() const;

    bool booSoporteH() const { return m_booSoporteH; }

private:
    bool booInicializarAplicacion();
    bool booExisteFicheroDatos();
    bool booInicializarPresentacion(clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objGestorProgreso);
    bool booFinalizarPresentacion(clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objGestorProgreso,
                                  bool p_booErrorDeclaracion, bool p_booErrorLectura, bool p_booExistePresentador,
                                  const QString &p_strUltimaReferencia);
    // The paper road: the support copy, then the printed copies. When it fails the boxes it
    // showed are grave lines "410" (after the "085" of a failed copy), a printed document that
    // did not reach its file or printer whole a grave line "411", and the support copy and the
    // PDF files it made are removed; a cancel writes no reason. On success the support box.
    bool booSalidasPapel(clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objGestorProgreso);
    // Reads the data file record by record; the sequence is LectorDatos's.
    bool booLeerFicheroDatos(gpro::clsGestorProgreso &p_objGestorProgreso);
    // Identifies the record's kind (p_strTipo; a "9" starts with "9" afterwards) and checks it
    // against its format: false, with a line "050" per fault, when it does not pass.
    bool booIdentificarRegistro(QString &p_strRegistro, QString &p_strTipo, Collection &p_colErrores,
                                clsPresentacion &p_objPresentacion);
    // What names an operation or rectification line in a finding about it: " (declarante …;
    // operador <country><number> <name>; clave …)", in the run's language.
    QString strOperacionDelRegistro(const QString &p_strRegistro, const QString &p_strFormato) const;
    friend class LectorDatos;
    // p_strTipo: the kind the read loop found for the record ("9" for a rectification).
    bool booValidarLongitudRegistro(const QString &p_strRegistro, const QString &p_strTipo, int32_t p_lngLongitud,
                                    Currency &p_curLeido, clsPresentacion &p_objPresentacion);
    QString strTipoRegistroEspecial(QString &p_strRegistro);
    // The fields that tell an operation from a rectification, found once in the loaded
    // formats: BASE_IMP of "2", then BASE_IMP_RECT, BASE_IMP_DECL and EJERCICIO_RECT of "9"
    // (empty when one is missing: the fields are then read by name).
    std::optional<std::vector<const ClsCampo *>> m_camposEspeciales;
    // A record's kind, read from its format's TIPO_REG field; each format's field is found once
    // per reading (null when the format has none outside a table: then it is read by name).
    QString strTipoDe(const ClsFormato &p_formato, const QString &p_strRegistro);
    std::map<const ClsFormato *, const ClsCampo *> m_camposTipo;

    // A line of the error file through ColeccionarError in the run's language.
    void Error(clsPresentacion &p_objPresentacion, const QString &p_strCodigo, int32_t p_lngNumero,
               const QString &p_strReferencia, const QString &p_strTexto = QString(), bool p_booMensaje = false);
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const;
    QString strCopia(const QString &p_strNombre) const;
    QString strVersion() const;

    std::unique_ptr<gmi::clsGestorParametros> objGestorParametros;
    std::unique_ptr<clsProcesadorFicheros> objProcesadorFicheros;
    std::unique_ptr<clsgestorObjetos> objGestorObjetos;
    std::unique_ptr<gmi::ClsGestorErrores> objGestorErrores;
    std::unique_ptr<clsProcesadorFicheros> objProcesadorPDF;
    std::unique_ptr<clsGestorXML> objGestorXML;
    std::unique_ptr<gmi::clsGestorMensajes> objGestorMensajes;
    std::unique_ptr<clsLstDescrip> objListaProvincias;
    std::unique_ptr<clsLstDescrip> objListaPeriodos;
    std::unique_ptr<clsLstDescrip> objListaPeriodosNoMensual;
    std::unique_ptr<clsLstDescrip> objListaClavesOp;
    std::unique_ptr<clsLstDescrip> objListaIntraComunitario;
    std::unique_ptr<clsReferencia> objReferencia;
    bool m_booSoporteH = false;

    platform::Database *m_dtbLectura = nullptr;
    clsGestorMarImpMI *m_objGestorMarcas = nullptr;
    QString m_strCarpetaModulo;
    QString m_strLineaComandos;
    bool m_booArranque = false;
    QString m_strCodigoCierre;
    // The user cancelled the choice of the support file's unit: the run ends as cancelled.
    bool m_booUnidadCancelada = false;
};

}  // namespace zhm
