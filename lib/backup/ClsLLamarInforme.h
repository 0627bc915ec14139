#pragma once
// ClsLLamarInforme: the content report of a backup before it replaces the user's data. The
// caller sets the databases, the backup's path and the language, registers the stored queries
// the report may use ("RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"), calls
// MostrarFormularioInforme, which shows F_INFORME_CS and returns when it has closed, and reads
// booAceptar. The reported database is opened read-only, reading alone allowed.
// Failures: booAgregarConsultas shows a repeated name under "Agregar Consultas"; the show shows
// its failures under "Mostrar Formulario Imforme" and ends with booAceptar false when the
// window cannot be shown. One thread: the window thread.

#include "Collection.h"

#include <QString>

class ClsLLamarInforme {
public:
    QString strIdioma;
    bool booAceptar = false;
    QString strBDE;
    QString strBDL;
    QString strConfiguracion;
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    QString strRutaCs;

    // Registers a query name (item and key); a name registered before, in any case, gives false.
    bool booAgregarConsultas(const QString &p_strNombreConsultas);
    const Collection &colConsultas() const { return m_colConsultas; }

    void MostrarFormularioInforme();

private:
    Collection m_colConsultas;
};
