#pragma once
// F_ESC_CARPETA: a folder chosen with the mounted volumes and a folder tree. The caller sets
// strIdioma and strCarpeta (the folder to start from: an empty or missing one starts at the
// current folder), shows the window modally and, when booAceptar, reads strCarpeta: the folder
// open in the tree. The window touches no file.

#include <QDialog>
#include <memory>

namespace Ui {
class F_ESC_CARPETA;
}
class ListaCarpetas;

class F_ESC_CARPETA : public QDialog {
    Q_OBJECT

public:
    explicit F_ESC_CARPETA(QWidget *parent = nullptr);
    ~F_ESC_CARPETA() override;

    QString strIdioma;
    QString strCarpeta;
    bool booAceptar = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmd_Click(int p_intIndice);

    std::unique_ptr<Ui::F_ESC_CARPETA> ui;
    ListaCarpetas *m_listas = nullptr;
    bool m_booCargada = false;
};
