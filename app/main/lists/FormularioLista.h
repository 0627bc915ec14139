#pragma once
// FormularioLista: the frame the four list windows share. One window shows one list control
// (ctrlLista) of 18 rows a page under a title bar, with a column of command buttons `cmd(i)`.
// The frame names the control arrays after setupUi, loads the window on its first show
// (Form_Load of the window), raises the window's activation, centres the outer frame Fra(0) on
// resize, gives the list control its print titles before it prints, and runs "&Modificar_"
// (cmd(1)) on a double click.
//
// While a command waits for another window (Ocupado), the window takes no command: Fra(0) is
// disabled, buttons and double clicks are refused, and closing is refused. A second editor on
// the same record, or a delete under a running change, can so not happen.
//
// Unload (closing the window): the window's Form_Unload runs, booFinPantalla becomes true and
// Descargado is emitted. The object itself stays until its owner releases it (the MDI area
// deletes the windows it holds; an opener that waits reads the window's outcome first).
//
// Failures: each handler traps its own and shows them in an information box titled with its
// label, as each window says; nothing is thrown to the caller.

#include "Collection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <utility>

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class ctrlLista;

class FormularioLista : public QWidget {
    Q_OBJECT

public:
    // `p_strNombre` is the window's form name: the screen definition it takes its captions from.
    explicit FormularioLista(const QString &p_strNombre, QWidget *parent = nullptr);
    ~FormularioLista() override;

    QString strIdioma = QStringLiteral("C");
    Collection Datos;
    // True once the window has unloaded.
    bool booFinPantalla = false;

    QString strNombre() const { return m_strNombre; }
    // True while a command waits for another window.
    bool booOcupado() const { return m_intOcupado > 0; }

    // The window's controls (nullptr when absent).
    ctrlLista *grd() const { return m_grd; }
    QAbstractButton *cmd(int p_intIndice) const;
    QLabel *lblDat(int p_intIndice) const;
    QLabel *lblTitulo() const;
    QFrame *Fra(int p_intIndice) const;

    // Presses button `p_intIndice` as a click would: refused while a command waits.
    void cmd_Click(int p_intIndice);

signals:
    void Descargado();

protected:
    // While one exists a command waits: see the header.
    class Ocupado {
    public:
        explicit Ocupado(FormularioLista &p_Form);
        ~Ocupado();
        Ocupado(const Ocupado &) = delete;
        Ocupado &operator=(const Ocupado &) = delete;

    private:
        QPointer<FormularioLista> m_Form;
    };

    // Names the control arrays (uic writes cmd_0 for cmd(0)) and connects the buttons, the
    // list control's DblClick and BeforePrint, and Esc to `p_intBotonEscape` (-1 none). The
    // list control gets the design's saved properties (WidthLista, HeightLista in twips, 18
    // rows a page). Call after setupUi.
    void PrepararControles(ctrlLista *p_grd, int p_intBotonEscape, int p_lngWidthLista, int p_lngHeightLista);

    virtual void Form_Load() = 0;
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    virtual void Comando(int p_intIndice) = 0;
    // The print settings of the list: TipoImpresion, subtitle (empty: not set) and font size.
    virtual void DatosImpresion(int32_t &p_lngTipo, QString &p_strSubtitulo, bool &p_booSubtitulo,
                                int16_t &p_intFuente) const = 0;

    // The screen definition's captions in strIdioma; a failure is shown titled `p_strTitulo`.
    void InicializarPantalla(const QString &p_strTitulo);
    // The list control's common configuration: the databases, the owner, the language, the
    // settings file (the main program's), the list definition, and the notice for a row that
    // another user deleted ("CLS" 150).
    void ConfigurarLista(const QString &p_strLista, const QString &p_strTitulo);
    // Selects the row whose key fields hold these values (field, value).
    void PosicionarEn(const QList<std::pair<QString, QString>> &p_colClaves);
    // A data set's instance by name (a shared reference), or a new empty one when absent.
    Collection instancia(const QString &p_strNombre) const;
    // Text of a message in the window's language.
    QString mensaje(const QString &p_strGrupo, int p_lngNumero) const;
    // The declaration key of `Datos` for the WHERE texts, as literals and whole numbers.
    void ClaveDeclaracion(QString &p_strNif, int32_t &p_lngEjercicio, QString &p_strPeriodo,
                          int32_t &p_lngSecuencia) const;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

public:
    // The design's size: what a child window of the main window takes when it is not maximised.
    QSize sizeHint() const override;

private:
    void grd_BeforePrint();
    void Centrar();

    QString m_strNombre;
    ctrlLista *m_grd = nullptr;
    bool m_booCargada = false;
    int m_intOcupado = 0;
    QSize m_tamanoDiseno;
};
