#include "platform/desktop/Device.h"

#include "base/Cores.h"

#include <QLocale>
#include <QStringList>

#include <fstream>
#include <unistd.h>

namespace Platform {

namespace {

/// The locale "C" names neither a language nor a region.
QLocale OrEnglish(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

} // namespace

std::string ApplicationVersion()
{
    return KIV_VERSION;
}

int ProcessorCount()
{
    return Base::UsableCores() > 1 ? 2 : 1;
}

std::string PreferredLanguage()
{
    const QLocale preferred(QLocale::system().uiLanguages().value(0));
    return QLocale::languageToCode(OrEnglish(preferred).language()).toStdString();
}

std::string LocaleIdentifier()
{
    return OrEnglish(QLocale::system()).name().toStdString();
}

std::optional<ProcessMemory> MemoryOfProcess()
{
    int64_t virtualPages = 0;
    int64_t residentPages = 0;
    if (!(std::ifstream("/proc/self/statm") >> virtualPages >> residentPages))
        return std::nullopt;
    const int64_t pageSize = sysconf(_SC_PAGESIZE);
    return ProcessMemory{residentPages * pageSize, virtualPages * pageSize};
}

} // namespace Platform
