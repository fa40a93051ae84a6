#include "base/Container.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QApplication::setApplicationName("Kiv");

    const QCommandLineOption home("home", "Keeps projects and settings in <folder>.", "folder",
                                  QString::fromStdString(Base::Container::DefaultRoot()));
    const QCommandLineOption phone("phone", "Uses the layout for small screens.");
    QCommandLineParser options;
    options.setApplicationDescription("A video editor made for touch.");
    options.addHelpOption();
    options.addOptions({home, phone});
    options.process(application);

    std::string error;
    if (!Base::Container::Open(options.value(home).toStdString(), Base::Container::InstalledBundle(), error)) {
        std::fprintf(stderr, "kiv: %s\n", error.c_str());
        return EXIT_FAILURE;
    }

    const UI::MainLoop mainLoop;
    UI::Window window(options.isSet(phone) ? UI::Window::Device::Phone : UI::Window::Device::Tablet);
    window.setWindowTitle(QApplication::applicationName());
    window.show();
    return QApplication::exec();
}
