/*
 * Starts programs from a command line and hands documents, web addresses and folders to the
 * desktop. A command line is cut into words, the leading words are matched against the files on
 * disk to find the program, and the rest go on as separate arguments, so no shell reads them.
 * Documents take another path: the text must be an existing file that passes booDocumentoPropio,
 * or else look like a web address. Failures end in a box and a false answer, except in
 * splitCommandLine and booDocumentoPropio, which leave the box to their callers.
 */
#include "B_API.h"

#include "Folders.h"
#include "HelperSupport.h"
#include "Process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <vector>

using helpers::localized;
using helpers::trimBlanks;

namespace B_API {

namespace {

bool isExecutableFile(const QString &path)
{
    // Folders usually carry the execute permission too, so the permission alone would let a folder
    // such as "/opt/my" pass for a program.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// A web or mail address as the help menu's pages are written: http, https or mailto with
// something after the scheme, or a host name beginning with "www.". Nothing else is taken for
// an address, so that a mistyped document name never turns into a web request.
bool isWebAddress(const QString &text)
{
    if (text.contains(u' '))
        return false;
    if (text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return text.size() > 4;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        return url.isValid() && !url.host().isEmpty();
    // A mail address has no host; QUrl keeps what follows "mailto:" in the path, so that is the
    // part that must not be empty.
    if (scheme == QStringLiteral("mailto"))
        return url.isValid() && !url.path().isEmpty();
    return false;
}

}  // namespace

namespace {

// One word of a command line and where it ends in the line.
struct Word {
    QString text;
    // Position just past the word's last character in the line, a closing quote included, so that
    // line.left(end) gives the start of the line exactly as written, repeated blanks too.
    qsizetype end = 0;
    // True when a quote occurs anywhere in the word, not only at its start; such a word is never
    // joined with its neighbours to form a program path.
    bool quoted = false;
};

// Blanks separate words; double quotes group what they enclose (blanks included) and are
// dropped; an unclosed quote runs to the end of the line.
std::vector<Word> wordsOf(const QString &line)
{
    std::vector<Word> words;
    bool inQuotes = false;
    bool inWord = false;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar character = line.at(index);
        if (character == u'"') {
            inQuotes = !inQuotes;
            // A quote opens a word before any character follows, so "" yields an empty argument
            // instead of vanishing. Inside a word it only toggles the grouping: --out="a b" stays
            // one word, --out=a b.
            if (!inWord) {
                words.push_back(Word());
                inWord = true;
            }
            words.back().quoted = true;
        } else if (character == u' ' && !inQuotes) {
            inWord = false;
            continue;
        } else {
            if (!inWord) {
                words.push_back(Word());
                inWord = true;
            }
            words.back().text += character;
        }
        words.back().end = index + 1;
    }
    return words;
}

}  // namespace

bool splitCommandLine(const QString &commandLine, QString &program, QStringList &arguments, QString &error)
{
    program.clear();
    arguments.clear();
    error.clear();
    const QString line = trimBlanks(commandLine);
    const std::vector<Word> words = wordsOf(line);
    size_t firstArgument = words.empty() ? 0 : 1;
    if (!words.empty() && !words.front().quoted) {
        // An unquoted program path may hold blanks: the shortest run of leading words that
        // names a program, as the original system looked; without one, the whole unquoted
        // start of the line is the program that is missing.
        size_t last = 0;
        // The first word is unquoted here, so last ends at 1 or more and words[last - 1] exists.
        while (last < words.size() && !words[last].quoted)
            ++last;
        program = line.left(words[last - 1].end);
        firstArgument = last;
        // With "/opt/my app/run -x" the words end at 7, 15 and 18. "/opt/my" is tried first; if it
        // is no executable file, "/opt/my app/run" is next, and when that one is, firstArgument
        // becomes 2 and "-x" is the only argument. Trying the short runs first keeps arguments
        // from being drawn into the path.
        for (size_t count = 1; count <= last; ++count) {
            const QString candidate = line.left(words[count - 1].end);
            if (isExecutableFile(candidate)) {
                program = candidate;
                firstArgument = count;
                break;
            }
        }
    } else if (!words.empty()) {
        program = words.front().text;
    }

    // An empty program, as a blank command line leaves it, counts as relative and is refused here
    // too. Requiring the full path keeps the result independent of the current folder.
    if (QDir::isRelativePath(program)) {
        error = localized(QStringLiteral("El programa '%1' debe indicarse con su ruta completa."),
                          QStringLiteral("'%1' programa bere bide-izen osoarekin adierazi behar da."))
                    .arg(program);
        return false;
    }
    if (!isExecutableFile(program)) {
        error = localized(QStringLiteral("No se encuentra el programa '%1'."),
                          QStringLiteral("Ez da '%1' programa aurkitu."))
                    .arg(program);
        return false;
    }
    for (size_t index = firstArgument; index < words.size(); ++index)
        arguments << words[index].text;
    return true;
}

bool booLanzarProceso(const QString &commandLine, int32_t windowStyle, bool wait, QString &errorText)
{
    Q_UNUSED(windowStyle);
    errorText.clear();
    if (trimBlanks(commandLine).isEmpty())
        return true;
    QString program;
    QStringList arguments;
    bool started = splitCommandLine(commandLine, program, arguments, errorText);
    if (started) {
        if (wait) {
            const platform::ProcessResult result = platform::runAndWait(program, arguments);
            // Only the start counts: a program that ran and ended with an error code still answers
            // true.
            started = result.started;
            if (!started)
                errorText = result.error;
        } else {
            started = platform::startDetached(program, arguments);
            if (!started)
                errorText = localized(QStringLiteral("No se ha podido iniciar el programa '%1'."),
                                      QStringLiteral("Ezin izan da '%1' programa abiarazi."))
                                .arg(program);
        }
    }
    // Both kinds of failure, a line without a usable program and a start that failed, meet here,
    // so one box is shown; callers that receive errorText need not show it again.
    if (!started)
        helpers::reportFailure(QStringLiteral("booLanzarProceso"), errorText);
    return started;
}

bool booDocumentoPropio(const QString &path, const QStringList &folders)
{
    static const QStringList kinds = {QStringLiteral("pdf"), QStringLiteral("htm"), QStringLiteral("html"),
                                      QStringLiteral("ini"), QStringLiteral("txt"), QStringLiteral("chm")};
    const QFileInfo info(path);
    bool own = false;
    // The link test comes first because isFile follows links. The suffix is what follows the last
    // dot, in any case of letters: "guide.PDF" passes, "guide.pdf.sh" does not.
    if (!info.isSymLink() && info.isFile() && !info.isExecutable() && kinds.contains(info.suffix().toLower())) {
        const QStringList places = folders.isEmpty() ? QStringList{platform::programFolder(), platform::windowsFolder(),
                                                                   platform::sharedTempFolder()}
                                                     : folders;
        // The canonical path resolves ".." and linked folders along the way, so the comparison is
        // made on where the file really lies.
        const QString real = info.canonicalFilePath();
        for (const QString &place : places) {
            const QString folder = QFileInfo(place).canonicalFilePath();
            // A folder that does not exist has an empty canonical path, and an empty prefix plus
            // "/" would match every absolute path. The added "/" also keeps "/srv/app" from
            // matching a file in "/srv/apple".
            if (!folder.isEmpty() && real.startsWith(folder + u'/')) {
                own = true;
                break;
            }
        }
    }
    if (!own)
        qWarning("Refused to hand '%s' to the desktop: not a document of the program", qUtf8Printable(path));
    return own;
}

QString strTituloAbrirConPrograma()
{
    return localized(QStringLiteral("Abrir con programa asociado"), QStringLiteral("Ireki lotutako programarekin"));
}

bool booAbrirConProgramaAsociado(const QString &document, const QString &parameters,
                                 const QString &workingFolder)
{
    Q_UNUSED(parameters);
    Q_UNUSED(workingFolder);
    const QString title = strTituloAbrirConPrograma();
    const QString address = trimBlanks(document);
    if (!QFileInfo::exists(document) && isWebAddress(address)) {
        if (platform::openWithDesktop(address))
            return true;
        helpers::reportFailure(title, localized(QStringLiteral("No hay ningún programa para abrir la dirección '%1'."),
                                                QStringLiteral("Ez dago '%1' helbidea irekitzeko programarik."))
                                          .arg(address));
        return false;
    }
    if (!QFileInfo::exists(document)) {
        helpers::reportFailure(title, localized(QStringLiteral("No se encuentra el documento '%1'."),
                                                QStringLiteral("Ez da '%1' dokumentua aurkitu."))
                                          .arg(document));
        return false;
    }
    // This must stay ahead of openWithDesktop: it keeps existing files of other kinds or from
    // other folders away from the desktop. Its reason goes to the log, so the box is shown here.
    if (!booDocumentoPropio(document)) {
        helpers::reportFailure(title, localized(QStringLiteral("El archivo '%1' no es un documento del programa y no se abre."),
                                                QStringLiteral("'%1' fitxategia ez da programaren dokumentu bat, eta ez da irekiko."))
                                          .arg(document));
        return false;
    }
    if (!platform::openWithDesktop(document)) {
        helpers::reportFailure(title, localized(QStringLiteral("No hay ningún programa para abrir el documento '%1'."),
                                                QStringLiteral("Ez dago '%1' dokumentua irekitzeko programarik."))
                                          .arg(document));
        return false;
    }
    return true;
}

void ExplorarCarpeta(const QString &folder)
{
    // Only an existing folder goes to the desktop: any other text would be opened as a web
    // address or a document.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        helpers::reportFailure(QString(), localized(QStringLiteral("No se encuentra la carpeta '%1'."),
                                                    QStringLiteral("Ez da '%1' karpeta aurkitu."))
                                              .arg(folder));
        return;
    }
    if (!platform::openWithDesktop(folder))
        helpers::reportFailure(QString(), localized(QStringLiteral("No se pudo abrir la carpeta '%1'."),
                                                    QStringLiteral("Ezin izan da '%1' karpeta ireki."))
                                              .arg(folder));
}

}  // namespace B_API
