/*
 * Collects errors in a tree of groups and shows them in a window. Groups are registered first and
 * errors are then added to them by group key, up to a maximum; the rest are only counted. The
 * groups lie in one flat collection, and the tree exists through keys: each group holds its
 * parent's key and the keys of its children. Before showing, groups without errors or children can
 * be pruned.
 */
#include "clsArbolErrores.h"

#include "F_ARBOL_ERRORES.h"
#include "F_AVANCE.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsGesMSG.h"
#include "clsGrupoErrores.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <utility>
#include <vector>

clsArbolErrores::clsArbolErrores() { Inicializar(); }

// Empties the tree and its counters for a new run. The maximum, lngNumeroMaximoErrores, keeps its
// value.
void clsArbolErrores::Inicializar()
{
    colErrores = Collection();
    lngNumErrores = 0;
    booDemasiadosErrores = false;
    lngErroresDescartados = 0;
}

// Adds a group and links it to its parent, which must already be registered. If the parent is not
// found, a message appears and the group stays in the collection without a link.
void clsArbolErrores::AgregarGrupo(const QString &p_strTexto, const QString &p_strClave, const QString &p_strClavePadre,
                                   bool p_booDesplegado, const QString &p_strTipoGrupo)
{
    auto grupo = std::make_shared<clsGrupoErrores>();
    // Keys are stored trimmed and in upper case, so " a1 " and "A1" name the same group.
    grupo->strClave = helpers::upperTrim(p_strClave);
    grupo->strClavePadre = helpers::upperTrim(p_strClavePadre);
    grupo->booDesplegado = p_booDesplegado;
    grupo->strDescripcion = p_strTexto;
    grupo->strTipoGrupo = p_strTipoGrupo;
    // A repeated key is refused with a message, and the first group stays.
    if (!colErrores.tryAdd(Variant(std::shared_ptr<ObjectBase>(grupo)), grupo->strClave)) {
        platform::msgBox(QStringLiteral("Ya existe un grupo de errores con la clave '%1'").arg(grupo->strClave));
        return;
    }
    if (grupo->strClavePadre.isEmpty())
        return;
    const Variant *padre = colErrores.find(grupo->strClavePadre);
    const auto grupoPadre = padre ? padre->objectAs<clsGrupoErrores>() : nullptr;
    if (!grupoPadre) {
        platform::msgBox(QStringLiteral("No se encuentra el grupo padre '%1'.").arg(grupo->strClavePadre),
                         platform::MsgIcon::Information);
        return;
    }
    // The parent records only the child's key, which EliminarNodosVacios() later uses to unlink
    // it.
    grupoPadre->colHijos.add(Variant(grupo->strClave), grupo->strClave);
}

void clsArbolErrores::AgregarColeccionErrores(const QString &p_strClaveGrupo, Collection &p_colErrores)
{
    for (int i = 1; i <= p_colErrores.count(); ++i) {
        try {
            const std::optional<Collection> item = p_colErrores.item(i).toCollection();
            if (!item)
                throw RunError::fromNumber(kErrTypeMismatch);
            Collection texto = *item;
            // Missing texts become empty ones, so an item with just a description is accepted.
            while (texto.count() < 3)
                texto.add(Variant(QString()));
            // False means that the group does not exist. Stopping here gives one message instead
            // of one for each error.
            if (!booAgregarError(p_strClaveGrupo, texto.item(1).toString(), texto.item(2).toString(),
                                 texto.item(3).toString()))
                return;
        } catch (const RunError &error) {
            helpers::reportFailure(QStringLiteral("AgregarColeccionErrores"), error.description());
            return;
        }
    }
}

// Past the maximum it still answers true, so that AgregarColeccionErrores() goes on and counts the
// rest: with a maximum of 2, five errors leave 2 stored and 3 discarded.
bool clsArbolErrores::booAgregarError(const QString &p_strClaveGrupo, const QString &p_strDescripcion,
                                      const QString &p_strCampo, const QString &p_strValor)
{
    if (lngNumErrores >= lngNumeroMaximoErrores) {
        booDemasiadosErrores = true;
        ++lngErroresDescartados;
        return true;
    }
    const Variant *item = colErrores.find(p_strClaveGrupo);
    const auto grupo = item ? item->objectAs<clsGrupoErrores>() : nullptr;
    if (!grupo) {
        platform::msgBox(QStringLiteral("No existe el grupo de errores '%1'").arg(p_strClaveGrupo));
        return false;
    }
    grupo->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
    ++lngNumErrores;
    return true;
}

void clsArbolErrores::MostrarVentana(clsGesMSG &p_objGesMensajes, bool p_booEliminarNodosVacios)
{
    if (colErrores.count() == 0)
        return;
    if (p_booEliminarNodosVacios) {
        // The override cursor is a stack in Qt, so this call needs the matching restore below.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EliminarNodosVacios(p_objGesMensajes);
        QApplication::restoreOverrideCursor();
    }
    F_ARBOL_ERRORES ventana;
    ventana.objGestorMensajes = &p_objGesMensajes;
    ventana.colErrores = colErrores;
    ventana.setStrModelo(m_strModelo);
    ventana.lngErroresNoMostrados = lngErroresDescartados;
    ventana.exec();
}

// Removes empty groups in passes, because removing a child can empty its parent. If A holds only B
// and B is empty, the first pass removes B, the second removes A and the third finds nothing and
// stops.
void clsArbolErrores::EliminarNodosVacios(clsGesMSG &p_objGesMensajes)
{
    const QString titulo = QStringLiteral("Eliminar Nodos Vacios");
    F_AVANCE avance;
    avance.setStrCancelar(p_objGesMensajes.strMensaje(QStringLiteral("M_CANCELAR")));
    avance.setStrTitulo(p_objGesMensajes.strMensaje(QStringLiteral("M_GENERANDO_INFORME")));
    avance.lngIncremento = 1;
    avance.lngMaximo = 100000;
    avance.lngMinimo = 1;
    avance.booAutoReverse = true;
    avance.show();
    const QString espere = p_objGesMensajes.strMensaje(QStringLiteral("M_ESPERE"));
    bool otraPasada = true;
    while (otraPasada) {
        bool fallo = false;
        // The keys are gathered first and removed afterwards, so the collection does not change
        // while it is being walked.
        std::vector<std::pair<QString, QString>> vacios;
        for (const Collection::Entry &entrada : colErrores) {
            if (const auto grupo = entrada.value.objectAs<clsGrupoErrores>()) {
                if (grupo->colHijos.isEmpty() && grupo->colErrores.isEmpty())
                    vacios.emplace_back(grupo->strClave, grupo->strClavePadre);
            }
            avance.Avanzar(espere);
        }
        if (vacios.empty())
            break;
        for (const auto &[clave, padre] : vacios) {
            if (!padre.isEmpty()) {
                const Variant *item = colErrores.find(padre);
                const auto grupoPadre = item ? item->objectAs<clsGrupoErrores>() : nullptr;
                if (!grupoPadre) {
                    helpers::reportFailure(titulo, RunError::standardDescription(5));
                    fallo = true;
                } else if (!grupoPadre->colHijos.remove(clave)) {
                    // A parent that doesn't list the child means that the links disagree; it is
                    // reported and ends the passes after this one.
                    helpers::reportFailure(titulo, RunError::standardDescription(5));
                    fallo = true;
                }
            }
            avance.Avanzar(espere);
        }
        for (const auto &[clave, padre] : vacios) {
            // A group with an empty key is left in place, so that the passes end.
            if (!clave.isEmpty() && !colErrores.remove(clave)) {
                helpers::reportFailure(titulo, RunError::standardDescription(5));
                fallo = true;
            }
            avance.Avanzar(espere);
        }
        if (fallo)
            break;
        // Only empty keys left: nothing more can go.
        otraPasada = std::any_of(vacios.begin(), vacios.end(), [](const auto &par) { return !par.first.isEmpty(); });
    }
    // Reached on every way out of the loop, so the progress window is also dismissed after a
    // failure.
    avance.Descargar(false);
}
