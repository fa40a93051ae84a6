#include "generator/Parts.h"

#include <QGuiApplication>
#include <iostream>
#include <map>

namespace {

/// CMakeLists.txt has a build step for each.
const std::map<std::string, void (*)(const Content::Bundle&)> kParts = {
    {"placeholders", Content::MakePlaceholders},
    {"transitions", Content::MakeTransitions},
    {"zones", Content::MakeDropZones},
    {"titles", Content::MakeTitles},
    {"montages", Content::MakeMontages},
    {"presets", Content::MakePresets},
    {"sounds", Content::MakeSounds},
};

} // namespace

int main(int argc, char* argv[])
{
    const QGuiApplication application(argc, argv);
    if (argc != 3 || !kParts.contains(argv[1])) {
        std::cerr << "Usage: make_content PART BUNDLE-FOLDER\n";
        return EXIT_FAILURE;
    }

    try {
        kParts.at(argv[1])(Content::Bundle(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
