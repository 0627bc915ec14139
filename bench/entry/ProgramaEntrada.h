#pragma once
// The shared objects of the main program, as the entry windows need them (databases, objects,
// messages, screens, code lists, validator), over a copy of the empty write database in a
// folder of its own. One per benchmark run; each benchmark adds the rows it needs.

#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "clsGestorConexSQL.h"
#include "clsGestorErrores.h"
#include "clsGestorMensajes.h"
#include "clsGestorPantallas.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

struct ProgramaEntrada {
    QTemporaryDir carpeta;
    bool correcto = false;
    platform::ScopedMessageBox cajas;

    ProgramaEntrada()
    {
        using namespace QORVA_MAIN;
        const QString lectura = carpeta.filePath(QStringLiteral("QORVAR10.MDB"));
        const QString escritura = carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
        QFile::copy(dist(QStringLiteral("QORVAR10.MDB")), lectura);
        QFile::copy(dist(QStringLiteral("QORVAW10VB.MDB")), escritura);
        QFile::setPermissions(lectura, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(escritura, QFile::ReadOwner | QFile::WriteOwner);
        objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
        objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
        objGestorObjetos = std::make_shared<clsgestorObjetos>();
        objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        objGestorPantallas = std::make_shared<clsGestorPantallas>();
        objGestorMensajes = std::make_shared<clsGestorMensajes>();
        correcto = objBDLectura->booConectar(lectura, false, true) && objBDEscritura->booConectar(escritura, false, false)
                   && objGestorMensajes->booInicializar(lectura, QStringLiteral("CON"), QStringLiteral("CON"))
                   && objGestorObjetos->booCargarGestorObjetos(*objBDLectura->Dtb(), QStringLiteral("OBJETOS"))
                   && objGestorConexSQL->booCargarConexiones(*objBDLectura)
                   && objGestorPantallas->booCargarGestorPantallas(*objBDLectura);
        colListas = Collection();
        correcto = correcto && booCargarListas();
        if (correcto)
            objGestorValidar349 = std::make_shared<clsGestorValidar349>(*colListas, *objGestorObjetos, *objBDEscritura);
    }
    ~ProgramaEntrada() { QORVA_MAIN::LiberarGestores(); }
    platform::Database &bd() { return *QORVA_MAIN::objBDEscritura->Dtb(); }
    // A declarant (person and declarant rows).
    void declarante(const QString &p_strNif, const QString &p_strNombre)
    {
        bd().execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                     platform::Bindings{p_strNif, p_strNombre});
        bd().execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), platform::Bindings{p_strNif});
    }

    static QString dist(const QString &p_strNombre) { return QStringLiteral(QORVA_DIST_DIR_DEFAULT "/") + p_strNombre; }
};

// The one program of the run.
inline ProgramaEntrada &programaEntrada()
{
    static ProgramaEntrada unico;
    return unico;
}
