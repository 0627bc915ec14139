// The bilingual message table: loading, lookups by code and language, captions of a window.
#include "MessageBox.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGesMSG.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class MessageTable : public ::testing::Test {
protected:
    // The counter gives each call a new file, m1.mdb, then m2.mdb, so one test can create several.
    // The caller owns the connection, and the folder lives until the fixture is destroyed.
    std::unique_ptr<platform::Database> database(const QString &script)
    {
        platform::EngineError error;
        auto created = platform::Database::create(m_folder.filePath(QStringLiteral("m%1.mdb").arg(++m_count)), error);
        EXPECT_TRUE(created) << error.description.toStdString();
        created->executeScript(script);
        return created;
    }
    QTemporaryDir m_folder;
    int m_count = 0;
    platform::ScopedMessageBox m_box;
};

// Shared by all the tests here. It holds a code in lower case and a Null text; M_NADA and M_FALTA
// are left out, because the tests use them as missing codes.
const QString kTabla = QStringLiteral(R"(
CREATE TABLE PRUEBA_MENSAJES (CODIGO TEXT COLLATE NOCASE, DES_CAS TEXT, DES_EUS TEXT);
INSERT INTO PRUEBA_MENSAJES VALUES ('m_salir', '&Salir', '&Irten');
INSERT INTO PRUEBA_MENSAJES VALUES ('M_VACIO', NULL, 'Hutsa');
INSERT INTO PRUEBA_MENSAJES VALUES ('M_TITULO', 'Lista de errores', 'Errore zerrenda');
)");

TEST_F(MessageTable, textsByCodeInEitherLanguageWithoutReloading)
{
    auto db = database(kTabla);
    clsGesMSG mensajes;
    mensajes.strTabla = QStringLiteral("PRUEBA_MENSAJES");
    ASSERT_TRUE(mensajes.booCargar(*db));
    EXPECT_EQ(mensajes.strMensaje(QStringLiteral("M_SALIR")), QStringLiteral("&Salir"));  // stored in lower case
    EXPECT_EQ(mensajes.strMensaje(QStringLiteral("M_VACIO")), QString());                   // Null is empty
    // Only the property changes and booCargar is not called again, so the loaded rows must hold
    // the texts of both languages.
    mensajes.strIdioma = QStringLiteral("E");
    EXPECT_EQ(mensajes.strMensaje(QStringLiteral("m_salir")), QStringLiteral("&Irten"));
    EXPECT_TRUE(m_box->shown().isEmpty());

    struct Case {
        QString idioma, codigo;
    };
    // An unknown code, an unknown language and an empty language fail alike: the answer is an
    // empty text, and one box names the code and the language asked for.
    for (const Case &c : {Case{QStringLiteral("E"), QStringLiteral("M_NADA")}, Case{QStringLiteral("X"), QStringLiteral("M_SALIR")},
                          Case{QString(), QStringLiteral("M_SALIR")}}) {
        m_box->clear();
        mensajes.strIdioma = c.idioma;
        EXPECT_EQ(mensajes.strMensaje(c.codigo), QString());
        ASSERT_EQ(m_box->texts(), QStringList{QStringLiteral("No se pudo encontrar el mensaje '%1' en el idioma '%2'.")
                                                   .arg(c.codigo, c.idioma)});
    }
}

TEST_F(MessageTable, loadFailuresAnswerFalseAndKeepTheRowsBefore)
{
    // DOBLE has no key, so the database accepts 'm_a' next to 'M_A'. They collide only while
    // loading, where codes are compared without regard to case.
    auto db = database(kTabla + QStringLiteral(R"(
CREATE TABLE DOBLE (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);
INSERT INTO DOBLE VALUES ('M_A', 'a', 'a');
INSERT INTO DOBLE VALUES ('M_B', 'b', 'b');
INSERT INTO DOBLE VALUES ('m_a', 'otra', 'beste');
INSERT INTO DOBLE VALUES ('M_C', 'c', 'c');
CREATE TABLE VACIA (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);
)"));
    clsGesMSG mensajes;
    mensajes.strTabla = QStringLiteral("DOBLE");
    EXPECT_FALSE(mensajes.booCargar(*db));
    // Loading stops at the third row: the two before it stay, and M_C is not reached.
    EXPECT_EQ(mensajes.colMensajes.keys(), (QStringList{QStringLiteral("M_A"), QStringLiteral("M_B")}));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QString());

    m_box->clear();
    mensajes.strTabla = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(mensajes.booCargar(*db));
    ASSERT_EQ(m_box->shown().size(), 1);
    // The title tells the two failures apart: a query that fails names the database query, while a
    // repeated code shows a box with an empty title.
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Consulta Base Datos"));

    // An empty table loads; a second load leaves only its own messages.
    mensajes.strTabla = QStringLiteral("VACIA");
    EXPECT_TRUE(mensajes.booCargar(*db));
    EXPECT_EQ(mensajes.colMensajes.count(), 0);
}

TEST_F(MessageTable, captionsComeFromTagsAndTextBoxesKeepTheirText)
{
    auto db = database(kTabla);
    clsGesMSG mensajes;
    mensajes.strTabla = QStringLiteral("PRUEBA_MENSAJES");
    ASSERT_TRUE(mensajes.booCargar(*db));
    // The controls are children of this window, which deletes them when it goes out of scope.
    QWidget ventana;
    auto *boton = new QPushButton(QStringLiteral("design"), &ventana);
    boton->setObjectName(QStringLiteral("cmd(4)"));
    boton->setProperty("Tag", QStringLiteral("M_SALIR"));
    auto *texto = new QLineEdit(QStringLiteral("mío"), &ventana);
    texto->setObjectName(QStringLiteral("txt"));
    // This code exists in the table, so the unchanged text below shows that a text box is passed
    // over for what it is and not for a missing message.
    texto->setProperty("Tag", QStringLiteral("M_TITULO"));
    auto *perdida = new QLabel(QStringLiteral("design"), &ventana);
    perdida->setObjectName(QStringLiteral("lbl"));
    perdida->setProperty("Tag", QStringLiteral("M_FALTA"));
    // The second argument is the code for the window's own title; the controls bring theirs in the
    // Tag property.
    mensajes.CargarMensajes(&ventana, QStringLiteral("M_TITULO"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Lista de errores"));
    EXPECT_EQ(boton->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(texto->text(), QStringLiteral("mío"));
    EXPECT_EQ(perdida->text(), QString());  // a missing code empties the caption, after its box
    // The one box is for M_FALTA; the title and the button found their messages, and the text box
    // raised none.
    EXPECT_EQ(m_box->shown().size(), 1);
}

}  // namespace
