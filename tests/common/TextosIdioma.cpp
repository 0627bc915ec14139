/*
 * Turns a window into a map from each control's place to its caption, and compares two such maps.
 * textosVisibles walks the child widgets, picks what to read by their type and stores it through
 * normal(); textosSinTraducir then pairs the entries by key. Pairing works only when both windows
 * build the same controls in the same order, because unnamed controls are known by class and
 * repeated keys by number.
 */
#include "TextosIdioma.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>

namespace testsupport {

namespace {

QString normal(QString p_strTexto)
{
    p_strTexto.remove(u'&');
    return p_strTexto.simplified();
}

// The words of a caption, without the parts that are data: paths, addresses, mail addresses.
bool tienePalabras(const QString &p_strTexto)
{
    for (const QString &parte : p_strTexto.split(u' ', Qt::SkipEmptyParts)) {
        // A dot counts only before the last character: "v1.2" is taken as data, while "Abrir."
        // keeps its closing dot and is examined as a word.
        const bool puntoDentro = parte.indexOf(u'.') >= 0 && parte.indexOf(u'.') < parte.size() - 1;
        if (parte.contains(u'/') || parte.contains(u'\\') || parte.contains(u'@') || puntoDentro)
            continue;
        // Counts lower-case letters in a row; a capital, digit or sign starts again. "Archivo"
        // reaches four inside "rchivo", while "PDF" and "Ver" do not.
        int seguidas = 0;
        for (const QChar letra : parte) {
            seguidas = letra.isLower() ? seguidas + 1 : 0;
            if (seguidas >= 4)
                return true;
        }
    }
    return false;
}

// Climbs from the control to the window, which is left out, and writes the names from the outside
// in: an unnamed label inside "marco" gives "marco/QLabel".
QString clave(const QObject *p_control, const QWidget *p_ventana)
{
    QStringList camino;
    for (const QObject *o = p_control; o && o != p_ventana; o = o->parent())
        camino.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return camino.join(u'/');
}

}  // namespace

QMap<QString, QString> textosVisibles(QWidget *p_ventana)
{
    QMap<QString, QString> textos;
    // Stores a caption without losing an earlier one under the same key: the second "marco/QLabel"
    // becomes "marco/QLabel#2", the third "marco/QLabel#3". Empty captions are dropped before they
    // take a number.
    auto anotar = [&](const QString &p_strClave, const QString &p_strTexto) {
        const QString texto = normal(p_strTexto);
        if (texto.isEmpty())
            return;
        QString libre = p_strClave;
        for (int n = 2; textos.contains(libre); ++n)
            libre = p_strClave + QStringLiteral("#%1").arg(n);
        textos.insert(libre, texto);
    };
    auto acciones = [&](const QString &p_strClave, const QList<QAction *> &p_lstAcciones) {
        // The position counts hidden actions and separators too, so an action keeps its key when
        // one before it is hidden.
        for (int i = 0; i < p_lstAcciones.size(); ++i)
            if (const QAction *accion = p_lstAcciones[i]; accion->isVisible() && !accion->isSeparator()) {
                const QString texto = accion->text();
                anotar(p_strClave + QStringLiteral("/accion%1").arg(i), texto);
                // An action's tooltip is its text unless it was given one.
                if (normal(accion->toolTip()) != normal(texto))
                    anotar(p_strClave + QStringLiteral("/accion%1/tip").arg(i), accion->toolTip());
            }
    };
    // Read apart because findChildren() does not return the window itself.
    anotar(QStringLiteral("(titulo)"), p_ventana->windowTitle());
    for (QWidget *control : p_ventana->findChildren<QWidget *>()) {
        // Menus pass even when hidden, since a menu is not visible until it is opened.
        const bool menu = qobject_cast<QMenu *>(control) != nullptr;
        // A tooltip's own label shows what the pointer last rested on, not the window.
        if ((!menu && !control->isVisibleTo(p_ventana)) || control->objectName() == u"qtooltip_label")
            continue;
        const QString nombre = clave(control, p_ventana);
        // The first type that fits decides what is read. QAbstractButton takes in push buttons,
        // check boxes and radio buttons.
        if (const auto *etiqueta = qobject_cast<const QLabel *>(control))
            anotar(nombre, etiqueta->text());
        else if (const auto *boton = qobject_cast<const QAbstractButton *>(control))
            anotar(nombre, boton->text());
        else if (const auto *marco = qobject_cast<const QGroupBox *>(control))
            anotar(nombre, marco->title());
        else if (const auto *pestanas = qobject_cast<const QTabBar *>(control)) {
            for (int i = 0; i < pestanas->count(); ++i)
                anotar(nombre + QStringLiteral("/%1").arg(i), pestanas->tabText(i));
        } else if (const auto *arbol = qobject_cast<const QTreeView *>(control); arbol && arbol->model()) {
            // Only the headings are read, not the rows; a tree without a model has none.
            for (int columna = 0; columna < arbol->model()->columnCount(); ++columna)
                if (!arbol->isColumnHidden(columna) && !arbol->isHeaderHidden())
                    anotar(nombre + QStringLiteral("/%1").arg(columna),
                           arbol->model()->headerData(columna, Qt::Horizontal).toString());
        } else if (const auto *lista = qobject_cast<const QComboBox *>(control)) {
            // All the choices are read, not just the current one. An editable list is skipped,
            // though its tooltip is still noted below.
            if (!lista->isEditable())
                for (int i = 0; i < lista->count(); ++i)
                    anotar(nombre + QStringLiteral("/%1").arg(i), lista->itemText(i));
        } else if (auto *desplegable = qobject_cast<QMenu *>(control)) {
            // A submenu is met twice, as an action of its parent and here by its own title, under
            // different keys.
            anotar(nombre, desplegable->title());
            acciones(nombre, desplegable->actions());
        } else if (auto *barra = qobject_cast<QMenuBar *>(control)) {
            acciones(nombre, barra->actions());
        }
        // Done for every control that gets this far, whatever its type; anotar drops the empty
        // ones.
        anotar(nombre + QStringLiteral("/tip"), control->toolTip());
    }
    return textos;
}

QStringList textosSinTraducir(const QMap<QString, QString> &p_Castellano, const QMap<QString, QString> &p_Euskera,
                              const QStringList &p_lstIguales)
{
    QStringList iguales;
    for (auto it = p_Castellano.cbegin(); it != p_Castellano.cend(); ++it) {
        const auto vasco = p_Euskera.constFind(it.key());
        // Passed over: a key missing from the Basque map, a caption that changed ("Aceptar" and
        // "Onartu"), one without words, and a listed one. The list is compared with the whole
        // normalised text, so its entries must have no "&" and single spaces.
        if (vasco == p_Euskera.cend() || *vasco != *it || !tienePalabras(*it) || p_lstIguales.contains(*it))
            continue;
        iguales << it.key() + QStringLiteral(": ") + *it;
    }
    return iguales;
}

}  // namespace testsupport
