#pragma once
// The shared objects of the main program over fresh copies of the shipped read database and of
// the empty write database, in a folder of its own: what a benchmark of the main program sets
// up before it measures. Released with the objects when it goes.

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

namespace benchprograma {

inline QString dist(const QString &p_strNombre) { return QStringLiteral(QORVA_DIST_DIR_DEFAULT "/") + p_strNombre; }

// What a benchmark needs beyond the databases, messages, objects and connections.
enum Partes {
    Errores = 1,    // the error manager
    Listas = 2,     // the code lists and the validator
    Pantallas = 4,  // the screen manager
};

struct Programa {
    QTemporaryDir carpeta;
    QString lectura;
    bool correcto = false;

    explicit Programa(int p_partes)
    {
        using namespace QORVA_MAIN;
        lectura = carpeta.filePath(QStringLiteral("QORVAR10.MDB"));
        const QString escritura = carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
        QFile::copy(dist(QStringLiteral("QORVAR10.MDB")), lectura);
        QFile::copy(dist(QStringLiteral("QORVAW10VB.MDB")), escritura);
        QFile::setPermissions(lectura, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(escritura, QFile::ReadOwner | QFile::WriteOwner);
        objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
        objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
        objGestorMensajes = std::make_shared<clsGestorMensajes>();
        objGestorObjetos = std::make_shared<clsgestorObjetos>();
        objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        const bool errores = p_partes & Errores;
        if (errores) {
            objGestorErrores = std::make_shared<clsGestorErrores>();
            objGestorErrores->strTablaErrores(QStringLiteral("LISTA_ERRORES"));
            objGestorErrores->strTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
            objGestorErrores->strTablaObjetos(QStringLiteral("OBJETOS"));
            objGestorErrores->strBDL(lectura);
        }
        if (p_partes & Pantallas)
            objGestorPantallas = std::make_shared<clsGestorPantallas>();
        correcto = objBDLectura->booConectar(lectura, false, true) && objBDEscritura->booConectar(escritura, false, false) &&
                   objGestorMensajes->booInicializar(lectura, QStringLiteral("CON"), QStringLiteral("CON")) &&
                   objGestorObjetos->booCargarGestorObjetos(*objBDLectura->Dtb(), QStringLiteral("OBJETOS")) &&
                   (!errores || objGestorErrores->booInicializar()) &&
                   objGestorConexSQL->booCargarConexiones(*objBDLectura) &&
                   (!(p_partes & Pantallas) || objGestorPantallas->booCargarGestorPantallas(*objBDLectura));
        if (p_partes & Listas) {
            colListas = Collection();
            correcto = correcto && booCargarListas();
            if (correcto)
                objGestorValidar349 = std::make_shared<clsGestorValidar349>(*colListas, *objGestorObjetos, *objBDEscritura);
        }
    }
    ~Programa() { QORVA_MAIN::LiberarGestores(); }
    Programa(const Programa &) = delete;
    Programa &operator=(const Programa &) = delete;

    platform::Database &bd() { return *QORVA_MAIN::objBDEscritura->Dtb(); }
};

}  // namespace benchprograma
