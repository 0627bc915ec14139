#pragma once
// A definition table written into a new SQLite database in a temporary folder, for the
// cases the read database must never hold (repeated names and box numbers, bad numbers).
// Every column is text, as the query service hands them on, except ORDEN.

#include "MessageBox.h"
#include "StorageEngine.h"
#include "clsgestorObjetos.h"

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct FilaDefinicion {
    QString objeto;
    QString campo;
    int orden = 1;
    QString tipo = QStringLiteral("STR");
    QString tipoDato = QStringLiteral("TEXTO");
    QString num = QStringLiteral("10");
    QString decimales;
    QString contador = QStringLiteral("0");
    QString contadorAlternativo = QStringLiteral("0");
    QString partida;
    QString valorDefecto;
    QString obligatorio = QStringLiteral("N");
    QString subPartida;
    QString varXml;
    QString desCas;
    QString desEus;
};

class DefinicionesPrueba {
public:
    // Creates the database and an empty table of that name.
    explicit DefinicionesPrueba(const QString &p_strTabla = QStringLiteral("OBJETOS"));
    void agregar(const FilaDefinicion &p_fila);
    void agregar(std::initializer_list<FilaDefinicion> p_filas);
    // Runs one statement on the table's database (to blank or drop a column, say).
    void ejecutar(const QString &p_strSql);
    platform::Database &db() { return *m_db; }
    QString carpeta() const { return m_carpeta.path(); }
    // A manager loaded from the table; the load must succeed without a box.
    std::unique_ptr<clsgestorObjetos> gestorCargado();

private:
    QTemporaryDir m_carpeta;
    QString m_tabla;
    std::unique_ptr<platform::Database> m_db;
};

// An object "PRUEBA" with one property of every data type of the views, with counters,
// alternative counters and box numbers.
void agregarObjetoPrueba(DefinicionesPrueba &p_tabla);

// The titles of the boxes shown so far, in order.
QStringList titulos(platform::ScopedMessageBox &p_box);
// An amount written with "." as decimal point.
Currency cur(const char *p_strTexto);
