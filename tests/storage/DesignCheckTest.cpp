// The design check: every table or stored query of a design list, with its fields, must be
// in the database; the list is consumed.
#include "StorageTestFixture.h"

namespace {

// Gives the shape that the check reads: the name under TABLA and an unkeyed list of field names
// under CAMPOS.
Variant designItem(const QString &table, std::initializer_list<QString> fields)
{
    Collection names;
    for (const QString &field : fields)
        names.add(Variant(field));
    Collection item;
    item.add(Variant(table), QStringLiteral("TABLA"));
    item.add(Variant(names), QStringLiteral("CAMPOS"));
    return Variant(item);
}

const QString kTitle = QStringLiteral("Comprobación del diseño de la Base de Datos");

}  // namespace

// An empty design passes. Names are given in brackets and matched without regard to case, so
// [edad] finds EDAD, and a stored query is accepted where a table could stand.
TEST_F(StorageInterfaceTest, designOfTablesAndStoredQueriesThatExistPassesAndIsConsumed)
{
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    Collection empty;
    EXPECT_TRUE(storage.booValidarDiseñoBaseDatos(empty));

    Collection design;
    design.add(designItem(QStringLiteral("[PERSONAS]"), {QStringLiteral("[NIF]"), QStringLiteral("[edad]")}));
    design.add(designItem(QStringLiteral("[LST_PERSONAS]"), {QStringLiteral("[NIF]"), QStringLiteral("[NOMBRE]")}));
    design.add(designItem(QStringLiteral("[personas_por_edad]"), {QStringLiteral("[NOMBRE]")}));
    EXPECT_TRUE(storage.booValidarDiseñoBaseDatos(design));
    // The check takes items off the caller's own list, so a design that must be used again has to
    // be built again.
    EXPECT_TRUE(design.isEmpty());
    EXPECT_TRUE(box().shown().isEmpty());
}

// The failing item stands between two good ones, so each case shows both that the check gets past
// a good item and that it stops at the bad one. The message differs for a field missing from a
// table, a field missing from a query, and a name that is neither.
TEST_F(StorageInterfaceTest, designCheckNamesWhatIsMissingAndStopsThere)
{
    struct Case {
        Variant failing;
        QString message;
    };
    const Case cases[] = {
        {designItem(QStringLiteral("[PERSONAS]"), {QStringLiteral("[NIF]"), QStringLiteral("[ALTURA]")}),
         QStringLiteral("No existe el campo '[ALTURA]' en la Tabla '[PERSONAS]' de la base de datos.")},
        {designItem(QStringLiteral("[LST_PERSONAS]"), {QStringLiteral("[EDAD]")}),
         QStringLiteral("No existe el campo '[EDAD]' en la consulta '[LST_PERSONAS]' de la base de datos.")},
        {designItem(QStringLiteral("[NO_EXISTE]"), {QStringLiteral("[NIF]")}),
         QStringLiteral("No existe la tabla ni la consulta '[NO_EXISTE]' en la base de datos.")},
    };
    clsInterfazAlmacDAO36 storage;
    connect(storage, createPeopleDatabase());
    for (const Case &c : cases) {
        // The three cases share one connection, so a failed check must leave it usable; only the
        // boxes and the design are renewed.
        box().clear();
        Collection design;
        design.add(designItem(QStringLiteral("[PERSONAS]"), {QStringLiteral("[NIF]")}));
        design.add(c.failing);
        design.add(designItem(QStringLiteral("[PERSONAS]"), {QStringLiteral("[NOMBRE]")}));
        EXPECT_FALSE(storage.booValidarDiseñoBaseDatos(design));
        // Of three items one is left: the first passed and was removed, the second was removed
        // although it failed, and the third was not reached.
        EXPECT_EQ(design.count(), 1);
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown()[0].title, kTitle);
        EXPECT_EQ(box().shown()[0].text, c.message);
    }
}

// The design has to hold an item, because the check then needs a database to look in. The title
// differs from kTitle, which tells this failure apart from a design that does not match.
TEST_F(StorageInterfaceTest, designCheckWithoutADatabaseFails)
{
    clsInterfazAlmacDAO36 storage;
    Collection design;
    design.add(designItem(QStringLiteral("[PERSONAS]"), {QStringLiteral("[NIF]")}));
    EXPECT_FALSE(storage.booValidarDiseñoBaseDatos(design));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Validación del diseño de la base de datos"));
}
