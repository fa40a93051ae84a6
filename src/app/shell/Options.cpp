#include "app/shell/Options.h"

#include "base/Container.h"
#include "base/Paths.h"

#include <QDir>

namespace {

std::string absolutePath(const std::string& path)
{
    return QDir::cleanPath(QDir().absoluteFilePath(QString::fromStdString(path))).toStdString();
}

} // namespace

const char* Options::usage()
{
    return R"(Usage: kiv [options]
A video editor made for touch.

  --home DIR    Keep projects and settings in DIR (default: $XDG_DATA_HOME/kiv).
  --media DIR   Read photos, videos and music from DIR instead of your Pictures,
                Videos and Music folders. May be given more than once.
  --phone       Use the layout for small screens.
  --help        Show this text.
  --version     Show the version.
)";
}

std::optional<Options> Options::parse(std::span<const std::string> arguments, std::string& error)
{
    Options options;
    options.home = Base::Container::DefaultRoot();
    const auto refuse = [&error](std::string reason) {
        error = std::move(reason);
        return std::nullopt;
    };

    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string& name = *argument;
        if (name == "--phone")
            options.phone = true;
        else if (name == "--help" || name == "-h")
            options.help = true;
        else if (name == "--version")
            options.version = true;
        else if (name != "--home" && name != "--media")
            return refuse("unknown option '" + name + "'; try --help");
        else if (++argument == arguments.end() || argument->empty())
            return refuse(name + " needs a folder");
        else if (name == "--home")
            options.home = absolutePath(*argument);
        else if (Base::IsFolder(*argument))
            options.media.push_back(absolutePath(*argument));
        else
            return refuse("there is no media folder '" + *argument + "'");
    }
    return options;
}
