#include "HelperSupport.h"

#include "MessageBox.h"

namespace helpers {

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString trimLeftBlanks(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    return text.mid(first);
}

QString upperTrim(const QString &text) { return trimBlanks(text).toUpper(); }

void reportFailure(const QString &title, const QString &description)
{
    platform::messageBox().show(title, description, platform::MsgIcon::Information,
                                platform::MsgButtons::Ok);
}

void reportPlain(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::None, platform::MsgButtons::Ok);
}

void reportError(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Critical, platform::MsgButtons::Ok);
}

}  // namespace helpers
