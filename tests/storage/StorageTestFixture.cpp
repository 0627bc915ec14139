/*
 * Builds the database files that the storage tests run on, holds one open from a second process,
 * and turns stored rows and row sets into plain text for comparison. The creating functions and
 * rowsOf each work through a connection of their own that closes on return, so they share nothing
 * with the object under test but the file. A test therefore creates its file first, connects a
 * storage object to it, and can read the file back at any point. Values are joined by "|" in both
 * kinds of text, so the expected strings look alike.
 */
#include "StorageTestFixture.h"

bool OtherUser::hold(const QString &path, const QString &mode)
{
    m_process.start(QStringLiteral(STORAGE_LOCK_HOLDER), {path, mode});
    if (!m_process.waitForStarted(10000))
        return false;
    // Waits for a whole line, since output may arrive in pieces. The loop also ends when the
    // process does; the line read is then not "open" unless the holder wrote that before leaving,
    // so a holder that could not open the file gives false.
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(10000);
    return m_process.readLine().trimmed() == "open";
}

OtherUser::~OtherUser()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The end of its input is the signal for the holder to let go of the file and finish. It
        // is killed only if it is still running after ten seconds.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
}

QString StorageInterfaceTest::createDatabase(const QString &name, const QString &script)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> database = platform::Database::create(path(name), error);
    EXPECT_TRUE(database) << error.description.toStdString();
    if (database)
        database->executeScript(script);
    return path(name);
}

QString StorageInterfaceTest::createPeopleDatabase(const QString &name)
{
    const QString file = createDatabase(
        name, QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT(9) NOT NULL COLLATE JET PRIMARY KEY, "
                             "NOMBRE TEXT(50) COLLATE JET, EDAD LONG);"
                             "INSERT INTO PERSONAS VALUES ('A1', '  Ana  ', 30), ('B2', NULL, NULL), "
                             "('C3', 'O''Brien', 41);"
                             "CREATE VIEW LST_PERSONAS AS SELECT NIF, NOMBRE FROM PERSONAS;"));
    platform::EngineError error;
    std::unique_ptr<platform::Database> database = platform::Database::open(file, false, false, error);
    database->createQuery(QStringLiteral("PERSONAS_POR_EDAD"),
                          QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS WHERE EDAD >= :edad ORDER BY NIF"),
                          {QStringLiteral("edad")});
    return file;
}

QStringList StorageInterfaceTest::rowsOf(const QString &databasePath, const QString &sql)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> database = platform::Database::open(databasePath, false, true, error);
    EXPECT_TRUE(database) << error.description.toStdString();
    QStringList rows;
    if (!database)
        return rows;
    platform::Recordset records = database->openRecordset(sql);
    for (; !records.eof(); records.moveNext()) {
        QStringList values;
        // NULL comes out as an empty text and blanks are kept, so a row such as B2 reads "B2||".
        for (int index = 0; index < records.fieldCount(); ++index)
            values << records.text(index);
        rows << values.join(u'|');
    }
    return rows;
}

void StorageInterfaceTest::connect(clsInterfazAlmacDAO36 &storage, const QString &databasePath, bool readOnly)
{
    ASSERT_TRUE(storage.booConectar(databasePath, false, readOnly));
    ASSERT_NE(storage.Dtb(), nullptr);
}

QString rowsText(const Collection &rows)
{
    QStringList texts;
    for (const auto &row : rows) {
        QStringList values;
        // Each item must itself be a collection, one per row. An empty set gives an empty text,
        // and so does one row holding a single empty value; use the count where that difference
        // matters.
        for (const auto &value : *row.value.toCollection())
            values << value.value.toString();
        texts << values.join(u'|');
    }
    return texts.join(u';');
}
