#pragma once
// F_TELVORA: the offer to open the online portal's login page after an online file was
// produced. One window per question: booConectarTelvora reads section "Telvora" of the settings
// file (MostrarCheck, Mostrar, WWWCas, WWWEus), asks the question while Mostrar is "S" (upper-
// cased, trimmed), waits for the answer and tells whether the user said yes. Either button
// writes Mostrar back ("N" when the do-not-ask-again box is ticked); Escape answers No; the close
// box writes nothing. The wait ends as soon as the window is gone, however it went. Yes opens
// the login page of the language through the desktop, and only an http or https address: any
// other is refused with a box, and a page the desktop cannot open (no browser) is told in a box.
// The window stays on top.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class F_TELVORA : public QDialog {
    Q_OBJECT

public:
    explicit F_TELVORA(QWidget *parent = nullptr);
    ~F_TELVORA() override;

    static const QString kWWWCas;
    static const QString kWWWEus;

    bool booActivo = true;
    bool booSiPulsado = false;

    bool booConectarTelvora(const QString &p_strIdioma, const QString &p_strMensajePregunta,
                            const QString &p_strMensajeCheck, const QString &p_strMensajeAviso,
                            const QString &p_strFicheroConfiguracion);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void reject() override;

private:
    void cmd_Click(int p_intIndice);
    void Descargar();

    QString m_strFichero;
    QString m_strPregunta;
    QString m_strCheck;
    QString m_strAviso;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strWWWCas;
    QString m_strWWWEus;
    bool m_booMostrarCheck = true;
    QCheckBox *m_chk = nullptr;
    QPushButton *m_cmd[2] = {};
    QLabel *m_lblAviso = nullptr;
    QLabel *m_lblCheck = nullptr;
    QLabel *m_lblPregunta = nullptr;
};
