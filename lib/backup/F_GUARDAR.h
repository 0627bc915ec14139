#pragma once
// F_GUARDAR: the window in which the user names the backup file to create: a drive list (the
// mounted volumes), a folder tree and the file name. The caller sets strIdioma ("E" Basque,
// anything else Castilian), strPathDefecto (the folder to open) and strArchivoDefecto (the name
// proposed), shows it modally and reads booAceptar and strArchivoEscogido: the chosen folder and
// name joined by strNombreFichero, which always gives the extension ".KVO". Accept is enabled
// for a name that is not blank; a name typed with a path puts the file in that folder (relative
// to the open one), and a folder that does not exist is said so with the window left open. A
// volume that cannot be read is passed over. Failures are shown under "Form Load", "cmd_click" or
// "Nombre fichero". The rest is VentanaFicheroCopia's.

#include "VentanaFicheroCopia.h"

#include <QString>
#include <memory>

namespace Ui {
class F_GUARDAR;
}

class F_GUARDAR : public VentanaFicheroCopia {
    Q_OBJECT

public:
    explicit F_GUARDAR(QWidget *parent = nullptr);
    ~F_GUARDAR() override;

    QString strArchivoDefecto;

    QString strArchivoEscogido() const;
    // Folder and name joined; the name keeps what stands before its first "." and gets ".KVO".
    static QString strNombreFichero(const QString &p_strCarpeta, const QString &p_strNombre);

    void Unidad_Change(int p_intIndice) override;

private:
    void Form_Load() override;
    bool booPuedeAceptar() override;
    void guardarEleccion(bool p_booAceptado) override;
    void txtArchivo_Change(const QString &p_strTexto);

    std::unique_ptr<Ui::F_GUARDAR> ui;
    QString m_strCarpeta;
    QString m_strNombre;
};
