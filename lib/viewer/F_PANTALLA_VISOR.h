#pragma once
// F_PANTALLA_VISOR: the viewer window. Shows the records of one presentation file as a tree:
// each record of a known type is a node ("K_" + its number among the nodes; text: the type's
// description, ": " and its content field) under the latest node of its parent type; its data
// is the byte offset of its line in the file read. Commands: search another file, show the
// selected record's fields (F_DatoFormat), print the listing, exit. The last file loaded is kept
// under [Visor] Fichero of the viewer's settings file and loaded again at the first activation.
//
// Online files (the online mask's extension) are zip archives opened with the password of
// [Visor] ClaveInternet (default in kClaveInternetDefecto): refused as damaged beyond 16 entries
// or 256 MiB declared, extracted into a per-user temporary folder of their own that is removed
// whole when another file loads and when the window closes; their first entry holds one
// "<SUBREG ...>record</SUBREG>" line per record, read in the encoding its XML declaration names.
// Other files are diskette files: Windows-1252, one record per line.
//
// Lines that no known type fits are not shown, nor lines too long to be records, damaged SUBREG
// lines, and records whose length is not their layout's or whose label field their defining
// fields' format lacks; one message then says how many and the first line's number. An online
// archive whose first file entry (folders are passed over) holds no record line, or is in
// UTF-16 or UTF-32, gets one message that it cannot be read. [Visor] is kept 0600: the path
// holds a tax number. A record whose parent type has no node stops the load with a message naming
// its line and type. While a file loads the window refuses to close. Window thread only.

#include "ClaveInternet.h"
#include "Collection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class clsVisor;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class QPushButton;
class QShortcut;

namespace Ui {
class F_PANTALLA_VISOR;
}

class F_PANTALLA_VISOR : public QWidget {
    Q_OBJECT

public:
    // The online files' password when the setting is absent (one default, shared with the print module).
    static inline const QString kClaveInternetDefecto = gdll::kClaveInternetDefecto;
    // Limits of an online archive before anything is extracted.
    static constexpr int kMaximoEntradas = 16;
    static constexpr qint64 kMaximoBytes = qint64(256) * 1024 * 1024;

    explicit F_PANTALLA_VISOR(clsVisor *p_objVisor, QWidget *parent = nullptr);
    ~F_PANTALLA_VISOR() override;

    clsVisor *objVisor() const { return m_objVisor; }
    // True from creation until the window has closed.
    bool booActivo() const { return m_booActivo; }
    bool booOcupado() const { return m_booOcupado; }
    // The column width of a field (IMPORTE widens it).
    int32_t lngLongitudCampo(const QString &p_strTipo, int32_t p_lngLongitud) const;

    // Loads (captions, last file) and shows the window; the first activation loads the file.
    void Mostrar();
    // What the search command does once a file is chosen: the label shows it and it loads
    // while the window is busy.
    void CargarFichero(const QString &p_strRuta);
    // The command buttons by index (0-3 picture buttons, 4-7 their access-key twins).
    void cmd_Click(int p_intIndice);

    // The folder the current online file was extracted into; empty when none.
    QString carpetaExtraccion() const { return m_strCarpetaZip; }
    QString strFicheroExtraido() const { return m_strFicheroExtraido; }

signals:
    void cerrada();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override;

private:
    void Form_Load();
    void Form_Activate();
    void CargarArbol(const QString &p_strFichero);
    void LimpiarArbol();
    void BorrarFicheroExtraido();
    QString strBuscarArchivo(const QString &p_strRuta);
    // Extracts the online archive; false (after a message) when there is nothing to read.
    bool booExtraerInternet(const QString &p_strArchivo);
    // The one message for a file nothing can be read from (an online archive without a file
    // entry, or an entry that holds no record line or is in an encoding that cannot be read).
    void AvisarIlegible(const QString &p_strFichero);
    void MostrarRegistro();
    void Imprimir(const QString &p_strFichero);
    QString mensaje(const QString &p_strCodigo) const;

    std::unique_ptr<Ui::F_PANTALLA_VISOR> ui;
    clsVisor *m_objVisor;
    QTreeWidget *m_arbol = nullptr;
    QLabel *m_lblFichero = nullptr;
    bool m_booActivo = true;
    bool m_booOcupado = false;
    bool m_booActivado = false;
    bool m_booCargada = false;
    bool m_booFicheroInternet = false;
    QString m_strFicheroExtraido;
    QString m_strCarpetaZip;
    QList<std::pair<QPushButton *, QShortcut *>> m_atajos;
};
