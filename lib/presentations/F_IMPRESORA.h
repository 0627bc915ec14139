#pragma once
// F_IMPRESORA: the print options window, the last question before a presentation is produced.
// Two roads, chosen by booImpresion: printed forms (place and date of signature, copies for the
// taxpayer and for the administration, printer) or the online file (the file's name, read-only,
// and the printer of the information sheet). The caller sets the flags, the language and the
// option "FIN", shows the window modally (exec), then reads booAceptarPulsado and the options.
//
// Options live in a table of twelve keys (matched without case) that no key can be added to.
// Place, copies and printer are remembered in "KVO.INI" of the per-user Windows folder, written
// only by an accepted Aceptar.
//
// Every showing starts with booAceptarPulsado false, so that a close by the close box, Escape or
// Cancelar is never taken for an accept. "FEC" is handed back as DD/MM/YYYY of the date the user
// typed (a two-digit year takes the manager's century), never as typed. Copies are 0 to 99
// each, their sum above 0. "IMP" is the chosen printer's device name, empty for the PDF entry
// that stands in when no printer is installed (the print module then writes a PDF).

#include "Collection.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class F_IMPRESORA : public QDialog {
    Q_OBJECT

public:
    explicit F_IMPRESORA(QWidget *parent = nullptr);
    ~F_IMPRESORA() override;

    bool booAceptarPulsado = false;
    QString strIdioma = QStringLiteral("C");
    bool booImpresion = true;
    bool booHabilImpHojasInternas = false;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booHabilPrevisualizacion = true;
    QStringList colMensajes;

    // The option under the key; an unknown key shows "No existe la clave: <key>" ("Get
    // Parametros") and answers "".
    QString strValorParametro(const QString &p_strParametro) const;
    // Replaces the option's value; an unknown key shows "Intentaba insertar una Clave <key>
    // incorrecta" ("Let Parametro") and stores nothing.
    void setStrValorParametro(const QString &p_strParametro, const QString &p_strValor);

    // Loads the window (texts, panels, printers, today's date, remembered options) and shows it
    // modally; returns when it closed.
    int exec() override;

    // The date validator's verdict on a typed date: DD/MM/YYYY, or "" when it is no date.
    static QString strFechaNormalizada(const QString &p_strFecha);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    // Makes the online file's box three lines tall, the notice under it; the pixels it grew.
    int FicheroEnTresLineas();
    void LeerOpcionesINI();
    void GuardarOpcionesINI();
    void MostrarValores();
    void RecogerValores();
    bool booValidarDatos();
    bool booDatoObligatorio(const QString &p_strClave, QWidget *p_Control);
    QString strMensajeVentana(int p_intNumero) const;
    void Aceptar();
    void Cancelar();
    void MarcarExclusivo(int p_intIndice);
    QString texto(const char *p_cas, const char *p_eus) const;

    Collection m_colParametros;
    QWidget *m_fra[7] = {};
    QLineEdit *m_txt[4] = {};
    QLabel *m_lbl[6] = {};
    // The online file's path, read-only, on as many lines as it takes (three in sight).
    QPlainTextEdit *m_txtFichero = nullptr;
    QLabel *m_lblInternet = nullptr;
    QCheckBox *m_chkPreVi = nullptr;
    QCheckBox *m_chk[5] = {};
    QComboBox *m_cboImpresoras = nullptr;
    QPushButton *m_cmd[2] = {};
    int m_intAnchoExtra = 0;  // pixels the window is wider than designed, for its title
    bool m_booMarcando = false;
};
