#include "app/projects/ProjectDate.h"

#include "platform/desktop/Device.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr const char* kDateFormat = "dddd, MMMM d, yyyy";
constexpr const char* kTimeFormat = "h:mm:ss AP";

QLocale english()
{
    return QLocale("en_US");
}

} // namespace

std::string formatProjectDate(const QDateTime& date)
{
    const int offset = date.offsetFromUtc();
    const QString zone = (offset < 0 ? "GMT-" : "GMT+") + QTime(0, 0).addSecs(std::abs(offset)).toString("HH:mm");
    return QStringList{english().toString(date.date(), kDateFormat), english().toString(date.time(), kTimeFormat), zone}
        .join(' ')
        .toStdString();
}

QDateTime parseProjectDate(const std::string& stored)
{
    static const QRegularExpression form(R"(^(.+ \d{4})(?: at)? (\S+ [AP]M) (?:GMT([+-])(\d\d):(\d\d)|.+)$)");
    const QRegularExpressionMatch match = form.match(QString::fromStdString(stored));
    const QDate date = english().toDate(match.captured(1), kDateFormat);
    const QTime time = english().toTime(match.captured(2), kTimeFormat);
    if (!date.isValid() || !time.isValid())
        return {};
    if (match.captured(3).isEmpty())
        return {date, time};

    const int offset = (match.captured(4).toInt() * 60 + match.captured(5).toInt()) * 60;
    return {date, time, Qt::OffsetFromUTC, match.captured(3) == "-" ? -offset : offset};
}

QString displayProjectDate(const std::string& stored)
{
    const QDateTime date = parseProjectDate(stored).toLocalTime();
    if (!date.isValid())
        return {};

    // Qt knows no date style between all digits and all words.
    const QLocale locale(QString::fromStdString(Platform::LocaleIdentifier()));
    const bool monthComesFirst = locale.dateFormat(QLocale::ShortFormat).startsWith('M');
    return locale.toString(date.date(), monthComesFirst ? "MMM d, yyyy" : "d MMM yyyy") + " "
           + locale.toString(date.time(), QLocale::ShortFormat);
}
