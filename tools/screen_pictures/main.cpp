// Writes the pictures of the series' screens as SVG files into the folder named on the command
// line, from headless runs of the programs.
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/screen_pictures/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screen_pictures FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        screenpictures::writeSeriesPictures(folder);
        for (const screenpictures::Picture& picture : screenpictures::seriesPictures()) {
            std::cout << (folder / picture.fileName).string() << '\n';
        }
    } catch (const std::exception& error) {
        std::cerr << "screen_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
