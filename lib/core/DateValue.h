#pragma once
// A date and time as the automation date the original kept: days since 1899-12-30,
// the fraction being the time of day. Converts to and from Qt's date types.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

class DateValue {
public:
    constexpr DateValue() = default;
    static constexpr DateValue fromSerial(double serial) { DateValue d; d.m_serial = serial; return d; }
    static DateValue fromDate(const QDate &date);
    static DateValue fromDateTime(const QDateTime &dateTime);
    // Valid calendar date (and time) or nullopt.
    static std::optional<DateValue> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    // Reads "dd/mm/yyyy", "dd-mm-yyyy", "yyyy-mm-dd" with optional " hh:mm[:ss]", or "hh:mm[:ss]" alone.
    static std::optional<DateValue> fromText(const QString &text);
    static DateValue now();
    static DateValue today();

    constexpr double serial() const { return m_serial; }
    QDate date() const;
    QTime time() const;
    QDateTime dateTime() const;
    bool hasTime() const;
    // "dd/mm/yyyy", with " hh:mm:ss" when there is a time; a bare time gives "hh:mm:ss".
    QString toString() const;
    // ISO form used in the databases: "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss".
    QString toIso() const;

    constexpr auto operator<=>(const DateValue &) const = default;

private:
    double m_serial = 0.0;
};
