#include "ProfileFile.h"

#include "CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace platform {

namespace {

// A settings file as read: its lines without their ends, and whether it began with a UTF-8
// byte-order mark (an editor's doing), in which case it is UTF-8 text and is written back so.
struct ProfileText {
    QStringList lines;
    bool mark = false;  // kept when the file is written back
    bool utf8 = false;  // the text after the mark is valid UTF-8
};

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// nullopt when the file exists but cannot be read.
std::optional<ProfileText> readLines(const QString &file)
{
    ProfileText text;
    QFile input(file);
    if (!input.exists())
        return text;
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return std::nullopt;
    QString decoded;
    if (bytes.startsWith(kUtf8Mark)) {
        bytes.remove(0, 3);
        text.mark = true;
        QStringDecoder utf8(QStringDecoder::Utf8);
        decoded = utf8.decode(bytes);
        text.utf8 = !utf8.hasError();
    }
    if (!text.utf8)
        decoded = fromAnsi(bytes);  // without the mark, which would hide the first line's section
    QStringList lines = decoded.split(QLatin1Char('\n'));
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    text.lines = lines;
    return text;
}

bool writeLines(const QString &file, const ProfileText &text)
{
    QByteArray bytes;
    if (text.mark)
        bytes += kUtf8Mark;
    for (const QString &line : text.lines) {
        bytes += text.utf8 ? line.toUtf8() : toAnsi(line);
        bytes += "\r\n";
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target,
    // keeping the old file's permissions; a reader never sees half a file.
    QSaveFile output(file);
    // A settings file in a folder we may not create files in can still be rewritten directly.
    output.setDirectWriteFallback(true);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    if (output.write(bytes) != bytes.size()) {
        output.cancelWriting();
        return false;
    }
    return output.commit();
}

// "[name]" with blanks allowed around; answers the name trimmed.
bool sectionHeader(const QString &line, QString *name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    *name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    return true;
}

// "key = value": a line with "=" that is not a comment and has a name before the "=".
bool keyLine(const QString &line, QString *key, QString *value = nullptr)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    *key = trimmed.left(equals).trimmed();
    if (key->isEmpty())
        return false;
    if (value)
        *value = trimmed.mid(equals + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [begin, end) of the first section called `section`: begin is its header line.
struct SectionRange {
    qsizetype begin = -1;
    qsizetype end = -1;
    bool found() const { return begin >= 0; }
};

SectionRange findSection(const QStringList &lines, const QString &section)
{
    SectionRange range;
    const QString wanted = section.trimmed();
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!sectionHeader(lines[i], &name))
            continue;
        if (range.found()) {
            range.end = i;
            return range;
        }
        if (sameName(name, wanted))
            range.begin = i;
    }
    if (range.found())
        range.end = lines.size();
    return range;
}

// The line of `key` inside the section; -1 when absent.
qsizetype findKey(const QStringList &lines, const SectionRange &range, const QString &key)
{
    const QString wanted = key.trimmed();
    QString name;
    for (qsizetype i = range.begin + 1; i < range.end; ++i) {
        if (keyLine(lines[i], &name) && sameName(name, wanted))
            return i;
    }
    return -1;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    if (file.isEmpty())
        return defaultValue;
    const std::optional<ProfileText> text = readLines(file);
    if (!text)
        return defaultValue;
    const QStringList *lines = &text->lines;
    const SectionRange range = findSection(*lines, section);
    if (!range.found())
        return defaultValue;
    const qsizetype line = findKey(*lines, range, key);
    if (line < 0)
        return defaultValue;
    QString name;
    QString value;
    keyLine(lines->at(line), &name, &value);
    return unquoted(value);
}

bool writeProfileString(const QString &file, const QString &section, const QString &key,
                        const QString &value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (file.isEmpty() || sectionName.isEmpty() || keyName.isEmpty())
        return false;
    // Text that would be read back as other lines, keys or sections is refused rather than
    // written: a value must never be able to plant settings of its own.
    if (hasLineBreak(sectionName) || hasLineBreak(keyName) || hasLineBreak(value)
        || sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('='))
        || keyName.startsWith(QLatin1Char('[')) || keyName.startsWith(QLatin1Char(';')))
        return false;
    // The file is Windows-1252 text read by ANSI profile functions: a character it cannot
    // hold would come back as "?", another value than the one written.
    if (!fitsAnsi(sectionName) || !fitsAnsi(keyName) || !fitsAnsi(value))
        return false;

    std::optional<ProfileText> text = readLines(file);
    if (!text)
        return false;
    QStringList *lines = &text->lines;
    const QString trimmedValue = value.trimmed();

    const SectionRange range = findSection(*lines, sectionName);
    if (!range.found()) {
        if (!lines->isEmpty() && !lines->constLast().trimmed().isEmpty())
            lines->append(QString());
        lines->append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        lines->append(keyName + QLatin1Char('=') + trimmedValue);
        return writeLines(file, *text);
    }

    const qsizetype existing = findKey(*lines, range, keyName);
    if (existing >= 0) {
        // Keep the key as the file spells it; only the value changes.
        QString spelling;
        keyLine(lines->at(existing), &spelling);
        const QString replacement = spelling + QLatin1Char('=') + trimmedValue;
        if (lines->at(existing) == replacement)
            return true;
        (*lines)[existing] = replacement;
        return writeLines(file, *text);
    }

    // A new key goes after the section's last non-blank line, before the blank lines that
    // separate it from the next section.
    qsizetype insertAt = range.end;
    while (insertAt - 1 > range.begin && lines->at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    lines->insert(insertAt, keyName + QLatin1Char('=') + trimmedValue);
    return writeLines(file, *text);
}

bool deleteProfileKey(const QString &file, const QString &section, const QString &key)
{
    if (file.isEmpty())
        return false;
    std::optional<ProfileText> text = readLines(file);
    if (!text)
        return false;
    QStringList *lines = &text->lines;
    SectionRange range = findSection(*lines, section);
    if (!range.found())
        return true;
    // A key written twice by another writer goes entirely, so that no older value shows through.
    bool removed = false;
    for (qsizetype line = findKey(*lines, range, key); line >= 0; line = findKey(*lines, range, key)) {
        lines->removeAt(line);
        --range.end;
        removed = true;
    }
    return !removed || writeLines(file, *text);
}

bool deleteProfileSection(const QString &file, const QString &section)
{
    if (file.isEmpty())
        return false;
    std::optional<ProfileText> text = readLines(file);
    if (!text)
        return false;
    QStringList *lines = &text->lines;
    bool removed = false;
    for (SectionRange range = findSection(*lines, section); range.found();
         range = findSection(*lines, section)) {
        lines->remove(range.begin, range.end - range.begin);
        removed = true;
    }
    return !removed || writeLines(file, *text);
}

QStringList profileSections(const QString &file)
{
    QStringList sections;
    const std::optional<ProfileText> text = readLines(file);
    if (!text)
        return sections;
    const QStringList *lines = &text->lines;
    QString name;
    for (const QString &line : *lines) {
        if (sectionHeader(line, &name))
            sections.append(name);
    }
    return sections;
}

QStringList profileKeys(const QString &file, const QString &section)
{
    QStringList keys;
    const std::optional<ProfileText> text = readLines(file);
    if (!text)
        return keys;
    const QStringList *lines = &text->lines;
    const SectionRange range = findSection(*lines, section);
    if (!range.found())
        return keys;
    QString name;
    for (qsizetype i = range.begin + 1; i < range.end; ++i) {
        if (keyLine(lines->at(i), &name))
            keys.append(name);
    }
    return keys;
}

}  // namespace platform
