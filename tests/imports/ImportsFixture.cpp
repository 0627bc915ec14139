/*
 * Builds form 349 lines and files, records what the import manager passes to a scripted importer,
 * and drives the facade and the wizard. A test usually writes its lines with fichero, opens a
 * wizard over a facade and calls procesar; the manager's calls then arrive at ImportadorPrueba,
 * which stores a copy of its arguments and answers through the replaceable functions. One importer
 * object serves all facades of a test, so its records accumulate across them. SetUp redirects the
 * user and temporary folders before any of this, and TearDown puts the environment back.
 */
#include "ImportsFixture.h"

#include "CodePage.h"
#include "StorageEngine.h"
#include "clsGesMSG.h"

#include <QFile>

// Each text overwrites as many characters as it has, so "2026" at position 5 fills indexes 4 to 7
// and the length stays 500 while the texts fit. Positions not given remain spaces, so callers
// write the zeros of numeric fields themselves. The extra fields go in last and can therefore
// replace the header.
QString linea349(QChar type, const QString &nif, const std::vector<std::pair<int, QString>> &fields)
{
    QString line(500, u' ');
    auto put = [&](int position, const QString &text) { line.replace(position - 1, text.size(), text); };
    put(1, QString(type));
    put(2, QStringLiteral("349"));
    put(5, QStringLiteral("2026"));
    put(9, nif);
    for (const auto &[position, text] : fields)
        put(position, text);
    return line;
}

// The name has 41 characters of room, positions 18 to 58; a longer one is partly overwritten by
// the field at 59, which is written after it.
QString declarante(const QString &nif, const QString &nombre)
{
    return linea349(u'1', nif,
                    {{18, nombre}, {59, QStringLiteral("944000000")}, {108, QString(13, u'0')}, {123, QString(13, u'0')},
                     {136, QStringLiteral("1T")}, {138, QStringLiteral("000000001")}, {147, QString(15, u'0')},
                     {162, QString(9, u'0')}, {171, QString(15, u'0')}, {400, QStringLiteral("C")}});
}

// The base is not padded: give all 13 digits, as the default does, to fill positions 134 to 146.
QString operacion(const QString &nif, const QString &operador, const QString &base)
{
    return linea349(u'2', nif, {{76, QStringLiteral("FR")}, {78, operador}, {93, QStringLiteral("SOCIETE DE LYON")},
                                {133, QStringLiteral("E")}, {134, base}});
}

QString rectificacion(const QString &nif, const QString &operador)
{
    return linea349(u'9', nif, {{76, QStringLiteral("DE")}, {78, operador}, {93, QStringLiteral("GESELLSCHAFT")},
                                {133, QStringLiteral("A")}, {147, QStringLiteral("2025")}, {151, QStringLiteral("4T")},
                                {153, QString(13, u'0')}, {166, QString(13, u'0')}});
}

bool ImportadorPrueba::booRechazarTodo()
{
    if (!conRechazarTodo)
        return iImportador::booRechazarTodo();
    return m_rechazarTodo;
}

void ImportadorPrueba::setBooRechazarTodo(bool p_booValor)
{
    if (!conRechazarTodo)
        iImportador::setBooRechazarTodo(p_booValor);
    // Kept even when the base class took the value as well, but the getter returns it only while
    // conRechazarTodo is set.
    m_rechazarTodo = p_booValor;
}

bool ImportadorPrueba::booVisibleCancelar()
{
    if (!conVisibleCancelar)
        return iImportador::booVisibleCancelar();
    return true;
}

QStringList vistaPropia(const Collection &p_colValores)
{
    QStringList vista;
    // Null and empty texts stay distinguishable: a null K_28 gives "K_28", an empty one "K_28=".
    for (const Collection::Entry &e : *p_colValores.item(1).toCollection())
        vista << (e.value.toString().isNull() ? e.key : e.key + u'=' + e.value.toString());
    return vista;
}

bool ImportadorPrueba::booValidar(Collection &p_colDatosMac, const QString &p_strObjeto, clsGesImportacion &,
                                  QString &p_strClave, QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                                  Collection &p_colModificaciones)
{
    // Runs before anything is copied, so the record shows its changes, and the manager sees them
    // too because the collection is passed by reference. This validation is not stored yet, hence
    // the + 1 to number it from 1.
    alValidar(int(validaciones.size()) + 1, p_colDatosMac);
    Validacion v{p_strObjeto, p_strClave, p_strClavePadre, p_colDatosMac.keys(), QString(), vistaPropia(p_colDatosMac), {}};
    const Collection propios = *p_colDatosMac.item(1).toCollection();
    // The declarant's tax number: counter 28 in a declarant record, 44 in the others.
    const Variant *nif = propios.find(p_strObjeto == u"DECLARANTE" ? QStringLiteral("K_28") : QStringLiteral("K_44"));
    // A record without that counter leaves the number empty, and the answer functions below
    // receive it so.
    v.nif = nif ? nif->toString() : QString();
    for (const Collection::Entry &e : p_colModificaciones) {
        const Collection aviso = *e.value.toCollection();
        v.modificaciones << QStringList{aviso.item(QStringLiteral("ERROR_DESCRIPCION")).toString(),
                                        aviso.item(QStringLiteral("CAMPO_DESCRIPCION")).toString(),
                                        aviso.item(QStringLiteral("CAMPO_VALOR")).toString()}
                                .join(u'|');
    }
    validaciones.push_back(v);
    // After the record is stored, so v.clave holds the key as received and not the changed one.
    cambiarClave(p_strObjeto, p_strClave);
    p_booRechazar = rechazar(p_strObjeto, v.nif);
    p_booExiste = existe(p_strObjeto, v.nif);
    // The current validation is already counted: with 2, the flag is set during the second one. It
    // then stays set until the setter clears it; a negative limit turns this off.
    if (rechazarTodoTrasValidaciones >= 0 && int(validaciones.size()) >= rechazarTodoTrasValidaciones)
        m_rechazarTodo = true;
    return correcto(p_strObjeto, v.nif);
}

bool ImportadorPrueba::booImportar(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                                   QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool &p_booReemplazar,
                                   bool p_booImportable, Collection &p_colErrores)
{
    // Taken before conValores and alImportar run, so it shows the arguments as the manager passed
    // them.
    Importacion i{p_strObjeto, p_strObjetoSiguiente, p_colDatosMac.keys(), p_colDatosSiguiente.count(),
                  x_booSiguienteTratado, p_booReemplazar, p_booImportable, vistaPropia(p_colDatosMac),
                  m_conservado.keys()};
    // Used up by this record; otherwise a later direct call to booImportar would report the keys
    // kept for an earlier one.
    m_conservado = Collection();
    importaciones.push_back(i);
    // Read after the push, so the first import is number 1 without adding anything.
    const int indice = int(importaciones.size());
    conValores(indice, p_colDatosMac, p_colDatosSiguiente);
    alImportar(indice, x_booSiguienteTratado, p_colErrores);
    return resultadoImportar(indice);
}

void ImportsFixture::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    // The old values must be saved before the two variables are overwritten below.
    for (const char *name : {"QORVA_WINDOWS_DIR", "QORVA_TEMP_DIR"})
        m_savedEnv.push_back({name, qgetenv(name)});
    qputenv("QORVA_WINDOWS_DIR", path(QStringLiteral("usuario")).toUtf8());
    qputenv("QORVA_TEMP_DIR", path(QStringLiteral("temp")).toUtf8());
    m_box->setDefaultAnswer(platform::MsgAnswer::Yes);
}

void ImportsFixture::TearDown()
{
    for (const auto &[name, value] : m_savedEnv) {
        // A null value means the variable did not exist, so it is removed again instead of being
        // left behind empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

// Every line, the last included, ends in CR LF; an empty list gives an empty file. Use
// ficheroBytes for content that must break this pattern.
QString ImportsFixture::fichero(const QStringList &lineas, const QString &nombre)
{
    QByteArray bytes;
    for (const QString &l : lineas)
        bytes += platform::toAnsi(l) + "\r\n";
    return ficheroBytes(bytes, nombre);
}

QString ImportsFixture::ficheroBytes(const QByteArray &bytes, const QString &nombre)
{
    const QString ruta = path(nombre);
    EXPECT_TRUE(testsupport::writeFile(ruta, bytes));
    return ruta;
}

// The importer, language and model are set before booInicializar, which uses the language and
// model while loading. The format is added only once that has run.
std::unique_ptr<clsGesImportacion> ImportsFixture::facade(const QString &idioma)
{
    auto gestor = std::make_unique<clsGesImportacion>();
    gestor->objAppImportacion = m_importador;
    gestor->StrFicheroINI = path(QStringLiteral("QORVA_2010.INI"));
    gestor->strIdioma = idioma;
    gestor->strModelo = QStringLiteral("349");
    const QString db = testsupport::distFile(QStringLiteral("QORVAR10.MDB"));
    EXPECT_TRUE(gestor->booInicializar(db));
    QString aviso;
    EXPECT_TRUE(gestor->booAgregarFormato(QStringLiteral("QOT2002"), db, QStringLiteral("MI_FORMATO_ENTRADA"),
                                          QStringLiteral("Modelo 349"), false, aviso));
    return gestor;
}

std::unique_ptr<F_IMPORTAR> ImportsFixture::wizard(clsGesImportacion &gestor)
{
    auto w = std::make_unique<F_IMPORTAR>();
    w->strIdioma = gestor.strIdioma;
    // A plain pointer: the facade must outlive the wizard.
    w->objGesImportacion = &gestor;
    w->show();
    return w;
}

void ImportsFixture::procesar(F_IMPORTAR &w, const QString &ruta, bool ascii)
{
    // The file and character set must be in the controls before the click, which starts the
    // processing with them.
    w.findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(ruta);
    w.findChild<QComboBox *>(QStringLiteral("cboJuego"))->setCurrentIndex(ascii ? 1 : 0);
    w.cmd_Click(1);
}

QString ImportsFixture::texto(F_IMPORTAR &w, const QString &nombre, int indice)
{
    // A negative index means a single control; otherwise the name takes the form of an array
    // element, so "lbl" with 2 becomes "lbl(2)".
    const QString objeto = indice < 0 ? nombre : QStringLiteral("%1(%2)").arg(nombre).arg(indice);
    auto *label = w.findChild<QLabel *>(objeto);
    return label ? label->text() : QStringLiteral("<none>");
}

QPushButton *ImportsFixture::cmd(F_IMPORTAR &w, int indice)
{
    // Null when the wizard has no button with that index.
    return w.findChild<QPushButton *>(QStringLiteral("cmd(%1)").arg(indice));
}

QString ImportsFixture::log(F_IMPORTAR &w)
{
    QFile f(w.strFicheroLog());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return platform::fromAnsi(f.readAll());
}

QString ImportsFixture::msg(const QString &codigo, const QString &idioma)
{
    platform::EngineError error;
    auto db = platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
    clsGesMSG mensajes;
    // Table and language are set first because booCargar reads the messages according to them.
    mensajes.strTabla = QStringLiteral("IMPORTACION_MENSAJES");
    mensajes.strIdioma = idioma;
    mensajes.booCargar(*db);
    return mensajes.strMensaje(codigo);
}
