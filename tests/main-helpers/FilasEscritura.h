#pragma once
// FilasEscritura: what the fixtures of tests_main share to put rows into the write database the
// start-up opened and read them back, and to reach the start-up's messages and objects. A
// fixture derives from it and says which database is the write one.

#include "Collection.h"
#include "StorageEngine.h"

#include <QString>
#include <QStringList>

class FilasEscritura {
public:
    virtual ~FilasEscritura() = default;

    virtual platform::Database &bd() = 0;
    // Runs a statement; a failure is the test's.
    void sql(const QString &p_strSQL, const platform::Bindings &p_Valores = {});
    // Every row of a query as "a|b|c".
    QStringList filas(const QString &p_strSQL, const platform::Bindings &p_Valores = {});

    QString mensaje(const QString &p_strGrupo, int p_lngNumero, const QString &p_strIdioma);
    // A new instance of an object of the object manager.
    Collection instancia(const QString &p_strObjeto);

    // Fixture rows.
    void persona(const QString &p_strNif, const QString &p_strNombre);
    void declarante(const QString &p_strNif, const QString &p_strNombre, const QString &p_strRepresentante = {});
    void declaracion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo, int p_lngSecuencia);
    void operacion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo, int p_lngSecuencia,
                   const QString &p_strPais, const QString &p_strNifCom, const QString &p_strClave,
                   const QString &p_strNombre, const QString &p_strImporte);
};
