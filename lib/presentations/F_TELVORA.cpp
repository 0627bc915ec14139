/*
 * Asks a yes or no question in a window and waits for the answer without a modal exec.
 * booConectarTelvora settles the texts, addresses and settings first, because showEvent copies
 * them into the controls; it then polls until booActivo falls or the window is hidden. Buttons and
 * Escape go through cmd_Click, which records the answer and the Mostrar setting, while closeEvent
 * and reject merely end the wait. The result travels back in booSiPulsado.
 */
#include "F_TELVORA.h"

#include "Atrapar.h"
#include "B_API.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "Process.h"
#include "Idioma.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace {

const QString kSeccion = QStringLiteral("Telvora");

// Turns design units into pixels at 15 twips each, dropping any remainder: 6900 by 2685 twips
// gives a window of 460 by 179 pixels.
int px(int twips) { return twips / 15; }

}  // namespace

const QString F_TELVORA::kWWWCas = QStringLiteral("https://www.tremora.example/telvora/caLoginVor.asp");
const QString F_TELVORA::kWWWEus = QStringLiteral("https://www.tremora.example/telvora/euLoginVor.asp");

F_TELVORA::F_TELVORA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_TELVORA"));
    setWindowTitle(QStringLiteral("Telvora"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(px(6900), px(2685));
    m_strFichero = platform::programFolder() + QStringLiteral("/TELVORA.INI");
    m_strPregunta = QStringLiteral("¿Desea Acceder a la página de Telvora para realizar la transmisión de la declaración?");
    m_strCheck = QStringLiteral("No volver a preguntar.");
    m_strAviso = QStringLiteral("Para transmitir por Internet, debe estar dado de alta en el sistema Telvora");
    // The built-in addresses double as defaults when the settings are read, so a missing key
    // leaves them in force.
    m_strWWWCas = kWWWCas;
    m_strWWWEus = kWWWEus;

    m_lblPregunta = new QLabel(this);
    m_lblPregunta->setObjectName(QStringLiteral("lblPregunta"));
    m_lblPregunta->setAlignment(Qt::AlignCenter);
    m_lblPregunta->setWordWrap(true);
    QFont negrita = m_lblPregunta->font();
    negrita.setBold(true);
    m_lblPregunta->setFont(negrita);
    m_lblPregunta->setGeometry(px(1080), px(240), px(5625), px(780));
    auto *img = new QLabel(this);
    img->setObjectName(QStringLiteral("Img"));
    img->setGeometry(px(240), px(540), px(720), px(720));
    img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(px(720), px(720)));
    m_lblAviso = new QLabel(this);
    m_lblAviso->setObjectName(QStringLiteral("lblAviso"));
    m_lblAviso->setAlignment(Qt::AlignCenter);
    m_lblAviso->setWordWrap(true);
    m_lblAviso->setGeometry(px(1080), px(1080), px(5625), px(480));
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        m_cmd[i]->setGeometry(px(i == 0 ? 2220 : 3870), px(1650), px(1125), px(465));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setDefault(true);
    m_chk = new QCheckBox(this);
    m_chk->setObjectName(QStringLiteral("chk"));
    m_chk->setGeometry(px(180), px(2250), px(270), px(270));
    m_lblCheck = new QLabel(this);
    m_lblCheck->setObjectName(QStringLiteral("lblCheck"));
    m_lblCheck->setGeometry(px(450), px(2280), px(3045), px(270));
    // The caption is a separate label, not the check box's own text, so a click on it would do
    // nothing; eventFilter passes it on to the box.
    m_lblCheck->installEventFilter(this);
}

F_TELVORA::~F_TELVORA() = default;

bool F_TELVORA::booConectarTelvora(const QString &p_strIdioma, const QString &p_strMensajePregunta,
                                   const QString &p_strMensajeCheck, const QString &p_strMensajeAviso,
                                   const QString &p_strFicheroConfiguracion)
{
    if (!p_strFicheroConfiguracion.isEmpty())
        m_strFichero = p_strFicheroConfiguracion;
    // The texts are chosen in rising priority: the constructor's, then the Basque ones, then any
    // non-empty text from the caller. A Basque call with an empty p_strMensajeCheck thus keeps "Ez
    // galdetu berriro."
    m_strIdioma = Idioma::leer(p_strIdioma).strCodigo();
    // The built-in texts speak the window's language too.
    if (Idioma(m_strIdioma).booEuskera()) {
        m_strPregunta = QStringLiteral("Telvoraren orrira sartu nahi duzu aitorpena bidaltzeko?");
        m_strCheck = QStringLiteral("Ez galdetu berriro.");
        m_strAviso = QStringLiteral("Internet bidez bidaltzeko, Telvora sisteman alta emanda egon behar duzu");
    }
    if (!p_strMensajePregunta.isEmpty())
        m_strPregunta = p_strMensajePregunta;
    if (!p_strMensajeCheck.isEmpty())
        m_strCheck = p_strMensajeCheck;
    if (!p_strMensajeAviso.isEmpty())
        m_strAviso = p_strMensajeAviso;
    auto leer = [&](const char *clave, const QString &defecto) {
        // The default is in place before the read, so a read that fails silently still yields a
        // usable value.
        QString valor = defecto;
        helpers::sinAviso([&] { valor = KVG_FINI::strLeerINI(m_strFichero, kSeccion, QString::fromLatin1(clave), defecto); });
        return valor;
    };
    // Only an S counts as yes: " s " shows the check box, while any other text hides it. A missing
    // key counts as S.
    m_booMostrarCheck = helpers::upperTrim(leer("MostrarCheck", QStringLiteral("S"))) == u"S";
    const bool mostrar = helpers::upperTrim(leer("Mostrar", QStringLiteral("S"))) == u"S";
    m_strWWWCas = leer("WWWCas", m_strWWWCas);
    m_strWWWEus = leer("WWWEus", m_strWWWEus);
    // Cleared before the early return, so false means either that the user did not say yes or that
    // the question was not asked at all.
    booSiPulsado = false;
    if (!mostrar)
        return false;
    booActivo = true;
    show();
    // Whatever takes the window away (a button, the close box, Escape, its owner closing)
    // ends the wait: a hidden window can no longer be answered.
    while (booActivo && isVisible()) {
        // The pause keeps the wait from using a whole processor; an answer is noticed after about
        // 50 ms at most. processEvents also serves the program's other windows, so their handlers
        // can run while the caller is still waiting here.
        platform::sleepMs(50);
        QCoreApplication::processEvents();
    }
    // Needed when the window was hidden from outside, which ends the loop with the flag still
    // true.
    booActivo = false;
    return booSiPulsado;
}

void F_TELVORA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    auto paso = [&](const std::function<void()> &p_paso) { helpers::atrapar(QString(), p_paso); };
    paso([&] {
        m_lblPregunta->setText(m_strPregunta);
        m_lblCheck->setText(m_strCheck);
        m_lblAviso->setText(m_strAviso);
    });
    paso([&] {
        const bool cas = !Idioma::porCastellano(m_strIdioma).booEuskera();
        // The ampersand marks the shortcut letter: Alt+S or Alt+B for yes, Alt+N or Alt+E for no.
        m_cmd[0]->setText(cas ? QStringLiteral("&Sí") : QStringLiteral("&Bai"));
        m_cmd[1]->setText(cas ? QStringLiteral("&No") : QStringLiteral("&Ez"));
    });
    paso([&] {
        m_chk->setVisible(m_booMostrarCheck);
        m_lblCheck->setVisible(m_booMostrarCheck);
    });
}

void F_TELVORA::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0) {
        // Hidden first because a window that stays on top would cover the browser or the message
        // box. The wait does not end yet: this handler runs inside its processEvents call, so
        // booSiPulsado is set before the loop tests isVisible again.
        hide();
        const QString direccion = Idioma(m_strIdioma).booEuskera() ? m_strWWWEus : m_strWWWCas;
        const QUrl url(helpers::trimBlanks(direccion));
        // Only a secure web page is handed to the desktop: the address comes from a settings file
        // the user can edit, and no setting may make it run a program or send the login in clear.
        if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty()) {
            // A page the desktop cannot open (no browser) is told in a box.
            helpers::atrapar(B_API::strTituloAbrirConPrograma(),
                             [&] { B_API::booAbrirConProgramaAsociado(url.toString()); });
        } else
            platform::messageBox().show(B_API::strTituloAbrirConPrograma(),
                                        (Idioma(m_strIdioma).booEuskera() ? QStringLiteral("Helbide hau ez da web orri seguru bat (https): '%1'.")
                                                                          : QStringLiteral("La dirección no es una página web segura (https): '%1'."))
                                            .arg(direccion),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
        platform::sleepMs(100);
        // Records the answer, not the outcome: it is true even when the address was refused or
        // could not be opened.
        booSiPulsado = true;
    }
    // Done for both buttons. Ticking the box and pressing No writes N, and the next
    // booConectarTelvora on that file returns false without showing anything. With the check box
    // hidden S is written. A failed write is passed over.
    helpers::sinAviso([&] {
        KVG_FINI::EscribirINI(m_strFichero, kSeccion, QStringLiteral("Mostrar"),
                              m_booMostrarCheck && m_chk->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    });
    Descargar();
}

void F_TELVORA::Descargar()
{
    hide();
    // hide() sends no close event, so the flag has to be lowered here.
    booActivo = false;
}

void F_TELVORA::closeEvent(QCloseEvent *event)
{
    booActivo = false;
    QDialog::closeEvent(event);
}

void F_TELVORA::keyPressEvent(QKeyEvent *event)
{
    // Escape is the No button's key, as Enter is the Sí button's: it answers, it does not
    // merely close.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() takes the same path as the mouse, so the Mostrar setting is written; QDialog's
        // own handling of Escape would call reject and skip that.
        m_cmd[1]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Lowers the flag before the base class hides the dialog, so the waiting loop ends with
// booSiPulsado as it was.
void F_TELVORA::reject()
{
    booActivo = false;
    QDialog::reject();
}

bool F_TELVORA::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblCheck && event->type() == QEvent::MouseButtonRelease) {
        m_chk->setChecked(!m_chk->isChecked());
        // The release is consumed here; every other event, and those of other objects, goes on to
        // QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
