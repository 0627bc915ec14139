#include "TeclasAcceso.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>

namespace {

// The letter a caption gives Alt, lower case; empty when it gives none.
QString letra(const QString &p_strTexto)
{
    const QKeySequence tecla = QKeySequence::mnemonic(p_strTexto);
    return tecla.isEmpty() ? QString() : tecla.toString().remove(QLatin1String("Alt+")).toLower();
}

bool tieneLetras(const QString &p_strTexto)
{
    for (const QChar caracter : p_strTexto)
        if (caracter.isLetter())
            return true;
    return false;
}

// Each captioned item holds its letter; a letter held twice is a defect, and so is a caption with
// letters but no access letter where every item must have one.
class Reparto {
public:
    explicit Reparto(bool p_booExigir = true) : m_booExigir(p_booExigir) {}
    void anotar(const QString &p_strQuien, const QString &p_strTexto)
    {
        const QString tecla = letra(p_strTexto);
        if (tecla.isEmpty()) {
            if (m_booExigir && tieneLetras(p_strTexto))
                m_defectos << QStringLiteral("%1 '%2' has no access letter").arg(p_strQuien, p_strTexto);
            return;
        }
        if (m_duenos.contains(tecla))
            m_defectos << QStringLiteral("%1 '%2' and %3 share Alt+%4").arg(p_strQuien, p_strTexto, m_duenos.value(tecla), tecla);
        else
            m_duenos.insert(tecla, QStringLiteral("%1 '%2'").arg(p_strQuien, p_strTexto));
    }
    QStringList defectos() const { return m_defectos; }

private:
    bool m_booExigir;
    QMap<QString, QString> m_duenos;
    QStringList m_defectos;
};

QString nombre(const QObject *p_objeto, const QString &p_strAlterno)
{
    return p_objeto->objectName().isEmpty() ? p_strAlterno : p_objeto->objectName();
}

void anotarBarra(Reparto &p_reparto, const QMenuBar *p_barra)
{
    for (const QAction *accion : p_barra->actions())
        if (accion->isVisible() && !accion->isSeparator())
            p_reparto.anotar(QStringLiteral("menu ") + nombre(accion->menu() ? static_cast<const QObject *>(accion->menu()) : accion, accion->text()),
                             accion->text());
}

// A menu's items may go without a letter (the arrows reach them); two that share one may not.
void anotarMenu(QStringList &p_defectos, const QMenu *p_menu)
{
    Reparto reparto(false);
    for (const QAction *accion : p_menu->actions()) {
        if (!accion->isVisible() || accion->isSeparator())
            continue;
        reparto.anotar(QStringLiteral("item ") + nombre(accion->menu() ? static_cast<const QObject *>(accion->menu()) : accion, accion->text()),
                       accion->text());
        if (accion->menu())
            anotarMenu(p_defectos, accion->menu());
    }
    for (const QString &defecto : reparto.defectos())
        p_defectos << QStringLiteral("%1: %2").arg(nombre(p_menu, p_menu->title()), defecto);
}

}  // namespace

namespace testsupport {

QStringList defectosTeclas(QWidget *p_ventana, const QMenuBar *p_barra)
{
    Reparto reparto;
    if (p_barra)
        anotarBarra(reparto, p_barra);
    for (QWidget *control : p_ventana->findChildren<QWidget *>()) {
        // Only what the user can reach from the window: shown, enabled and its own (a window
        // of its own inside it is checked on its own).
        if (control->isWindow() || !control->isVisibleTo(p_ventana) || !control->isEnabledTo(p_ventana)
            || control->window() != p_ventana->window() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (const auto *boton = qobject_cast<const QAbstractButton *>(control)) {
            if (!boton->text().isEmpty())
                reparto.anotar(nombre(boton, boton->text()), boton->text());
        } else if (const auto *etiqueta = qobject_cast<const QLabel *>(control)) {
            if (etiqueta->buddy() && etiqueta->buddy()->isVisibleTo(p_ventana))
                reparto.anotar(nombre(etiqueta, etiqueta->text()), etiqueta->text());
        } else if (const auto *marco = qobject_cast<const QGroupBox *>(control)) {
            if (marco->isCheckable() && !marco->title().isEmpty())
                reparto.anotar(nombre(marco, marco->title()), marco->title());
        }
    }
    return reparto.defectos();
}

QStringList defectosTeclasMenus(const QMenuBar *p_barra)
{
    QStringList defectos;
    for (const QAction *accion : p_barra->actions())
        if (accion->menu() && accion->isVisible())
            anotarMenu(defectos, accion->menu());
    return defectos;
}

}  // namespace testsupport
