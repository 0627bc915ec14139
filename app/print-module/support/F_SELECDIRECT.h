#pragma once
// F_SELECDIRECT (print module): the window in which the user chooses the folder that receives
// the support file, and may create a folder there. The drive list holds the mounted volumes, the
// folder list the folders (ListaCarpetas, shared with the other folder windows); one click opens
// a folder. Caption and the two main buttons are messages 301 to 303 of the print module's
// message table; the fixed texts are Castilian when strIdioma, upper-cased, is "C", Basque
// otherwise. The caller sets GestorMensajes, strIdioma (and may set strArchivoDefecto, the
// folder to open first; empty: the user's home folder), shows it modally and reads booAceptado
// and strPath. The close box is a cancel.
//
// A volume that cannot be read shows message 306, ": " and the volume, with Retry and Cancel
// (title "Drive Change"); Cancel returns the drive list to the open folder's volume. A new
// folder's name is one name inside the open folder; a name with "/", "." or ".." is refused.
// Other failures are shown in information boxes titled "Form Load", "cmdAceptar_Click",
// "CmdCrearCarpeta_Click" or "Dir List Box", and the window goes on.
#include <QDialog>
#include <QString>

#include <functional>

class ListaCarpetas;
class QComboBox;
class QLabel;
class QTreeView;

namespace gmi {
class clsGestorMensajes;
}

namespace gsal {

class F_SELECDIRECT : public QDialog {
    Q_OBJECT

public:
    explicit F_SELECDIRECT(QWidget *parent = nullptr);

    bool booAceptado = false;
    QString strPath;
    QString strArchivoDefecto;
    QString strIdioma = QStringLiteral("C");
    const gmi::clsGestorMensajes *GestorMensajes = nullptr;

    // How the new-folder question is asked (title, question) → the answer; empty when the user
    // cancelled. A QInputDialog unless replaced (tests answer without a window).
    std::function<QString(const QString &, const QString &)> preguntarNombre;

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
    void EstablecerRuta(const QString &p_strRuta);
    void MostrarRuta();
    QString strMensaje(const QString &p_strCodigo) const;

    ListaCarpetas *m_listas = nullptr;
    QLabel *m_lblRuta = nullptr;
    QWidget *m_fra = nullptr;
    QTreeView *m_dir = nullptr;
    QComboBox *m_unidades = nullptr;
    bool m_booCargada = false;
};

}  // namespace gsal
