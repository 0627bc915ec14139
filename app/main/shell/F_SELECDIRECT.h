#pragma once
// F_SELECDIRECT: the folder picker: a folder tree, the mounted volumes as the drive list, the
// open folder's path (shortened with "../" when wider than its panel), and "Crear Carpeta".
// Texts in Castilian for strIdioma "C" (any case), Basque otherwise. The caller may set
// strIdioma and strArchivoDefecto (the folder to open first; empty opens the user's home
// folder) before showing it modally, then reads booAceptado and strPath.
// Failures are shown in information boxes titled "Form Load", "Click Boton", "Dir List Box"
// or "Drive Change " and the window goes on.

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

class F_SELECDIRECT : public QDialog {
    Q_OBJECT

public:
    explicit F_SELECDIRECT(QWidget *parent = nullptr);

    bool booAceptado = false;
    QString strPath;
    QString strArchivoDefecto;
    QString strIdioma = QStringLiteral("C");

    // The folder the list has open.
    QString strCarpetaAbierta() const { return m_strCarpeta; }
    // Opens a folder (its volume becomes the drive); false after a box when it cannot be read.
    bool booAbrirCarpeta(const QString &p_strCarpeta, const QString &p_strTitulo);
    // Selects the volume at `p_intIndice` of the drive list, as a user's choice would.
    void Drive_Change(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void Cmd_Click(int p_intIndice);
    void MostrarRuta();

    QString m_strCarpeta;
    bool m_booCargada = false;
    QLabel *m_lblRuta = nullptr;
    QWidget *m_panel = nullptr;
    QTreeView *m_dir = nullptr;
    QComboBox *m_unidades = nullptr;
    QFileSystemModel *m_modelo = nullptr;
};
