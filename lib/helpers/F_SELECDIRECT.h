#pragma once
// F_SELECDIRECT: the window in which the user chooses a folder, and may create one there, for
// both programs (the main program's database folder, the print module's support file). A folder
// tree over the file system and the mounted volumes as the drive list (ListaCarpetas, shared with
// the other folder windows: one click opens a folder), the open folder's path (shortened with
// "../" when wider than its panel) and three buttons: accept, cancel, "Crear Carpeta". The close
// box is a cancel.
//
// The caller may set strIdioma (texts in Castilian for "C" in any case, Basque otherwise) and
// strArchivoDefecto (the folder to open first; empty opens the user's home folder), and gives
// the window its Forma before showing it modally; then it reads booAceptado and strPath.
// A new folder's name is one name inside the open folder; a name with "/", "." or ".." is refused.
// Failures are shown in information boxes under the Forma's titles ("Form Load" when the window
// loads, "Dir List Box" for a clicked folder that cannot be opened) and the window goes on.

#include <QDialog>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class ListaCarpetas;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

class F_SELECDIRECT : public QDialog {
    Q_OBJECT

public:
    // What tells one program's window from the other's.
    struct Forma {
        // The buttons' object names: accept, cancel, create a folder.
        QString strAceptar = QStringLiteral("Cmd(0)");
        QString strCancelar = QStringLiteral("Cmd(1)");
        QString strCrear = QStringLiteral("Cmd(2)");
        // The titles of the boxes of accept, a new folder and a volume that cannot be read.
        QString strTituloAceptar = QStringLiteral("Click Boton");
        QString strTituloCrear = QStringLiteral("Click Boton");
        QString strTituloUnidad = QStringLiteral("Drive Change ");
        // The caption, the accept and cancel buttons and the volume that cannot be read (before
        // ": " and the volume) as messages 301, 302, 303 and 306 in a language; empty: the
        // window's own texts.
        std::function<QString(const QString &p_strCodigo, const QString &p_strIdioma)> mensaje;
        bool booNegrita = true;           // the titles of the folder and drive lists in bold
        bool booEncima = false;           // above other windows, centred on the screen
        // A first folder that cannot be opened is told; otherwise the home folder opens silently.
        bool booAvisarCarpeta = true;
        // A volume that cannot be read asks Retry or Cancel; otherwise it is told and the drive
        // list goes back.
        bool booReintentarUnidad = false;
        QSize tamano{420, 420};
    };

    explicit F_SELECDIRECT(QWidget *parent = nullptr);

    // Takes a form (before the window is shown).
    void AplicarForma(Forma p_Forma);

    bool booAceptado = false;
    QString strPath;
    QString strArchivoDefecto;
    QString strIdioma = QStringLiteral("C");

    // How the new-folder question is asked (title, question) → the answer; empty when the user
    // cancelled. A QInputDialog unless replaced (tests answer without a window).
    std::function<QString(const QString &, const QString &)> preguntarNombre;

    // The folder the list has open.
    QString strCarpetaAbierta() const;
    // The drive list's choice of the volume at `p_intIndice`, as a user's choice would be.
    void DriveListBox_Change(int p_intIndice);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdCrearCarpeta_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void MostrarRuta();
    bool booCastellano() const;
    // Message `p_strCodigo` of the form, or the window's own text.
    QString strTexto(const QString &p_strCodigo, const QString &p_strCastellano, const QString &p_strEuskera) const;

    Forma m_forma;
    std::array<QPushButton *, 3> m_botones{};  // accept, cancel, create a folder
    ListaCarpetas *m_listas = nullptr;
    QLabel *m_lblRuta = nullptr;
    QWidget *m_fra = nullptr;
    QTreeView *m_dir = nullptr;
    QComboBox *m_unidades = nullptr;
    bool m_booCargada = false;
};
