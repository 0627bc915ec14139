/*
 * Builds and reads dates held as one double: whole days counted from kEpoch plus the time of day
 * as a fraction. Parts, text and the clock all end in fromSerial, and date() and time() split the
 * serial again for the text forms. Both directions share one sign rule: before the epoch the
 * fraction grows away from zero.
 */
#include "DateValue.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

DateValue DateValue::fromDate(const QDate &date) { return fromSerial(double(kEpoch.daysTo(date))); }

DateValue DateValue::fromDateTime(const QDateTime &dateTime)
{
    // 29/12/1899 06:00 is day -1 with fraction 0.25 and becomes -1.25, which date() truncates back
    // to -1. Adding the fraction would give -0.75, which truncates to day 0.
    const double days = double(kEpoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
    // Before the epoch the fraction still counts forward from midnight.
    return fromSerial(days < 0 ? days - fraction : days + fraction);
}

std::optional<DateValue> DateValue::fromParts(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Qt marks impossible parts invalid instead of adjusting them, so 29/02/2011 or 24:00:00 ends
    // here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return fromDateTime(QDateTime(date, time));
}

std::optional<DateValue> DateValue::fromText(const QString &text)
{
    static const QRegularExpression dmy(
        QStringLiteral(R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression ymd(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));

    // Time groups that took no part in the match are captured empty and count as 0.
    auto number = [](const QRegularExpressionMatch &m, int group) {
        return m.captured(group).isEmpty() ? 0 : m.captured(group).toInt();
    };
    // A year-first text cannot match here, since at most two digits may precede the first
    // separator.
    if (auto m = dmy.match(text); m.hasMatch())
        return fromParts(number(m, 3), number(m, 2), number(m, 1), number(m, 4), number(m, 5), number(m, 6));
    if (auto m = ymd.match(text); m.hasMatch())
        return fromParts(number(m, 1), number(m, 2), number(m, 3), number(m, 4), number(m, 5), number(m, 6));
    if (auto m = timeOnly.match(text); m.hasMatch()) {
        const QTime time(number(m, 1), number(m, 2), number(m, 3));
        if (!time.isValid())
            return std::nullopt;
        return fromSerial(time.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay);
    }
    return std::nullopt;
}

DateValue DateValue::now()
{
    // Milliseconds are dropped because time() rounds to the nearest second and could otherwise
    // show the next one.
    const QDateTime current = QDateTime::currentDateTime();
    return fromDateTime(QDateTime(current.date(), QTime(current.time().hour(), current.time().minute(),
                                                          current.time().second())));
}

DateValue DateValue::today() { return fromDate(QDate::currentDate()); }

QDate DateValue::date() const { return kEpoch.addDays(qint64(std::trunc(m_serial))); }

QTime DateValue::time() const
{
    const double fraction = std::fabs(m_serial - std::trunc(m_serial));
    // A fraction of 0.999999 is 86399.9 seconds and rounds to 86400, which addSecs would wrap to
    // 00:00:00; the cap keeps 23:59:59.
    int seconds = int(std::llround(fraction * kSecondsPerDay));
    if (seconds >= 86400)
        seconds = 86399;
    return QTime(0, 0).addSecs(seconds);
}

QDateTime DateValue::dateTime() const { return QDateTime(date(), time()); }

bool DateValue::hasTime() const { return time() != QTime(0, 0); }

QString DateValue::toString() const
{
    // Day 0 with a time is taken as a bare time, so 0.5 prints as 12:00:00; toIso writes the date
    // even then.
    const bool timeOnly = std::trunc(m_serial) == 0.0 && hasTime();
    if (timeOnly)
        return time().toString(QStringLiteral("HH:mm:ss"));
    QString text = date().toString(QStringLiteral("dd/MM/yyyy"));
    if (hasTime())
        text += QLatin1Char(' ') + time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QString DateValue::toIso() const
{
    QString text = date().toString(QStringLiteral("yyyy-MM-dd"));
    if (hasTime())
        text += QLatin1Char(' ') + time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}
