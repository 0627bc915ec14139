#pragma once
// clsGestorXML: the builder of the online file. The run controller sets it up at start-up (the
// work file's name, the two limits, the element formats of MI_FORMATO_XML); the online road
// hands it one document per declaration, and the presenter's first when there are several,
// then has it write the online file.
//
// The online file is a zip archive (password: the viewer's setting, ClaveInternet.h) whose one
// entry is an XML text in UTF-8, one element per line, laid down by FicheroInternet.xsd beside
// this file: a root with the format, the keys K_24 (form), K_25 (exercise), K_26 (kind of
// period), the version texts and the number of documents; then each document in the order
// added, with its number and presenter flag, its values as elements named by MI_FORMATO_XML,
// its records as <SUBREG ORDEN="i">record</SUBREG> lines and, on the document that carries
// it, the cover-page print file in base64. A value "($nnnn$NAME$)" is an XML variable: it is
// written as <VARIABLE NOMBRE="NAME"/> inside its element, for the portal to fill in.
//
// Records beyond lngValorConfiguracion2 characters in memory go to a work file of their own
// (unique, per user, 0600, named after strFicheroAuxiliar, in the temporary folder: the run's own
// folder in the print module), as the entry's lines; the file written is the same either way.
// The entry's text is written to a second work file beside it, which libzip deflates into the
// archive; both go once the file is written and when the builder ends.
//
// Refusals (strCodigoErrorXML after a False generation): "E1" a limit broken (more documents
// than lngValorConfiguracion1, a mandatory element empty, a value longer than its element, a
// character that XML 1.0 cannot carry or a line break inside a one-line value or record);
// "E2" a file that cannot be read or written (the online file, the cover pages, the work files);
// "E9" anything else (the document count given differs from the documents added). A failed
// generation leaves nothing new at the path: the archive is written under a unique temporary
// name beside it ("349XXXXXX.TMP", remembered as this run's leftover before it exists, so that
// a killed run leaves nothing there), and renamed into place only when whole; an older file
// there stays as it was. booPrepararFicheroXML stops before the rename, so that the online road
// puts the file in place only once its information sheet is written too.
// The path must be absolute, in an existing folder, and is never written through a symbolic
// link. Nothing is shown on screen except by booCargarFormatosXML. One thread.
#include "Collection.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Database;
}

namespace zhm {

class clsGestorXML {
public:
    clsGestorXML();
    ~clsGestorXML();
    clsGestorXML(const clsGestorXML &) = delete;
    clsGestorXML &operator=(const clsGestorXML &) = delete;

    // The work file's name: its first three letters name the unique work file.
    QString strFicheroAuxiliar;
    // The most documents one file holds.
    int32_t lngValorConfiguracion1 = 0;
    // How many characters of records are kept in memory before the work file takes them.
    int32_t lngValorConfiguracion2 = 0;
    // The viewer's settings file, where the archive's password is read (empty: the default).
    QString strFicheroClave;

    // Loads the element formats of table p_strTabla: one row per element of a document kind
    // ("P" presenter, "D" declaration), its order, name, source ("CONTADOR" a print counter
    // that some object of MI_OBJETOS gives, ordinary or alternative; "CABECERA" a header key
    // K_24, K_25 or K_26), mandatory mark and longest length. A missing table, an unknown kind
    // or source, an unknown counter or key, a name that is no XML name, a repeated element or a
    // length below 1 refuses the whole load: an information box titled "Cargar Formatos XML"
    // names the row, and the answer is False (the formats loaded before stay).
    bool booCargarFormatosXML(platform::Database &p_Dtb, const QString &p_strTabla);

    // Adds a document: its print values ("K_" + counter), an extra collection (not used), its
    // records in order, the presenter flag, the cover-page file it carries (empty for none)
    // and a number (not used: documents are numbered in the order added). No answer: a refusal
    // is kept and given by the next booGenerarFicheroXML. The records are taken in before it
    // returns and none of the strings is kept (the online road hands views of a work file's text).
    void AgregarDocumento(const Collection &p_colValores, const Collection &p_colExtra,
                          const QStringList &p_colRegistros, bool p_booPresentador, const QString &p_strFichero,
                          int32_t p_lngNumero);

    // (True, 0): the presenter document's values; (False, n): the n-th declaration document's,
    // from 1 in the order added. A new empty collection when there is no such document.
    Collection colValoresDocumento(bool p_booPresentador, int32_t p_lngPosicion) const;

    // Writes the online file at p_strRuta from the documents added. p_colClaves holds K_24,
    // K_25 and K_26 (each mandatory); p_lngDocumentos must be the number of documents added;
    // the version texts go into the root. The two flags are the callers' (the file is always
    // the archive). False with strCodigoErrorXML set on a refusal. Removes the work file.
    bool booGenerarFicheroXML(const QString &p_strRuta, const Collection &p_colClaves, bool p_booComprimir,
                              int32_t p_lngDocumentos, const QString &p_strMajor, const QString &p_strMinor,
                              const QString &p_strRevision, bool p_booBorrarAuxiliar);
    // The same, but the archive waits under its temporary name beside p_strRuta
    // (strFicheroPreparado) for booColocarFicheroXML; a failure leaves nothing new.
    bool booPrepararFicheroXML(const QString &p_strRuta, const Collection &p_colClaves, int32_t p_lngDocumentos,
                               const QString &p_strMajor, const QString &p_strMinor, const QString &p_strRevision);
    // Renames the prepared archive over its path (never through a link that took its place
    // meanwhile). False with "E2" when it cannot; False when nothing is prepared (the
    // preparation's refusal stays, "E9" when there was none). The prepared archive is gone.
    bool booColocarFicheroXML();
    // Removes the prepared archive, if any (the destructor and every new generation do too).
    void DescartarFicheroXML();
    // The prepared archive waiting for its place; empty when there is none.
    QString strFicheroPreparado() const { return m_preparado; }

    QString strCodigoErrorXML() const { return m_strCodigoError; }
    // Why the last generation failed, in plain words (for the callers' logs and the tests).
    QString strMotivoErrorXML() const { return m_strMotivoError; }
    // The file (or, when it could not even be made, the folder) behind an "E2": a full path,
    // except a cover-page file of the run's own, which is named alone; empty for other codes.
    QString strFicheroErrorXML() const { return m_strFicheroError; }

    // The name of the archive's one entry.
    static QString strNombreEntrada() { return QStringLiteral("MODELO349.XML"); }
    int32_t lngNumDocumentos() const { return int32_t(m_documentos.size()); }
    // The work file while records are spilled to it; empty otherwise.
    QString strFicheroTrabajo() const { return m_trabajo ? m_trabajo->fileName() : QString(); }

private:
    struct Formato {
        QString elemento;
        bool cabecera = false;
        QString clave;  // "K_" + counter, or the header key
        bool obligatorio = false;
        int longitud = 0;
    };
    // Record lines in the work file: where they start and how many bytes they take.
    struct Trozo {
        qint64 inicio = 0;
        qint64 longitud = 0;
    };
    struct Documento {
        Collection valores;
        bool presentador = false;
        QString fichero;
        QByteArray registros;  // the records kept in memory, first, as the entry's lines
        Trozo trozo;           // then the rest, in the work file
    };

    void Rechazar(const QString &p_strCodigo, const QString &p_strMotivo, const QString &p_strFichero = QString());
    bool booAbrirTrabajo();
    bool booGuardarTrabajo();
    void CerrarTrabajo();
    void EscribirXML(QFile &p_texto, const Collection &p_colClaves, const QString &p_strMajor, const QString &p_strMinor,
                     const QString &p_strRevision);

    std::vector<Formato> m_formatos[2];  // 0 presenter, 1 declaration
    std::vector<Documento> m_documentos;
    qint64 m_caracteresEnMemoria = 0;
    std::unique_ptr<QFile> m_trabajo;
    qint64 m_finTrabajo = 0;
    QByteArray m_aTrabajo;  // lines on their way to the work file
    QByteArray m_auxiliar;       // a record's tail while it is escaped
    QString m_strRechazo;        // a refusal met while adding, given by the next generation
    QString m_strMotivoRechazo;
    QString m_strFicheroRechazo;
    QString m_strCodigoError;
    QString m_strMotivoError;
    QString m_strFicheroError;
    QString m_preparado;  // the archive waiting for its place
    QString m_destino;    // and that place
};

}  // namespace zhm
