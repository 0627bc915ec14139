#pragma once
// What the printed-form document tests share: a copy of the read database (its FORMATO_KVO
// table), a document manager with the zip host service and the form library in the test folder,
// a two-page test document over two form pictures of our own (tests/print-engine/data/documento),
// document files made by the real writer (package, own-order base64, zip), and the decoded run
// logs.

#include "ConversionFixture.h"
#include "DocumentFixture.h"
#include "StorageEngine.h"
#include "clsB64.h"
#include "clsDocKVO.h"
#include "clsFTP.h"
#include "clsFicIMP.h"
#include "clsGesDocKVO.h"
#include "clsServicioZip.h"
#include "ClsProcesadorImpresion.h"

#include <QFile>

class PrintedDocumentFixture : public DocumentDatabaseFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DocumentDatabaseFixture::SetUp());
        m_manager.objInterfaz = std::make_shared<clsServicioZip>();
        m_manager.objDTB = m_db.get();
        // A server nobody listens on: a load that needs nothing never connects.
        m_manager.objFTP = std::make_shared<clsFTP>();
        m_manager.objFTP->strURL = QStringLiteral("127.0.0.1:9");
        m_manager.strBiblioteca = path(QStringLiteral("lib"));
        m_manager.strArchivoINI = path(QStringLiteral("windows/VISOR.INI"));
        m_box->setDefaultAnswer(platform::MsgAnswer::Ok);
    }
    void TearDown() override
    {
        m_manager.objDTB = nullptr;
        DocumentDatabaseFixture::TearDown();
    }

    // A print processor (messages, printer) on the engine's test document, in that language.
    std::unique_ptr<ClsProcesadorImpresion> processor(const QString &language = QStringLiteral("C"))
    {
        const QString data = testsupport::sourceDir() + QStringLiteral("/tests/print-engine/data/");
        if (!m_prbLoaded)
            m_db->executeScript(QString::fromUtf8(testsupport::readFile(data + QStringLiteral("PRB.sql"))));
        m_prbLoaded = true;
        auto out = std::make_unique<ClsProcesadorImpresion>();
        EXPECT_TRUE(out->booIniciar(*m_db, language, QStringLiteral("PRB"), data + QStringLiteral("_WMF"), QStringLiteral("ZHM61510"), 1, 2, 0))
            << texts().join('|').toStdString();
        return out;
    }

    QStringList texts() { return m_box->texts(); }
    void clearBoxes() { m_box->clear(); }

    static QString pictureFile(const QString &name)
    {
        return testsupport::sourceDir() + QStringLiteral("/tests/print-engine/data/documento/") + name;
    }
    // The two form pictures in a library folder, where the test document's pages look for them.
    void placePictures(const QString &library) const
    {
        for (const QString &name : {QStringLiteral("HOJA1.SVG"), QStringLiteral("HOJA2.SVG")}) {
            const QString target = library + QStringLiteral("/M349/V0100/") + name;
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::remove(target);
            EXPECT_TRUE(QFile::copy(pictureFile(name), target));
        }
    }
    // The test document: sheet 1 with three values, sheet 2 (another form) with two; `pages`
    // repeats them in turn.
    static QStringList records(int pages = 2, const QString &code = QStringLiteral("M349"))
    {
        using namespace conversionfixture;
        QStringList out{doc(code, QStringLiteral("V0100"))};
        for (int n = 1; n <= pages; ++n) {
            if (n % 2 == 1) {
                out << pag(QStringLiteral("P1"), QStringLiteral("C:\\FORMS\\HOJA1.SVG"), 3, QString::number(n),
                           QStringLiteral("Declarante %1").arg(n), QStringLiteral("V"))
                    << cam(QStringLiteral("900"), QStringLiteral("1050"), QStringLiteral("Hoja %1").arg(n), QStringLiteral("TXT"))
                    << cam(QStringLiteral("4800"), QStringLiteral("2700"), QStringLiteral("B48000017"), QStringLiteral("TXT"))
                    << cam(QStringLiteral("4800"), QStringLiteral("3600"), QStringLiteral("1.234,56"), QStringLiteral("NUM"));
            } else {
                out << pag(QStringLiteral("P2"), QStringLiteral("HOJA2.SVG"), 2, QString::number(n),
                           QStringLiteral("Operaciones %1").arg(n), QStringLiteral("V"))
                    << cam(QStringLiteral("900"), QStringLiteral("1050"), QStringLiteral("Hoja %1").arg(n), QStringLiteral("TXT"))
                    << cam(QStringLiteral("3300"), QStringLiteral("3450"), QStringLiteral("Ibarrazpi S.L."), QStringLiteral("TXT"));
            }
        }
        return out;
    }
    // A document file made by the real writer: the package of the records, pictures (page code,
    // file) and variables, coded and zipped. Empty when a step failed.
    QString documentFile(const QString &name, const QStringList &rim, const QList<std::pair<QString, QString>> &pictures,
                         const QList<std::pair<QString, QString>> &variables = {})
    {
        const QString rimFile = write(QStringLiteral("in/%1.rim").arg(name), (rim.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        const Collection wmf = items(pictures, QStringLiteral("CODIGO"), QStringLiteral("FICHERO"));
        const Collection vars = items(variables, QStringLiteral("NOMBRE"), QStringLiteral("VALOR"));
        clsFicIMP writer;
        std::optional<Collection> log;
        QString packageFile = path(QStringLiteral("in/%1.pkg").arg(name));
        if (!writer.booCargarFormato(*m_db, log, QStringLiteral("FORMATO_KVO"))
            || !writer.booGenerarFichero(rimFile, int32_t(rim.size()), wmf, &vars, packageFile, log)) {
            ADD_FAILURE() << lines(log).join('\n').toStdString();
            return QString();
        }
        return zipped(name, testsupport::readFile(packageFile));
    }
    // Any bytes as a document file: coded with the own-order alphabet and zipped.
    QString zipped(const QString &name, const QByteArray &plain, bool code = true)
    {
        QByteArray codedBytes = plain;
        if (code) {
            clsB64 coder;
            EXPECT_TRUE(coder.booCodificarBytes(plain, codedBytes, true));
        }
        const QString codedFile = write(QStringLiteral("in/%1.b64").arg(name), codedBytes);
        Collection parameters;
        parameters.add(codedFile, QStringLiteral("FICHERO"));
        parameters.add(path(name), QStringLiteral("FIC_ZIP"));
        std::optional<Collection> log;
        EXPECT_TRUE(clsServicioZip().booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"), parameters, log));
        return path(name);
    }
    // The lines of a run-log file ("KVO-LOAD", "KVO-SAVE").
    static QStringList logFile(const QString &name)
    {
        QByteArray plain;
        clsB64 coder;
        if (!coder.booDecodificarBytes(testsupport::readFile(B_FUN_IMAGEN::strRutaLog(name)), plain))
            return {QStringLiteral("<undecodable>")};
        return QString::fromUtf8(plain).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QStringList rimOf(const clsDocKVO &document)
    {
        QString file = QString();
        std::optional<Collection> log;
        EXPECT_TRUE(document.booGenerarFicheroRIM(file, log));
        const QStringList out = QString::fromUtf8(testsupport::readFile(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QFile::remove(file);
        return out;
    }
    // The fixture's test document in the library and as a document file.
    QString testDocument(const QString &name = QStringLiteral("doc.kvo"), int pages = 2)
    {
        placePictures(path(QStringLiteral("lib")));
        return documentFile(name, records(pages),
                            {{QStringLiteral("P1"), pictureFile(QStringLiteral("HOJA1.SVG"))},
                             {QStringLiteral("P2"), pictureFile(QStringLiteral("HOJA2.SVG"))}});
    }

    clsGesDocKVO m_manager;
    bool m_prbLoaded = false;
};
