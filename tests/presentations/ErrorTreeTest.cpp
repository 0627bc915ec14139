// The error tree model: groups, error items, the maximum, removal of empty groups.
#include "PresentationsFixture.h"
#include "clsArbolErrores.h"
#include "clsGrupoErrores.h"

#include <QTreeWidget>

namespace {

// Builds small error trees through the model's own calls, then checks the groups in colErrores,
// the counters and the message boxes raised. Groups sit side by side in that one collection under
// their keys; a parent lists its children in colHijos. This lookup returns null for an unknown
// key, so tests dereference it only for groups they expect to exist.
std::shared_ptr<clsGrupoErrores> grupo(const clsArbolErrores &arbol, const QString &clave)
{
    const Variant *item = arbol.colErrores.find(clave);
    return item ? item->objectAs<clsGrupoErrores>() : nullptr;
}

class ErrorTree : public ::testing::Test {
protected:
    // Declared first, so it is in place before the tree is built and outlives it; the tests read
    // the boxes from here.
    platform::ScopedMessageBox m_box;
    clsArbolErrores m_arbol;
    clsGesMSG m_mensajes;
    void SetUp() override { fillTreeMessages(m_mensajes); }
};

TEST_F(ErrorTree, groupsAreKeyedTrimmedInUpperCaseAndLinkedToTheirParent)
{
    m_arbol.AgregarGrupo(QStringLiteral("Presentador"), QStringLiteral("k_1"), QString(), true, QStringLiteral("INFORMATIVO"));
    // Blanks and case are all that set this key apart from the first, so both become K_1. The box
    // quotes the normalised key and the first description stays.
    m_arbol.AgregarGrupo(QStringLiteral("Otra"), QStringLiteral("  K_1 "), QString(), true, QStringLiteral("GRUPO"));
    ASSERT_EQ(m_box->texts(), QStringList{QStringLiteral("Ya existe un grupo de errores con la clave 'K_1'")});
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(grupo(m_arbol, QStringLiteral("K_1"))->strDescripcion, QStringLiteral("Presentador"));

    // The parent's key is normalised too: " k_1 " finds K_1.
    m_arbol.AgregarGrupo(QStringLiteral("Declaración"), QStringLiteral("K_2"), QStringLiteral(" k_1 "), false, QStringLiteral("x"));
    EXPECT_EQ(grupo(m_arbol, QStringLiteral("K_1"))->colHijos.keys(), QStringList{QStringLiteral("K_2")});

    m_box->clear();
    // An unknown parent costs one box, but the group is still added.
    m_arbol.AgregarGrupo(QStringLiteral("Huérfano"), QStringLiteral("K_3"), QStringLiteral("K_9"), false, QString());
    EXPECT_EQ(m_box->texts(), QStringList{QStringLiteral("No se encuentra el grupo padre 'K_9'.")});
    EXPECT_TRUE(grupo(m_arbol, QStringLiteral("K_3")));

    struct Case {
        const char *tipo;
        int imagen;
    };
    // The kind is matched without regard to case or outer blanks; an unknown or empty one gives
    // picture 0.
    for (const Case &c : {Case{" informativo ", 3}, Case{"Grupo", 2}, Case{"ERROR", 1}, Case{"OTRO", 0}, Case{"", 0}}) {
        clsGrupoErrores g;
        g.strTipoGrupo = QString::fromUtf8(c.tipo);
        EXPECT_EQ(g.intImagen(), c.imagen) << c.tipo;
    }
}

TEST_F(ErrorTree, errorItemsArePaddedCountedAndCappedWithACountOfTheRest)
{
    // Three errors fit: one from the collection, one in K_1 and "tercero". The four that follow
    // are only counted as discarded.
    m_arbol.lngNumeroMaximoErrores = 3;
    m_arbol.AgregarGrupo(QStringLiteral("Raíz"), QStringLiteral("K_1"), QString(), true, QStringLiteral("GRUPO"));
    m_arbol.AgregarGrupo(QStringLiteral("Hijo"), QStringLiteral("K_2"), QStringLiteral("K_1"), true, QStringLiteral("GRUPO"));
    Collection uno;
    uno.add(Variant(QStringLiteral("solo descripción")));
    Collection lista;
    lista.add(Variant(uno));
    m_arbol.AgregarColeccionErrores(QStringLiteral("k_2"), lista);
    EXPECT_EQ(uno.count(), 3);  // the caller's item was padded
    EXPECT_TRUE(m_arbol.booAgregarError(QStringLiteral("K_1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_FALSE(m_arbol.booAgregarError(QStringLiteral("K_7"), QStringLiteral("a"), QString(), QString()));
    EXPECT_EQ(m_box->texts(), QStringList{QStringLiteral("No existe el grupo de errores 'K_7'")});
    EXPECT_TRUE(m_arbol.booAgregarError(QStringLiteral("K_2"), QStringLiteral("tercero"), QString(), QString()));
    // True here means that the group exists, not that the error was kept: these four return true
    // and are dropped.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m_arbol.booAgregarError(QStringLiteral("K_2"), QStringLiteral("de más"), QString(), QString()));
    EXPECT_EQ(m_arbol.lngNumErrores, 3);
    EXPECT_TRUE(m_arbol.booDemasiadosErrores);
    EXPECT_EQ(m_arbol.lngErroresDescartados, 4);
    // The count goes down the tree: one error of K_1's own and two of K_2.
    EXPECT_EQ(grupo(m_arbol, QStringLiteral("K_1"))->lngNumeroErrores(m_arbol.colErrores), 3);

    // A missing group stops a collection at its first item, after one box.
    m_arbol.Inicializar();
    EXPECT_EQ(m_arbol.lngNumErrores, 0);
    EXPECT_FALSE(m_arbol.booDemasiadosErrores);
    EXPECT_EQ(m_arbol.lngNumeroMaximoErrores, 3);
    m_box->clear();
    Collection cinco;
    for (int i = 0; i < 5; ++i)
        cinco.add(Variant(uno.clone()));
    // K_1 existed before Inicializar(), so the box also shows that the groups were cleared.
    m_arbol.AgregarColeccionErrores(QStringLiteral("K_1"), cinco);
    EXPECT_EQ(m_box->shown().size(), 1);
}

TEST_F(ErrorTree, emptyGroupsGoPassAfterPassAndGroupsAboveAnErrorStay)
{
    // Two trees: A over B over C without errors, and R over S and T with one error in S. B and A
    // become childless only after C goes.
    m_arbol.AgregarGrupo(QStringLiteral("A"), QStringLiteral("A"), QString(), true, QString());
    m_arbol.AgregarGrupo(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("A"), true, QString());
    m_arbol.AgregarGrupo(QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("B"), true, QString());
    m_arbol.AgregarGrupo(QStringLiteral("R"), QStringLiteral("R"), QString(), true, QString());
    m_arbol.AgregarGrupo(QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("R"), true, QString());
    m_arbol.AgregarGrupo(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("R"), true, QString());
    m_arbol.booAgregarError(QStringLiteral("S"), QStringLiteral("e"), QString(), QString());
    m_arbol.EliminarNodosVacios(m_mensajes);
    EXPECT_EQ(m_arbol.colErrores.keys(), (QStringList{QStringLiteral("R"), QStringLiteral("S")}));
    // T must leave its parent's child list as well as colErrores.
    EXPECT_EQ(grupo(m_arbol, QStringLiteral("R"))->colHijos.keys(), QStringList{QStringLiteral("S")});
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(ErrorTree, theWindowOpensOnlyOnAGroupAndShowsWhatRemains)
{
    m_arbol.MostrarVentana(m_mensajes, true);  // no group: returns at once, nothing modal
    m_arbol.AgregarGrupo(QStringLiteral("Vacío"), QStringLiteral("V"), QString(), true, QString());
    // Starts at -1 so that a callback that never runs cannot pass for an empty tree.
    int nodos = -1;
    withModal([&] { m_arbol.MostrarVentana(m_mensajes, true); },
              [&](QDialog *ventana) { nodos = ventana->findChild<QTreeWidget *>(QStringLiteral("Arbol"))->topLevelItemCount(); });
    EXPECT_EQ(nodos, 0);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

}  // namespace
