#pragma once
// What the import tests share: the per-user folders moved into the test's own temporary
// folder, a scripted message box, a facade loaded from the built read database with the form
// 349 import format, a scripted importer, form-349 lines, and the wizard driven to a step.

#include "F_IMPORTAR.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsGesImportacion.h"
#include "iImportador.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A form-349 line of 500 characters: `type` at position 1, "349" and the exercise, the
// declarant's tax number, then the given fields at their 1-based positions; numeric fields
// left as zeros.
QString linea349(QChar type, const QString &nif, const std::vector<std::pair<int, QString>> &fields = {});
QString declarante(const QString &nif, const QString &nombre = QStringLiteral("EMPRESA DE TREMORA SA"));
QString operacion(const QString &nif, const QString &operador, const QString &base = QStringLiteral("0000000012345"));
QString rectificacion(const QString &nif, const QString &operador);

// A record's own values (the first item of what the importer receives) as "key=value", in order;
// "key" alone for a null text.
QStringList vistaPropia(const Collection &p_colValores);

// The importer of the tests: records what the import manager hands it and answers as told.
class ImportadorPrueba : public iImportador {
public:
    struct Validacion {
        QString entidad, clave, clavePadre;
        QStringList entidadesValores;  // keys of p_colDatosMac in order
        QString nif;                    // the declarant's tax number in the record's own values
        QStringList mac;                // the record's own values as "key=value", after alValidar
        QStringList modificaciones;     // the corrections' warnings as "text|field|value"
    };
    struct Importacion {
        QString entidad, entidadSiguiente;
        QStringList entidadesValores;
        int siguientes = 0;
        bool saltar = false, reemplazar = false, importable = false;
        QStringList mac;  // the record's own values as "key=value", before alImportar
        QStringList conservado;  // the keys of what its validation kept
    };

    // Answers.
    std::function<bool(const QString &entidad, const QString &nif)> rechazar = [](auto &, auto &) { return false; };
    std::function<bool(const QString &entidad, const QString &nif)> correcto = [](auto &, auto &) { return true; };
    std::function<bool(const QString &entidad, const QString &nif)> existe = [](auto &, auto &) { return false; };
    // May change the key of a record it validates.
    std::function<void(const QString &entidad, QString &clave)> cambiarClave = [](auto &, auto &) {};
    std::function<QString(const QString &registro)> especial = [](auto &) { return QString(); };
    int rechazarTodoTrasValidaciones = -1;  // sets booRechazarTodo after that many validations
    std::function<void(int indice, bool &saltar, Collection &errores)> alImportar = [](int, bool &, Collection &) {};
    // Called with the values of each validation (numbered from 1) and of each import (with the next record's).
    std::function<void(int indice, Collection &valores)> alValidar = [](int, Collection &) {};
    std::function<void(int indice, Collection &valores, Collection &siguientes)> conValores = [](int, Collection &, Collection &) {};
    std::function<bool(int indice)> resultadoImportar = [](int) { return true; };
    // What the validation of a record of the entity keeps of it (nothing by default).
    std::function<Collection(const QString &entidad)> conservar = [](auto &) { return Collection(); };
    bool despues = true;
    bool conVisibleCancelar = false;
    bool conRechazarTodo = true;

    // What was received.
    std::vector<Validacion> validaciones;
    std::vector<Importacion> importaciones;
    QStringList formatos;
    std::vector<bool> completas;
    int antesDeImportar = 0;

    void CargarFormato(QString &p_strFicheroFormato) override { formatos << p_strFicheroFormato; }
    bool booRechazarTodo() override;
    void setBooRechazarTodo(bool p_booValor) override;
    bool booIdentificarRegistrosEspeciales(QString &p_strReg, QString &p_strFormato, bool, QString &) override
    {
        p_strFormato = especial(p_strReg);
        return !p_strFormato.isEmpty();
    }
    bool booValidar(Collection &p_colDatosMac, const QString &p_strObjeto, clsGesImportacion &, QString &p_strClave,
                    QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste, Collection &) override;
    bool booValidarConservando(Collection &p_colDatosMac, const QString &p_strObjeto, clsGesImportacion &p_gestor,
                               QString &p_strClave, QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                               Collection &p_colModificaciones, Collection &p_colConservado) override
    {
        const bool valido = booValidar(p_colDatosMac, p_strObjeto, p_gestor, p_strClave, p_strClavePadre, p_booRechazar,
                                       p_booExiste, p_colModificaciones);
        p_colConservado = conservar(p_strObjeto);
        return valido;
    }
    void AntesDeImportar(QWidget *) override { ++antesDeImportar; }
    bool booVisibleCancelar() override;
    bool booImportar(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                     QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool &p_booReemplazar, bool p_booImportable,
                     Collection &p_colErrores) override;
    bool booImportarConservado(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                               QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool &p_booReemplazar,
                               bool p_booImportable, Collection &p_colErrores, const Collection &p_colConservado) override
    {
        m_conservado = p_colConservado;
        return booImportar(p_colDatosMac, p_strObjeto, p_colDatosSiguiente, p_strObjetoSiguiente, x_booSiguienteTratado,
                           p_booReemplazar, p_booImportable, p_colErrores);
    }
    bool booDespuesDeImportar(bool p_booCompleta) override
    {
        completas.push_back(p_booCompleta);
        return despues && p_booCompleta;
    }

private:
    bool m_rechazarTodo = false;
    Collection m_conservado;  // of the record being imported
};

class ImportsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &name) const { return m_root.filePath(name); }
    // Writes the lines (CR LF after each) or the bytes as the import file.
    QString fichero(const QStringList &lineas, const QString &nombre = QStringLiteral("datos.txt"));
    QString ficheroBytes(const QByteArray &bytes, const QString &nombre = QStringLiteral("datos.txt"));

    // A facade over the built read database with the form 349 format, in `idioma`.
    std::unique_ptr<clsGesImportacion> facade(const QString &idioma = QStringLiteral("C"));
    // The wizard over the facade, shown (loaded), at step 0.
    std::unique_ptr<F_IMPORTAR> wizard(clsGesImportacion &gestor);
    // Step 0 with the file, then the next button: the processing runs.
    void procesar(F_IMPORTAR &w, const QString &fichero, bool ascii = false);
    QString texto(F_IMPORTAR &w, const QString &nombre, int indice = -1);
    QPushButton *cmd(F_IMPORTAR &w, int indice);
    // The log, decoded from Windows-1252.
    QString log(F_IMPORTAR &w);
    QString msg(const QString &codigo, const QString &idioma = QStringLiteral("C"));

    QTemporaryDir m_root;
    platform::ScopedMessageBox m_box;
    std::shared_ptr<ImportadorPrueba> m_importador = std::make_shared<ImportadorPrueba>();
    std::vector<std::pair<const char *, QByteArray>> m_savedEnv;
};
