/*
 * Takes paths apart and joins them, creates, lists, copies, compares and deletes files and folders
 * through system calls, and loads delimited text files into keyed collections. The low-level
 * helpers hand back an errno-style number or keep it in a FileHandle, and the operations above
 * them turn it into a message box; the loader adds its failures to a collection instead. Deleting
 * a tree or emptying a folder first goes through carpetaEliminable, and the work then uses the
 * resolved path it returns, not the caller's text. Listing for the user and listing for deletion
 * are separate, because they treat hidden entries and links differently.
 */
#include "KVG_FIC.h"

#include "CodePage.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_COL.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using helpers::reportError;
using helpers::reportFailure;
using helpers::systemErrorDescription;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace KVG_FIC {

namespace {

// Bytes per step when appending and comparing: a file of 12000 bytes passes as 5000, 5000 and
// 2000.
constexpr qint64 kBlockSize = 5000;

QString titleFor(const char *suffix)
{
    return QStringLiteral("Funciones generales de ficheros:") + QLatin1String(suffix);
}

// The result is a temporary, so a constData() pointer taken from it lasts just to the end of the
// full expression, which is why the calls below encode the path in place.
QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

std::filesystem::path fsPath(const QString &path) { return std::filesystem::path(encoded(path).toStdString()); }

// A file descriptor that closes itself; reads and writes whole buffers.
class FileHandle {
public:
    FileHandle() = default;
    // Not copyable: two objects with one descriptor would both close it, and the second close
    // could hit a file opened since.
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { close(); }

    // Expects a handle that is not open yet. The mode 0666 counts when O_CREAT makes a new file
    // and is reduced by the process's umask; O_CLOEXEC keeps the descriptor out of programs
    // started later.
    bool open(const QString &path, int flags)
    {
        do {
            m_descriptor = ::open(encoded(path).constData(), flags | O_CLOEXEC, 0666);
        } while (m_descriptor < 0 && errno == EINTR);
        m_error = m_descriptor < 0 ? errno : 0;
        return m_descriptor >= 0;
    }

    // Reads exactly `size` bytes; false on a read failure or a short file.
    bool read(QByteArray &buffer, qint64 size)
    {
        buffer.resize(size);
        qint64 done = 0;
        // One call may deliver less than was asked for. With size 5000 and a first read of 4096,
        // the next one asks for 904 bytes and stores them at offset 4096.
        while (done < size) {
            const ssize_t got = ::read(m_descriptor, buffer.data() + done, size_t(size - done));
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means the file ended early; as the system sets no errno for that, it is
            // reported as EIO.
            if (got <= 0) {
                m_error = got < 0 ? errno : EIO;
                return false;
            }
            done += got;
        }
        return true;
    }

    bool write(const QByteArray &buffer)
    {
        // Same loop as in read: a partial write goes on from the first byte not yet written.
        qint64 done = 0;
        while (done < buffer.size()) {
            const ssize_t put = ::write(m_descriptor, buffer.constData() + done, size_t(buffer.size() - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                m_error = put < 0 ? errno : EIO;
                return false;
            }
            done += put;
        }
        return true;
    }

    // Can be called again without effect, so the destructor may follow an explicit close. Call it
    // explicitly after writing, since some write failures show up here and the destructor drops
    // the result.
    bool close()
    {
        if (m_descriptor < 0)
            return true;
        const bool closed = ::close(m_descriptor) == 0;
        // An earlier read or write error is kept, being nearer to the cause.
        if (!closed && m_error == 0)
            m_error = errno;
        // Reset even after a failed close: the number may already belong to another file.
        m_descriptor = -1;
        return closed;
    }

    QString errorDescription() const { return systemErrorDescription(m_error); }

private:
    int m_descriptor = -1;
    int m_error = 0;
};

// Size of a file (following links); nullopt with errno set when it cannot be read.
std::optional<qint64> fileSize(const QString &path)
{
    struct stat info {};
    if (::stat(encoded(path).constData(), &info) != 0)
        return std::nullopt;
    // stat succeeds on a folder too; EISDIR makes it count as no file, so booExisteFichero answers
    // false for it.
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return std::nullopt;
    }
    return qint64(info.st_size);
}

// Windows-style name pattern: "*" and "?", without regard to case; "*.*" is every name.
QRegularExpression patternExpression(const QString &pattern)
{
    // Taken literally the pattern would demand a dot and miss names such as "README".
    if (pattern == QStringLiteral("*.*"))
        return QRegularExpression(QStringLiteral("^.*$"));
    // Anchored at both ends, so the whole name has to match: "inf?.t*" becomes "^inf.\.t.*$",
    // which accepts "INF1.TXT" but not "xinf1.txt".
    QString expression = QStringLiteral("^");
    for (const QChar character : pattern) {
        if (character == u'*')
            expression += QStringLiteral(".*");
        else if (character == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(character));
    }
    expression += u'$';
    return QRegularExpression(expression, QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
}

// The name pattern is applied to Files; for Folders it is ignored, so callers may pass an empty
// one.
enum class EntryKind { Files, Folders };

// The entries of a folder in name order. Fails (errno-style number in `error`) only when an
// existing folder cannot be read; a missing folder lists nothing.
bool listEntries(const QString &folder, EntryKind kind, const QString &pattern, QStringList &names,
                 int &error)
{
    names.clear();
    error = 0;
    const QFileInfo info(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!info.exists() || !info.isDir())
        return true;
    // Checked beforehand because entryInfoList gives an empty list for an unreadable folder, which
    // would look the same as an empty one.
    if (!info.isReadable() || !info.isExecutable()) {
        error = EACCES;
        return false;
    }
    QDir directory(info.filePath());
    // Without QDir::Hidden, names that start with a dot are not listed.
    const QDir::Filters filters = (kind == EntryKind::Files ? QDir::Files : QDir::Dirs) | QDir::NoDotAndDotDot;
    const QRegularExpression matcher = patternExpression(pattern);
    for (const QFileInfo &entry : directory.entryInfoList(filters, QDir::Name | QDir::IgnoreCase)) {
        // Links to folders are left out, so a recursive listing cannot run in a circle or leave
        // the tree.
        if (kind == EntryKind::Folders && entry.isSymLink())
            continue;
        if (kind == EntryKind::Files && !matcher.match(entry.fileName()).hasMatch())
            continue;
        names << entry.fileName();
    }
    return true;
}

// Everything a folder holds, hidden entries included, split into real subfolders and the rest
// (files and links of any kind, which are removed without being followed).
bool listForDeletion(const QString &folder, QStringList &subfolders, QStringList &others, int &error)
{
    subfolders.clear();
    others.clear();
    error = 0;
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir())
        return true;
    if (!info.isReadable() || !info.isExecutable()) {
        error = EACCES;
        return false;
    }
    const QDir directory(folder);
    // Hidden and System bring in dot files, broken links, sockets and the like. If one were
    // missed, the folder would not be empty in the end and rmdir would refuse it.
    for (const QFileInfo &entry :
         directory.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase)) {
        // isDir follows links, so the second test is what sends a link to a folder to the other
        // list, where the link itself is removed and its target is not.
        if (entry.isDir() && !entry.isSymLink())
            subfolders << entry.fileName();
        else
            others << entry.fileName();
    }
    return true;
}

// Deletes a file without first making it writable: a read-only file is refused, as the
// system this program was designed for refused it.
bool deleteDirectly(const QString &path, int &error)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) != 0) {
        error = errno;
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return false;
    }
    // unlink looks at the rights on the folder, not on the file, so the owner's write bit has to
    // be tested here. The mode of a link says nothing about its target, hence the exception.
    // booBorrarFichero takes the other way and makes the file writable first.
    if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        error = EACCES;
        return false;
    }
    if (::unlink(encoded(path).constData()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// Copies the bytes of `source` into `destination` (opened with `destinationFlags`) block by
// block, so that files of any size pass through one buffer. With `head`, a first block of the
// full `blockSize` goes there instead of the destination. A failure is shown under `title`.
bool streamFile(const QString &source, const QString &destination, int destinationFlags, qint64 blockSize,
                QByteArray *head, const QString &title)
{
    // Measured once, before the destination is opened: a source that grows during the copy, even
    // one appended to itself, is read up to this size and the loop ends.
    const std::optional<qint64> size = fileSize(source);
    if (!size) {
        reportFailure(title, systemErrorDescription(errno) + QStringLiteral(": '") + source + u'\'');
        return false;
    }
    FileHandle input;
    if (!input.open(source, O_RDONLY)) {
        reportFailure(title, input.errorDescription());
        return false;
    }
    FileHandle output;
    if (!output.open(destination, destinationFlags)) {
        reportFailure(title, output.errorDescription());
        return false;
    }
    QByteArray buffer;
    // An empty source skips the loop, yet the destination has already been created or truncated by
    // then.
    for (qint64 done = 0; done < *size; done += blockSize) {
        const qint64 count = qMin(blockSize, *size - done);
        if (!input.read(buffer, count)) {
            reportFailure(title, input.errorDescription());
            return false;
        }
        // With blockSize 10 and a source of 25 bytes, 10 go to head and then 10 and 5 to the
        // destination. A source of 7 bytes gives count 7, which is no full block, so all of it
        // goes to the destination and head stays empty.
        if (head && done == 0 && count == blockSize) {
            *head = buffer;
        } else if (!output.write(buffer)) {
            reportFailure(title, output.errorDescription());
            return false;
        }
    }
    // Closed here rather than by the destructor, so that a failure reported at closing still makes
    // the copy fail.
    if (!output.close()) {
        reportFailure(title, output.errorDescription());
        return false;
    }
    return true;
}

const QString kDeleteTitle = QStringLiteral("Eliminar Carpeta (Recursivamente)");

// Works depth first: subfolders, then the folder's other entries, then the folder itself, because
// rmdir takes an empty folder only. The first failure stops the walk; it is shown where it
// happens, and the enclosing folders just return false without a further box.
bool deleteTree(const QString &folder, bool withFiles)
{
    // A subfolder swapped for a link while the walk ran is removed as a link, never entered.
    struct stat info {};
    if (::lstat(encoded(folder).constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (booBorrarFichero(folder))
            return true;
        reportError(QString(), QStringLiteral("No se pudo borrar la carpeta '") + folder + u'\'');
        return false;
    }
    bool failed = false;
    QStringList subfolders;
    QStringList others;
    int error = 0;
    if (!listForDeletion(folder, subfolders, others, error)) {
        reportFailure(titleFor("Obtener lista carpetas"), systemErrorDescription(error));
        failed = true;
    }
    for (const QString &name : subfolders) {
        // Passes true whatever withFiles says: the flag governs the top folder's own entries,
        // while subfolders go with all they hold. With false, files directly in the top folder
        // stay and make the final rmdir fail.
        if (!deleteTree(strComponerRuta(folder, name), true)) {
            failed = true;
            break;
        }
    }
    // Skipped after a failed listing or subfolder, so nothing more is deleted once something went
    // wrong.
    if (!failed && withFiles) {
        for (const QString &name : others) {
            const QString path = strComponerRuta(folder, name);
            if (!booBorrarFichero(path)) {
                reportError(QString(), QStringLiteral("No se pudo borrar el fichero '") + path + u'\'');
                failed = true;
                break;
            }
        }
    }
    if (!failed && !booBorrarCarpeta(folder)) {
        reportError(QString(), QStringLiteral("No se pudo borrar la carpeta '") + folder + u'\'');
        failed = true;
    }
    return !failed;
}

// Lines of a text file: CR LF, LF and CR each end a line.
QStringList textLines(const QByteArray &bytes)
{
    // "a\r\n\nb" gives "a", an empty line and "b". A line end at the very end adds no further
    // empty line, since start then equals the size.
    const QString text = platform::fromAnsi(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (character != u'\r' && character != u'\n')
            continue;
        lines << text.mid(start, index - start);
        // The LF of a CR LF pair is stepped over, or it would count as a second, empty line.
        if (character == u'\r' && index + 1 < text.size() && text.at(index + 1) == u'\n')
            ++index;
        start = index + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

}  // namespace

// ---- paths and names ----

QString strCarpetaPadre(const QString &path)
{
    QString text = path;
    // Trailing separators go first, or "/a/b/" would give "/a/b" rather than its parent "/a".
    while (text.endsWith(u'/'))
        text = trimBlanks(text.chopped(1));
    const qsizetype slash = text.lastIndexOf(u'/');
    // A slash at index 0 does not count: for "/a" the answer is empty, as it is for a name without
    // any slash.
    return slash >= 1 ? text.left(slash) : QString();
}

QString strComponerRuta(const QString &folder, const QString &name)
{
    QString base = trimBlanks(folder);
    QString tail = trimBlanks(name);
    // An empty folder adds no separator, so a relative name stays relative.
    if (base.isEmpty())
        return tail;
    if (!base.endsWith(u'/'))
        base += u'/';
    // One leading separator is dropped: "a/" and "/b" give "a/b". An empty name leaves "a/", with
    // its separator.
    if (tail.startsWith(u'/'))
        tail = trimBlanks(tail.mid(1));
    return base + tail;
}

QString strExtraerRuta(const QString &path, bool removeSeparators)
{
    const QString trimmed = trimBlanks(path);
    // The position counts from 1, with 0 for not found. In "/tmp/x.txt" it is 5, so left(5) is
    // "/tmp/", separator included.
    const int32_t position = KVG_STR::strBurcarCaracterDesdeElFinal(trimmed, QStringLiteral("/"));
    QString result = position > 0 ? trimBlanks(trimmed.left(position)) : QString();
    // Only the trailing separator goes, never the root's: "/x.txt" is in "/", and a path joined
    // to an empty folder would become relative.
    if (removeSeparators && result.endsWith(u'/') && result != QStringLiteral("/"))
        result = trimBlanks(result.chopped(1));
    return result;
}

QString strExtraerNombreFichero(const QString &path)
{
    const QString trimmed = trimBlanks(path);
    const int32_t position = KVG_STR::strBurcarCaracterDesdeElFinal(trimmed, QStringLiteral("/"));
    if (position == 0)
        return trimmed;
    // A position counted from 1 is also the index of the character after it: mid(5) of
    // "/tmp/x.txt" is "x.txt". For "/tmp/" position and size are both 5 and the name is empty.
    if (position < trimmed.size())
        return trimBlanks(trimmed.mid(position));
    return {};
}

QString strExtraerNombreSinExtension(const QString &path)
{
    const QString name = strExtraerNombreFichero(trimBlanks(path));
    // The last dot decides: "a.tar.gz" has it at 6 and gives "a.tar". A name whose single dot
    // comes first, such as ".conf", gives an empty text.
    const int32_t position = KVG_STR::strBurcarCaracterDesdeElFinal(name, QStringLiteral("."));
    if (position == 0)
        return name;
    if (position > 1)
        return trimBlanks(name.left(position - 1));
    return {};
}

QString strExtraerExtension(const QString &path)
{
    const QString name = strExtraerNombreFichero(trimBlanks(path));
    const int32_t position = KVG_STR::strBurcarCaracterDesdeElFinal(name, QStringLiteral("."));
    // Empty for a name without a dot or with one at its end; otherwise the text after the dot,
    // without the dot: "a.tar.gz" gives "gz".
    if (position == 0 || position >= name.size())
        return {};
    return name.mid(position);
}

QString strCambiarExtension(const QString &file, const QString &extension)
{
    const QString trimmedFile = trimBlanks(file);
    // The dot is added here, so the extension is passed without one: "/tmp/x.txt" with "bak" gives
    // "/tmp/x.bak".
    return strComponerRuta(strExtraerRuta(trimmedFile, false), strExtraerNombreSinExtension(trimmedFile)) +
           u'.' + trimBlanks(extension);
}

QString strQuitarBarras(const QString &path)
{
    QString result = path;
    if (!result.isEmpty()) {
        // A slash at either end becomes a blank, which the trim below removes. One goes per end:
        // "/a/b/" gives "a/b", but "//a" gives "/a".
        if (result.front() == u'/')
            result[0] = u' ';
        if (result.back() == u'/')
            result[result.size() - 1] = u' ';
    }
    return trimBlanks(result);
}

QString strRutaCorta(const QString &path) { return trimBlanks(platform::shortPath(path)); }

// ---- system folders and temporary files ----

QString strDirectorioWindows() { return platform::windowsFolder(); }

QString strDirectorioSystem() { return platform::systemFolder(); }

QString strDirectorioTemporal()
{
    const QString folder = platform::tempFolder();
    // Ends in a separator so that a name can be appended directly; an unknown folder stays empty,
    // as a lone "/" would mean the root.
    return folder.isEmpty() ? QString() : folder + u'/';
}

QString strFicheroKVOINI() { return strComponerRuta(strDirectorioWindows(), QStringLiteral("KVO.INI")); }

QString strFicheroTemporal(const QString &prefix)
{
    QString normalised = upperTrim(prefix);
    if (normalised.isEmpty())
        normalised = QStringLiteral("_$$");
    // Three characters of the prefix are used: "informe" becomes "INF". On failure the box is
    // shown and the empty path is returned, which callers have to check.
    const QString path = platform::createTempFile(normalised.left(3));
    if (path.isEmpty())
        reportFailure(QString(), helpers::localized(QStringLiteral("No se pudo crear un fichero temporal en la carpeta '%1'."),
                                                    QStringLiteral("Ezin izan da aldi baterako fitxategirik sortu '%1' karpetan."))
                                     .arg(platform::tempFolder()));
    return path;
}

// ---- simple operations ----

bool booExisteFichero(const QString &path)
{
    const QString trimmed = trimBlanks(path);
    // The blank test comes first. A folder or a link whose target is gone also answers false.
    return !trimmed.isEmpty() && fileSize(trimmed).has_value();
}

bool booExisteCarpeta(const QString &path)
{
    struct stat info {};
    // Unlike in booExisteFichero the path is not trimmed. A link to a folder counts as a folder,
    // because stat follows it.
    return !path.isEmpty() && ::stat(encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool booQuitarAtributos(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(encoded(path).constData(), &info) != 0)
        return false;
    // 07777 strips the file type from the mode and keeps the permissions; the owner's read and
    // write are added, so 0444 becomes 0644.
    return ::chmod(encoded(path).constData(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

bool booBorrarFichero(const QString &path)
{
    const QString trimmed = trimBlanks(path);
    // No name means nothing to delete, which counts as success.
    if (trimmed.isEmpty())
        return true;
    struct stat info {};
    if (::lstat(encoded(trimmed).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // chmod follows links and would change the target, so a link is left as it is. The result is
    // ignored, since unlink decides the answer.
    if (!S_ISLNK(info.st_mode))
        booQuitarAtributos(trimmed);
    return ::unlink(encoded(trimmed).constData()) == 0;
}

// An existing folder answers false, as mkdir refuses it; booCrearRutaCompleta therefore asks
// booExisteCarpeta first.
bool booCrearCarpeta(const QString &path)
{
    return !path.isEmpty() && ::mkdir(encoded(path).constData(), 0777) == 0;
}

// Removes an empty folder; one that holds anything is refused by the system.
bool booBorrarCarpeta(const QString &path)
{
    return !path.isEmpty() && ::rmdir(encoded(path).constData()) == 0;
}

bool booCrearRutaCompleta(const QString &path)
{
    if (path.isEmpty())
        return true;
    // The added separator makes the last part end in one too. For "/a/b" the prefixes are the
    // empty one, "/a" and "/a/b", so parents are created before their children.
    const QString full = path.endsWith(u'/') ? path : path + u'/';
    for (qsizetype index = 0; index < full.size(); ++index) {
        if (full.at(index) != u'/')
            continue;
        const QString prefix = full.left(index);
        // The root and runs of separators are no folder to create.
        if (prefix.isEmpty() || prefix.endsWith(u'/'))
            continue;
        // Folders created before a failure stay.
        if (!booExisteCarpeta(prefix) && !booCrearCarpeta(prefix))
            return false;
    }
    return true;
}

// This form and the next drop the result and show no message.
void CrearCarpeta(const QString &path) { booCrearCarpeta(path); }

void BorrarCarpeta(const QString &path) { booBorrarCarpeta(path); }

// ---- operations that show their failures ----

bool booCopiarFichero(const QString &source, const QString &destination)
{
    std::error_code error;
    bool copied = false;
    // A folder is caught here, so the box names that cause. The overload with an error_code is
    // used below so that a failed copy does not throw.
    if (booExisteCarpeta(source))
        error = std::make_error_code(std::errc::is_a_directory);
    else
        copied = std::filesystem::copy_file(fsPath(source), fsPath(destination),
                                            std::filesystem::copy_options::overwrite_existing, error);
    if (copied && !error)
        return true;
    // EIO stands in when the copy answers false without giving a cause.
    const QString description = systemErrorDescription(error ? error.value() : EIO);
    reportFailure(titleFor("booCopiarFichero"), QStringLiteral("Origen: ") + source + QStringLiteral("\nDestino: ") +
                                                    destination + QStringLiteral("\nError: ") + description);
    return false;
}

// Empties the list first, so it is empty after a failure as well. A maximum of 0 or less means no
// limit.
bool booObtenerListaCarpetas(const QString &folder, Collection &list, int32_t maximum)
{
    KVG_COL::VaciarColeccion(list);
    QStringList names;
    int error = 0;
    // The folder is searched as strComponerRuta(folder, "*.*") names it: trimmed.
    if (!listEntries(trimBlanks(folder), EntryKind::Folders, QString(), names, error)) {
        reportFailure(titleFor("Obtener lista carpetas"), systemErrorDescription(error));
        return false;
    }
    for (const QString &name : names) {
        if (maximum > 0 && list.count() >= maximum)
            break;
        list.add(Variant(name));
    }
    return true;
}

bool booObtenerListaArchivos(const QString &folder, const QString &pattern, Collection &list,
                             bool withSubfolders, int32_t maximum, bool emptyFirst)
{
    bool failed = false;
    const QString effectivePattern = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    // With subfolders the list is not emptied, whatever emptyFirst says, because the recursive
    // calls share it and would wipe each other's results. The caller passes an empty list if it
    // wants a fresh one.
    if (withSubfolders) {
        Collection subfolders;
        if (booObtenerListaCarpetas(folder, subfolders, 0)) {
            // Files of subfolders enter the list before the folder's own. A failed subfolder is
            // remembered and the others are still searched.
            for (const auto &entry : subfolders) {
                if (!booObtenerListaArchivos(strComponerRuta(folder, entry.value.toString()), effectivePattern,
                                             list, true, maximum, true))
                    failed = true;
            }
        }
    } else if (emptyFirst) {
        KVG_COL::VaciarColeccion(list);
    }

    // A pattern may carry a folder part of its own ("sub/*.txt").
    const QString search = strComponerRuta(folder, effectivePattern);
    const QString searchFolder = search.contains(u'/') ? strExtraerRuta(search, false) : QString();
    QStringList names;
    int error = 0;
    if (!listEntries(searchFolder, EntryKind::Files, strExtraerNombreFichero(search), names, error)) {
        reportFailure(titleFor("Obtener lista archivos"), systemErrorDescription(error));
        return false;
    }
    for (const QString &name : names) {
        // The limit counts the whole list, including what it held before and what the subfolders
        // added.
        if (maximum > 0 && list.count() >= maximum)
            break;
        // With subfolders a bare name would not tell where the file lies, so the folder is put in
        // front.
        list.add(Variant(withSubfolders ? strComponerRuta(searchFolder, name) : name));
    }
    return !failed;
}

// Decides whether a folder may be deleted or emptied and gives its canonical path, or nullopt for
// a relative path, a link, something that is no folder, the root, a home folder or a folder that
// contains one. Callers must go on with the returned path, as that is the one that was tested.
std::optional<QString> carpetaEliminable(const QString &folder)
{
    const QString trimmed = trimBlanks(folder);
    if (trimmed.isEmpty() || QDir::isRelativePath(trimmed))
        return std::nullopt;
    // A link named as the folder itself is refused: removing "the folder" would remove another.
    QString named = trimmed;
    // With a trailing separator lstat would follow the link and report its target. The size test
    // keeps "/" itself.
    while (named.size() > 1 && named.endsWith(u'/'))
        named.chop(1);
    struct stat linkInfo {};
    if (::lstat(encoded(named).constData(), &linkInfo) != 0 || S_ISLNK(linkInfo.st_mode))
        return std::nullopt;
    // The folder the system names, never the one the text seems to name ("a/link/.." is the
    // parent of the link's target).
    const QString resolved = QFileInfo(trimmed).canonicalFilePath();
    struct stat info {};
    if (resolved.isEmpty() || !resolved.startsWith(u'/') || ::lstat(encoded(resolved).constData(), &info) != 0 ||
        !S_ISDIR(info.st_mode))
        return std::nullopt;
    if (resolved == QStringLiteral("/"))
        return std::nullopt;
    // Both sources are asked, since the HOME variable may name a different folder from the
    // account's entry.
    QStringList homes{QDir::homePath()};
    if (const struct passwd *account = ::getpwuid(::getuid()))
        homes << QFile::decodeName(account->pw_dir);
    for (const QString &home : homes) {
        const QString canonicalHome = QFileInfo(home).canonicalFilePath();
        // The home folder is compared as written and as resolved, because it may itself be reached
        // through a link.
        for (const QString &candidate : {home, canonicalHome}) {
            // The added separator compares whole folder names: "/home" is refused for the home
            // "/home/user", while "/home/us" is not taken for a parent of it. Folders inside the
            // home folder are accepted.
            if (!candidate.isEmpty() && (candidate == resolved || candidate.startsWith(resolved + u'/')))
                return std::nullopt;
        }
    }
    return resolved;
}

namespace {

QString refusalText(const QString &folder)
{
    return helpers::localized(QStringLiteral("No se elimina la carpeta '%1': hace falta la ruta completa de una carpeta "
                                             "que exista y no sea un enlace simbólico, la raíz, la carpeta personal "
                                             "ni una carpeta que la contenga."),
                              QStringLiteral("Ez da '%1' karpeta ezabatzen: badagoen karpeta baten bide-izen osoa behar "
                                             "da, eta ezin du esteka sinboliko bat, erroa, karpeta pertsonala edo hura "
                                             "duen karpeta bat izan."))
        .arg(folder);
}

}  // namespace

bool booEliminarCarpeta(const QString &folder, bool withFiles)
{
    const std::optional<QString> resolved = carpetaEliminable(folder);
    if (!resolved) {
        reportFailure(kDeleteTitle, refusalText(folder));
        return false;
    }
    // A named object, so it lasts until deleteTree has returned; a temporary would be gone at the
    // end of its own line.
    const helpers::WaitCursor hourglass;
    return deleteTree(*resolved, withFiles);
}

// Removes the files directly in the folder and leaves subfolders and hidden files. It stops at the
// first file that cannot be deleted, which includes a read-only one; those removed before it are
// gone.
void VaciarCarpeta(const QString &folder)
{
    const QString title = QStringLiteral("Vaciar Carpeta");
    const std::optional<QString> resolved = carpetaEliminable(folder);
    if (!resolved) {
        reportFailure(title, refusalText(folder));
        return;
    }
    Collection files;
    if (!booObtenerListaArchivos(*resolved, QStringLiteral("*.*"), files, false, 0, true))
        return;
    for (const auto &entry : files) {
        int error = 0;
        if (!deleteDirectly(strComponerRuta(*resolved, entry.value.toString()), error)) {
            reportFailure(title, systemErrorDescription(error));
            return;
        }
    }
}

bool booCarpetaVacia(const QString &folder)
{
    Collection files;
    // One entry is enough for the answer, hence the limit of 1. A missing folder lists nothing and
    // counts as empty; an unreadable one answers false after its box.
    if (!booObtenerListaArchivos(folder, QStringLiteral("*.*"), files, false, 1, true) || files.count() > 0)
        return false;
    Collection subfolders;
    return booObtenerListaCarpetas(folder, subfolders, 1) && subfolders.count() == 0;
}

bool booExtraerCadenaFichero(const QString &source, const QString &destination, int32_t length,
                             QString &text)
{
    const QString title = QStringLiteral("booExtraerCadenaFichero");
    // Comes before anything is read, so source and destination must be different files. A negative
    // length therefore also leaves no destination.
    booBorrarFichero(destination);
    text.clear();
    if (length == 0)
        return booCopiarFichero(source, destination);
    if (length < 0) {
        reportFailure(title, RunError::standardDescription(kErrInvalidProcedureCall));
        return false;
    }
    QByteArray head;
    // The length serves as block size, which makes the first block the text asked for. A source
    // shorter than that goes whole to the destination and text stays empty; one of exactly that
    // length leaves an empty destination.
    if (!streamFile(source, destination, O_WRONLY | O_CREAT | O_TRUNC, length, &head, title))
        return false;
    text = platform::fromAnsi(head);
    return true;
}

bool booAgregarFichero(const QString &target, const QString &source)
{
    const QString title = QStringLiteral("booAgregarFichero");
    // O_APPEND puts each write at the end of the target, and O_CREAT makes a missing one. Without
    // a head, the first block goes there as well.
    return streamFile(source, target, O_WRONLY | O_CREAT | O_APPEND, kBlockSize, nullptr, title);
}

bool booCompararFicheros(const QString &fileA, const QString &fileB, QString &result, QString &detail)
{
    // True is returned for equal files; false covers both a difference and an error, and result
    // tells them apart.
    result = QStringLiteral("Iguales");
    detail.clear();
    for (const QString &path : {fileA, fileB}) {
        if (!booExisteFichero(path)) {
            result = QStringLiteral("Error");
            detail = QStringLiteral("No se encuentra ") + path;
            return false;
        }
    }
    const std::optional<qint64> sizeA = fileSize(fileA);
    const std::optional<qint64> sizeB = fileSize(fileB);
    // Besides saving the reading, equal sizes let the loop below ask both files for the same
    // number of bytes.
    if (!sizeA || !sizeB || *sizeA != *sizeB) {
        result = QStringLiteral("Diferentes");
        detail = QStringLiteral("Tamaño diferente");
        return false;
    }
    // Returns false so that each failing step can report and leave in one statement.
    auto readFailure = [&](const QString &description) {
        reportFailure(QStringLiteral("Comparar Ficheros"), description);
        result = QStringLiteral("Error");
        detail = description;
        return false;
    };
    FileHandle inputA;
    FileHandle inputB;
    if (!inputA.open(fileA, O_RDONLY))
        return readFailure(inputA.errorDescription());
    if (!inputB.open(fileB, O_RDONLY))
        return readFailure(inputB.errorDescription());
    QByteArray blockA;
    QByteArray blockB;
    // Two empty files skip the loop and are equal.
    for (qint64 done = 0; done < *sizeA; done += kBlockSize) {
        const qint64 blockSize = qMin(kBlockSize, *sizeA - done);
        if (!inputA.read(blockA, blockSize))
            return readFailure(inputA.errorDescription());
        if (!inputB.read(blockB, blockSize))
            return readFailure(inputB.errorDescription());
        if (blockA != blockB) {
            result = QStringLiteral("Diferentes");
            detail = QStringLiteral("Contenido diferente");
            return false;
        }
    }
    return true;
}

// ---- generic keyed file loader ----

void IndexarValores(Collection &values, const Collection &header, Collection &errors)
{
    // Taken before the loop, because every keyed copy makes the collection longer.
    const int count = values.count();
    for (int index = 1; index <= count; ++index) {
        // A value beyond the last header name gets no keyed copy and is lost when the originals
        // are removed.
        if (header.count() < index)
            continue;
        const QString name = header.item(index).toString();
        const Variant value = values.item(index);  // a copy: adding may move the items
        if (!values.tryAdd(value, name))
            errors.add(Variant(QStringLiteral("Error de ejecución: IndexarValores: ") +
                               RunError::standardDescription(kErrDuplicateKey)));
    }
    // Each removal moves the rest up, so position 1 is the next original. Values 5 and "x" under
    // the names COD and NOM become four items, and removing two leaves the keyed pair.
    for (int index = 0; index < count; ++index)
        values.removeAt(1);
}

// Builds one record per line, placed directly in the result or, with groupField, in one collection
// per group. From a missing field or a duplicate line or group key on, the whole load is given up:
// a text goes into errors and nullopt is returned, not the part already read.
std::optional<Collection> colCargarFicheroGenerico(const QString &file, const QString &separator,
                                                   const QString &groupField, bool header,
                                                   const QString &keyField, bool numericKey,
                                                   const QString &filterField,
                                                   const QString &filterValue, Collection &errors)
{
    const QString title = QStringLiteral("colCargarFicheroGenerico");
    auto fail = [&](const QString &description) {
        errors.add(Variant(QStringLiteral("Error de ejecución: ") + title + QStringLiteral(": ") + description));
    };
    if (!booExisteFichero(file)) {
        errors.add(Variant(title + QStringLiteral(": No se encuentra el archivo '") + file + QStringLiteral("'.")));
        return std::nullopt;
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        fail(systemErrorDescription(EACCES));
        return std::nullopt;
    }
    const QStringList lines = textLines(input.readAll());
    input.close();

    const QString missingItem = RunError::standardDescription(kErrInvalidProcedureCall);
    Collection result;
    Collection fieldNames;
    bool headerTaken = false;
    int16_t fieldCount = 0;
    QString previousGroupKey;
    for (const QString &line : lines) {
        // Empty lines are passed over before the header is looked for, so the header is the first
        // line with any content.
        if (line.isEmpty())
            continue;
        Collection values;
        KVG_STR::DescomponerCadena(line, separator, values, fieldCount, true, false);
        if (header && !headerTaken) {
            fieldNames = values;
            // Capped at the largest value an int16_t holds. It is 0 until the header has been read
            // and then goes into the split of each later line.
            fieldCount = int16_t(qMin(values.count(), 32767));
            headerTaken = true;
            continue;
        }
        if (header)
            IndexarValores(values, fieldNames, errors);

        // Filtering comes before keys and groups, so a line left out neither opens a group nor
        // causes a duplicate key.
        if (!filterField.isEmpty()) {
            const Variant *value = values.find(filterField);
            if (!value) {
                fail(missingItem);
                return std::nullopt;
            }
            if (upperTrim(value->toString()) != upperTrim(filterValue))
                continue;
        }

        QString lineKey;
        if (!keyField.isEmpty()) {
            const Variant *value = values.find(keyField);
            if (!value) {
                fail(missingItem);
                return std::nullopt;
            }
            QString keyValue = upperTrim(value->toString());
            // A key that Val reads as 0 counts as none and the line is stored without a key;
            // otherwise " 12a " gives "K_12A".
            if (numericKey && Val(keyValue) == 0)
                keyValue.clear();
            if (!keyValue.isEmpty())
                lineKey = QStringLiteral("K_") + keyValue;
        }

        // The collection that takes this line: the result, or the group's own one chosen below.
        Collection target = result;
        if (!groupField.isEmpty()) {
            // With a header the group field is a name; without one it is a position in the line,
            // given as text such as "2".
            const Variant *groupValue = header ? values.find(groupField) : values.at(int(Val(groupField)));
            if (!groupValue) {
                fail(header ? missingItem : RunError::standardDescription(kErrSubscriptOutOfRange));
                return std::nullopt;
            }
            const QString groupKey = QStringLiteral("K_") + upperTrim(groupValue->toString());
            // Compared with the previous line's group only, so the file must be sorted by group:
            // A, A, B loads, while in A, B, A the third line tries to add A again and ends the
            // load.
            if (groupKey != previousGroupKey) {
                if (!result.tryAdd(Variant(Collection()), groupKey)) {
                    fail(RunError::standardDescription(kErrDuplicateKey));
                    return std::nullopt;
                }
                previousGroupKey = groupKey;
            }
            target = *result.item(previousGroupKey).toCollection();
        }
        // The same key may occur in two groups, each being a collection of its own, but not twice
        // in one.
        if (!target.tryAdd(Variant(values), lineKey)) {
            fail(RunError::standardDescription(kErrDuplicateKey));
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace KVG_FIC
