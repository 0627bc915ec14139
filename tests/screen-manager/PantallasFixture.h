#pragma once
// What the screen manager tests share: a scripted message box, and a database in a temporary
// folder with the screen tables (without keys, so that faulty rows can be written), an object
// definition table with the object PRUEBA (a property of every memory type) and the
// connection LISTA_PRUEBAS over the table PRUEBAS, read through the real storage interface.

#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PantallasTest : public ::testing::Test {
protected:
    void SetUp() override;

    // One row of INTERFACES_PAN_FORMATOS: name, kind, then the other fifteen columns by name.
    struct Formato {
        QString nombre{};
        QString generico{};
        QString separadores = QStringLiteral("N");
        QString signo = QStringLiteral("N");
        QString longitud{};
        QString decimales{};
        QString cerosIzquierda = QStringLiteral("N");
        QString cerosDerecha = QStringLiteral("N");
        QString mayusculas = QStringLiteral("N");
        QString mostrarCero = QStringLiteral("N");
        QString puntoComa = QStringLiteral("N");
        QString cualquierCaracter = QStringLiteral("S");
        QString alfabeticos = QStringLiteral("N");
        QString digitos = QStringLiteral("N");
        QString espacios = QStringLiteral("N");
        QString otros{};
        QString prohibidos{};
    };
    void agregarFormato(const Formato &p_formato);
    void agregarInterfaz(const QString &p_pantalla, const QString &p_objeto, const QString &p_propiedad,
                         const QString &p_control, int p_indice, const QString &p_tipo,
                         const QString &p_formato = QString(), const QString &p_alineacion = QString());
    void agregarDefinicion(const QString &p_pantalla, const QString &p_control, int p_indice, const QString &p_cas,
                           const QString &p_eus, const QString &p_tipo);
    // A row of PRUEBAS, the table of the connection LISTA_PRUEBAS.
    void agregarPrueba(const QString &p_codigo, const QString &p_nombre, const QString &p_importe,
                       const QString &p_cantidad);
    void ejecutar(const QString &p_strSql);

    // The storage interface, connected to the database on first use.
    clsInterfazAlmacDAO36 &almacen();
    // The object manager loaded from the definition table on first use.
    clsgestorObjetos &objetos();
    // Loads a screen manager from the database; the load's own answer.
    bool cargar(clsGestorPantallas &p_gestor);
    // The screen interface of a loaded manager.
    static std::shared_ptr<class clsInterfazPantalla> interfaz(clsGestorPantallas &p_gestor, const QString &p_pantalla);

    // An instance of PRUEBA with its defaults, and a data set holding it under "PRUEBA".
    Collection instancia();
    static Collection conjunto(const Collection &p_instancia, const QString &p_objeto = QStringLiteral("PRUEBA"));

    platform::ScriptedMessageBox &box() { return m_box.box(); }
    // The boxes shown so far as "title|text".
    QStringList cajas();

    QString ruta() const { return m_ruta; }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;

private:
    QString m_ruta;
    std::unique_ptr<platform::Database> m_db;
    std::unique_ptr<clsInterfazAlmacDAO36> m_almacen;
    std::unique_ptr<clsgestorObjetos> m_objetos;
};
