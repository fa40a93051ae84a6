#pragma once

#include <QDateTime>

#include <string>

/// The form in which a project stores its date, in English whatever the user's language:
/// "Wednesday, March 7, 2029 2:05:09 PM GMT+01:00".
std::string formatProjectDate(const QDateTime& date);

/// Not valid for any other text. A time zone that is given by name counts as the local one.
QDateTime parseProjectDate(const std::string& stored);

/// Short and in the user's locale; empty for a date that does not parse.
QString displayProjectDate(const std::string& stored);
