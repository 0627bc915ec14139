#pragma once
// What the file processor tests share: a temporary folder, a scripted message box, and format
// definition tables written into real SQLite files.

#include "Collection.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsProcesadorFicheros.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// One row of a format definition table, column by column.
struct FormatRow {
    QString tipoReg;
    int orden = 0;
    QString nombre;
    QString tipoDato;
    QString longitud;
    QString contador;
    QString valDef;
    bool defineReg = false;
    bool obligatorio = false;
    QString objeto;
    QString propiedad;
    QString tipoVisor;
    QString descripcion;

    // The record-type field: its default identifies the record.
    FormatRow &defines(const QString &value)
    {
        valDef = value;
        defineReg = true;
        return *this;
    }
    FormatRow &mandatory()
    {
        obligatorio = true;
        return *this;
    }
    FormatRow &of(const QString &object, const QString &property)
    {
        objeto = object;
        propiedad = property;
        return *this;
    }
};

// A field row; a table-opening row is a field row with counter "TAB".
inline FormatRow formatRow(const QString &type, int order, const QString &name, const QString &code,
                           const QString &length, const QString &counter = {})
{
    FormatRow row;
    row.tipoReg = type;
    row.orden = order;
    row.nombre = name;
    row.tipoDato = code;
    row.longitud = length;
    row.contador = counter;
    row.descripcion = QStringLiteral("Campo ") + name;
    if (name == QStringLiteral("TIPO"))
        row.defines(type);  // the field named TIPO carries its format's type
    return row;
}

// A report line written out: five numbers right-aligned in 5 (0 as blanks), each followed by a
// blank, then type, default and name left-aligned and cut to 5, 10 and 40.
inline QString reportLine(int number, int start, int end, int length, int counter, const QString &type,
                   const QString &defaultValue, const QString &name)
{
    QString line;
    for (int value : {number, start, end, length, counter})
        line += (value == 0 ? QString() : QString::number(value)).rightJustified(5, u' ') + u' ';
    return line + type.leftJustified(5, u' ', true) + defaultValue.leftJustified(10, u' ', true)
           + name.leftJustified(40, u' ', true);
}

class FilesFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString path(const QString &name) const { return m_root.filePath(name); }

    // A new database in the test's folder holding `table` with the given rows.
    std::unique_ptr<platform::Database> formatDatabase(const QList<FormatRow> &rows,
                                                       const QString &name = QStringLiteral("FORMATOS"))
    {
        const QString table = QString(name).replace(u'"', QStringLiteral("\"\""));
        platform::EngineError error;
        auto database = platform::Database::create(path(QStringLiteral("formatos%1.mdb").arg(++m_databases)), error);
        EXPECT_TRUE(database) << error.description.toStdString();
        database->execute(QStringLiteral("CREATE TABLE \"%1\" (TIPO_REG TEXT(10) COLLATE JET, ORDEN LONG, "
                                         "NOMBRE TEXT(50), TIPO_DATO TEXT(10), VAL_DEF TEXT(255), DESCRIPCION TEXT(255), "
                                         "OBJETO TEXT(50), PROPIEDAD TEXT(50), TIPO_VISOR TEXT(255), CONTADOR TEXT(10), "
                                         "LONGITUD TEXT(10), DEFINE_REG TEXT(1), OBLIGATORIO TEXT(1))")
                              .arg(table));
        for (const FormatRow &row : rows) {
            platform::Bindings values;
            values.add(row.tipoReg.isNull() ? Variant::null() : Variant(row.tipoReg))
                .add(Variant(int32_t(row.orden)))
                .add(Variant(row.nombre))
                .add(Variant(row.tipoDato))
                .add(Variant(row.valDef))
                .add(Variant(row.descripcion))
                .add(Variant(row.objeto))
                .add(Variant(row.propiedad))
                .add(Variant(row.tipoVisor))
                .add(Variant(row.contador))
                .add(Variant(row.longitud))
                .add(Variant(QString(row.defineReg ? "S" : "N")))
                .add(Variant(QString(row.obligatorio ? "S" : "N")));
            database->execute(QStringLiteral("INSERT INTO \"%1\" VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(table), values);
        }
        return database;
    }

    // A facade loaded from the rows; the load must succeed.
    void load(clsProcesadorFicheros &processor, const QList<FormatRow> &rows)
    {
        auto database = formatDatabase(rows);
        ASSERT_TRUE(processor.booFormatos_Cargar(*database, QStringLiteral("FORMATOS"))) << box->texts().join(" | ").toStdString();
    }

    // The facade over the built read database's table.
    void loadBuilt(clsProcesadorFicheros &processor, const QString &table)
    {
        platform::EngineError error;
        auto database = platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
        ASSERT_TRUE(database) << error.description.toStdString();
        ASSERT_TRUE(processor.booFormatos_Cargar(*database, table)) << box->texts().join(" | ").toStdString();
    }

    static QStringList texts(const Collection &collection)
    {
        QStringList result;
        for (const auto &entry : collection)
            result << entry.value.toString();
        return result;
    }

    // The titles of the boxes shown, in order.
    QStringList titles() const
    {
        QStringList result;
        for (const auto &shown : box->shown())
            result << shown.title;
        return result;
    }

    mutable platform::ScopedMessageBox box;
    QTemporaryDir m_root;
    int m_databases = 0;
};
