/*
 * Gives each test a temporary write database and a shown window, and hands out list controls wired
 * to both. SetUp leaves the tables empty, so a test stores its column definitions and rows through
 * m_db before it loads a control. The reading back of shown rows follows m_lista, which is the
 * control made last.
 */
#include "ListaFixture.h"

#include <QTreeView>

void ListaTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("QORVAW10.MDB"));
    platform::EngineError error;
    {
        // The inner block destroys the creating handle before the same path is opened again as
        // m_db.
        auto created = platform::Database::create(path, error);
        ASSERT_TRUE(created) << error.description.toStdString();
        created->executeScript(QStringLiteral(
            "CREATE TABLE PRUEBA (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(50) COLLATE JET, IMPORTE CURRENCY,"
            " PORC DOUBLE, FECHA DATETIME);"
            "CREATE TABLE DEFPRUEBA (dgNombre TEXT(50) COLLATE JET, dgPosicion LONG, dgOrigenDato TEXT(64) COLLATE JET,"
            " dgTabla TEXT(64) COLLATE JET, dgTipoDato TEXT(10) COLLATE JET, dgAncho LONG, dgAlineacion TEXT(1) COLLATE JET,"
            " dgMaxLong LONG, dgClave TEXT(1) COLLATE JET, dgTextoCAS TEXT(50) COLLATE JET, dgTextoEUS TEXT(50) COLLATE JET)"));
    }
    m_db = platform::Database::open(path, false, false, error);
    ASSERT_TRUE(m_db) << error.description.toStdString();
    m_ini = m_dir.filePath(QStringLiteral("QORVA_2010.INI"));
    m_ventana = std::make_unique<QWidget>();
    m_ventana->resize(600, 400);
    m_ventana->show();
}

void ListaTest::TearDown()
{
    // The window goes first because it owns the controls, which were given a raw pointer to m_db.
    m_ventana.reset();
    m_db.reset();
}

void ListaTest::ejecutar(const QString &sql) { m_db->execute(sql); }

void ListaTest::definir(const QString &lista, const QList<Columna> &columnas, const QString &tabla)
{
    int posicion = 0;
    for (const Columna &c : columnas) {
        // A table name cannot be a bound parameter, so it is put into the text. The eleven values
        // follow the column order of the CREATE TABLE, with positions counted from 1. A column
        // PORC without labels is stored with "PORC" and "PORC_E", so the two languages still
        // differ.
        m_db->execute(QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?,?,?,?,?,?,?)").arg(tabla),
                      platform::Bindings{lista, int32_t(++posicion), c.origen, c.tabla, c.tipo, int32_t(c.ancho), c.alineacion,
                                         int32_t(c.maxLong), c.clave, c.cas.isEmpty() ? c.origen : c.cas,
                                         c.eus.isEmpty() ? c.origen + QStringLiteral("_E") : c.eus});
    }
}

void ListaTest::definirPorDefecto()
{
    // Each entry stops at eus, leaving maxLong at 0 and the table at PRUEBA. An empty clave marks
    // a column that is not a key.
    definir(QStringLiteral("LPRUEBA"),
            {{QStringLiteral("ID"), QStringLiteral("NE"), 800, QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("Código"),
              QStringLiteral("Kodea")},
             {QStringLiteral("NOMBRE"), QStringLiteral("STR"), 2000, QStringLiteral("I"), {}, QStringLiteral("Nombre"),
              QStringLiteral("Izena")},
             {QStringLiteral("IMPORTE"), QStringLiteral("IMP"), 1200, QStringLiteral("D"), {}, QStringLiteral("Importe"),
              QStringLiteral("Zenbatekoa")},
             {QStringLiteral("PORC"), QStringLiteral("PR2"), 800, QStringLiteral("D"), {}, QStringLiteral("Porcentaje"),
              QStringLiteral("Ehunekoa")}});
}

void ListaTest::poblar(int n)
{
    platform::Transaction transaction(*m_db);
    for (int id = 1; id <= n; ++id) {
        // Row 3 becomes "Nombre 0003", 3000.5 and 0.375, with FECHA left null. The zero padding
        // makes text order equal ID order up to 9999.
        m_db->execute(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE, IMPORTE, PORC) VALUES (?, ?, ?, ?)"),
                      platform::Bindings{int32_t(id), QStringLiteral("Nombre %1").arg(id, 4, 10, QLatin1Char('0')),
                                         Variant(*Currency::fromText(QString::number(id) + QStringLiteral("000.5"))),
                                         Variant(id / 8.0)});
    }
    transaction.commit();
}

ctrlLista &ListaTest::nuevoControl(const QString &idioma, int filasPagina)
{
    // The window owns the control, so an earlier one stays alive and its reference valid when
    // m_lista moves on.
    m_lista = new ctrlLista(m_ventana.get());
    m_lista->setObjectName(QStringLiteral("grdPrueba"));
    m_lista->setWidthLista(7185);
    m_lista->setHeightLista(4380);
    m_lista->setFilasPagina(filasPagina);
    m_lista->UserControl_ReadProperties();
    m_lista->show();
    m_lista->setFicheroINI(m_ini);
    m_lista->setBDRead(m_db.get());
    m_lista->setBDWrite(m_db.get());
    m_lista->setIdioma(idioma);
    return *m_lista;
}

QStringList ListaTest::filas() const
{
    QStringList result;
    const QAbstractItemModel *rows = m_lista->findChild<QTreeView *>(QStringLiteral("lsvLista"))->model();
    for (int i = 0; i < rows->rowCount(); ++i) {
        QStringList cells;
        // These are the model's columns, so ones hidden in the view are included.
        for (int c = 0; c < rows->columnCount(); ++c)
            cells << rows->index(i, c).data().toString();
        result << cells.join(u'|');
    }
    return result;
}
