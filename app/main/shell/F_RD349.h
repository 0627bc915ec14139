#pragma once
// F_RD349: asks whether to recover last year's persons, presenter, declarants and operators,
// and copies them. Texts from the screen definition "F_RD349" in strIdioma. Shown without
// modality; booActivo is true until it closes. The copy runs in one transaction: a row whose
// key this year's database already holds keeps this year's row (counted per table and told
// to the user); any other failure copies nothing, shows message PAN 22, and booTerminar tells
// the caller that the program must end (the recovery is offered again at the next start).

#include <QString>
#include <QWidget>
#include <memory>

class clsManejadorControles;

class F_RD349 : public QWidget {
    Q_OBJECT

public:
    explicit F_RD349(QWidget *parent = nullptr);
    ~F_RD349() override;

    QString strIdioma = QStringLiteral("C");
    QString strBaseDatosAnterior;
    QString strBaseDestino;
    bool booActivo = true;
    bool booTerminar = false;

    // The copy; false when last year's database cannot be read or the copy failed (nothing
    // copied then). Label "Recuperar Año Anterior".
    bool booCopiarEjercicioAnterior();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Cmd_Click(int p_intIndice);

    std::unique_ptr<clsManejadorControles> m_manejador;
    bool m_booCargada = false;
};
