#pragma once
// F_ELEGIR: the window in which the user picks the backup file to restore: a drive list (the
// mounted volumes), a folder tree, the folder's files that match the chosen type (patterns match
// without case) and the type list. The caller sets strIdioma ("E" Basque, anything else
// Castilian), strPathDefecto and the types (AddExtension), shows it modally and reads booAceptar
// and strArchivoEscogido. Accept is enabled by the first click in the file list. A volume that
// cannot be read shows its text, ": " and "Unidad no preparada" (Castilian for "C") with Retry
// and Cancel; Cancel returns the drive list to the folder's volume. Other failures are shown
// under "Form Load", "AddExtension", "Cmd_Click" or "Nombre fichero".

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

namespace Ui {
class F_ELEGIR;
}
class ListaCarpetas;

class F_ELEGIR : public QDialog {
    Q_OBJECT

public:
    explicit F_ELEGIR(QWidget *parent = nullptr);
    ~F_ELEGIR() override;

    bool booAceptar = false;
    QString strPathDefecto;
    QString strIdioma = QStringLiteral("C");

    void AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus);
    QString strArchivoEscogido() const;

    // The drive list's choice of the volume at `p_intIndice`, as a user's choice would be.
    void Unidad_Change(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Tipo {
        QString strExt;
        QString strCas;
        QString strEus;
    };
    void Form_Load();
    void cboExtension_Click(int p_intIndice);
    void RefrescarArchivos();
    void Cmd_Click(int p_intIndice);

    std::unique_ptr<Ui::F_ELEGIR> ui;
    ListaCarpetas *m_listas = nullptr;
    std::vector<Tipo> m_colTipos;
    QString m_strPatron = QStringLiteral("*.*");
    QString m_strCarpeta;
    QString m_strArchivo;
    bool m_booCargada = false;
};
