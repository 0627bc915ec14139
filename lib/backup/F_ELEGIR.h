#pragma once
// F_ELEGIR: the window in which the user picks the backup file to restore: a drive list (the
// mounted volumes), a folder tree, the folder's files that match the chosen type (patterns match
// without case) and the type list. The caller sets strIdioma ("E" Basque, anything else
// Castilian), strPathDefecto and the types (AddExtension), shows it modally and reads booAceptar
// and strArchivoEscogido. Accept is enabled by the first click in the file list. A volume that
// cannot be read shows its text, ": " and "Unidad no preparada" ("Unitatea ez dago prest." in
// Basque) with Retry and Cancel; Cancel returns the drive list to the folder's volume. Other
// failures are shown under "Form Load", "AddExtension", "Cmd_Click" or "Nombre fichero". The
// rest is VentanaFicheroCopia's.

#include "VentanaFicheroCopia.h"

#include <QString>
#include <memory>
#include <vector>

namespace Ui {
class F_ELEGIR;
}

class F_ELEGIR : public VentanaFicheroCopia {
    Q_OBJECT

public:
    explicit F_ELEGIR(QWidget *parent = nullptr);
    ~F_ELEGIR() override;

    void AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus);
    QString strArchivoEscogido() const;

    void Unidad_Change(int p_intIndice) override;

private:
    struct Tipo {
        QString strExt;
        QString strCas;
        QString strEus;
    };
    void Form_Load() override;
    void guardarEleccion(bool p_booAceptado) override;
    void cboExtension_Click(int p_intIndice);
    void RefrescarArchivos();

    std::unique_ptr<Ui::F_ELEGIR> ui;
    std::vector<Tipo> m_colTipos;
    QString m_strPatron = QStringLiteral("*.*");
    QString m_strCarpeta;
    QString m_strArchivo;
};
