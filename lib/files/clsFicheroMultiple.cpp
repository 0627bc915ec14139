/*
 * Packs files into one container and takes them out again, using an index built by walking the
 * container from head to head. The open container is just a name and that index; no file handle is
 * kept between calls. A container must be opened or created before adding or extracting. Adding
 * appends at the end and then rebuilds the index from the file, while extracting trusts the
 * positions and sizes already in the index.
 */
#include "clsFicheroMultiple.h"

#include "B_FICHEROS_ESPECIALES.h"
#include "CodePage.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "RunError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

using files::reportFailure;
using helpers::trimBlanks;

namespace {

RunError fileError(const QString &path, const QString &reason)
{
    return RunError(kErrInvalidProcedureCall,
                    QStringLiteral("No se puede usar el fichero '") + path + QStringLiteral("': ") + reason);
}

// Copies `size` bytes from `source` to `target` in blocks of `block` bytes.
void copyBytes(QIODevice &source, QIODevice &target, qint64 size, qint64 block, const QString &sourcePath,
               const QString &targetPath)
{
    qint64 left = size;
    while (left > 0) {
        // The read is capped at what is left, so it never runs into the next entry: 12000 bytes in
        // blocks of 5000 go as 5000, 5000 and 2000. An empty read before the end means the source
        // is shorter than promised, and throwing there also keeps the loop from running for ever.
        const QByteArray bytes = source.read(qMin(block, left));
        if (bytes.isEmpty())
            throw fileError(sourcePath, source.errorString());
        if (target.write(bytes) != bytes.size())
            throw fileError(targetPath, target.errorString());
        left -= bytes.size();
    }
}

}  // namespace

bool clsFicheroMultiple::booCrear(const QString &p_strFichero)
{
    QFile file(p_strFichero);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportFailure(QStringLiteral("Crear"), fileError(p_strFichero, file.errorString()).description());
        return false;
    }
    // The file is closed before booAbrir opens it again for reading. Its length is now 0, which
    // loads as an empty index and counts as success.
    file.close();
    return booAbrir(p_strFichero);
}

bool clsFicheroMultiple::booAbrir(const QString &p_strFichero)
{
    // The former container is given up before the new one is tried, so after a failure none is
    // open.
    Cerrar();
    m_nombre = p_strFichero;
    if (booCargarIndice())
        return true;
    Cerrar();
    return false;
}

void clsFicheroMultiple::Cerrar()
{
    m_nombre.clear();
    m_indice = Collection();
}

bool clsFicheroMultiple::booCargarIndice()
{
    m_indice = Collection();
    QFile file(m_nombre);
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw fileError(m_nombre, file.errorString());
        const qint64 length = file.size();
        if (length == 0)
            return true;
        // Nine digits, a blank and CR LF already take 12 bytes, so a file this short has no room
        // for a descriptor.
        if (length <= 12)
            return false;
        qint64 position = 0;  // 0-based
        while (position < length) {
            if (!file.seek(position))
                throw fileError(m_nombre, file.errorString());
            const QByteArray digits = file.read(10);
            const double headLength = Val(QString::fromLatin1(digits.left(9)));
            // The head length counts the CR LF, hence the minimum of 2. The descriptor must also
            // end inside the file before it is read.
            if (digits.size() < 10 || headLength < 2 || position + 10 + qint64(headLength) > length)
                throw fileError(m_nombre, QStringLiteral("la cabecera de la entrada no es válida"));
            const QString descriptor = platform::fromAnsi(file.read(qint64(headLength)));
            // For an entry at offset 0 with a descriptor of 14 characters, the digits are
            // 000000016 and the data starts at 0 + 10 + 16 = 26. With 5 bytes of data, POSICION is
            // 27 and the next entry starts at 31.
            const qint64 dataPosition = position + 10 + qint64(headLength);
            Collection values;
            B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves(descriptor, values);
            // A descriptor without values gives -1, which the next check refuses; 0 is valid and
            // stands for an empty file.
            const double size = values.count() >= 1 ? Val(values.item(1).toString()) : -1;
            // The data must end within the container, and its 1-based start must fit the 32-bit
            // POSICION.
            if (size < 0 || dataPosition + qint64(size) > length || dataPosition + 1 > std::numeric_limits<int32_t>::max())
                throw fileError(m_nombre, QStringLiteral("el tamaño de la entrada no es válido"));
            Collection entry;
            // A missing name or description becomes empty text and does not spoil the index.
            entry.add(Variant(values.count() >= 2 ? values.item(2).toString() : QString()), QStringLiteral("NOMBRE"));
            entry.add(Variant(values.count() >= 3 ? values.item(3).toString() : QString()),
                      QStringLiteral("DESCRIPCION"));
            entry.add(Variant(int32_t(size)), QStringLiteral("TAMAÑO"));
            entry.add(Variant(int32_t(dataPosition + 1)), QStringLiteral("POSICION"));
            m_indice.add(Variant(entry));
            // Each pass moves on by at least 12 bytes, since the head length is at least 2 and the
            // size is not negative, so the walk ends.
            position = dataPosition + qint64(size);
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Cargar"), error);
        // Entries read before the failure are dropped, so the index is either complete or empty.
        m_indice = Collection();
        return false;
    }
}

bool clsFicheroMultiple::booAgregarFichero(const QString &p_strFichero, const QString &p_strDescripcion)
{
    const QString title = QStringLiteral("Agregar Archivo: '") + p_strFichero + QStringLiteral("'.");
    const QString source = trimBlanks(p_strFichero);
    const QString name = KVG_FIC::strExtraerNombreFichero(source);
    if (m_nombre.isEmpty()) {
        reportFailure(title, QStringLiteral("No hay ningún fichero múltiple abierto."));
        return false;
    }
    if (name.contains(u'}')) {
        reportFailure(title, QStringLiteral("El nombre del fichero '") + name
                                 + QStringLiteral("' contiene '}' y no se podría leer de nuevo."));
        return false;
    }
    QFile container(m_nombre);
    if (!container.open(QIODevice::ReadWrite)) {
        reportFailure(title, fileError(m_nombre, container.errorString()).description());
        return false;
    }
    // This length is both the place where the new entry starts and the point to cut back to if
    // anything below fails.
    const qint64 formerLength = container.size();
    try {
        QFile input(source);
        if (!input.open(QIODevice::ReadOnly))
            throw fileError(source, input.errorString());
        // The size is taken once and used for both the descriptor and the copy, so they agree. If
        // the source grows meanwhile, the extra bytes are left out; if it shrinks, the copy
        // throws.
        const qint64 size = input.size();
        Collection values;
        values.add(Variant(QString::number(size)));
        values.add(Variant(name));
        values.add(Variant(p_strDescripcion));
        const QString descriptor = B_FICHEROS_ESPECIALES::strComponerRegistroLlaves(values);
        // The length is counted in characters before conversion, which relies on toAnsi giving one
        // byte for each. A descriptor of 14 characters gives 14 + 2, written as 000000016.
        const QByteArray head = QString::number(descriptor.size() + 2).rightJustified(9, u'0').toLatin1() + ' '
                                + platform::toAnsi(descriptor) + "\r\n";
        if (!container.seek(formerLength) || container.write(head) != head.size())
            throw fileError(m_nombre, container.errorString());
        copyBytes(input, container, size, 5000, source, m_nombre);
        // Flushing inside the try brings out buffered write errors while the entry can still be
        // cut off.
        if (!container.flush())
            throw fileError(m_nombre, container.errorString());
    } catch (const std::exception &error) {
        // A partial entry would spoil every later read of the container.
        container.resize(formerLength);
        reportFailure(title, error);
        return false;
    }
    container.close();
    // The index is read back from the file, so the new entry gets its position by the same route
    // as the others. The container was closed first so that all its bytes are there to read.
    return booCargarIndice();
}

bool clsFicheroMultiple::booExtraerFichero(int32_t p_lngFichero, QString &p_strNuevaRuta, QString &p_strNuevoNombre)
{
    const QString title;
    bool passed = true;
    try {
        if (m_nombre.isEmpty())
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("No hay ningún fichero múltiple abierto."));
        const int32_t first = p_lngFichero == 0 ? 1 : p_lngFichero;
        const int32_t last = p_lngFichero == 0 ? lngItemNumero() : p_lngFichero;
        // With 0 on a container without entries, the range is 1 to 0: the loop does not run and
        // the result is true. Asking for entry 5 of 3 is an error.
        if (p_lngFichero < 0 || last > lngItemNumero())
            throw RunError::fromNumber(kErrSubscriptOutOfRange);
        p_strNuevaRuta = trimBlanks(p_strNuevaRuta);
        if (p_strNuevaRuta.isEmpty())
            p_strNuevaRuta = KVG_FIC::strExtraerRuta(m_nombre, false);
        for (int32_t entry = first; entry <= last; ++entry) {
            // The new name serves a single entry only; used for all of them, each file would
            // replace the one before.
            const QString stored = p_lngFichero > 0 && !p_strNuevoNombre.isEmpty() ? p_strNuevoNombre : strItemNombre(entry);
            // Only the name's last part: a stored "../x" or "/x" stays inside the chosen folder.
            const QString name = stored.mid(qMax(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\')) + 1);
            // Cutting at the last separator can leave nothing, as with "dir/", and the dot names
            // mean folders. Such an entry is skipped and makes the result false, but the rest are
            // still extracted.
            if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) {
                reportFailure(title, QStringLiteral("El nombre '") + stored
                                         + QStringLiteral("' no es un nombre de fichero válido; no se extrae."));
                passed = false;
                continue;
            }
            const QString target = KVG_FIC::strComponerRuta(p_strNuevaRuta, name);
            QFile container(m_nombre);
            // POSICION counts from 1 and seek from 0, hence the subtraction.
            if (!container.open(QIODevice::ReadOnly) || !container.seek(lngItemPosicion(entry) - 1))
                throw fileError(m_nombre, container.errorString());
            QSaveFile output(target);
            if (!output.open(QIODevice::WriteOnly))
                throw fileError(target, output.errorString());
            copyBytes(container, output, lngItemTamaño(entry), 10000, m_nombre, target);
            // Until commit, a file already at the target stays as it was; an exception before it
            // discards the temporary file.
            if (!output.commit())
                throw fileError(target, output.errorString());
        }
    } catch (const std::exception &error) {
        reportFailure(title, error);
        // Unlike a bad name, an exception ends the whole run; entries already committed stay on
        // disk.
        return false;
    }
    return passed;
}

QString clsFicheroMultiple::itemText(int32_t entry, const QString &key) const
{
    const Variant *item = m_indice.at(entry);
    if (!item)
        return QString();
    // The local holds the entry while value points into it, so it must live until the text is
    // taken.
    const std::optional<Collection> values = item->toCollection();
    const Variant *value = values ? values->find(key) : nullptr;
    return value ? value->toString() : QString();
}

QString clsFicheroMultiple::strItemNombre(int32_t p_lngFichero) const
{
    return itemText(p_lngFichero, QStringLiteral("NOMBRE"));
}

int32_t clsFicheroMultiple::lngItemPosicion(int32_t p_lngFichero) const
{
    // The index number goes through text and back; the empty text of an unknown entry converts to
    // 0.
    return itemText(p_lngFichero, QStringLiteral("POSICION")).toInt();
}

int32_t clsFicheroMultiple::lngItemTamaño(int32_t p_lngFichero) const
{
    return itemText(p_lngFichero, QStringLiteral("TAMAÑO")).toInt();
}

QString clsFicheroMultiple::strItemDescripcion(int32_t p_lngFichero) const
{
    return itemText(p_lngFichero, QStringLiteral("DESCRIPCION"));
}
