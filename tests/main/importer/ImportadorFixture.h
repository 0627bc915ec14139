#pragma once
// What the importer's tests share: the data model's fixture (the program started on a copy of
// the shipped program folder, with the start-up's shared objects and its file processor of the
// input formats), form-349 lines, their record views, an import manager for the error tree, and
// a dump of that tree.

#include "Atrapar.h"
#include "F_IMPORTAR.h"
#include "clsGesImportacion.h"
#include "clsImportador.h"
#include "clsProcesadorFicheros.h"
#include "model/ModelFixture.h"

#include <memory>
#include <utility>
#include <vector>

class ImportadorTest : public ModelTest {
public:
    void SetUp() override;
    void TearDown() override;

    // A form-349 line of 500 characters: the type, "349", the exercise and the declarant's
    // tax number, then the fields at their 1-based positions.
    static QString linea(QChar p_tipo, const QString &p_strNif, const std::vector<std::pair<int, QString>> &p_campos,
                         int p_lngEjercicio = 2011);
    static QString lineaDeclarante(const QString &p_strNif, const QString &p_strNombre,
                                   const QString &p_strPeriodo = QStringLiteral("1T"), int p_lngEjercicio = 2011,
                                   const QString &p_strContacto = QString());  // default: a person, not the company
    // Amounts in hundredths, 13 digits.
    static QString lineaOperacion(const QString &p_strNif, const QString &p_strPais, const QString &p_strNifCom,
                                  const QString &p_strNombre, const QString &p_strClave = QStringLiteral("E"),
                                  qint64 p_lngCentimos = 12345, int p_lngEjercicio = 2011);
    static QString lineaRectificacion(const QString &p_strNif, const QString &p_strPais, const QString &p_strNifCom,
                                      const QString &p_strNombre, const QString &p_strClave, int p_lngEjercicioRect,
                                      const QString &p_strPeriodoRect, qint64 p_lngBaseRect, qint64 p_lngBaseDecl,
                                      int p_lngEjercicio = 2011);

    // The record's MAC view through the real file processor, with the layout it is read as.
    Collection mac(const QString &p_strLinea, const QString &p_strFormato);
    // Record views keyed by entity, in the order given.
    static Collection vistas(std::initializer_list<std::pair<QString, Collection>> p_Vistas);
    // The error tree as "KEY<PARENT|KIND|text" for each group, then "  - error" per error line.
    QStringList arbol();
    static QStringList arbol(const clsGesImportacion &p_Gestor);
    // One validation; rechazar, existe and what it kept of the record come back through the
    // pointers when given.
    bool validar(const QString &p_strEntidad, Collection &p_Vistas, const QString &p_strClave,
                 const QString &p_strClavePadre, bool *p_booRechazar = nullptr, bool *p_booExiste = nullptr,
                 Collection p_Modificaciones = Collection(), Collection *p_Conservado = nullptr);
    // One record of the run; its message lines come back through p_Errores.
    // A failure of the run that the importer throws is shown as the wizard shows it, answers
    // false and sets m_booFalloRun.
    bool importar(const QString &p_strEntidad, Collection &p_Vistas, const QString &p_strSiguiente = QString(),
                  bool p_booReemplazar = false, QStringList *p_Errores = nullptr);
    bool m_booFalloRun = false;

    // A presenter row with that contact.
    void presentador(const QString &p_strNombreContacto, const QString &p_strTelefono);

    // The start-up's file processor, with the input formats.
    static clsProcesadorFicheros &fp();
    std::unique_ptr<clsGesImportacion> m_gestor;
    std::unique_ptr<clsImportador> m_imp;
};
