#pragma once
// What the connection manager tests share: a read database made of the real schemas of
// OBJETOS and INTERFACES_BAS with rows of the test's choosing, an object manager and a
// connection manager loaded from it through the storage interface, sets of instances, and the
// scripted message box.

#include "MessageBox.h"
#include "StorageReader.h"
#include "clsGestorConexSQL.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// A row of INTERFACES_BAS: CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
using ConnectionRow = QStringList;

// A reader that answers booRecuperarDatos with rows given in advance, as the storage
// interface would (unkeyed rows of texts in field order).
class GivenRows : public StorageReader {
public:
    explicit GivenRows(std::initializer_list<ConnectionRow> rows, bool answer = true);
    bool booRecuperarDatos(Collection &p_Campos, Collection &p_Tablas, Collection &p_Opciones,
                           Collection &p_CamposOrdenacion, Collection &p_Datos) override;
    int calls = 0;

private:
    QList<ConnectionRow> m_rows;
    bool m_answer;
};

class SqlConnectionTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The test objects: PRUEBA (A LNG, B STR(10), C STR(10), IMPORTE CUR with 2 decimals,
    // SI BOO, FECHA STR(10), RARO of an unknown memory type) and OTRO (X STR(10)), and the
    // connections EJEMPLO (T1: A key NUM, B TXT, C TXT), DOS (T2: K key = PRUEBA.A, V = PRUEBA.B;
    // T3: K key = PRUEBA.A, W = OTRO.X), SINCLAVE (T4: B), TODOCLAVE (T5: A and B keys) and
    // TRANSFER (T6: A NUM, B TXT, FECHA FEC, IMPORTE NUM, RARO TXT, SI TXT).
    void loadTestDefinitions();
    // A read database of these rows, read into m_objects and m_connections.
    void loadDefinitions(const QStringList &objectRows, std::initializer_list<ConnectionRow> connectionRows);
    // A set of instances holding a default PRUEBA and OTRO.
    Collection testSet();
    // The instance of an object in a set.
    static Collection instance(const Collection &set, const QString &object);
    static QStringList texts(const Collection &statements);
    QStringList titles();

    platform::ScriptedMessageBox &box() { return m_box.box(); }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    clsgestorObjetos m_objects;
    clsGestorConexSQL m_connections;
};
