#pragma once
// What the validator's tests share: the built read database with the program's twelve code
// lists, the real object manager on OBJETOS and the real error manager, a write database of
// the test's own with OPERADORES, and the scripted message box.

#include "TestSupport.h"

#include "Collection.h"
#include "MessageBox.h"
#include "clsGestorErrores.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsgestorObjetos.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// One property value of an instance: a text, a Long (int32_t) or an amount (Currency).
using Valor = std::pair<const char *, Variant>;

class ValidatorFixture : public testing::Test {
protected:
    void SetUp() override;

    // A new instance of the object with its defaults, then the values given.
    Collection instancia(const QString &p_strObjeto, std::initializer_list<Valor> p_valores);
    // A data set holding the instances under their object names.
    static Collection conjunto(std::initializer_list<std::pair<const char *, Collection>> p_instancias);
    std::shared_ptr<clsListaErrores> nuevaLista() { return m_errores->objCrearListaErrores(); }
    // The registered errors as "code|OBJECT|FIELD|VALUE", in registration order.
    static QStringList registrados(const clsListaErrores &p_lista);
    // A list of the program's collection.
    Collection lista(const char *p_strNombre) const { return *m_listas.item(QString::fromLatin1(p_strNombre)).toCollection(); }
    // The write database file of the test and rows added to its OPERADORES.
    void agregarOperador(const QString &p_strNifDecl, const QString &p_strPais, const QString &p_strNif,
                         const QString &p_strNombre);

    platform::ScriptedMessageBox &box() { return m_box.box(); }
    QString rutaTemporal(const QString &p_strNombre) const { return m_dir.filePath(p_strNombre); }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    clsInterfazAlmacDAO36 m_lectura;
    clsInterfazAlmacDAO36 m_escritura;
    Collection m_listas;
    clsgestorObjetos m_objetos;
    std::shared_ptr<clsGestorErrores> m_errores;
    std::unique_ptr<clsGestorValidar349> m_validador;
};
